#include "formats/pgl_codec.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "os/safe_file.h"

namespace {

// The first line of the header, with its line end (line feed, then carriage
// return).
constexpr char kTitle[] = "PGL - Standard Graphics File.\n\r";

// A position in the bytes; the readers below report running past the end
// instead of reading there.
struct ByteCursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

std::size_t Left(const ByteCursor& c) {
  return c.bytes.size() - c.pos;
}

bool ReadByte(ByteCursor& c, int& value) {
  if (Left(c) < 1) {
    return false;
  }
  value = c.bytes[c.pos++];
  return true;
}

bool ReadWord(ByteCursor& c, int& value) {
  int low = 0;
  int high = 0;
  if (!ReadByte(c, low) || !ReadByte(c, high)) {
    return false;
  }
  value = low | (high << 8);
  return true;
}

bool SkipBytes(ByteCursor& c, std::size_t count) {
  if (Left(c) < count) {
    return false;
  }
  c.pos += count;
  return true;
}

bool ExpectBytes(ByteCursor& c, std::span<const std::uint8_t> expected) {
  if (Left(c) < expected.size() || std::memcmp(c.bytes.data() + c.pos, expected.data(), expected.size()) != 0) {
    return false;
  }
  c.pos += expected.size();
  return true;
}

void AddWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AddText(std::vector<std::uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

// The default-state records every file of this program holds for its size.
std::vector<std::uint8_t> DefaultStateRecords(int width, int height) {
  std::vector<std::uint8_t> r = {0x29, 0x2A, 0x1C};
  AddWord(r, 9);
  AddText(r, "small.fnt");
  r.push_back(0x19);
  AddWord(r, 0);
  r.push_back(0x27);
  AddWord(r, 1);
  r.push_back(0x16);
  AddWord(r, 0);
  AddWord(r, 0);
  r.push_back(0x15);
  AddWord(r, 1);
  AddWord(r, 0);
  r.push_back(0x14);
  for (int i = 0; i < 4; ++i) {
    AddWord(r, 1);
  }
  r.push_back(0x0C);
  AddWord(r, 0xFFFF);
  AddWord(r, 1);
  r.push_back(0x0E);
  r.insert(r.end(), 8, 0xFF);
  AddWord(r, 1);
  r.push_back(0x0D);
  AddWord(r, 1);
  AddWord(r, 1);
  r.push_back(0x22);
  AddWord(r, 1);
  r.push_back(0x1F);
  AddWord(r, 1);
  r.push_back(0x1E);
  AddWord(r, 0);
  AddWord(r, 0);
  AddWord(r, width - 1);
  AddWord(r, height - 1);
  r.push_back(0x0A);
  AddWord(r, 1);
  return r;
}

bool Fail(std::string& error, const std::string& why, std::size_t offset) {
  error = why + " at byte " + std::to_string(offset);
  return false;
}

// The second line of the header's banner: exactly 52 characters.
constexpr char kBannerLine[] = "KIRVO screen capture: 4-bit run-length coded raster.";
static_assert(sizeof(kBannerLine) - 1 == 52);

struct PglState {
  // The file being written, put in place of its name by PglClose; none when
  // it could not be created.
  ReplacementFile file;
  std::string name;
  bool file_open = false;
  // Between PglOpen and PglClose.
  bool open = false;
  // The whole file as it is produced, kept after PglClose until the next
  // PglOpen.
  std::string bytes;
  int raster_width = 0;
  // The packed bytes of the row being written, kept from row to row.
  std::vector<std::uint8_t> packed;
};
PglState g_pgl;

// Ends the file being written, if any: puts it in place when commit is true,
// else removes it. When a write failed, or the file could not be put in
// place, the old file of that name is removed as well, so that an earlier
// capture is never taken for this one.
void EndFile(bool commit) {
  if (g_pgl.file_open) {
    std::string error;
    if (!commit) {
      g_pgl.file.Discard();
    } else if (!g_pgl.file.Write(g_pgl.bytes) || !g_pgl.file.Commit(error)) {
      g_pgl.file.Discard();
      unlink(g_pgl.name.c_str());
    }
  }
  g_pgl.file_open = false;
  g_pgl.open = false;
  g_pgl.packed.clear();
  g_pgl.raster_width = 0;
}

void PutByte(int value) {
  if (g_pgl.open) {
    g_pgl.bytes.push_back(static_cast<char>(value & 0xFF));
  }
}

void PutBytes(const char* bytes, std::size_t count) {
  if (g_pgl.open) {
    g_pgl.bytes.append(bytes, count);
  }
}

void PutWord(int value) {
  PutByte(value & 0xFF);
  PutByte((value >> 8) & 0xFF);
}

void PutText(const char* text) {
  for (; *text != '\0'; ++text) {
    PutByte(static_cast<unsigned char>(*text));
  }
}

void PutRepeated(int value, int count) {
  for (int i = 0; i < count; ++i) {
    PutByte(value);
  }
}

}  // namespace

std::string PglCodeRow(std::span<const std::uint8_t> packed) {
  std::string coded;
  if (packed.empty()) {
    return coded;
  }
  // At most one pair per byte, and one more for the last byte.
  coded.reserve(2 * packed.size() + 2);
  auto pair = [&coded](int count, std::uint8_t value) {
    coded.push_back(static_cast<char>(count));
    coded.push_back(static_cast<char>(value));
  };
  std::uint8_t current = packed[0];
  int count = 0;
  // A row of one byte has no following byte to close its run with.
  if (packed.size() == 1) {
    pair(0, current);
    return coded;
  }
  for (std::size_t i = 1; i < packed.size(); ++i) {
    const std::uint8_t byte = packed[i];
    const bool last = i + 1 == packed.size();
    if (!last) {
      if (byte == current && count < 255) {
        ++count;
      } else {
        pair(count, current);
        current = byte;
        count = 0;
      }
    } else if (byte == current && count < 255) {
      pair(count + 1, current);
    } else if (byte == current) {
      pair(255, current);
      pair(0, current);
    } else {
      pair(count, current);
      pair(0, byte);
    }
  }
  return coded;
}

void PglOpen(const std::string& file_name, int width, int height, int& error) {
  EndFile(false);
  g_pgl.bytes.clear();
  g_pgl.open = true;
  std::string why;
  g_pgl.file_open = g_pgl.file.Begin(file_name, why);
  g_pgl.name = file_name;
  error = g_pgl.file_open ? 0 : kPglCannotCreate;

  PutText(kTitle);
  PutText(kBannerLine);
  PutByte(0x1A);
  PutRepeated(0x00, 36);
  PutText("PGL");
  PutByte(0x00);
  PutWord(0);
  PutWord(1);
  PutWord(0);
  PutWord(1);
  PutWord(width);
  PutWord(height);
  PutRepeated(0xFF, 8);

  // The default state: font 0 is the small font, solid lines and fill,
  // the clipping rectangle the whole image.
  const std::vector<std::uint8_t> records = DefaultStateRecords(width, height);
  PutBytes(reinterpret_cast<const char*>(records.data()), records.size());
}

void PglBeginRaster(int x, int y, int width, int height, int bits_per_pixel, int packing) {
  g_pgl.raster_width = width > 0 ? width : 0;
  PutByte(0x2B);
  PutWord(x);
  PutWord(y);
  PutWord(width);
  PutWord(height);
  PutWord(bits_per_pixel);
  PutWord(packing);
}

void PglWriteRow(int row, std::span<const std::uint16_t> pixels) {
  if (!g_pgl.open) {
    return;
  }
  const std::size_t width = static_cast<std::size_t>(g_pgl.raster_width);
  std::vector<std::uint8_t>& packed = g_pgl.packed;
  packed.assign((width + 1) / 2, 0);
  const std::size_t given = std::min(width, pixels.size());
  std::size_t x = 0;
  for (; x + 1 < given; x += 2) {
    packed[x / 2] = static_cast<std::uint8_t>((pixels[x] & 0x0F) | ((pixels[x + 1] & 0x0F) << 4));
  }
  if (x < given) {
    packed[x / 2] = static_cast<std::uint8_t>(pixels[x] & 0x0F);
  }
  const std::string coded = PglCodeRow(packed);
  const int n = static_cast<int>(coded.size());
  PutWord(row);
  PutWord(n);
  PutBytes(coded.data(), coded.size());
  PutWord(n);
}

void PglEndRaster() {
  PutWord(0xFFFF);
}

void PglClose() {
  if (!g_pgl.open) {
    return;
  }
  PutByte(0x64);
  EndFile(true);
}

const std::string& PglLastFileBytes() {
  return g_pgl.bytes;
}

bool DecodePgl(std::span<const std::uint8_t> bytes, IndexedImage& image, std::string& error) {
  image = IndexedImage{};
  ByteCursor in{bytes};
  if (!ExpectBytes(in, std::span(reinterpret_cast<const std::uint8_t*>(kTitle), sizeof(kTitle) - 1))) {
    return Fail(error, "not a PGL graphics file (no PGL title)", 0);
  }
  int mark = 0;
  if (!SkipBytes(in, 52) || !ReadByte(in, mark) || mark != 0x1A) {
    return Fail(error, "bad header (no end-of-text mark)", in.pos);
  }
  const std::vector<std::uint8_t> zeros(36, 0);
  static const std::uint8_t kMagic[] = {'P', 'G', 'L', 0, 0, 0, 1, 0, 0, 0, 1, 0};
  if (!ExpectBytes(in, zeros) || !ExpectBytes(in, kMagic)) {
    return Fail(error, "bad header", in.pos);
  }
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> ff8(8, 0xFF);
  if (!ReadWord(in, width) || !ReadWord(in, height) || !ExpectBytes(in, ff8)) {
    return Fail(error, "bad header (size)", in.pos);
  }
  if (width < 1 || height < 1 || width > kPglMaxSide || height > kPglMaxSide) {
    return Fail(error, "bad image size " + std::to_string(width) + " x " + std::to_string(height), 0x84);
  }
  if (!ExpectBytes(in, DefaultStateRecords(width, height))) {
    return Fail(error, "unexpected default-state records", in.pos);
  }
  int opcode = 0;
  int raster[6] = {};
  if (!ReadByte(in, opcode) || opcode != 0x2B) {
    return Fail(error, "no raster record", in.pos);
  }
  for (int& word : raster) {
    if (!ReadWord(in, word)) {
      return Fail(error, "truncated raster record", in.pos);
    }
  }
  if (raster[0] != 0 || raster[1] != 0 || raster[2] != width || raster[3] != height || raster[4] != 4 ||
      raster[5] != 1) {
    return Fail(error, "unsupported raster record (only whole-image 4-bit run-length rasters)", in.pos);
  }

  // Every row block takes its two words, its trailing length word and at
  // least one (count, value) pair per 256 packed bytes, and the end marks
  // follow: a file too short for that is refused before the image is made,
  // so that a few bytes claiming a huge size cannot claim its memory.
  const std::size_t packed_size = (static_cast<std::size_t>(width) + 1) / 2;
  const std::size_t least_row_bytes = 6 + 2 * ((packed_size + 255) / 256);
  if (Left(in) < static_cast<std::size_t>(height) * least_row_bytes + 3) {
    return Fail(error, "truncated file: too short for " + std::to_string(height) + " rows", in.pos);
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::vector<std::uint8_t> packed;
  for (int row = 0; row < height; ++row) {
    const std::size_t block_start = in.pos;
    int number = 0;
    int n = 0;
    if (!ReadWord(in, number) || !ReadWord(in, n)) {
      return Fail(error, "truncated file in row " + std::to_string(row), block_start);
    }
    if (number != row) {
      return Fail(error, "row " + std::to_string(row) + " expected, found " + std::to_string(number), block_start);
    }
    if (n % 2 != 0) {
      return Fail(error, "bad coded length in row " + std::to_string(row), block_start);
    }
    if (static_cast<std::size_t>(n) + 2 > Left(in)) {
      return Fail(error, "truncated file in row " + std::to_string(row), block_start);
    }
    packed.clear();
    for (int i = 0; i < n; i += 2) {
      int count = 0;
      int value = 0;
      ReadByte(in, count);
      ReadByte(in, value);
      if (packed.size() + static_cast<std::size_t>(count) + 1 > packed_size) {
        return Fail(error, "row " + std::to_string(row) + " codes more pixels than the image is wide", block_start);
      }
      packed.insert(packed.end(), static_cast<std::size_t>(count) + 1, static_cast<std::uint8_t>(value));
    }
    int n_again = 0;
    if (!ReadWord(in, n_again) || n_again != n) {
      return Fail(error, "row " + std::to_string(row) + " does not end with its coded length", block_start);
    }
    if (packed.size() != packed_size) {
      return Fail(error, "row " + std::to_string(row) + " codes fewer pixels than the image is wide", block_start);
    }
    std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t byte = packed[static_cast<std::size_t>(x / 2)];
      out[x] = static_cast<std::uint8_t>(x % 2 == 0 ? byte & 0x0F : byte >> 4);
    }
  }
  int end_raster = 0;
  int end_byte = 0;
  if (!ReadWord(in, end_raster) || end_raster != 0xFFFF) {
    return Fail(error, "no end-of-raster mark", in.pos);
  }
  if (!ReadByte(in, end_byte) || end_byte != 0x64) {
    return Fail(error, "no end mark", in.pos);
  }
  if (Left(in) != 0) {
    return Fail(error, "data after the end mark", in.pos);
  }
  error.clear();
  return true;
}

std::size_t PglLargestFileBytes(int width, int height) {
  // The header, the default-state records, the raster record, the row
  // blocks (row number, two length words and the pairs) and the end marks.
  constexpr std::size_t kHeaderBytes = 144;
  constexpr std::size_t kRasterRecordBytes = 13;
  constexpr std::size_t kEndBytes = 3;
  const std::size_t packed_size = (static_cast<std::size_t>(width) + 1) / 2;
  return kHeaderBytes + DefaultStateRecords(width, height).size() + kRasterRecordBytes +
         static_cast<std::size_t>(height) * (6 + 2 * packed_size) + kEndBytes;
}

bool ReadPglFile(const std::string& path, IndexedImage& image, std::string& error) {
  image = IndexedImage{};
  std::string bytes;
  if (ReadRegularFile(path, PglLargestFileBytes(kPglMaxSide, kPglMaxSide), bytes, error) != FileStatus::kOk) {
    return false;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (!DecodePgl(std::span(data, bytes.size()), image, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
