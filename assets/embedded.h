// Files built into the executable (the pictures), found by name.
#pragma once

#include <cstddef>
#include <string_view>

namespace assets {

struct Blob {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// The bytes of the embedded file `name` (such as "board.png"); size 0 when there is none.
Blob find(std::string_view name);

}  // namespace assets
