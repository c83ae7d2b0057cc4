// Whole-file reads that refuse anything but a regular file and never block on opening.
#include "platform/app/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nk::app {

std::string FileTypeName(unsigned mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

namespace {

template <class Bytes>
FileRead ReadInto(const std::filesystem::path& file, Bytes& out, std::uintmax_t maxBytes, std::string& error) {
  out.clear();
  const std::string path = file.string();
  const auto failWith = [&](FileRead kind, std::string message) {
    out.clear();
    error = std::move(message);
    return kind;
  };
  // Checked before opening: opening a device or a FIFO can have effects of its own (a FIFO's
  // writer wakes up), and an ordinary open of a FIFO waits for a writer forever.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return failWith(FileRead::Missing, "no file " + path);
    return failWith(FileRead::Failed, "cannot look at " + path + ": " + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return failWith(FileRead::NotRegular, path + " is " + FileTypeName(st.st_mode) + ", not a regular file");

  // The name may point elsewhere by the time it is opened: O_NONBLOCK keeps the open from
  // waiting, and the open descriptor is what is checked again.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return failWith(FileRead::Missing, "no file " + path);
    return failWith(FileRead::Failed, "cannot open " + path + ": " + std::strerror(errno));
  }
  const auto closeAnd = [&](FileRead kind, std::string message) {
    ::close(fd);
    return failWith(kind, std::move(message));
  };
  if (::fstat(fd, &st) != 0) return closeAnd(FileRead::Failed, "cannot look at " + path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return closeAnd(FileRead::NotRegular, path + " is " + FileTypeName(st.st_mode) + ", not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return closeAnd(FileRead::TooLarge, path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                                            std::to_string(maxBytes) + " it may be");
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return closeAnd(FileRead::Failed, "cannot read " + path + ": " + std::strerror(errno));
    if (n == 0) break;  // shrank while being read: what is there is what it holds
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  error.clear();
  return FileRead::Ok;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::uintmax_t maxBytes,
                         std::string& error) {
  return ReadInto(file, out, maxBytes, error);
}

FileRead ReadRegularFile(const std::filesystem::path& file, std::string& out, std::uintmax_t maxBytes,
                         std::string& error) {
  return ReadInto(file, out, maxBytes, error);
}

}  // namespace nk::app
