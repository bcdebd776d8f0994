#include "formats/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "os/safe_file.h"
#include "os/shared_library.h"

namespace {

// libpng is loaded by the first PNG instead of being linked into the
// program: the runs that write none (a scripted run without --png, nearly
// every run of the window) then never map it nor zlib. These are the libpng
// functions the writer calls, found by name in the loaded library, whose
// version is the one the headers describe.
// clang-format off
#define KIRVO_PNG_FUNCTIONS(X) \
  X(png_create_info_struct) X(png_create_write_struct) X(png_destroy_write_struct) X(png_error) X(png_get_io_ptr) \
  X(png_longjmp) X(png_set_IHDR) X(png_set_PLTE) X(png_set_longjmp_fn) X(png_set_write_fn) X(png_write_end) \
  X(png_write_info) X(png_write_row)
// clang-format on

struct PngFunctions {
  KIRVO_PNG_FUNCTIONS(KIRVO_FUNCTION_POINTER)
};
PngFunctions libpng;
void* g_png_library = nullptr;

// Loads libpng and finds its functions, once; the library stays loaded for
// the rest of the run. False with the reason when it cannot be loaded.
bool LoadPng(std::string& why) {
  return LoadSharedLibraryOnce(
      g_png_library, "libpng16.so.16", "libpng",
      [](void* library) {
        PngFunctions& functions = libpng;
        return true KIRVO_PNG_FUNCTIONS(KIRVO_FIND_FUNCTION);
      },
      why);
}

// The rows of a picture as libpng wants them: row_of(y, row) fills the bytes
// of row y.
struct Rows {
  int width = 0;
  int height = 0;
  int bit_depth = 8;
  int color_type = PNG_COLOR_TYPE_PALETTE;
  const png_color* palette = nullptr;
  std::size_t row_bytes = 0;
  std::function<void(int, png_byte*)> row_of;
};

// Where the coded bytes go, and the error number of a failed write.
struct Sink {
  std::FILE* stream = nullptr;
  int write_errno = 0;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  Sink* sink = static_cast<Sink*>(libpng.png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink->stream) != length) {
    sink->write_errno = errno != 0 ? errno : EIO;
    libpng.png_error(png, "write");
  }
}

void FlushBytes(png_structp png) {
  Sink* sink = static_cast<Sink*>(libpng.png_get_io_ptr(png));
  if (std::fflush(sink->stream) != 0) {
    sink->write_errno = errno != 0 ? errno : EIO;
    libpng.png_error(png, "write");
  }
}

// libpng's errors end the coding without a word on standard error: the
// caller says what went wrong.
void Quietly(png_structp png, png_const_charp /*message*/) {
  libpng.png_longjmp(png, 1);
}

void NoWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The libpng calls (the library loaded), kept apart from every object with a
// destructor because libpng reports errors by jumping back to the setjmp
// here.
bool Encode(Sink& sink, const Rows& rows, png_byte* row) {
  png_structp png = libpng.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Quietly, NoWarning);
  png_infop info = png != nullptr ? libpng.png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    libpng.png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(*libpng.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    libpng.png_destroy_write_struct(&png, &info);
    return false;
  }
  libpng.png_set_write_fn(png, &sink, WriteBytes, FlushBytes);
  libpng.png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height),
                      rows.bit_depth, rows.color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                      PNG_FILTER_TYPE_DEFAULT);
  if (rows.palette != nullptr) {
    libpng.png_set_PLTE(png, info, rows.palette, 16);
  }
  libpng.png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y) {
    rows.row_of(y, row);
    libpng.png_write_row(png, row);
  }
  libpng.png_write_end(png, nullptr);
  libpng.png_destroy_write_struct(&png, &info);
  return true;
}

// Codes the rows into the file begun; false with the reason otherwise (the
// file is then discarded).
bool EncodeInto(ReplacementFile& file, const std::string& name, const Rows& rows, std::string& error) {
  if (!LoadPng(error)) {
    file.Discard();
    error = name + ": " + error;
    return false;
  }
  std::vector<png_byte> row(rows.row_bytes, 0);
  Sink sink;
  sink.stream = file.Stream();
  if (!Encode(sink, rows, row.data())) {
    file.Discard();
    error = name + ": " + (sink.write_errno != 0 ? ErrnoText(sink.write_errno) : "the picture cannot be coded");
    return false;
  }
  return true;
}

// The rows of an indexed picture at 4 or 8 bits a pixel; palette must stay
// alive while they are used.
Rows IndexedRows(const IndexedImage& image, int bits_per_pixel, const png_color* palette) {
  Rows rows;
  rows.width = image.width;
  rows.height = image.height;
  const bool packed = bits_per_pixel == 4;
  rows.bit_depth = packed ? 4 : 8;
  rows.palette = palette;
  const int width = image.width;
  rows.row_bytes = packed ? static_cast<std::size_t>(width + 1) / 2 : static_cast<std::size_t>(width);
  rows.row_of = [&image, width, packed, row_bytes = rows.row_bytes](int y, png_byte* row) {
    const std::uint8_t* line = image.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    if (!packed) {
      for (int x = 0; x < width; ++x) {
        row[x] = static_cast<png_byte>(line[x] & 15);
      }
      return;
    }
    for (std::size_t i = 0; i < row_bytes; ++i) {
      row[i] = 0;
    }
    for (int x = 0; x < width; ++x) {
      const int v = line[x] & 15;
      row[x / 2] = static_cast<png_byte>(row[x / 2] | ((x % 2 == 0) ? (v << 4) : v));
    }
  };
  return rows;
}

void PngPalette(const IndexedImage& image, png_color (&palette)[16]) {
  for (std::size_t i = 0; i < 16; ++i) {
    palette[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  }
}

bool WriteReplacing(const std::string& path, const Rows& rows, std::string& error) {
  ReplacementFile file;
  return file.Begin(path, error) && EncodeInto(file, path, rows, error) && file.Commit(error);
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, int bits_per_pixel, std::string& error) {
  png_color palette[16];
  PngPalette(image, palette);
  return WriteReplacing(path, IndexedRows(image, bits_per_pixel, palette), error);
}

bool WriteNewIndexedPng(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                        const IndexedImage& image, int bits_per_pixel, std::string& name, std::string& error) {
  png_color palette[16];
  PngPalette(image, palette);
  ReplacementFile file;
  return file.BeginNew(dir, error) &&
         EncodeInto(file, name_for(1), IndexedRows(image, bits_per_pixel, palette), error) &&
         file.CommitNew(name_for, name, error);
}

std::string IndexedPngBytes(const IndexedImage& image) {
  png_color palette[16];
  PngPalette(image, palette);
  const Rows rows = IndexedRows(image, 8, palette);
  std::string why;
  if (!LoadPng(why)) {
    return "";
  }
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  if (stream == nullptr) {
    return "";
  }
  std::vector<png_byte> row(rows.row_bytes, 0);
  Sink sink;
  sink.stream = stream;
  const bool coded = Encode(sink, rows, row.data());
  std::fclose(stream);
  std::string bytes = coded ? std::string(buffer, size) : std::string();
  std::free(buffer);
  return bytes;
}

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string& error) {
  Rows rows;
  rows.width = width;
  rows.height = height;
  rows.color_type = PNG_COLOR_TYPE_RGB;
  rows.row_bytes = static_cast<std::size_t>(width) * 3;
  rows.row_of = [&rgb, row_bytes = rows.row_bytes](int y, png_byte* row) {
    const std::uint8_t* line = rgb.data() + static_cast<std::size_t>(y) * row_bytes;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      row[i] = line[i];
    }
  };
  return WriteReplacing(path, rows, error);
}
