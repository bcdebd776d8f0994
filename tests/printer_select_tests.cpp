/*
 * Tests the printer selection screen, where each key from A to T writes the one-line batch file
 * PP.BAT naming a device code, and every other key is ignored. Most tests drive SelectPrinter
 * through a scripted device and then read back the drawn texts, the beep count and the files in
 * the fresh empty directory that FreshDirectoryTest provides. When PP.BAT cannot be written, the
 * old file must stay as it was and a message with one beep must appear. Two tests run the whole
 * program through its executable, passing keys with --keys.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "print/print.h"
#include "support/test_support.h"

namespace {

// Only the text after /D= changes from printer to printer; the line ends in CR LF.
std::string Line(const std::string& code) {
  return "GPU bitmap.pgl /D=" + code + " /O=L /Z=F /E=OFF /F=OFF /I=ON\r\n";
}

// Runs the test in a fresh empty current directory.
class PrinterSelectTest : public FreshDirectoryTest {};

}  // namespace

// The keys alternate lower and upper case, so each letter is checked in one case only and both
// cases are covered across the table.
TEST_F(PrinterSelectTest, EveryLetterWritesItsDeviceCode) {
  const struct {
    char key;
    const char* code;
  } printers[] = {{'a', "EPFX"},      {'B', "EPFXWC"},   {'c', "EPFX850"},  {'D', "EPLQ"},     {'e', "EPLQWC"},
                  {'F', "EPLQLO"},    {'g', "EPLQLOWC"}, {'h', "EPS"},      {'I', "CITMSP10"}, {'j', "CITMSP15"},
                  {'K', "CITGSX140"}, {'l', "HPLJET"},   {'M', "HPLJET2P"}, {'n', "HPLJET3"},  {'O', "HPLJET3P"},
                  {'p', "HPDJET"},    {'Q', "HPDJETC"},  {'r', "HPPJET"},   {'S', "HPPJETXL"}, {'T', "HPTJET"}};
  for (const auto& printer : printers) {
    // Each pass starts a new script holding just one key, so SelectPrinter returns after that
    // choice, and each write replaces the PP.BAT left by the pass before.
    StartScriptedDevice(std::string(1, printer.key));
    SelectPrinter();
    EXPECT_EQ(ReadFile("PP.BAT"), Line(printer.code)) << printer.key;
    EXPECT_EQ(CollectedBeeps(), 0);
  }
  // No temporary file is left behind.
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"PP.BAT"});
}

// The script holds only keys that are not choices (a digit, space, Enter, u and z beyond T, F1, a
// period, Escape), so the screen keeps waiting until the script runs out.
TEST_F(PrinterSelectTest, ScreenListsThePrintersAndIgnoresOtherKeys) {
  StartScriptedDevice("1 {enter}uz{f1}.{escape}");
  EXPECT_THROW(SelectPrinter(), KeysExhausted);
  const std::vector<std::string> texts = CollectedTexts();
  // The 23 texts are the title at index 0, the letters A to T at indices 2 to 21 (L is the twelfth
  // letter, so it is at 2 + 11 = 13), and the prompt at 22.
  ASSERT_EQ(texts.size(), 23u);
  EXPECT_EQ(SplitTabs(texts[0]).back(), "*** SELECT PRINTER TYPE ***");
  EXPECT_EQ(SplitTabs(texts[2]).back(), " (A)       EPSON        FX/MX");
  EXPECT_EQ(SplitTabs(texts[13]).back(), " (L)   HEWLETT-PACKARD  LASERJET PLUS, LASERJET II, IID");
  EXPECT_EQ(SplitTabs(texts[21]).back(), " (T)                    THINKJET");
  EXPECT_EQ(SplitTabs(texts[22]).back(), "    Enter your choice (A-T): ");
  // The list and the prompt start 10 pixels from the left edge.
  EXPECT_EQ(SplitTabs(texts[2])[0], "10");
  EXPECT_EQ(SplitTabs(texts[22])[0], "10");
  // With no choice made, no PP.BAT is created.
  EXPECT_FALSE(std::ifstream("PP.BAT").good());
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// In the first pass x is ignored and h chooses EPS; the second pass must overwrite that file with
// the line for t.
TEST_F(PrinterSelectTest, SecondChoiceReplacesTheFirstAndTextSettingsAreRestored) {
  StartScriptedDevice("xh");
  SelectPrinter();
  StartScriptedDevice("t");
  // The settings are read between the two choices, so the check covers one full pass of
  // SelectPrinter.
  TextSettingsType before;
  GetTextSettings(before);
  SelectPrinter();
  TextSettingsType after;
  GetTextSettings(after);
  EXPECT_EQ(ReadFile("PP.BAT"), Line("HPTJET"));
  EXPECT_EQ(after.mult_x, before.mult_x);
  EXPECT_EQ(after.div_x, before.div_x);
  EXPECT_EQ(after.div_y, before.div_y);
}

TEST_F(PrinterSelectTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  // A file-size limit of 0 makes every write fail, as on a full disk.
  WriteFile("PP.BAT", Line("EPS"));
  // With SIGXFSZ ignored, a write over the limit returns an error instead of ending the test
  // process.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit zero = old_limit;
  zero.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &zero), 0);
  StartScriptedDevice("a");
  // After the message the screen waits for a key, and the empty script ends that wait with
  // KeysExhausted.
  EXPECT_THROW(SelectPrinter(), KeysExhausted);
  // The limit is put back before anything is read or reported, so later writes in the test work
  // again.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(ReadFile("PP.BAT"), Line("EPS"));
  // Only PP.BAT is present, so the failed write left no other file behind.
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"PP.BAT"});
  EXPECT_EQ(SplitTabs(CollectedTexts().back()).back(), "PP.BAT cannot be written here. Press a key...");
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST_F(PrinterSelectTest, ReadOnlyDirectoryKeepsTheOldFileAndSaysSo) {
  WriteFile("PP.BAT", Line("EPS"));
  // Mode 0555 removes write permission on the directory, while the file that is already there
  // stays readable.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  // The program runs as an unprivileged user, for whom the directory is
  // read-only even when the tests run as root.
  const std::string log_dir = MakeTempDir();
  // The log directory is open to every user, so the program can write its log even as the
  // unprivileged user.
  ASSERT_EQ(chmod(log_dir.c_str(), 0777), 0);
  // Keys p, t, p: p opens the printer screen, t chooses the printer and the write fails, and the
  // last p only ends the wait after the message.
  std::string command = "'" + std::string(KIRVO_EXE) + "' --keys 'ptp' --log '" + log_dir + "/events.log'";
  if (geteuid() == 0) {
    command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
  }
  const int status = std::system(command.c_str());
  // Write permission comes back before any ASSERT can end the test early.
  chmod(dir_.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(ReadFile("PP.BAT"), Line("EPS"));
  const std::string log = ReadFile(log_dir + "/events.log");
  EXPECT_NE(log.find("PP.BAT cannot be written here. Press a key..."), std::string::npos) << log;
  EXPECT_NE(log.find("beep\t500\t300"), std::string::npos);
  // The key after the message only ends the wait: it does not choose the
  // printer screen again from the main menu.
  const std::size_t title = log.find("*** SELECT PRINTER TYPE ***");
  ASSERT_NE(title, std::string::npos);
  // A search that starts after the first title finds no second one, so the printer screen was
  // shown once only.
  EXPECT_EQ(log.find("*** SELECT PRINTER TYPE ***", title + 1), std::string::npos);
  // The main menu title must appear after the error message.
  EXPECT_NE(log.find("*** MAIN MENU ***", log.find("PP.BAT cannot")), std::string::npos);
}

TEST_F(PrinterSelectTest, MainMenuKeyPWritesTheBatchFile) {
  // Keys p, t, q: p opens the printer screen, t chooses the printer, and the exit code 0 shows
  // that q then ends the program.
  const KirvoRun run = RunKirvoProgram({"--keys", "ptq"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(ReadFile("PP.BAT"), Line("HPTJET"));
}
