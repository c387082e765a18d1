// Where each tile kind's picture lies in the two tile sheets.
#pragma once

#include <cstdint>
#include <optional>

namespace sheets {

struct Cell {
  std::int16_t x, y;
};

// Upright sheet: 9 columns of 39 x 52 cells, a row per suit, the honours sharing row 3.
// nullopt for any code that is not a tile kind 0..33.
std::optional<Cell> upright(int code);
// Sideways sheet: the upright one turned a quarter left, so a suit is a column of 52 x 39
// cells and the numbers run upwards.
std::optional<Cell> sideways(int code);

inline constexpr Cell kUprightEmpty{273, 156};
inline constexpr Cell kUprightBack{312, 156};
inline constexpr Cell kSidewaysEmpty{156, 39};
inline constexpr Cell kSidewaysBack{156, 0};

}  // namespace sheets
