/*
 * Builds an SVG that carries a picture as a base64 PNG in one image element, drawn pixelated so
 * that scaling keeps each pixel a sharp square.
 */
#include <string>

#include "formats/png.h"
#include "formats/svg.h"

namespace {

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  // Each group of three bytes becomes four digits, and a short last group is padded with '=': four
  // bytes give eight characters, the last two "==". Empty input gives an empty string.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (left > 1 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                           (left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0);
    text.push_back(kDigits[(value >> 18) & 63]);
    text.push_back(kDigits[(value >> 12) & 63]);
    text.push_back(left > 1 ? kDigits[(value >> 6) & 63] : '=');
    text.push_back(left > 2 ? kDigits[value & 63] : '=');
  }
  return text;
}

}  // namespace

std::string PictureSvg(const IndexedImage& picture) {
  const std::string w = std::to_string(picture.width);
  const std::string h = std::to_string(picture.height);
  return SvgHeader(picture.width, picture.height) + "<image width=\"" + w + "\" height=\"" + h +
         "\" style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64," +
         Base64(IndexedPngBytes(picture)) + "\"/>\n</svg>\n";
}
