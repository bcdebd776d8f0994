// Many prints at the same time in one folder, as two windows started from
// the desktop share one data folder: each prints its own screen and keeps
// its own picture, and none replaces another's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "os/saved_files.h"
#include "print/print.h"
#include "support/test_support.h"

namespace {

constexpr int kPrints = 10;

// The file's bytes; for a PDF without its creation date, which is all that
// tells two prints of one screen apart.
std::string ReadAll(const std::string& path) {
  std::string text = ReadFile(path);
  const std::size_t date = text.find("/CreationDate (");
  if (date != std::string::npos) {
    text.erase(date, text.find(')', date) + 1 - date);
  }
  return text;
}

class SimultaneousPrintsTest : public FreshDirectoryTest {
 protected:
  void SetUp() override {
    FreshDirectoryTest::SetUp();
    handed_ = MakeTempDir();
    const std::string bin = MakeTempDir();
    // A stand-in print spooler: keeps a copy of the file it is handed (the
    // print's vector PDF, drawn from the screen's record).
    std::ofstream(bin + "/lp") << "#!/bin/sh\nfor last; do :; done\ncp \"$last\" \"$(mktemp '" << handed_
                               << "/handed-XXXXXX')\"\n";
    ASSERT_EQ(chmod((bin + "/lp").c_str(), 0755), 0);
    env_ = EnvironmentWithout({"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"});
    env_.push_back("PATH=" + bin + ":/usr/bin:/bin");
  }

  // The keys of a 555 astable screen of its own for print i, printed.
  static std::string Keys(int i) { return "t1" + std::to_string(10000 + 1000 * i) + "{enter}1{enter}{enter}p"; }

  // Prints screen i in the working directory and waits for it.
  BoundedRun Print(int i) { return RunBounded({KIRVO_EXE, "--keys", Keys(i), "--run-print"}, 100000, &env_); }

  // The contents of every file the spooler was handed.
  std::vector<std::string> Handed() const {
    std::vector<std::string> contents;
    for (const std::string& name : FilesStartingWith(handed_, "handed-")) {
      contents.push_back(ReadAll(handed_ + "/" + name));
    }
    return contents;
  }

  // Starts all prints at once in the working directory and waits for all.
  void PrintAllAtOnce() {
    std::vector<BoundedRun> runs(kPrints);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPrints; ++i) {
      threads.emplace_back([this, i, &runs] { runs[static_cast<std::size_t>(i)] = Print(i); });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    for (int i = 0; i < kPrints; ++i) {
      const BoundedRun& run = runs[static_cast<std::size_t>(i)];
      EXPECT_FALSE(run.timed_out) << i;
      EXPECT_EQ(run.exit_code, 0) << i << ": " << run.err;
      EXPECT_NE(run.out.find("sent to the default printer"), std::string::npos) << i << ": " << run.out;
    }
  }

  // Checks that the spooler got one picture per screen, each that screen's
  // own print (as printed alone, in a folder of its own), and that each is
  // kept in the folder under a name of its own.
  void ExpectEachPrintedItsOwnScreen() {
    const std::vector<std::string> handed = Handed();
    ASSERT_EQ(handed.size(), static_cast<std::size_t>(kPrints));
    const std::set<std::string> distinct(handed.begin(), handed.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kPrints)) << "two prints handed the same picture";

    std::set<std::string> kept_pdfs;
    std::set<std::string> kept_pictures;
    for (const std::string& name : FilesStartingWith(".", "kirvo-print-")) {
      const std::string bytes = ReadAll(name);
      if (bytes != "taken") {
        (name.ends_with(".pdf") ? kept_pdfs : kept_pictures).insert(bytes);
      }
    }
    EXPECT_EQ(kept_pdfs, distinct) << "every print keeps its own PDF, the one it printed";
    EXPECT_EQ(kept_pictures.size(), static_cast<std::size_t>(kPrints));
    EXPECT_EQ(kept_pictures.count(ReadAll("BITMAP.png")), 1u) << "BITMAP.png is one print's picture, whole";

    for (int i = 0; i < kPrints; ++i) {
      const std::string alone = MakeTempDir();
      ASSERT_EQ(chdir(alone.c_str()), 0);
      ASSERT_TRUE(WritePrintBatch("EPLQ"));
      const BoundedRun run = Print(i);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      EXPECT_EQ(kept_pictures.count(ReadAll("BITMAP.png")), 1u) << "screen " << i << " was not printed as itself";
      const std::vector<std::string> pdf = FilesStartingWith(".", "kirvo-print-");
      ASSERT_EQ(pdf.size(), 2u);
      EXPECT_EQ(distinct.count(ReadAll(pdf[0].ends_with(".pdf") ? pdf[0] : pdf[1])), 1u)
          << "screen " << i << " did not reach the spooler as itself";
      ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
  }

  std::string handed_;
  std::vector<std::string> env_;
};

TEST_F(SimultaneousPrintsTest, TenPrintsAtOnceInOneFolderEachPrintAndKeepTheirOwnScreen) {
  ASSERT_TRUE(WritePrintBatch("EPLQ"));
  PrintAllAtOnce();
  ExpectEachPrintedItsOwnScreen();
  EXPECT_EQ(FilesStartingWith(".", "kirvo-print-").size(), static_cast<std::size_t>(2 * kPrints));
  EXPECT_TRUE(FilesStartingWith(".", ".kirvo-").empty()) << "a temporary file was left behind";
}

// With the thousand names of each of the coming seconds already taken, the
// prints take names after them; not one of those files is replaced.
TEST_F(SimultaneousPrintsTest, WithAThousandNamesOfTheSecondTakenNothingIsOverwritten) {
  ASSERT_TRUE(WritePrintBatch("EPLQ"));
  const std::time_t now = std::time(nullptr);
  int taken = 0;
  for (std::time_t second = now; second < now + 8; ++second) {
    for (int attempt = 1; attempt <= 1000; ++attempt, ++taken) {
      std::ofstream(TimestampedName("", "kirvo-print", "png", second, attempt)) << "taken";
    }
  }
  PrintAllAtOnce();
  ExpectEachPrintedItsOwnScreen();
  int still_taken = 0;
  for (const std::string& name : FilesStartingWith(".", "kirvo-print-")) {
    still_taken += ReadAll(name) == "taken" ? 1 : 0;
  }
  EXPECT_EQ(still_taken, taken);
}

}  // namespace
