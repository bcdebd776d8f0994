// Fuzz target of the print utility's PGL reader: any bytes are either
// refused with a reason or decoded into an image of the size the file
// names, with colour numbers 0-15 only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/pgl_codec.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IndexedImage image;
  std::string error;
  if (!DecodePgl(std::span<const std::uint8_t>(data, size), image, error)) {
    Require(!error.empty(), "a file was refused without a reason");
    return 0;
  }
  Require(error.empty(), "a decoded file came with an error");
  Require(image.width >= 1 && image.height >= 1, "a decoded image without pixels");
  Require(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
          "the pixels do not fill the image");
  for (const std::uint8_t pixel : image.pixels) {
    Require(pixel <= 15, "a colour number above 15");
  }
  return 0;
}
