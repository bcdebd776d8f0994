// Fuzz target of the print utility's whole reading path (ReadPglFile: the
// file opened as a regular file, its size bounded, then decoded) over
// captures of any claimed size, up to 65535 x 65535 pixels. The input is a
// compact description that is expanded into a file:
//
//   bytes 0-1  width, low byte first    bytes 2-3  height, low byte first
//   byte 4     0: the file whole; n > 0: the file cut after n/256 of it
//   the rest   the colour bytes the rows are coded with, taken in turn
//
// The rows are well-formed run-length rows of the claimed width, so that a
// large claim reaches the decoder with all its rows present: run with a
// malloc limit (scripts/fuzz), any allocation beyond the largest capture
// fails the run. A file is either refused with a reason that names it, or
// decoded into an image of the claimed size, within the largest capture,
// with colour numbers 0-15 only.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "formats/pgl_codec.h"
#include "require.h"

namespace {

// A folder of this process's own for the file.
const std::string& WorkDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/kirvo-gpu-fuzz-XXXXXX";
    Require(mkdtemp(pattern) != nullptr, "no temporary folder");
    return std::string(pattern);
  }();
  return dir;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddWord(std::string& out, std::size_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) {
    return 0;
  }
  const int width = data[0] | (data[1] << 8);
  const int height = data[2] | (data[3] << 8);
  const int cut = data[4];
  const std::uint8_t* colours = data + 5;
  const std::size_t colour_count = size - 5;

  // The header, the default-state records and the raster record as the
  // writer makes them; PglClose adds only the end byte, left off here.
  const std::string path = WorkDir() + "/BITMAP.PGL";
  int error_code = 0;
  PglOpen(path, width, height, error_code);
  Require(error_code == 0, "the writer cannot make the file");
  PglBeginRaster(0, 0, width, height, 4, 1);
  PglClose();
  std::string file = ReadWhole(path);
  file.pop_back();

  // Each row: runs of at most 256 equal packed bytes, the colour bytes taken
  // in turn, filling exactly the packed width.
  const std::size_t packed_size = (static_cast<std::size_t>(width) + 1) / 2;
  std::size_t next = 0;
  std::string coded;
  for (int row = 0; row < height; ++row) {
    coded.clear();
    for (std::size_t left = packed_size; left > 0;) {
      const std::size_t run = left < 256 ? left : 256;
      coded.push_back(static_cast<char>(run - 1));
      coded.push_back(static_cast<char>(colour_count > 0 ? colours[next++ % colour_count] : 0));
      left -= run;
    }
    AddWord(file, static_cast<std::size_t>(row));
    AddWord(file, coded.size());
    file += coded;
    AddWord(file, coded.size());
  }
  AddWord(file, 0xFFFF);
  file.push_back(static_cast<char>(0x64));
  if (cut > 0) {
    file.resize(file.size() * static_cast<std::size_t>(cut) / 256);
  }
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file;
  }

  IndexedImage image;
  std::string error;
  if (!ReadPglFile(path, image, error)) {
    Require(error.rfind(path, 0) == 0, "a refusal that does not name the file");
    Require(image.pixels.empty(), "a refused file left pixels");
    return 0;
  }
  Require(cut == 0, "a cut file was accepted");
  Require(width <= kPglMaxSide && height <= kPglMaxSide, "an image larger than the largest capture was accepted");
  Require(image.width == width && image.height == height, "the image is not of the size the file claims");
  Require(image.pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
          "the pixels do not fill the image");
  for (const std::uint8_t pixel : image.pixels) {
    Require(pixel <= 15, "a colour number above 15");
  }
  return 0;
}
