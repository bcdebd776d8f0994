/*
 * Builds capture files byte by byte and checks that DecodePglRaster turns them into one colour
 * value per pixel, and that ReadPglRaster does the same from disk. CaptureFile lays out a 144-byte
 * header holding the banner and the little-endian width and height at 0x84 and 0x86. After it come
 * 78 filler bytes for the default-state records, a 13-byte raster record, and per row a row-number
 * word, a coded length, the coded bytes and the length again. The file closes with 0xFFFF and one
 * end byte. Coded rows are (count, byte) pairs that repeat the byte count + 1 times, and each
 * packed byte holds two pixels, low half first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/pgl_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a 16-bit value low byte first, the order used for every word in the file.
void PutWord(Bytes& out, int word) {
  out.push_back(static_cast<std::uint8_t>(word & 0xFF));
  out.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
}

// A capture file of the given size whose row blocks hold the coded bytes
// given per row: header, 78 bytes standing for the default-state records,
// the raster record, the row blocks, the end-of-raster word and the end
// byte.
Bytes CaptureFile(int width, int height, const std::vector<Bytes>& coded_rows) {
  Bytes out(144, 0);
  const std::string banner = "PGL - Standard Graphics File.";
  std::copy(banner.begin(), banner.end(), out.begin());
  out[0x84] = static_cast<std::uint8_t>(width & 0xFF);
  out[0x85] = static_cast<std::uint8_t>(width >> 8);
  out[0x86] = static_cast<std::uint8_t>(height & 0xFF);
  out[0x87] = static_cast<std::uint8_t>(height >> 8);
  out.resize(out.size() + 78, 0x29);
  // The raster record's tag, then the words x, y, width, height, 4 and 1; the damage cases below
  // change it at +5 (width low byte) and +9 (the 4).
  out.push_back(0x2B);
  for (const int word : {0, 0, width, height, 4, 1}) {
    PutWord(out, word);
  }
  for (std::size_t row = 0; row < coded_rows.size(); ++row) {
    PutWord(out, static_cast<int>(row));
    PutWord(out, static_cast<int>(coded_rows[row].size()));
    out.insert(out.end(), coded_rows[row].begin(), coded_rows[row].end());
    PutWord(out, static_cast<int>(coded_rows[row].size()));
  }
  PutWord(out, 0xFFFF);
  out.push_back(0x64);
  return out;
}

// A 5 x 2 image: row 0 is the colours 1 2 3 4 5 (packed 21 43 05, each its
// own pair), row 1 is colour 7 throughout (packed 77 77 07).
Bytes SmallCapture() {
  // Row 0 codes three single bytes (count 0 each). Row 1 repeats 0x77 twice (count 1) and ends
  // with 0x07, whose high half is dropped because the width is odd.
  return CaptureFile(5, 2, {{0x00, 0x21, 0x00, 0x43, 0x00, 0x05}, {0x01, 0x77, 0x00, 0x07}});
}

TEST(PglReaderTest, DecodesPairsLowHalfFirstAndAnOddLastPixel) {
  PglRaster raster;
  std::string why;
  ASSERT_TRUE(DecodePglRaster(SmallCapture(), raster, why)) << why;
  EXPECT_EQ(raster.width, 5);
  EXPECT_EQ(raster.height, 2);
  EXPECT_EQ(raster.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 7, 7, 7, 7, 7}));
}

// The capture of a 640 x 480 screen is 639 x 479; an all-black row codes as
// (255, 0) (63, 0): 256 + 64 = 320 packed bytes.
TEST(PglReaderTest, DecodesFullScreenRowsOfLongRuns) {
  // 639 pixels pack into 320 bytes; FF 00 repeats zero 256 times and 3F 00 another 64.
  std::vector<Bytes> rows(479, Bytes{0xFF, 0x00, 0x3F, 0x00});
  // Row 100 ends in one pixel of colour 12 (the last byte's low half).
  rows[100] = {0xFF, 0x00, 0x3E, 0x00, 0x00, 0x0C};
  const Bytes file = CaptureFile(639, 479, rows);
  PglRaster raster;
  std::string why;
  ASSERT_TRUE(DecodePglRaster(file, raster, why)) << why;
  ASSERT_EQ(raster.pixels.size(), 639u * 479u);
  // Pixel 638 is the low half of byte 319, the last packed byte; pixel 637 is the high half of
  // byte 318, still inside the zero run.
  EXPECT_EQ(raster.pixels[100 * 639 + 638], 12);
  EXPECT_EQ(raster.pixels[100 * 639 + 637], 0);
  EXPECT_EQ(raster.pixels[101 * 639 + 638], 0);
}

TEST(PglReaderTest, RefusesDamagedFiles) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Offsets count from the raster record at 144 + 78: +13 is row 0's number, +15 its coded length,
  // +17 its first coded byte, and +23 the closing length after its six coded bytes. Setting the
  // fifth coded byte to 1 makes 05 repeat twice, four packed bytes where five pixels need three.
  const std::vector<Case> cases = {
      {"not a PGL file", [](Bytes& b) { b[0] = 'X'; }},
      {"shorter than its header", [](Bytes& b) { b.resize(100); }},
      {"8 bits per pixel", [](Bytes& b) { b[144 + 78 + 9] = 8; }},
      {"raster narrower than the image", [](Bytes& b) { b[144 + 78 + 5] = 4; }},
      {"no raster record", [](Bytes& b) { b[144 + 78] = 0x2A; }},
      {"rows out of order", [](Bytes& b) { b[144 + 78 + 13] = 1; }},
      {"closing count differs", [](Bytes& b) { b[144 + 78 + 13 + 4 + 6] = 4; }},
      {"a run past the row's end", [](Bytes& b) { b[144 + 78 + 13 + 4 + 4] = 1; }},
      {"a row too short",
       [](Bytes& b) {
         // Drops the last pair (00 05), so the row codes only 21 43, two packed bytes where five
         // pixels need three. Both lengths are rewritten to 4 so that shortness is the only fault.
         b.erase(b.begin() + 144 + 78 + 13 + 4 + 4, b.begin() + 144 + 78 + 13 + 4 + 6);
         b[144 + 78 + 13 + 2] = 4;
         b[144 + 78 + 13 + 4 + 4] = 4;
       }},
      {"cut off in the last row", [](Bytes& b) { b.resize(b.size() - 5); }},
      {"no end-of-raster mark", [](Bytes& b) { b[b.size() - 3] = 0; }},
  };
  // Each case damages a fresh copy, so one fault is decoded at a time, and each refusal must carry
  // a reason. Cutting 5 bytes removes the end byte, the 0xFFFF word and row 1's closing length;
  // zeroing size - 3 spoils the low byte of 0xFFFF.
  for (const Case& c : cases) {
    Bytes file = SmallCapture();
    c.damage(file);
    PglRaster raster;
    std::string why;
    EXPECT_FALSE(DecodePglRaster(file, raster, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(PglReaderTest, ReadsFromAFileAndReportsAMissingOne) {
  // Writes the small capture to a temporary file and reads it back, then deletes the file so the
  // second read must fail with a "cannot open" reason.
  const std::string path = testing::TempDir() + "pgl_reader_test.pgl";
  const Bytes bytes = SmallCapture();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  PglRaster raster;
  std::string why;
  EXPECT_TRUE(ReadPglRaster(path, raster, why)) << why;
  EXPECT_EQ(raster.pixels.size(), 10u);
  std::remove(path.c_str());
  EXPECT_FALSE(ReadPglRaster(path, raster, why));
  EXPECT_NE(why.find("cannot open"), std::string::npos);
}

}  // namespace
