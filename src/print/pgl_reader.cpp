/*
 * Checks a PGL file against the exact byte layout the program's writer produces and decodes its
 * 4-bit raster into one colour number per pixel. Every read goes through a ByteCursor whose
 * helpers fail instead of stepping past the end, and each check either advances the cursor or
 * stops decoding with a reason and a byte offset from Fail. ReadPglFile loads the whole file into
 * memory and hands it to DecodePgl.
 */
#include "print/pgl_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// A position in the bytes; the readers below report running past the end
// instead of reading there.
struct ByteCursor {
  // The data is viewed, not owned: it must outlive the cursor.
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

std::size_t Left(const ByteCursor& c) {
  return c.bytes.size() - c.pos;
}

// The position moves only on success, so a failed read leaves the cursor where it was for the
// error offset.
bool ReadByte(ByteCursor& c, int& value) {
  if (Left(c) < 1) {
    return false;
  }
  value = c.bytes[c.pos++];
  return true;
}

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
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

// On a mismatch the cursor stays put, so Fail reports the offset where the expected bytes begin.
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
  // The size enters two of the words, so the expected bytes are built for each file's size rather
  // than kept as one fixed table.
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

}  // namespace

bool DecodePgl(std::span<const std::uint8_t> bytes, PglImage& image, std::string& error) {
  // The image is reset first, so a failure before the raster leaves it empty.
  image = PglImage{};
  ByteCursor in{bytes};
  static const char kTitle[] = "PGL - Standard Graphics File.\n\r";
  // sizeof counts the terminating null, which the file does not hold.
  if (!ExpectBytes(in, std::span(reinterpret_cast<const std::uint8_t*>(kTitle), sizeof(kTitle) - 1))) {
    return Fail(error, "not a PGL graphics file (no PGL title)", 0);
  }
  int mark = 0;
  // The 52 bytes after the title are skipped unchecked, whatever text they hold.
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
  if (width < 1 || height < 1 || width > 0x7FFF || height > 0x7FFF) {
    // 0x84 is the offset where the width word starts: 31 title bytes, 52 skipped, 1 mark, 36 zeros
    // and 12 magic bytes.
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
  // For width 640: 320 packed bytes need at least 2 pairs, so 10 bytes a row; 480 rows then need
  // at least 4803 bytes, the 3 extra for the end marks.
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
    // Each pair is two bytes, so an odd length cannot be whole pairs.
    if (n % 2 != 0) {
      return Fail(error, "bad coded length in row " + std::to_string(row), block_start);
    }
    // The 2 cover the repeated length word, so neither the pairs nor that word can run past the
    // end; the unchecked reads below rely on this.
    if (static_cast<std::size_t>(n) + 2 > Left(in)) {
      return Fail(error, "truncated file in row " + std::to_string(row), block_start);
    }
    packed.clear();
    for (int i = 0; i < n; i += 2) {
      int count = 0;
      int value = 0;
      ReadByte(in, count);
      ReadByte(in, value);
      // A pair stands for count + 1 copies of its byte: (3, 0x21) gives four bytes 0x21, that is
      // eight pixels.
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
      // The low nibble is the even pixel and the high nibble the odd one, so 0x21 gives colours 1
      // then 2; for an odd width the last byte's high nibble is ignored.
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
  // A success clears any earlier error text.
  error.clear();
  return true;
}

bool ReadPglFile(const std::string& path, PglImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stopping at the end of the file is not an error; only bad(), a failure of the read itself, is.
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return DecodePgl(bytes, image, error);
}
