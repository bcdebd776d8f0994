// Libraries loaded when first needed: found functions work, and a library
// that is missing or lacks a function is reported, never half loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "os/shared_library.h"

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
