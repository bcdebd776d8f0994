#include "formats/pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string_view>

#include "os/safe_file.h"
#include "os/shared_library.h"

namespace {

// cairo is loaded by the first PDF instead of being linked into the program:
// the runs that write none (nearly all) then never map it nor the graphics
// and font libraries it pulls in, nearly 2 MB of a scripted run's memory.
// These are the cairo functions the writer calls, found by name in the
// loaded library.
// clang-format off
#define KIRVO_CAIRO_FUNCTIONS(X) \
  X(cairo_arc) X(cairo_arc_negative) X(cairo_clip) X(cairo_create) X(cairo_destroy) X(cairo_fill) \
  X(cairo_get_source) X(cairo_image_surface_create) X(cairo_image_surface_get_data) \
  X(cairo_image_surface_get_stride) X(cairo_line_to) X(cairo_move_to) X(cairo_new_path) X(cairo_paint) \
  X(cairo_pattern_set_filter) X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata) \
  X(cairo_rectangle) X(cairo_reset_clip) X(cairo_restore) X(cairo_rotate) X(cairo_save) X(cairo_scale) \
  X(cairo_set_line_cap) X(cairo_set_line_width) X(cairo_set_source_rgb) X(cairo_set_source_surface) \
  X(cairo_show_page) X(cairo_status_to_string) X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_finish) \
  X(cairo_surface_flush) X(cairo_surface_mark_dirty) X(cairo_surface_status) X(cairo_translate)
// clang-format on

struct CairoFunctions {
  KIRVO_CAIRO_FUNCTIONS(KIRVO_FUNCTION_POINTER)
};
CairoFunctions libcairo;
void* g_cairo_library = nullptr;

// Loads cairo and finds its functions, once; the library stays loaded for
// the rest of the run. False with the reason when it cannot be loaded.
bool LoadCairo(std::string& why) {
  return LoadSharedLibraryOnce(
      g_cairo_library, "libcairo.so.2", "cairo",
      [](void* library) {
        CairoFunctions& functions = libcairo;
        return true KIRVO_CAIRO_FUNCTIONS(KIRVO_FIND_FUNCTION);
      },
      why);
}

// cairo's bytes, gathered whole before they are written.
cairo_status_t GatherBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// cairo gives every page a transparency group, and Ghostscript, which the
// print system's filters run the PDF through, turns a page with one into a
// picture: the print would be a raster again. The pages here hold only
// opaque shapes, so the group changes nothing on them and is blanked out:
// replaced by as many spaces, so that every byte offset of the file, and its
// cross-reference table with them, stays right.
void BlankPageGroups(std::string& pdf) {
  static constexpr std::string_view kGroup =
      "/Group <<\n      /Type /Group\n      /S /Transparency\n      /I true\n      /CS /DeviceRGB\n   >>";
  for (std::size_t at = pdf.find(kGroup); at != std::string::npos; at = pdf.find(kGroup, at + kGroup.size())) {
    pdf.replace(at, kGroup.size(), kGroup.size(), ' ');
  }
}

void SetColour(cairo_t* cr, PaletteEntry colour) {
  libcairo.cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

class CairoCanvas : public VectorCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

  void SetClip(double x, double y, double width, double height) override {
    libcairo.cairo_reset_clip(cr_);
    libcairo.cairo_rectangle(cr_, x, y, width, height);
    libcairo.cairo_clip(cr_);
  }

  void Line(double x1, double y1, double x2, double y2, double width, PaletteEntry colour) override {
    SetColour(cr_, colour);
    libcairo.cairo_set_line_width(cr_, width);
    libcairo.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    libcairo.cairo_move_to(cr_, x1, y1);
    libcairo.cairo_line_to(cr_, x2, y2);
    libcairo.cairo_stroke(cr_);
  }

  void Arc(double cx, double cy, double rx, double ry, double start_deg, double sweep_deg, double width,
           PaletteEntry colour) override {
    SetColour(cr_, colour);
    libcairo.cairo_set_line_width(cr_, width);
    libcairo.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    libcairo.cairo_new_path(cr_);
    if (rx <= 0 || ry <= 0) {
      // A flat ellipse is a line through its centre.
      libcairo.cairo_move_to(cr_, cx - rx, cy - ry);
      libcairo.cairo_line_to(cr_, cx + rx, cy + ry);
    } else {
      // Counter-clockwise on the screen, whose y runs downward: cairo's
      // negative direction.
      const double start = -start_deg * std::numbers::pi / 180.0;
      const double end = -(start_deg + sweep_deg) * std::numbers::pi / 180.0;
      libcairo.cairo_save(cr_);
      libcairo.cairo_translate(cr_, cx, cy);
      libcairo.cairo_scale(cr_, rx, ry);
      libcairo.cairo_arc_negative(cr_, 0, 0, 1, start, end);
      libcairo.cairo_restore(cr_);
    }
    libcairo.cairo_stroke(cr_);
  }

  void Disc(double cx, double cy, double radius, PaletteEntry colour) override {
    SetColour(cr_, colour);
    libcairo.cairo_new_path(cr_);
    libcairo.cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    libcairo.cairo_fill(cr_);
  }

  void Rect(double x, double y, double width, double height, PaletteEntry colour) override {
    SetColour(cr_, colour);
    libcairo.cairo_rectangle(cr_, x, y, width, height);
    libcairo.cairo_fill(cr_);
  }

 private:
  cairo_t* cr_;
};

// Makes a one-page PDF of a picture of width x height units laid out on the
// page, drawn by draw, into the file begun (named path in messages). The file
// is discarded when the PDF cannot be made; the caller commits it.
bool MakePdf(ReplacementFile& file, const std::string& path, double width, double height, const PdfPage& page,
             const std::function<void(cairo_t*)>& draw, std::string& error) {
  if (!LoadCairo(error)) {
    file.Discard();
    error = path + ": " + error;
    return false;
  }
  std::string pdf;
  cairo_surface_t* surface =
      libcairo.cairo_pdf_surface_create_for_stream(GatherBytes, &pdf, page.width_pt, page.height_pt);
  libcairo.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "KIRVO");
  libcairo.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "KIRVO");
  cairo_t* cr = libcairo.cairo_create(surface);
  if (page.turned) {
    // A quarter turn clockwise: the picture's left column becomes the top.
    libcairo.cairo_scale(cr, page.width_pt / height, page.height_pt / width);
    libcairo.cairo_translate(cr, height, 0);
    libcairo.cairo_rotate(cr, std::numbers::pi / 2);
  } else {
    libcairo.cairo_scale(cr, page.width_pt / width, page.height_pt / height);
  }
  draw(cr);
  libcairo.cairo_show_page(cr);
  libcairo.cairo_destroy(cr);
  libcairo.cairo_surface_finish(surface);
  const cairo_status_t status = libcairo.cairo_surface_status(surface);
  libcairo.cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    file.Discard();
    error = path + ": " + libcairo.cairo_status_to_string(status);
    return false;
  }
  BlankPageGroups(pdf);
  if (!file.Write(pdf)) {
    const int saved = errno;
    file.Discard();
    error = path + ": " + ErrnoText(saved != 0 ? saved : EIO);
    return false;
  }
  return true;
}

// Makes the PDF in place of path.
bool WritePdf(const std::string& path, double width, double height, const PdfPage& page,
              const std::function<void(cairo_t*)>& draw, std::string& error) {
  ReplacementFile file;
  return file.Begin(path, error) && MakePdf(file, path, width, height, page, draw, error) && file.Commit(error);
}

// Draws the record on a cairo context.
std::function<void(cairo_t*)> RecordDrawer(const DrawingRecord& record, const VectorStyle& style) {
  return [&record, &style](cairo_t* cr) {
    CairoCanvas canvas(cr);
    DrawRecordAsVectors(record, style, canvas);
  };
}

}  // namespace

bool WriteDrawingPdf(const std::string& path, const DrawingRecord& record, const VectorStyle& style,
                     const PdfPage& page, std::string& error) {
  return WritePdf(path, record.width, record.height, page, RecordDrawer(record, style), error);
}

bool WriteNewDrawingPdf(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                        const DrawingRecord& record, const VectorStyle& style, const PdfPage& page, std::string& name,
                        std::string& error) {
  ReplacementFile file;
  return file.BeginNew(dir, error) &&
         MakePdf(file, name_for(1), record.width, record.height, page, RecordDrawer(record, style), error) &&
         file.CommitNew(name_for, name, error);
}

bool WritePicturePdf(const std::string& path, const IndexedImage& picture, const PdfPage& page, std::string& error) {
  return WritePdf(
      path, picture.width, picture.height, page,
      [&picture](cairo_t* cr) {
        cairo_surface_t* image = libcairo.cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
        const int stride = libcairo.cairo_image_surface_get_stride(image);
        unsigned char* data = libcairo.cairo_image_surface_get_data(image);
        libcairo.cairo_surface_flush(image);
        for (int y = 0; y < picture.height; ++y) {
          auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
          for (int x = 0; x < picture.width; ++x) {
            const PaletteEntry c =
                picture.palette[picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                               static_cast<std::size_t>(x)] &
                                15];
            row[x] = (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
          }
        }
        libcairo.cairo_surface_mark_dirty(image);
        libcairo.cairo_set_source_surface(cr, image, 0, 0);
        libcairo.cairo_pattern_set_filter(libcairo.cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        libcairo.cairo_paint(cr);
        libcairo.cairo_surface_destroy(image);
      },
      error);
}
