// Small data files read whole and replaced whole, safely against odd files in their folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace plat {

// The most of a small data file that is read: a ranking or an unlock file is far smaller,
// and whatever lies beyond is a garbled tail.
constexpr std::size_t kSmallFileLimit = 64 * 1024;

struct SmallFile {
  std::string bytes;       // at most kSmallFileLimit of them
  bool truncated = false;  // the file held more
};

// The start of the regular file at `path` (through links); nullopt when there is none
// there, or what is there is no regular file (a folder, a FIFO, a device).
std::optional<SmallFile> readSmallFile(const std::string& path);

// Replaces the file at `path` whole with `bytes`, or leaves it as it was. A link there is
// followed to the file it names; only a regular file (or none) is replaced. When
// `keepOldAs` is not empty, the old file is kept under that name first, unless a file of
// that name exists already. The new file is written under a fresh name beside the old one
// and renamed over it, each step on the disk before the next. Returns why it failed, or
// an empty text.
std::string replaceFile(const std::string& path, const std::string& bytes,
                        const std::string& keepOldAs = "");

}  // namespace plat
