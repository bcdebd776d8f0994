// Careful handling of the files the program and its print utility open by
// name, in a directory that may work against them: a name can be a symbolic
// link to somewhere else, a named pipe that blocks whoever opens it, a
// device that never ends, a directory, or a file far larger than expected.
//
// Reading: only a regular file is read. A symbolic link is not followed,
// opening never waits (a named pipe is refused without waiting for a
// writer), and no more than a stated number of bytes is read.
//
// Writing: a file is never written in place. Its new content goes to a
// temporary file in the same directory, which is then renamed over the name
// in one step: the name then holds either the old file or the whole new
// one, and a symbolic link, a named pipe or a socket of that name is
// replaced by the new file, never opened or written through. A directory or
// a device of that name is left alone and the write is refused. A new file that must
// not replace anything is put in place under a name that is free at that
// moment, in one step that fails rather than replace (see CommitNew).
//
// Names: a file name (the last part of a path) may be as long as the file
// system allows, 255 bytes; the temporary name beside it is short whatever
// the name. A longer name, or an empty one, is refused with a one-line
// reason.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

enum class FileStatus {
  kOk,
  // No file of that name.
  kMissing,
  // The name is a symbolic link, a directory, a named pipe, a device or a
  // socket.
  kNotRegular,
  // The file holds more than the bytes allowed.
  kTooLarge,
  // Any other failure (permissions, an input/output error).
  kFailed,
};

// The system's words for an error number, in lower case as the program's
// messages are ("no space left on device", "permission denied").
std::string ErrnoText(int error_number);

// Opens path for reading when it names a regular file, without following a
// symbolic link and without waiting on a named pipe. Returns a descriptor in
// blocking mode (close it with close()), or -1 with the reason in status and
// a one-line message in error.
int OpenRegularFileForReading(const std::string& path, FileStatus& status, std::string& error);

// Reads from the descriptor until its end, keeping at most max_bytes in
// contents. kOk when the end came within max_bytes; kTooLarge when more
// followed (contents then hold the first max_bytes, and at most one byte
// more has been read); kFailed on a read error.
FileStatus ReadAtMost(int fd, std::size_t max_bytes, std::string& contents);

// Reads the regular file path whole when it holds at most max_bytes. A
// larger file is refused with kTooLarge before its content is read. error
// is a one-line message naming the file when the status is not kOk.
FileStatus ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& contents, std::string& error);

// A file being written under a temporary name in the directory of its final
// name; Commit puts it in place with one rename. A replacement that is
// neither committed nor discarded is discarded when it is destroyed.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts replacing path. Refused (false, with a one-line message) when
  // path is empty, names a directory or a device, or has a name longer than
  // 255 bytes,
  // or when the temporary file cannot be made in its directory. The new file
  // gets the usual permissions (0666 less the umask).
  bool Begin(const std::string& path, std::string& error);

  // Starts a new file in the directory dir ("" for the working directory),
  // to be put in place with CommitNew.
  bool BeginNew(const std::string& dir, std::string& error);

  // The stream to the temporary file, or nullptr before Begin.
  std::FILE* Stream() const { return stream_; }

  // Appends the bytes; false once any write has failed.
  bool Write(std::string_view bytes);

  // Records a failure of a writer that used Stream() directly, so that
  // Commit refuses to put a partial file in place.
  void MarkFailed() { failed_ = true; }

  // Flushes and closes the temporary file (with durable, also waits until it
  // is on the disk) and renames it over the final name. On any failure the
  // temporary file is removed, the old file stays, and false is returned with
  // a one-line message.
  bool Commit(std::string& error, bool durable = false);

  // For a file started with BeginNew: flushes and closes it as Commit does,
  // then gives it the first name name_for(1), name_for(2) ... that is free,
  // in one step that never replaces an existing entry (a hard link, or a
  // rename that refuses to replace where links are not supported), and
  // returns that name in name. False with a one-line message when the file
  // cannot be written or put in place; the temporary file is then removed.
  bool CommitNew(const std::function<std::string(int attempt)>& name_for, std::string& name, std::string& error);

  // Removes the temporary file; the old file stays.
  void Discard();

 private:
  // Makes the temporary file in dir and opens its stream; path names it in
  // messages.
  bool OpenTemp(const std::string& dir, const std::string& path, std::string& error);

  // Flushes and closes the stream; false with errno set on failure.
  bool Close(bool durable);

  std::string path_;
  std::string temp_path_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
};

// Replaces path with contents as one step (see ReplacementFile).
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error, bool durable = false);

// Writes contents as a new file in the folder dir ("" for the working
// directory) under the first free name of name_for(1), name_for(2) ... (see
// ReplacementFile::CommitNew); the name taken is returned in name.
bool WriteNewFile(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                  std::string_view contents, std::string& name, std::string& error);

// Whether path could be replaced: it is not empty, not a directory or a
// device, its name
// is at most 255 bytes, and a file can be made in its directory (tried by
// making and removing one). false with a one-line message otherwise.
bool CanReplaceFile(const std::string& path, std::string& error);
