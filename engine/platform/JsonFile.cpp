/*
 * Reads and writes JSON, turning exceptions and system errors into one message that starts with
 * the file's name. Read loads the whole file and passes it to Parse; Write turns the value into
 * text and passes it to WriteTextAtomic. The functions share no state and report failure through
 * their result and the error argument, which success leaves untouched.
 */
#include "engine/platform/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

namespace fs = std::filesystem;

// nlohmann reports a byte offset (one past the offending byte); people want
// the line and column.
std::string Position(std::string_view text, std::size_t byte) {
  std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception...] " prefix.
std::string Detail(const std::exception& e) {
  std::string what = e.what();
  std::size_t close = what.find("] ");
  return close != std::string::npos && what.rfind("[json.exception", 0) == 0
             ? what.substr(close + 2)
             : what;
}

// A single write may take only part of the text, so the view shrinks by what was taken. A result
// of zero counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<nlohmann::ordered_json> JsonFile::Parse(std::string_view text,
                                                      const std::string& name, std::string& error) {
  // parse_error must be caught first: it alone carries the byte offset, and the general handler
  // would catch it too.
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    error = name + ": " + Position(text, e.byte) + ": " + Detail(e);
  } catch (const std::exception& e) {
    error = name + ": " + Detail(e);
  }
  return std::nullopt;
}

std::optional<nlohmann::ordered_json> JsonFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path + ": read error";
    return std::nullopt;
  }
  return Parse(text, path, error);
}

bool JsonFile::WriteTextAtomic(const std::string& path, std::string_view text, std::string& error) {
  fs::path target(path);
  // A bare file name has no parent, so "." stands in. The temporary must share the target's folder
  // because a rename is atomic only within one file system.
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp fills in the X's in place, so temp holds the real name from here on.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = path + ": cannot create a temporary file: " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; keep the mode a replaced file had.
  struct stat st {};
  ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);

  auto fail = [&](const char* what) {
    // The message is built first because close and unlink may change errno.
    error = path + ": " + what + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(fd, text)) return fail("write failed");
  // Syncing before the rename keeps a crash from leaving the final name on content that never
  // reached the disk.
  if (::fsync(fd) != 0) return fail("sync failed");
  int rc = ::close(fd);
  // Marks the descriptor as gone so that fail does not close it a second time.
  fd = -1;
  if (rc != 0) return fail("close failed");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed");

  // The rename is durable only once the folder's entry is on disk.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new content is already in place, so failing to sync the folder does not fail
  // the write.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool JsonFile::Write(const std::string& path, const nlohmann::ordered_json& json,
                     std::string& error, int indent) {
  std::string text;
  try {
    // The text is complete before any file is touched, so a value that cannot be written leaves
    // the old file alone.
    text = json.dump(indent) + "\n";
  } catch (const std::exception& e) {
    error = path + ": " + Detail(e);  // invalid UTF-8 in a string
    return false;
  }
  return WriteTextAtomic(path, text, error);
}

}  // namespace engine
