// Where the game's files are on this host.
#include "platform/files.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace plat {

std::string hostPath(std::string_view gamePath) {
  std::string path(gamePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string programFolder() {
  std::string exe(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  // Without /proc the sounds are looked for where the game's data is.
  if (n <= 0 || static_cast<std::size_t>(n) >= exe.size()) return ".";
  exe.resize(static_cast<std::size_t>(n));
  // A program at the root gives "", so that the folder followed by a separator is "/".
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace plat
