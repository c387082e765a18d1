// Small data files read whole and replaced whole. Whatever else lies in their folder (a
// link left at some name, a FIFO, a second copy of the program writing too) can neither
// hold up the game nor be written through.
#include "platform/small_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

std::string why(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes at once; false when what was written did not reach the file.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to `path` replaces: the path itself, or the file a link there names.
// Empty, with `error` set, when a link there names nothing.
std::string writeTarget(const std::string& path, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    error = why(path + " links to no file");
    return "";
  }
  std::string target(real);
  std::free(real);
  return target;
}

// The permissions a new file gets by default.
mode_t newFileMode() {
  // The program has one thread that makes files: the mask is put back before anyone looks.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The bytes of `from` under the new name `as`, made afresh (never through a link).
std::string copyAs(const std::string& from, const std::string& as) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return why("cannot read " + from);
  Descriptor out(::open(as.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out.valid()) return errno == EEXIST ? "" : why("cannot create " + as);
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!writeAll(out.get(), buffer, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  ok = ok && ::fsync(out.get()) == 0;
  ok = out.close() && ok;
  if (ok) return "";
  std::string error = why("cannot copy " + from + " to " + as);
  ::unlink(as.c_str());
  return error;
}

// Keeps the file at `from` under the name `as` as well, unless a file has that name
// already: a second name for the same file, or a copy where the folder gives none.
std::string keepAs(const std::string& from, const std::string& as) {
  if (::link(from.c_str(), as.c_str()) == 0 || errno == EEXIST) return "";
  return copyAs(from, as);
}

void syncFolder(const std::string& folder) {
  // Some file systems cannot; the file is in place all the same.
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

std::optional<SmallFile> readSmallFile(const std::string& path) {
  // Opened without waiting, so that a FIFO is turned away rather than waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  SmallFile file;
  file.bytes.resize(kSmallFileLimit + 1);
  std::size_t got = 0;
  while (got < file.bytes.size()) {
    const ssize_t n = ::read(fd.get(), file.bytes.data() + got, file.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  file.truncated = got > kSmallFileLimit;
  file.bytes.resize(std::min(got, kSmallFileLimit));
  return file;
}

std::string replaceFile(const std::string& path, const std::string& bytes,
                        const std::string& keepOldAs) {
  std::string error;
  const std::string target = writeTarget(path, error);
  if (target.empty()) return error;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return why("cannot look at " + path);
  if (exists && !S_ISREG(old.st_mode)) return path + " is not a regular file";

  // A name no one else uses, made here (O_EXCL): nothing found at it is ever written to.
  const std::string folder = folderOf(target);
  std::string temporary = folder + "/." + nameOf(target) + ".XXXXXX";
  Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return why("cannot create a new file in " + folder);
  auto fail = [&temporary](std::string message) {
    ::unlink(temporary.c_str());
    return message;
  };
  const mode_t mode = exists ? old.st_mode & 07777 : newFileMode();
  // The data is on the disk before the rename makes it the file.
  bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), bytes.data(), bytes.size()) &&
                 ::fsync(fd.get()) == 0;
  written = fd.close() && written;
  if (!written) return fail(why("cannot write a new " + path));
  if (exists && !keepOldAs.empty()) {
    error = keepAs(target, keepOldAs);
    if (!error.empty()) return fail(error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return fail(why("cannot put the new file in place of " + path));
  }
  syncFolder(folder);
  if (!keepOldAs.empty() && folderOf(keepOldAs) != folder) syncFolder(folderOf(keepOldAs));
  return "";
}

}  // namespace plat
