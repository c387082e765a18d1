// The choice of a tile's picture in the tile sheets.
#include "pile/form1.h"
#include "pile/sheets.h"

namespace sheets {

std::optional<Cell> upright(int code) {
  if (code >= 0 && code <= 8) return Cell{std::int16_t(39 * code), 0};
  if (code >= 9 && code <= 17) return Cell{std::int16_t(39 * (code - 9)), 52};
  if (code >= 18 && code <= 26) return Cell{std::int16_t(39 * (code - 18)), 104};
  if (code >= 27 && code <= 33) return Cell{std::int16_t(39 * (code - 27)), 156};
  return std::nullopt;
}

std::optional<Cell> sideways(int code) {
  if (code >= 0 && code <= 8) return Cell{0, std::int16_t(39 * (8 - code))};
  if (code >= 9 && code <= 17) return Cell{52, std::int16_t(39 * (8 - (code - 9)))};
  if (code >= 18 && code <= 26) return Cell{104, std::int16_t(39 * (8 - (code - 18)))};
  if (code >= 27 && code <= 33) return Cell{156, std::int16_t(39 * (8 - (code - 27)))};
  return std::nullopt;
}

}  // namespace sheets

namespace {
void choose(std::int16_t& sx, std::int16_t& sy, sheets::Cell cell) {
  sx = cell.x;
  sy = cell.y;
}
}  // namespace

// A taken or face-down cell gets the back: a taken tile is never redrawn from its code,
// its taker draws the empty cell over it.
void Form1::tate() {
  if (within(hai, idx)) choose(sx, sy, sheets::upright(hai[idx]).value_or(sheets::kUprightBack));
}
void Form1::yoko() {
  if (within(hai, idx)) choose(sx, sy, sheets::sideways(hai[idx]).value_or(sheets::kSidewaysBack));
}
void Form1::tateni() { choose(sx, sy, sheets::kUprightEmpty); }
void Form1::yokoni() { choose(sx, sy, sheets::kSidewaysEmpty); }
void Form1::tatesan() { choose(sx, sy, sheets::kUprightBack); }
void Form1::yokosan() { choose(sx, sy, sheets::kSidewaysBack); }
