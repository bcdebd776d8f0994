/*
 * Decodes a BITMAP.PGL capture into one colour number per pixel. ReadPglRaster loads the whole
 * file into memory and hands it to DecodePglRaster. DecodePglRaster walks the header, the raster
 * record and each row block through a ByteReader, and passes each row's coded bytes to DecodeRow.
 * Each check fails at the first mismatch, with a reason.
 */
#include "platform/pgl_reader.h"

#include <cstdio>

namespace {

constexpr std::size_t kHeaderBytes = 144;
constexpr std::size_t kDefaultRecordBytes = 78;
constexpr std::size_t kWidthOffset = 0x84;
constexpr std::size_t kHeightOffset = 0x86;
constexpr std::uint8_t kRasterOpcode = 0x2B;
constexpr int kEndOfRaster = 0xFFFF;

// A reader over the file's bytes that fails, rather than reading past the
// end, once the bytes run out.
struct ByteReader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  bool ok = true;

  int Byte() {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return bytes[at++];
  }
  // Little-endian: the bytes 0x80, 0x02 give 0x0280 = 640.
  int Word() {
    const int low = Byte();
    const int high = Byte();
    return low | (high << 8);
  }
};

// Decodes one row's coded bytes into width pixels at out. The pairs must
// give exactly the ceil(width / 2) packed bytes of the row.
bool DecodeRow(const std::uint8_t* coded, int n, int width, std::uint8_t* out) {
  const int packed_bytes = (width + 1) / 2;
  int produced = 0;
  for (int i = 0; i + 1 < n; i += 2) {
    const int count = coded[i] + 1;
    const std::uint8_t value = coded[i + 1];
    // The count is checked before anything is written, so a row can never write past its own width
    // pixels.
    if (produced + count > packed_bytes) {
      return false;
    }
    // For width 5 (3 packed bytes), the pair (2, 0x31) gives pixels 1, 3, 1, 3, 1. The last high
    // half is dropped because x + 1 = 5 is not less than width.
    for (int k = 0; k < count; ++k) {
      const int x = (produced + k) * 2;
      out[x] = value & 15;
      if (x + 1 < width) {
        out[x + 1] = static_cast<std::uint8_t>(value >> 4);
      }
    }
    produced += count;
  }
  // An odd n leaves a trailing byte that the loop skipped, and it fails here, as does a row that
  // codes too few bytes.
  return n % 2 == 0 && produced == packed_bytes;
}

}  // namespace

bool DecodePglRaster(const std::vector<std::uint8_t>& bytes, PglRaster& raster, std::string& why) {
  if (bytes.size() < kHeaderBytes + kDefaultRecordBytes || bytes[0] != 'P' || bytes[1] != 'G' || bytes[2] != 'L') {
    why = "not a PGL graphics file";
    return false;
  }
  // Width and height come from fixed header offsets. The raster record must start at 0, 0 with
  // that same size, 4 bits and packing 1, so only a whole-image raster is accepted.
  ByteReader in{bytes, kWidthOffset};
  const int width = in.Word();
  in.at = kHeightOffset;
  const int height = in.Word();
  in.at = kHeaderBytes + kDefaultRecordBytes;
  const int opcode = in.Byte();
  const int x = in.Word();
  const int y = in.Word();
  const int raster_width = in.Word();
  const int raster_height = in.Word();
  const int bits = in.Word();
  const int packing = in.Word();
  if (!in.ok || opcode != kRasterOpcode || x != 0 || y != 0 || raster_width != width || raster_height != height ||
      bits != 4 || packing != 1 || width <= 0 || height <= 0) {
    why = "no whole-image 4-bit run-length raster";
    return false;
  }
  raster.width = width;
  raster.height = height;
  raster.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int row = 0; row < height; ++row) {
    const int number = in.Word();
    const int n = in.Word();
    const std::size_t start = in.at;
    // The coded bytes are skipped and only their start is kept. The repeated n after them can be
    // read only if they lie inside the file, so passing the check also keeps DecodeRow within
    // bytes.
    in.at += static_cast<std::size_t>(n);
    const int n_again = in.Word();
    if (!in.ok || number != row || n_again != n) {
      why = "row block " + std::to_string(row) + " is damaged or missing";
      return false;
    }
    std::uint8_t* out = raster.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (!DecodeRow(bytes.data() + start, n, width, out)) {
      why = "row " + std::to_string(row) + " does not code " + std::to_string(width) + " pixels";
      return false;
    }
  }
  // Word runs before ok is tested, so a file that ends just after the last row fails here.
  if (in.Word() != kEndOfRaster || !in.ok) {
    why = "the end-of-raster mark is missing";
    return false;
  }
  return true;
}

bool ReadPglRaster(const std::string& path, PglRaster& raster, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    why = "cannot open " + path;
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  std::size_t got = 0;
  // A read error ends the loop just as end of file does, and the bytes read so far go to the
  // decoder.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return DecodePglRaster(bytes, raster, why);
}
