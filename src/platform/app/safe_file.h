// Reading a whole file that the game expects to be a regular file (save, backups, settings,
// data), without ever blocking on whatever stands in its place: a FIFO, a device or a folder is
// refused before it is opened, and the open itself cannot wait (O_NONBLOCK) should the file be
// swapped between the check and the open.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nk::app {

enum class FileRead {
  Ok,
  Missing,     // nothing by that name (a dangling link counts as nothing)
  NotRegular,  // a FIFO, device, socket or folder: not opened (or closed at once)
  TooLarge,    // larger than the caller's limit: not read
  Failed,      // could not be opened or read
};

// Reads the file into `out` (replaced). On anything but Ok, `out` is empty and `error` says why,
// naming the path ("... is a FIFO, not a file").
FileRead ReadRegularFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::uintmax_t maxBytes,
                         std::string& error);
FileRead ReadRegularFile(const std::filesystem::path& file, std::string& out, std::uintmax_t maxBytes,
                         std::string& error);

// "a FIFO", "a folder", ... for the file type of a stat mode; "a file" for a regular file.
std::string FileTypeName(unsigned mode);

}  // namespace nk::app
