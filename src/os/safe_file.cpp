#include "os/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string Reason(const std::string& path, const std::string& why) {
  return path + ": " + why;
}

std::string ErrnoReason(const std::string& path) {
  return Reason(path, ErrnoText(errno));
}

// The longest file name (the last part of a path) file systems take.
constexpr std::size_t kMaxNameBytes = 255;

// The folder part of path, "." when it has none.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// True when the name is one the program may replace: not empty, its last
// part not too long, and nothing there, or a regular file, a link, a named
// pipe or a socket. A directory is refused, and so is a device: replacing
// one (/dev/null, say) would break the system for everyone else.
bool ReplaceableName(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "an empty file name";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::size_t name_bytes = slash == std::string::npos ? path.size() : path.size() - slash - 1;
  if (name_bytes > kMaxNameBytes) {
    error = Reason(path, "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes");
    return false;
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      return true;
    }
    error = ErrnoReason(path);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = Reason(path, "is a directory");
    return false;
  }
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    error = Reason(path, "is a device");
    return false;
  }
  return true;
}

// Makes a temporary file in the folder dir; returns its descriptor or -1.
// Its name is short, so that it fits wherever the final name does.
int MakeTempIn(const std::string& dir, std::string& temp_path) {
  const std::string pattern = (dir.empty() ? std::string(".") : dir) + "/.kirvo-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    temp_path = name.data();
  }
  return fd;
}

}  // namespace

std::string ErrnoText(int error_number) {
  std::string text = std::strerror(error_number);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] < 'A' || text[1] > 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

int OpenRegularFileForReading(const std::string& path, FileStatus& status, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      status = FileStatus::kMissing;
      error = Reason(path, "no such file");
    } else if (errno == ELOOP) {
      status = FileStatus::kNotRegular;
      error = Reason(path, "is a symbolic link, which is not followed");
    } else {
      status = FileStatus::kFailed;
      error = ErrnoReason(path);
    }
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status = FileStatus::kNotRegular;
    error = Reason(path, S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file");
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    status = FileStatus::kFailed;
    error = ErrnoReason(path);
    close(fd);
    return -1;
  }
  status = FileStatus::kOk;
  error.clear();
  return fd;
}

FileStatus ReadAtMost(int fd, std::size_t max_bytes, std::string& contents) {
  contents.clear();
  // Grown as the data comes, so that a short file read with a large bound
  // takes no more memory than it needs.
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t length = 0;
  for (;;) {
    // One byte beyond the bound tells whether more follows.
    const std::size_t room = max_bytes - length;
    const std::size_t want = room >= kChunk ? kChunk : room + 1;
    contents.resize(length + want);
    const ssize_t n = read(fd, contents.data() + length, want);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      contents.resize(length);
      return FileStatus::kFailed;
    }
    length += static_cast<std::size_t>(n);
    if (n == 0 || length > max_bytes) {
      break;
    }
  }
  if (length > max_bytes) {
    contents.resize(max_bytes);
    return FileStatus::kTooLarge;
  }
  contents.resize(length);
  return FileStatus::kOk;
}

FileStatus ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& contents, std::string& error) {
  contents.clear();
  FileStatus status = FileStatus::kOk;
  const int fd = OpenRegularFileForReading(path, status, error);
  if (fd < 0) {
    return status;
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > max_bytes) {
    close(fd);
    error = Reason(path, "larger than " + std::to_string(max_bytes) + " bytes");
    return FileStatus::kTooLarge;
  }
  status = ReadAtMost(fd, max_bytes, contents);
  if (status == FileStatus::kTooLarge) {
    // The file grew while it was read.
    contents.clear();
    error = Reason(path, "larger than " + std::to_string(max_bytes) + " bytes");
  } else if (status == FileStatus::kFailed) {
    contents.clear();
    error = ErrnoReason(path);
  }
  close(fd);
  return status;
}

ReplacementFile::~ReplacementFile() {
  Discard();
}

bool ReplacementFile::Begin(const std::string& path, std::string& error) {
  Discard();
  return ReplaceableName(path, error) && OpenTemp(FolderOf(path), path, error);
}

bool ReplacementFile::OpenTemp(const std::string& dir, const std::string& path, std::string& error) {
  const int fd = MakeTempIn(dir, temp_path_);
  if (fd < 0) {
    error = ErrnoReason(path);
    return false;
  }
  // mkostemp makes the file private; the new file gets the usual
  // permissions.
  const mode_t mask = umask(0);
  umask(mask);
  // Should this fail, the file is still readable by its owner.
  static_cast<void>(fchmod(fd, 0666 & ~mask));
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    error = ErrnoReason(path);
    close(fd);
    unlink(temp_path_.c_str());
    temp_path_.clear();
    return false;
  }
  path_ = path;
  failed_ = false;
  error.clear();
  return true;
}

bool ReplacementFile::Write(std::string_view bytes) {
  if (stream_ == nullptr) {
    failed_ = true;
  } else if (!failed_ && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failed_ = true;
  }
  return !failed_;
}

bool ReplacementFile::Close(bool durable) {
  bool ok = !failed_ && std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  if (ok && durable) {
    ok = fsync(fileno(stream_)) == 0;
  }
  const int saved_errno = errno;
  ok = std::fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  if (!ok) {
    errno = saved_errno != 0 ? saved_errno : EIO;
  }
  return ok;
}

bool ReplacementFile::Commit(std::string& error, bool durable) {
  if (stream_ == nullptr) {
    error = "no file is being written";
    return false;
  }
  bool ok = Close(durable);
  if (!ok) {
    error = ErrnoReason(path_);
  } else if (rename(temp_path_.c_str(), path_.c_str()) != 0) {
    error = ErrnoReason(path_);
    ok = false;
  }
  if (!ok) {
    unlink(temp_path_.c_str());
  }
  temp_path_.clear();
  path_.clear();
  return ok;
}

bool ReplacementFile::BeginNew(const std::string& dir, std::string& error) {
  Discard();
  return OpenTemp(dir, dir.empty() ? "." : dir, error);
}

bool ReplacementFile::CommitNew(const std::function<std::string(int attempt)>& name_for, std::string& name,
                                std::string& error) {
  name.clear();
  if (stream_ == nullptr) {
    error = "no file is being written";
    return false;
  }
  bool ok = Close(false);
  if (!ok) {
    error = ErrnoReason(name_for(1));
  }
  // Each name is taken only when nothing holds it at that moment: a hard
  // link fails on any existing entry, as does a rename told not to replace.
  constexpr int kMaxAttempts = 1000000;
  for (int attempt = 1; ok; ++attempt) {
    if (attempt > kMaxAttempts) {
      error = ErrnoReason(name_for(1)) + "; no free name among " + std::to_string(kMaxAttempts);
      ok = false;
      break;
    }
    const std::string candidate = name_for(attempt);
    if (link(temp_path_.c_str(), candidate.c_str()) == 0) {
      name = candidate;
      break;
    }
    if (errno == EEXIST) {
      continue;
    }
#ifdef RENAME_NOREPLACE
    if ((errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) &&
        renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
      name = candidate;
      temp_path_.clear();
      break;
    }
#endif
    if (errno == EEXIST) {
      continue;
    }
    error = ErrnoReason(candidate);
    ok = false;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
  }
  temp_path_.clear();
  path_.clear();
  return ok;
}

void ReplacementFile::Discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
  path_.clear();
  failed_ = false;
}

bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error, bool durable) {
  ReplacementFile file;
  if (!file.Begin(path, error)) {
    return false;
  }
  if (!file.Write(contents)) {
    file.Discard();
    error = Reason(path, "cannot be written");
    return false;
  }
  return file.Commit(error, durable);
}

bool WriteNewFile(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                  std::string_view contents, std::string& name, std::string& error) {
  ReplacementFile file;
  if (!file.BeginNew(dir, error)) {
    return false;
  }
  if (!file.Write(contents)) {
    const int saved = errno;
    file.Discard();
    error = Reason(name_for(1), ErrnoText(saved != 0 ? saved : EIO));
    return false;
  }
  return file.CommitNew(name_for, name, error);
}

bool CanReplaceFile(const std::string& path, std::string& error) {
  if (!ReplaceableName(path, error)) {
    return false;
  }
  std::string temp_path;
  const int fd = MakeTempIn(FolderOf(path), temp_path);
  if (fd < 0) {
    error = ErrnoReason(path);
    return false;
  }
  close(fd);
  unlink(temp_path.c_str());
  error.clear();
  return true;
}
