#include "print/pgl_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// The second line of the header's banner: exactly 52 characters.
constexpr char kBannerLine[] = "KIRVO screen capture: 4-bit run-length coded raster.";
static_assert(sizeof(kBannerLine) - 1 == 52);

constexpr std::size_t kBufferSize = 8192;

struct PglState {
  std::FILE* file = nullptr;
  std::vector<std::uint8_t> buffer;
  bool failed = false;
  int raster_width = 0;
  // The packed bytes of the row being written, kept from row to row.
  std::vector<std::uint8_t> packed;
};
PglState g_pgl;

// Creates the file for writing. The file is never written
// through a symbolic link: a link of that name is removed and a new file
// made in its place. Anything that is not a regular file once opened (a
// named pipe, a device) is refused, and so is a directory; opening never
// waits on a pipe without a reader. Returns nullptr when refused.
//
// An existing regular file is removed and a new one made rather than
// truncated: on ext4 a file that is truncated and written again is flushed
// to the disk when it is closed, which made every capture wait some
// milliseconds for the disk.
std::FILE* CreateRegularFile(const std::string& file_name) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  struct stat existing {};
  if (lstat(file_name.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    unlink(file_name.c_str());
  }
  int fd = open(file_name.c_str(), flags, 0644);
  if (fd < 0 && errno == ELOOP) {
    unlink(file_name.c_str());
    fd = open(file_name.c_str(), flags | O_EXCL, 0644);
  }
  if (fd < 0) {
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
  }
  return file;
}

void Flush() {
  if (g_pgl.file == nullptr || g_pgl.buffer.empty()) {
    g_pgl.buffer.clear();
    return;
  }
  if (!g_pgl.failed && std::fwrite(g_pgl.buffer.data(), 1, g_pgl.buffer.size(), g_pgl.file) != g_pgl.buffer.size()) {
    g_pgl.failed = true;
  }
  g_pgl.buffer.clear();
}

void PutByte(int value) {
  if (g_pgl.file == nullptr) {
    return;
  }
  g_pgl.buffer.push_back(static_cast<std::uint8_t>(value & 0xFF));
  if (g_pgl.buffer.size() >= kBufferSize) {
    Flush();
  }
}

void PutBytes(const char* bytes, std::size_t count) {
  if (g_pgl.file == nullptr) {
    return;
  }
  g_pgl.buffer.insert(g_pgl.buffer.end(), bytes, bytes + count);
  if (g_pgl.buffer.size() >= kBufferSize) {
    Flush();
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
  if (g_pgl.file != nullptr) {
    std::fclose(g_pgl.file);
  }
  g_pgl = PglState{};
  g_pgl.file = CreateRegularFile(file_name);
  if (g_pgl.file == nullptr) {
    error = kPglCannotCreate;
    return;
  }
  error = 0;
  g_pgl.buffer.reserve(kBufferSize);

  PutText("PGL - Standard Graphics File.");
  PutByte(0x0A);
  PutByte(0x0D);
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
  PutByte(0x29);
  PutByte(0x2A);
  PutByte(0x1C);
  PutWord(9);
  PutText("small.fnt");
  PutByte(0x19);
  PutWord(0);
  PutByte(0x27);
  PutWord(1);
  PutByte(0x16);
  PutWord(0);
  PutWord(0);
  PutByte(0x15);
  PutWord(1);
  PutWord(0);
  PutByte(0x14);
  PutWord(1);
  PutWord(1);
  PutWord(1);
  PutWord(1);
  PutByte(0x0C);
  PutWord(0xFFFF);
  PutWord(1);
  PutByte(0x0E);
  PutRepeated(0xFF, 8);
  PutWord(1);
  PutByte(0x0D);
  PutWord(1);
  PutWord(1);
  PutByte(0x22);
  PutWord(1);
  PutByte(0x1F);
  PutWord(1);
  PutByte(0x1E);
  PutWord(0);
  PutWord(0);
  PutWord(width - 1);
  PutWord(height - 1);
  PutByte(0x0A);
  PutWord(1);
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
  if (g_pgl.file == nullptr) {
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
  if (g_pgl.file == nullptr) {
    return;
  }
  PutByte(0x64);
  Flush();
  std::fclose(g_pgl.file);
  g_pgl = PglState{};
}
