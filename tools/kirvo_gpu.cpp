// kirvo-gpu: the print utility that the print batch PP.BAT starts. It reads
// a screen captured to a PGL graphics file, renders it to a PNG image beside
// it and, when the machine has a print spooler (lp), sends the image to the
// default printer; otherwise it says where the image is. Given the record of
// the same screen's drawing (--drawing, which the print run of KIRVO passes),
// it draws the screen again from that record at a resolution fit for paper
// (at least 2400 pixels across) instead of enlarging the captured pixels.
//
//   kirvo-gpu --help | --version
//   kirvo-gpu [--no-print] [--output FILE] [--drawing FILE]
//             [--capture-fd N] [--drawing-fd N] [--] IMAGE
//             [/D=code] [/O=L|P] [/I=ON|OFF] [/Z=F] [/E=ON|OFF] [/F=ON|OFF]
//
// The image is read only from a regular file, without waiting on a named
// pipe and without following a symbolic link, and only when it is no larger
// than the largest capture the program makes; its size is checked before
// any memory is taken for it. The PNG replaces whatever stood under its name
// (a symbolic link is replaced, never written through). lp is looked for
// only in the absolute directories of PATH and is started without a shell.
// Every failure is one line on standard error.
//
// Exit codes: 0 image written (printed or not), 1 the input cannot be read
// or is not a valid capture, 2 bad command line, 3 the PNG cannot be written,
// 4 any other failure (such as running out of memory).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/pdf.h"
#include "formats/pgl_codec.h"
#include "formats/png.h"
#include "os/desktop_notice.h"
#include "os/process.h"
#include "os/runtime.h"
#include "os/safe_file.h"
#include "os/saved_files.h"
#include "print/print.h"
#include "print/print_job.h"
#include "print/printers.h"

namespace {

constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCannotWrite = 3;
constexpr int kExitFailure = 4;

// The largest drawing record read: kMaxDrawOps operations of some 100
// characters each, with room to spare.
constexpr std::size_t kMaxDrawingBytes = 32u << 20;

struct Options {
  bool print = true;
  std::string output;
  std::string drawing;
  // Descriptors the capture and the drawing record are read from instead
  // (-1: none).
  int capture_fd = -1;
  int drawing_fd = -1;
  // The print job's title for the spooler.
  std::string title = "KIRVO";
  std::string image;
  // The batch's options (/O=L, /I=ON ...), which also shape the picture.
  PrintOptions batch;
};

void PrintHelp() {
  std::printf(
      "Usage: kirvo-gpu [--no-print] [--output FILE] [--drawing FILE] [--capture-fd N] [--drawing-fd N]\n"
      "                 [--title TEXT] [--] IMAGE [/D=code] [/O=L|P]\n"
      "                 [/I=ON|OFF] [/Z=F] [/E=ON|OFF] [/F=ON|OFF]\n"
      "\n"
      "Prints a KIRVO screen captured to a PGL graphics file (BITMAP.PGL). The image is\n"
      "rendered to a PNG beside IMAGE (same name, extension .png) and, when the print\n"
      "spooler's lp command is available, sent to the default printer; otherwise the\n"
      "path of the PNG is shown. IMAGE is found regardless of the case of its name;\n"
      "of several names that differ only in case, BITMAP.PGL is taken.\n"
      "\n"
      "  /D=code     the printer the image is meant for (codes below)\n"
      "  /O=L        landscape: the image is turned a quarter turn clockwise\n"
      "  /O=P        portrait (the default)\n"
      "  /I=ON       paper colours: white background, everything drawn in dark colours\n"
      "  /I=OFF      screen colours on a black background (the default)\n"
      "  /Z=F        fit the image to the page when printing\n"
      "  /E, /F      accepted for the print batch's sake; they change nothing\n"
      "  --no-print  only write the PNG\n"
      "  --output F  write the PNG to F instead\n"
      "  --drawing F the record of the captured screen's drawing: the screen is\n"
      "              drawn again from it, at least 2400 pixels across, instead of\n"
      "              enlarging the captured pixels\n"
      "  --title T   the print job's title for the spooler (default KIRVO)\n"
      "  --capture-fd N, --drawing-fd N\n"
      "              read the capture, or the drawing record, from the open\n"
      "              descriptor N (KIRVO's print run hands both over this way)\n"
      "  --help      this text\n"
      "  --version   the version\n"
      "\n"
      "Printer device codes:\n");
  for (const PrinterEntry& printer : kPrinters) {
    std::printf("  %-10s %s\n", printer.device_code, printer.model);
  }
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "kirvo-gpu: %s (see kirvo-gpu --help)\n", message.c_str());
  return kExitUsage;
}

// The file the image name stands for, found regardless of case. Among the
// names in its directory that differ from it only in case, the capture's own
// name (BITMAP.PGL, spelled as the program writes it) is taken first, then
// the name as given, then the only one there is. Several others, with
// neither of those among them, are refused as ambiguous; the name as given
// is returned when there is none (reading it then says why).
bool FindImage(const std::string& path, std::string& found, std::string& error) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  found = path;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) {
    return true;
  }
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(listing)) {
    if (UpCaseText(entry->d_name) == UpCaseText(name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  closedir(listing);
  for (const std::string& preferred : {std::string(kCaptureFile), name}) {
    for (const std::string& match : matches) {
      if (match == preferred) {
        found = prefix + match;
        return true;
      }
    }
  }
  if (matches.size() == 1) {
    found = prefix + matches[0];
  } else if (matches.size() > 1) {
    error = "several files are named " + name + " but for case, and none is " + kCaptureFile;
    return false;
  }
  return true;
}

std::string PngBeside(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? path.substr(0, dot) : path) + ".png";
}

// Reads a descriptor number: digits only, and a descriptor that is open.
bool ReadDescriptor(const std::string& text, int& fd) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  fd = std::stoi(text);
  return fcntl(fd, F_GETFD) != -1;
}

// The path from the root of a file just written, for messages; the name as
// given when it cannot be resolved.
std::string AbsolutePath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return path;
  }
  std::string absolute = resolved;
  std::free(resolved);
  return absolute;
}

// The utility itself; main adds only the last word on exceptions.
int Run(int argc, char** argv) {
  Options options;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string message;
    if (!options_ended && (arg == "--help" || arg == "-h")) {
      PrintHelp();
      return 0;
    }
    if (!options_ended && arg == "--version") {
      std::printf("kirvo-gpu %s\n", KIRVO_VERSION);
      return 0;
    }
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && arg == "--no-print") {
      options.print = false;
    } else if (!options_ended && arg == "--output") {
      if (i + 1 >= argc) {
        return UsageError("--output needs a file name");
      }
      options.output = argv[++i];
    } else if (!options_ended && arg == "--drawing") {
      if (i + 1 >= argc) {
        return UsageError("--drawing needs a file name");
      }
      options.drawing = argv[++i];
    } else if (!options_ended && arg == "--title") {
      if (i + 1 >= argc) {
        return UsageError("--title needs a text");
      }
      options.title = argv[++i];
    } else if (!options_ended && (arg == "--capture-fd" || arg == "--drawing-fd")) {
      int fd = -1;
      if (i + 1 >= argc || !ReadDescriptor(argv[i + 1], fd)) {
        return UsageError(arg + " needs the number of an open descriptor");
      }
      ++i;
      (arg == "--capture-fd" ? options.capture_fd : options.drawing_fd) = fd;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option \"" + arg + "\"");
    } else if (IsPrintOption(arg)) {
      if (!ApplyPrintOption(arg, options.batch, message)) {
        return UsageError(message);
      }
    } else if (options.image.empty()) {
      options.image = arg;
    } else {
      return UsageError("more than one image file (\"" + options.image + "\", \"" + arg + "\")");
    }
  }
  if (options.image.empty()) {
    return UsageError("no image file given");
  }

  // The capture: from the descriptor the program hands over, so that a
  // print run always prints its own capture even when another has replaced
  // BITMAP.PGL since; else from the file. Its name, as found, places the
  // pictures written below.
  std::string input;
  std::string error;
  IndexedImage image;
  bool read = FindImage(options.image, input, error);
  if (read && options.capture_fd >= 0) {
    std::string bytes;
    read = ReadAtMost(options.capture_fd, PglLargestFileBytes(kPglMaxSide, kPglMaxSide), bytes) == FileStatus::kOk &&
           DecodePgl(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), image, error);
    if (!read && error.empty()) {
      error = "the capture handed over cannot be read";
    }
  } else if (read) {
    read = ReadPglFile(input, image, error);
  }
  if (!read) {
    std::fprintf(stderr, "kirvo-gpu: %s\n", error.c_str());
    NotifyDesktop("KIRVO: the print failed", error);
    return kExitBadInput;
  }

  // The picture printed: the capture's pixels, or the same screen drawn again
  // from its drawing record at the paper's resolution when one is given that
  // belongs to a screen of the capture's size. A record that cannot be used
  // is reported and the capture printed as it is.
  DrawingRecord record;
  const DrawingRecord* drawing = nullptr;
  const std::string drawing_name = options.drawing_fd >= 0 ? "the drawing handed over" : options.drawing;
  if (options.drawing_fd >= 0 || !options.drawing.empty()) {
    std::string text;
    bool got = false;
    if (options.drawing_fd >= 0) {
      const FileStatus status = ReadAtMost(options.drawing_fd, kMaxDrawingBytes, text);
      got = status == FileStatus::kOk;
      error = status == FileStatus::kTooLarge ? "larger than " + std::to_string(kMaxDrawingBytes) + " bytes"
                                              : "cannot be read";
    } else {
      got = ReadRegularFile(options.drawing, kMaxDrawingBytes, text, error) == FileStatus::kOk;
    }
    if (!got || !ParseDrawing(text, record, error)) {
      std::fprintf(stderr, "kirvo-gpu: %s: %s; the captured pixels are printed\n", drawing_name.c_str(), error.c_str());
    } else {
      drawing = &record;
    }
  }
  std::string note;
  const IndexedImage printed = ComposePrintPicture(image, drawing, options.batch, note);
  if (!note.empty()) {
    std::fprintf(stderr, "kirvo-gpu: %s: %s; the captured pixels are printed\n", drawing_name.c_str(), note.c_str());
  }

  std::string png_path = options.output.empty() ? PngBeside(input) : options.output;
  if (!png_path.empty() && png_path[0] == '-') {
    png_path = "./" + png_path;
  }
  if (!WriteIndexedPng(png_path, printed, 8, error)) {
    std::fprintf(stderr, "kirvo-gpu: cannot write the image: %s\n", error.c_str());
    NotifyDesktop("KIRVO: the print failed", "cannot write the image: " + error);
    return kExitCannotWrite;
  }
  // Each print is also kept as a picture of its own, named after the date
  // and time, beside the capture, under a name that was free when it was
  // made (never replacing another); the image above is replaced by the next
  // print. The kept picture is the one the print spooler gets, so that prints
  // started at the same time each print their own.
  const std::size_t slash = input.rfind('/');
  const std::string kept_dir = slash == std::string::npos ? "" : input.substr(0, slash == 0 ? 1 : slash);
  const std::time_t now = std::time(nullptr);
  auto kept_names = [&kept_dir, now](const char* extension) {
    return [&kept_dir, now, extension](int attempt) {
      return TimestampedName(kept_dir, "kirvo-print", extension, now, attempt);
    };
  };
  std::string kept;
  if (options.output.empty()) {
    if (!WriteNewIndexedPng(kept_dir, kept_names("png"), printed, 8, kept, error)) {
      std::fprintf(stderr, "kirvo-gpu: cannot keep the image: %s\n", error.c_str());
      kept.clear();
    }
  }
  // With the screen drawn from its record, the spooler gets it as a vector
  // PDF, kept beside the picture under the same kind of name; the pictures
  // stay the fallback.
  if (drawing != nullptr && note.empty() && options.output.empty() && options.print) {
    std::string pdf;
    if (WriteNewDrawingPdf(kept_dir, kept_names("pdf"), record, PrintVectorStyle(options.batch),
                           PrintPage(options.batch, image.width, image.height), pdf, error)) {
      kept = pdf;
    } else {
      std::fprintf(stderr, "kirvo-gpu: cannot write the PDF: %s; the picture is printed\n", error.c_str());
    }
  }
  const std::string printed_file = kept.empty() ? png_path : kept;
  const std::string shown = AbsolutePath(printed_file);
  const std::string printer_name = options.batch.printer != nullptr ? options.batch.printer->model : "the printer";

  if (options.print) {
    const std::string lp = FindProgram("lp");
    if (!lp.empty()) {
      std::vector<std::string> lp_args = {"-t", options.title};
      if (options.batch.fit_page) {
        lp_args.insert(lp_args.end(), {"-o", "fit-to-page"});
      }
      lp_args.push_back(printed_file);
      if (RunProgram(lp, lp_args) == 0) {
        std::printf("kirvo-gpu: %s sent to the default printer\n", printed_file.c_str());
        NotifyDesktop("KIRVO: printed", "Sent to the default printer; the picture is " + shown);
        return 0;
      }
      std::printf("kirvo-gpu: the print spooler did not take the job; the image for %s is in %s\n",
                  printer_name.c_str(), png_path.c_str());
      NotifyDesktop("KIRVO: not printed",
                    "The print spooler did not take the job; the picture for " + printer_name + " is " + shown);
      return 0;
    }
    std::printf("kirvo-gpu: no print spooler (lp) found; the image for %s is in %s\n", printer_name.c_str(),
                png_path.c_str());
    NotifyDesktop("KIRVO: saved, not printed", "No print spooler; the picture for " + printer_name + " is " + shown);
    return 0;
  }
  std::printf("kirvo-gpu: the image for %s is in %s\n", printer_name.c_str(), png_path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kirvo-gpu: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "kirvo-gpu: an unexpected failure\n");
  }
  return kExitFailure;
}
