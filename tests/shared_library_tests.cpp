// Libraries loaded when first needed: found functions work, a library that
// is missing or lacks a function is reported, never half loaded, and the
// program loads libpng and cairo only for the files that need them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "os/shared_library.h"
#include "support/test_support.h"

TEST(SharedLibraryTest, LoadsTheLibraryAndFindsItsFunctions) {
  std::size_t (*length_of)(const char*) = nullptr;
  std::string why;
  void* library = LoadSharedLibrary(
      "libc.so.6", "the C library", [&length_of](void* l) { return FindFunction(l, "strlen", length_of); }, why);
  ASSERT_NE(library, nullptr) << why;
  ASSERT_NE(length_of, nullptr);
  EXPECT_EQ(length_of("KIRVO"), 5U);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsReportedWithItsReason) {
  std::string why;
  bool asked = false;
  EXPECT_EQ(LoadSharedLibrary(
                "libkirvo-none.so.0", "nothing",
                [&asked](void*) {
                  asked = true;
                  return true;
                },
                why),
            nullptr);
  EXPECT_FALSE(asked) << "functions looked for in a library that was not loaded";
  EXPECT_EQ(why.rfind("cannot load nothing: ", 0), 0U) << why;
  EXPECT_NE(why.find("libkirvo-none.so.0"), std::string::npos) << why;

  void (*missing)() = nullptr;
  why.clear();
  EXPECT_EQ(LoadSharedLibrary(
                "libc.so.6", "the C library",
                [&missing](void* l) { return FindFunction(l, "kirvo_no_such_function", missing); }, why),
            nullptr);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(why, "cannot load the C library: libc.so.6 lacks a function KIRVO needs");
}

// libpng (with zlib) is loaded by the first PNG and cairo (with the graphics
// and font libraries it pulls in, nearly 2 MB) by the first PDF, so that a
// run that writes neither maps none of them. The dynamic loader's own report
// (LD_DEBUG) tells what each run loaded.
class LoadedLibrariesTest : public FreshDirectoryTest {};

TEST_F(LoadedLibrariesTest, TheProgramLoadsLibpngAndCairoOnlyForTheFilesThatNeedThem) {
  std::vector<std::string> env = EnvironmentWithout({"LD_DEBUG", "LD_DEBUG_OUTPUT"});
  env.emplace_back("LD_DEBUG=files");
  const struct {
    std::vector<std::string> output;
    bool png;
    bool cairo;
  } runs[] = {
      {{}, false, false},
      {{"--png", "screen.png"}, true, false},
      {{"--svg", "screen.svg"}, false, false},
      {{"--pdf", "screen.pdf"}, false, true},
  };
  for (const auto& run : runs) {
    std::vector<std::string> argv = {KIRVO_EXE, "--keys", "q"};
    argv.insert(argv.end(), run.output.begin(), run.output.end());
    const std::string what = run.output.empty() ? "no file" : run.output[0];
    const BoundedRun ran = RunBounded(argv, 60000, &env);
    ASSERT_EQ(ran.exit_code, 0) << what << ": " << ran.err;
    ASSERT_NE(ran.err.find("file=libc.so.6"), std::string::npos) << what << ": the loader reported nothing";
    EXPECT_EQ(ran.err.find("file=libpng16.so.16 [0];  dynamically loaded by") != std::string::npos, run.png) << what;
    // cairo needs libpng too.
    EXPECT_EQ(ran.err.find("libpng") != std::string::npos, run.png || run.cairo) << what;
    EXPECT_EQ(ran.err.find("file=libcairo.so.2 [0];  dynamically loaded by") != std::string::npos, run.cairo) << what;
    EXPECT_EQ(ran.err.find("libcairo") != std::string::npos, run.cairo) << what;
    EXPECT_EQ(ran.err.find("libpixman") != std::string::npos, run.cairo) << what;
    if (!run.output.empty()) {
      EXPECT_GT(ReadFile(run.output[1]).size(), 0U) << what;
    }
  }
}
