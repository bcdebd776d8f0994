// The browser's print output. The browser starts no programs: the print run
// is answered by showing the picture the print utility would print
// (ComposePrintPicture, from the capture and its drawing record, as the
// batch's options say) in the page's print dialog. It returns once the user
// has closed the dialog, as the print run returns once its print utility has
// ended. A batch option the print utility would refuse is reported in the
// dialog instead and prints nothing. The page script (web/kirvo_page.js)
// provides the Module.kirvo* functions called here; the wait for the dialog
// gives the browser its turn through Asyncify.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/image.h"
#include "print/print_job.h"
#include "print/print_output.h"

namespace {

// clang-format off
EM_ASYNC_JS(void, kirvo_offer_print, (const std::uint8_t* rgba, int width, int height), {
  await Module.kirvoOfferPrint(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_ASYNC_JS(void, kirvo_print_failed, (const char* why), {
  await Module.kirvoPrintFailed(UTF8ToString(why));
});
// clang-format on

class PagePrintOutput : public PrintOutput {
 public:
  int Print(const PrintRun& run) override {
    PrintOptions options;
    std::string why;
    for (const std::string& word : run.batch_words) {
      if (IsPrintOption(word) && !ApplyPrintOption(word, options, why)) {
        kirvo_print_failed(why.c_str());
        return 1;
      }
    }
    std::string note;
    const IndexedImage picture = ComposePrintPicture(run.capture, &run.drawing, options, note);
    std::vector<std::uint8_t> rgba;
    RgbaPixels(picture.pixels, picture.palette, rgba);
    kirvo_offer_print(rgba.data(), picture.width, picture.height);
    return 0;
  }
};

}  // namespace

std::unique_ptr<PrintOutput> MakePagePrintOutput() {
  return std::make_unique<PagePrintOutput>();
}
