/*
 * Writes images through the PGL writer and checks the file bytes, the row coding PglCodeRow does
 * on its own, and that DecodePgl reads the result back. The writer calls go in the order PglOpen,
 * PglBeginRaster, PglWriteRow for each row, PglEndRaster, PglClose. Each file is a 144-byte
 * header, 78 bytes of default-state records and a 13-byte raster record, then one block per row
 * and three closing bytes, so offsets and sizes below are built from 144 + 78 + 13. SetUp makes a
 * temporary directory through MakeTempDir for each fixture test. The last tests feed the decoder
 * truncated, damaged and oversized files and expect a refusal with a reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/pgl_codec.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Up to count bytes starting at from, clamped at the end and empty past it. Asking for 10 bytes
// and getting 3 therefore shows where a file ends.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  if (from >= bytes.size()) {
    return {};
  }
  return Bytes(bytes.begin() + static_cast<long>(from),
               bytes.begin() + static_cast<long>(std::min(bytes.size(), from + count)));
}

Bytes Coded(const Bytes& packed) {
  const std::string coded = PglCodeRow(packed);
  return Bytes(coded.begin(), coded.end());
}

// Writes a whole image of the rows given (each row a list of colours) and
// returns the file's bytes.
Bytes WriteImage(const std::string& path, int width, const std::vector<std::vector<std::uint16_t>>& rows) {
  // error starts at -1, so the check below proves that PglOpen set it to 0.
  int error = -1;
  PglOpen(path, width, static_cast<int>(rows.size()), error);
  EXPECT_EQ(error, 0);
  // The last two arguments become the raster record's last two words, 04 00 01 00 in the expected
  // prologue.
  PglBeginRaster(0, 0, width, static_cast<int>(rows.size()), 4, 1);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    PglWriteRow(static_cast<int>(y), rows[y]);
  }
  PglEndRaster();
  PglClose();
  return ReadBytes(path);
}

// The bytes of the header, default-state records and raster record of a
// 639 x 479 image, as written out by hand.
Bytes Expected639x479Prologue() {
  Bytes b;
  const std::string title = "PGL - Standard Graphics File.";
  b.insert(b.end(), title.begin(), title.end());
  b.push_back(0x0A);
  b.push_back(0x0D);
  b.insert(b.end(), 52, '?');  // the banner line: any text, checked apart
  b.push_back(0x1A);
  b.insert(b.end(), 36, 0x00);
  // These bytes start at 0x78: three letters and fixed words, then the width 0x027F = 639 at 0x84
  // and the height 0x01DF = 479 at 0x86, low byte first. Eight 0xFF bytes then reach 144.
  const Bytes rest = {'P', 'G', 'L', 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x7F, 0x02, 0xDF, 0x01, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      // default-state records
                      0x29, 0x2A, 0x1C, 0x09, 0x00, 's', 'm', 'a', 'l', 'l', '.', 'f', 'n', 't', 0x19, 0x00, 0x00, 0x27,
                      0x01, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x15, 0x01, 0x00, 0x00, 0x00, 0x14, 0x01, 0x00, 0x01,
                      0x00, 0x01, 0x00, 0x01, 0x00, 0x0C, 0xFF, 0xFF, 0x01, 0x00, 0x0E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x0D, 0x01, 0x00, 0x01, 0x00, 0x22, 0x01, 0x00, 0x1F, 0x01, 0x00,
                      0x1E, 0x00, 0x00, 0x00, 0x00, 0x7E, 0x02, 0xDE, 0x01, 0x0A, 0x01, 0x00,
                      // raster record
                      0x2B, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x02, 0xDF, 0x01, 0x04, 0x00, 0x01, 0x00};
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

class PglWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

}  // namespace

TEST_F(PglWriterTest, HeaderDefaultStateAndBlackRowsOf639x479) {
  const std::vector<std::vector<std::uint16_t>> rows(479, std::vector<std::uint16_t>(639, 0));
  const Bytes file = WriteImage(Path("BITMAP.PGL"), 639, rows);

  const Bytes prologue = Expected639x479Prologue();
  // 144 + 78 + 13 = 235 bytes come before the first row block.
  ASSERT_EQ(prologue.size(), 144u + 78u + 13u);
  Bytes got = Slice(file, 0, prologue.size());
  ASSERT_EQ(got.size(), prologue.size());
  // 0x1F to 0x52 hold the banner after the 29-character title and its two line-end bytes. Any
  // printable ASCII passes there and is then masked to '?' so the rest can be compared exactly.
  for (std::size_t i = 0x1F; i < 0x1F + 52; ++i) {
    EXPECT_GE(got[i], 0x20) << i;
    EXPECT_LT(got[i], 0x7F) << i;
    got[i] = '?';
  }
  EXPECT_EQ(got, prologue);

  // 479 row blocks: row, 4, FF 00 3F 00, 4.
  std::size_t at = prologue.size();
  for (int row = 0; row < 479; ++row) {
    // Each block is 10 bytes; the two zero runs give 256 + 64 = 320 packed bytes, the 639 pixels
    // of a row.
    const Bytes block = {
        static_cast<std::uint8_t>(row & 0xFF), static_cast<std::uint8_t>(row >> 8), 4, 0, 0xFF, 0, 0x3F, 0, 4, 0};
    ASSERT_EQ(Slice(file, at, block.size()), block) << "row " << row;
    at += block.size();
  }
  // Asking for 10 bytes and getting only FF FF 64 also proves that nothing follows the
  // end-of-raster word and end byte.
  EXPECT_EQ(Slice(file, at, 10), (Bytes{0xFF, 0xFF, 0x64}));
}

TEST(PglRowCodingTest, RunsAndTheirBoundaries) {
  struct Case {
    const char* what;
    Bytes packed;
    Bytes coded;
  };
  const Bytes alternating = {0x21, 0x43, 0x21, 0x43, 0x21};
  // A pair (n, b) stands for n + 1 copies of b, so one pair covers at most 256 bytes. 257 equal
  // bytes need FF 55 then 00 55, and 258 need FF 55 then 01 55. A byte that differs from the next
  // gets its own count-0 pair.
  const Case cases[] = {
      {"320 zero bytes", Bytes(320, 0x00), {0xFF, 0x00, 0x3F, 0x00}},
      {"alternating", alternating, {0x00, 0x21, 0x00, 0x43, 0x00, 0x21, 0x00, 0x43, 0x00, 0x21}},
      {"256 equal: the last byte fills the run", Bytes(256, 0x55), {0xFF, 0x55}},
      {"257 equal: the last byte after a full run", Bytes(257, 0x55), {0xFF, 0x55, 0x00, 0x55}},
      {"258 equal: a full run, then two", Bytes(258, 0x55), {0xFF, 0x55, 0x01, 0x55}},
      {"run then a different last byte", {0x11, 0x11, 0x11, 0x07}, {0x02, 0x11, 0x00, 0x07}},
      {"two bytes equal", {0x99, 0x99}, {0x01, 0x99}},
      {"two bytes different", {0x99, 0x98}, {0x00, 0x99, 0x00, 0x98}},
      {"one byte", {0x42}, {0x00, 0x42}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Coded(c.packed), c.coded) << c.what;
  }
}

TEST_F(PglWriterTest, RowBlocksPackPairsLowHalfFirst) {
  struct Case {
    const char* what;
    int width;
    std::vector<std::uint16_t> row;
    Bytes block;
  };
  // A block is the row number, the coded length, the coded bytes and the coded length again. For
  // example, odd width 1 1 1 1 7 packs to 11 11 07 and codes as 01 11 00 07, length 4.
  const Case cases[] = {
      // colours 1 2 3 4 ... pack to 21 43 21 43: every byte its own pair.
      {"alternating", 8, {1, 2, 3, 4, 1, 2, 3, 4}, {0, 0, 8, 0, 0, 0x21, 0, 0x43, 0, 0x21, 0, 0x43, 8, 0}},
      // An odd width leaves the last byte's high half 0.
      {"odd width", 5, {1, 1, 1, 1, 7}, {0, 0, 4, 0, 1, 0x11, 0, 0x07, 4, 0}},
      // Only the low four bits of a colour count.
      {"high bits dropped", 4, {0x1F, 0xF3, 0x0F, 0x03}, {0, 0, 2, 0, 1, 0x3F, 2, 0}},
      // A buffer longer than the width: the rest is not coded.
      {"longer buffer", 2, {6, 6, 9, 9}, {0, 0, 2, 0, 0, 0x66, 2, 0}},
  };
  for (const Case& c : cases) {
    const Bytes file = WriteImage(Path("row.pgl"), c.width, {c.row});
    EXPECT_EQ(Slice(file, 144 + 78 + 13, c.block.size()), c.block) << c.what;
    // The size is the prologue, this one block and the three closing bytes, so a one-row image
    // gets nothing else.
    EXPECT_EQ(file.size(), 144u + 78u + 13u + c.block.size() + 3u) << c.what;
  }
}

TEST_F(PglWriterTest, CannotCreateGivesError1002AndWritesNothing) {
  int error = 0;
  const std::string path = Path("no-such-dir/BITMAP.PGL");
  PglOpen(path, 639, 479, error);
  EXPECT_EQ(error, kPglCannotCreate);
  EXPECT_EQ(error, 1002);
  // The remaining calls still run after the failed open, and they must leave no file behind.
  PglBeginRaster(0, 0, 639, 479, 4, 1);
  PglWriteRow(0, std::vector<std::uint16_t>(639, 3));
  PglEndRaster();
  PglClose();
  EXPECT_FALSE(std::ifstream(path).good());

  // The next file is written whole again.
  const Bytes file = WriteImage(Path("next.pgl"), 4, {{1, 1, 1, 1}});
  // Four pixels of colour 1 pack to 11 11, coded 01 11: a block of 2 + 2 + 2 + 2 = 8 bytes.
  EXPECT_EQ(file.size(), 144u + 78u + 13u + 8u + 3u);
}

TEST_F(PglWriterTest, ReplacesAnExistingFile) {
  {
    std::ofstream old(Path("BITMAP.PGL"), std::ios::binary);
    old << std::string(100000, 'x');
  }
  const Bytes file = WriteImage(Path("BITMAP.PGL"), 2, {{1, 2}});
  // Two pixels pack to 0x21, coded 00 21, an 8-byte block. The size matches a fresh file, so none
  // of the 100000 old bytes remain.
  EXPECT_EQ(file.size(), 144u + 78u + 13u + 8u + 3u);
}

TEST_F(PglWriterTest, ReaderDecodesWhatTheWriterWrote) {
  // A wide image whose rows mix runs, single bytes and odd endings, larger
  // than the writer's buffer.
  const int width = 1001;
  std::vector<std::vector<std::uint16_t>> rows;
  for (int y = 0; y < 37; ++y) {
    std::vector<std::uint16_t> row(width);
    for (int x = 0; x < width; ++x) {
      // Columns below 600 keep the row's one colour, 300 equal packed bytes, which is longer than
      // one 256-byte run. Beyond that, (x * 7 + y) % 16 changes at every pixel, and 1001 being odd
      // leaves a lone pixel in the last byte.
      row[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(x < 600 ? (y % 16) : ((x * 7 + y) % 16));
    }
    rows.push_back(row);
  }
  const Bytes file = WriteImage(Path("wide.pgl"), width, rows);
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(DecodePgl(file, image, error)) << error;
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, 37);
  for (int y = 0; y < 37; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * width + x)],
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
          << x << "," << y;
    }
  }
}

TEST_F(PglWriterTest, ReaderRefusesTruncatedAndDamagedFiles) {
  // Row 0 packs to 11 21 33 33 33 09 and codes as 00 11 00 21 02 33 00 09, eight coded bytes.
  const Bytes file = WriteImage(Path("small.pgl"), 11, {{1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 9}, {0}, {5, 5, 5}});
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(DecodePgl(file, image, error)) << error;
  // Every shorter prefix is refused with a reason.
  for (std::size_t size = 0; size < file.size(); ++size) {
    const Bytes prefix(file.begin(), file.begin() + static_cast<long>(size));
    EXPECT_FALSE(DecodePgl(prefix, image, error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
  Bytes longer = file;
  // One extra byte past the end is refused too, so the file must end right after the end byte.
  longer.push_back(0);
  EXPECT_FALSE(DecodePgl(longer, image, error));

  const std::size_t first_row = 144 + 78 + 13;
  struct Damage {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // 0x53 is the byte after the banner and 0x84 the width's low byte. 144 + 78 + 9 is the raster
  // record's 4, and first_row + 2 is row 0's coded length (8). first_row + 4 is its first run
  // count, so 200 asks for 201 bytes of a six-byte row. first_row + 4 + 8 is its closing length.
  const Damage damages[] = {
      {"title", 3, 'X'},
      {"end-of-text mark", 0x53, 0},
      {"width", 0x84, 12},
      {"a default-state record", 144 + 20, 0x7E},
      {"raster bits per pixel", 144 + 78 + 9, 8},
      {"row number", first_row, 1},
      {"odd coded length", first_row + 2, 7},
      {"a run past the row's end", first_row + 4, 200},
      {"trailing coded length", first_row + 4 + 8, 6},
  };
  for (const Damage& d : damages) {
    Bytes damaged = file;
    damaged[d.offset] = d.value;
    EXPECT_FALSE(DecodePgl(damaged, image, error)) << d.what;
  }
}

// Found by the fuzzer: a file of a few hundred bytes claiming 32767 x 32767
// pixels made the reader set up an image of 1 GiB before finding no rows.
// A size beyond the largest capture is refused outright; a size within it,
// claimed by a file too short for its rows, is refused as truncated. Neither
// takes memory for the image.
TEST_F(PglWriterTest, ReaderRefusesATinyFileClaimingAHugeImageBeforeMakingIt) {
  struct Case {
    int width;
    int height;
    const char* reason;
  };
  const Case cases[] = {
      {32767, 32767, "bad image size"},
      {kPglMaxSide + 1, 10, "bad image size"},
      {10, kPglMaxSide + 1, "bad image size"},
      {kPglMaxSide, kPglMaxSide, "truncated"},
  };
  for (const Case& c : cases) {
    int error_code = -1;
    // Writes only the header and the raster record with no rows, so the file stays a few hundred
    // bytes whatever size it claims.
    PglOpen(Path("huge.pgl"), c.width, c.height, error_code);
    PglBeginRaster(0, 0, c.width, c.height, 4, 1);
    PglEndRaster();
    PglClose();
    const Bytes file = ReadBytes(Path("huge.pgl"));
    ASSERT_LT(file.size(), 300u);
    IndexedImage image;
    std::string error;
    EXPECT_FALSE(DecodePgl(file, image, error)) << c.width << " x " << c.height;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Zero capacity shows the pixel vector was never reserved or filled, so the size was refused
    // before any image was set up.
    EXPECT_EQ(image.pixels.capacity(), 0u);
  }
}
