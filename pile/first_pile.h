// The first game's pile: nine rows of upright tiles, its hit test and its removal rule.
#pragma once

#include <array>
#include <cstdint>

namespace first_pile {

constexpr int kTileWidth = 39;
constexpr int kTileHeight = 52;
constexpr int kCells = 136;

struct Row {
  int first;  // first cell of the row
  int count;
  int x0;     // x of the first cell
  int y;
};

// Row 0 is the cap; rows of 15 sit 18 pixels right of rows of 16.
inline constexpr std::array<Row, 9> kRows = {{
    {0, 12, 88, 50},
    {12, 15, 28, 102},
    {27, 16, 10, 154},
    {43, 15, 28, 206},
    {58, 16, 10, 258},
    {74, 15, 28, 310},
    {89, 16, 10, 362},
    {105, 15, 28, 414},
    {120, 16, 10, 466},
}};

int rowOf(int cell);

struct Place {
  int x, y;
};
// Top left of the cell's 39 x 52 rectangle, for drawing and for hitting alike.
Place placeOf(int cell);

// The cell under the pointer (client pixels), or 136 over none.
std::int16_t hitTest(float X, float Y);

// The removal rule: may tile t be taken from the pile `hai` (cells holding 100 are empty)?
// Written per cell class as the tests of the tiles resting on t.
bool mayTake(const std::array<std::int16_t, 137>& hai, int t);

}  // namespace first_pile
