// The careful file handling: what is read, what is refused without waiting,
// and how a file is replaced without writing through a link or leaving a
// partial file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "os/safe_file.h"
#include "support/test_support.h"

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    elsewhere_ = MakeTempDir();
  }
  std::string In(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
  std::string elsewhere_;
};

}  // namespace

TEST_F(SafeFileTest, ReadsOnlyRegularFilesWithinTheBound) {
  WriteFile(In("ten"), "0123456789");
  WriteFile(elsewhere_ + "/secret", "secret");
  ASSERT_EQ(symlink((elsewhere_ + "/secret").c_str(), In("link").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", In("zero-link").c_str()), 0);
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(In("dir").c_str(), 0755), 0);
  struct Case {
    std::string path;
    std::size_t max_bytes;
    FileStatus status;
    std::string contents;
  };
  const Case cases[] = {
      {In("ten"), 10, FileStatus::kOk, "0123456789"},
      {In("ten"), 100, FileStatus::kOk, "0123456789"},
      {In("ten"), 9, FileStatus::kTooLarge, ""},
      {In("missing"), 10, FileStatus::kMissing, ""},
      {In("link"), 10, FileStatus::kNotRegular, ""},
      {In("zero-link"), 10, FileStatus::kNotRegular, ""},
      {"/dev/zero", 10, FileStatus::kNotRegular, ""},
      // A pipe without a writer would block an ordinary open for ever.
      {In("pipe"), 10, FileStatus::kNotRegular, ""},
      {In("dir"), 10, FileStatus::kNotRegular, ""},
  };
  for (const Case& c : cases) {
    std::string contents = "left over";
    std::string error;
    EXPECT_EQ(ReadRegularFile(c.path, c.max_bytes, contents, error), c.status) << c.path;
    EXPECT_EQ(contents, c.contents) << c.path;
    EXPECT_EQ(error.empty(), c.status == FileStatus::kOk) << c.path << ": " << error;
    if (!error.empty()) {
      EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
}

TEST_F(SafeFileTest, ReadAtMostStopsOneByteAfterTheBound) {
  // A pipe with more waiting than allowed: the first bytes are kept and the
  // rest is not read.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "abcdefgh", 8), 8);
  std::string contents;
  EXPECT_EQ(ReadAtMost(fds[0], 5, contents), FileStatus::kTooLarge);
  EXPECT_EQ(contents, "abcde");
  char rest[8] = {};
  EXPECT_EQ(read(fds[0], rest, sizeof(rest)), 2);
  close(fds[1]);
  EXPECT_EQ(ReadAtMost(fds[0], 5, contents), FileStatus::kOk);
  EXPECT_EQ(contents, "");
  close(fds[0]);

  // A big file read with a big bound comes back whole.
  const std::string big(300 * 1024 + 7, 'q');
  WriteFile(In("big"), big);
  FileStatus status = FileStatus::kFailed;
  std::string error;
  const int fd = OpenRegularFileForReading(In("big"), status, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(ReadAtMost(fd, big.size(), contents), FileStatus::kOk);
  EXPECT_EQ(contents, big);
  close(fd);
}

TEST_F(SafeFileTest, ReplacesFilesAndLinksButNeverWritesThroughALink) {
  std::string error;
  // A new file, then a replacement; nothing else is left in the directory.
  ASSERT_TRUE(ReplaceFile(In("out"), "first", error)) << error;
  ASSERT_TRUE(ReplaceFile(In("out"), "second", error, true)) << error;
  EXPECT_EQ(ReadFile(In("out")), "second");
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"out"});
  struct stat info {};
  ASSERT_EQ(stat(In("out").c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  // A link to a file elsewhere, and a link to nowhere: the link is
  // replaced, its target neither written nor made.
  const std::string target = elsewhere_ + "/precious";
  WriteFile(target, "keep me");
  ASSERT_EQ(symlink(target.c_str(), In("linked").c_str()), 0);
  ASSERT_EQ(symlink((elsewhere_ + "/nobody").c_str(), In("dangling").c_str()), 0);
  for (const char* name : {"linked", "dangling"}) {
    ASSERT_TRUE(ReplaceFile(In(name), "new", error)) << name << ": " << error;
    ASSERT_EQ(lstat(In(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(ReadFile(In(name)), "new");
  }
  EXPECT_EQ(ReadFile(target), "keep me");
  EXPECT_EQ(DirectoryEntries(elsewhere_), std::vector<std::string>{"precious"});
}

// A named pipe or a socket is replaced like a link: never opened, so never
// waited on.
TEST_F(SafeFileTest, ReplacesPipesAndSocketsWithoutOpeningThem) {
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0644), 0);
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = In("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"pipe", "socket"}) {
    std::string error;
    EXPECT_TRUE(CanReplaceFile(In(name), error)) << name << ": " << error;
    ASSERT_TRUE(ReplaceFile(In(name), "new", error)) << name << ": " << error;
    struct stat info {};
    ASSERT_EQ(lstat(In(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(ReadFile(In(name)), "new");
  }
  close(listening);
}

TEST_F(SafeFileTest, RefusesNamesHeldByOtherThingsAndLeavesThemAlone) {
  ASSERT_EQ(mkdir(In("dir").c_str(), 0755), 0);
  const std::string cases[] = {In("dir"), "/dev/null", In("no-such-dir/file"), "", In(std::string(256, 'n'))};
  for (const std::string& path : cases) {
    std::string error;
    EXPECT_FALSE(CanReplaceFile(path, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
    EXPECT_FALSE(ReplaceFile(path, "x", error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  struct stat info {};
  ASSERT_EQ(lstat(In("dir").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  ASSERT_EQ(lstat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(DirectoryEntries(dir_), (std::vector<std::string>{"dir"}));

  // A name that can be replaced is only tried: nothing is made.
  std::string error;
  EXPECT_TRUE(CanReplaceFile(In("fresh"), error)) << error;
  EXPECT_EQ(DirectoryEntries(dir_), (std::vector<std::string>{"dir"}));
}

TEST_F(SafeFileTest, AnUnfinishedOrFailedReplacementKeepsTheOldFile) {
  WriteFile(In("data"), "old");
  std::string error;
  {
    ReplacementFile file;
    ASSERT_TRUE(file.Begin(In("data"), error)) << error;
    EXPECT_TRUE(file.Write("half a new fi"));
    // Dropped without a commit.
  }
  EXPECT_EQ(ReadFile(In("data")), "old");
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"data"});

  ReplacementFile failed;
  ASSERT_TRUE(failed.Begin(In("data"), error)) << error;
  std::fputs("written by a writer that then failed", failed.Stream());
  failed.MarkFailed();
  EXPECT_FALSE(failed.Write("more"));
  EXPECT_FALSE(failed.Commit(error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(In("data")), "old");
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"data"});

  // A write that fails as on a full disk (a file-size limit of 0): the
  // failure shows at the commit, and nothing is put in place.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit zero = old_limit;
  zero.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &zero), 0);
  const bool replaced = ReplaceFile(In("data"), std::string(100000, 'n'), error, true);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(error.rfind(In("data"), 0), 0u) << error;
  EXPECT_EQ(ReadFile(In("data")), "old");
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"data"});
}
