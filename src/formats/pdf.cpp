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

namespace {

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
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

class CairoCanvas : public VectorCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

  void SetClip(double x, double y, double width, double height) override {
    cairo_reset_clip(cr_);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
  }

  void Line(double x1, double y1, double x2, double y2, double width, PaletteEntry colour) override {
    SetColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
  }

  void Arc(double cx, double cy, double rx, double ry, double start_deg, double sweep_deg, double width,
           PaletteEntry colour) override {
    SetColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr_);
    if (rx <= 0 || ry <= 0) {
      // A flat ellipse is a line through its centre.
      cairo_move_to(cr_, cx - rx, cy - ry);
      cairo_line_to(cr_, cx + rx, cy + ry);
    } else {
      // Counter-clockwise on the screen, whose y runs downward: cairo's
      // negative direction.
      const double start = -start_deg * std::numbers::pi / 180.0;
      const double end = -(start_deg + sweep_deg) * std::numbers::pi / 180.0;
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, rx, ry);
      cairo_arc_negative(cr_, 0, 0, 1, start, end);
      cairo_restore(cr_);
    }
    cairo_stroke(cr_);
  }

  void Disc(double cx, double cy, double radius, PaletteEntry colour) override {
    SetColour(cr_, colour);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr_);
  }

  void Rect(double x, double y, double width, double height, PaletteEntry colour) override {
    SetColour(cr_, colour);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
  }

 private:
  cairo_t* cr_;
};

// Makes a one-page PDF of a picture of width x height units laid out on the
// page, drawn by draw, into the file begun (named path in messages). The file
// is discarded when the PDF cannot be made; the caller commits it.
bool MakePdf(ReplacementFile& file, const std::string& path, double width, double height, const PdfPage& page,
             const std::function<void(cairo_t*)>& draw, std::string& error) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(GatherBytes, &pdf, page.width_pt, page.height_pt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "KIRVO");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "KIRVO");
  cairo_t* cr = cairo_create(surface);
  if (page.turned) {
    // A quarter turn clockwise: the picture's left column becomes the top.
    cairo_scale(cr, page.width_pt / height, page.height_pt / width);
    cairo_translate(cr, height, 0);
    cairo_rotate(cr, std::numbers::pi / 2);
  } else {
    cairo_scale(cr, page.width_pt / width, page.height_pt / height);
  }
  draw(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    file.Discard();
    error = path + ": " + cairo_status_to_string(status);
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
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
        const int stride = cairo_image_surface_get_stride(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        cairo_surface_flush(image);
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
        cairo_surface_mark_dirty(image);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_surface_destroy(image);
      },
      error);
}
