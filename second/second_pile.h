// The second game's pile: 28 groups of upright and sideways tiles, its hit test and its
// removal rule, written cell by cell as the tiles resting on each cell.
#pragma once

#include <array>
#include <cstdint>

namespace second_pile {

constexpr int kCells = 136;

enum class Orientation { Upright, Sideways };

// A horizontal run of equal tiles at one y, numbered from left to right.
struct Group {
  int first;  // its first cell; the cells run through the groups in order
  Orientation orientation;
  int count;
  int x;  // x of the first cell
  int y;
};

// clang-format off
inline constexpr std::array<Group, 28> uraban = {{
    {0,   Orientation::Sideways, 3,  244, 50},
    {3,   Orientation::Upright,  4,  88,  89},
    {7,   Orientation::Sideways, 3,  244, 89},
    {10,  Orientation::Upright,  4,  400, 89},
    {14,  Orientation::Sideways, 3,  88,  141},
    {17,  Orientation::Upright,  4,  244, 128},
    {21,  Orientation::Sideways, 3,  400, 141},
    {24,  Orientation::Upright,  4,  10,  180},
    {28,  Orientation::Sideways, 3,  166, 180},
    {31,  Orientation::Sideways, 3,  322, 180},
    {34,  Orientation::Upright,  4,  478, 180},
    {38,  Orientation::Sideways, 3,  10,  232},
    {41,  Orientation::Upright,  8,  166, 219},
    {49,  Orientation::Sideways, 3,  478, 232},
    {52,  Orientation::Sideways, 6,  10,  271},
    {58,  Orientation::Upright,  8,  322, 271},
    {66,  Orientation::Upright,  8,  10,  310},
    {74,  Orientation::Sideways, 6,  322, 323},
    {80,  Orientation::Sideways, 3,  10,  362},
    {83,  Orientation::Upright,  12, 166, 362},
    {95,  Orientation::Upright,  4,  10,  401},
    {99,  Orientation::Sideways, 9,  166, 414},
    {108, Orientation::Upright,  8,  10,  453},
    {116, Orientation::Sideways, 3,  322, 453},
    {119, Orientation::Upright,  4,  478, 453},
    {123, Orientation::Sideways, 6,  10,  505},
    {129, Orientation::Upright,  4,  322, 492},
    {133, Orientation::Sideways, 3,  478, 505},
}};
// clang-format on

// A cell's rectangle: where its picture is drawn in the board buffer and where the pointer
// finds it in the window.
struct Place {
  int x, y, w, h;
  Orientation orientation;
};

constexpr int widthOf(Orientation o) {
  return o == Orientation::Upright ? 39 : 52;
}
constexpr int heightOf(Orientation o) {
  return o == Orientation::Upright ? 52 : 39;
}

constexpr std::array<Place, kCells> placesOf(const std::array<Group, 28>& groups) {
  std::array<Place, kCells> places{};
  for (const Group& g : groups) {
    const int w = widthOf(g.orientation);
    for (int i = 0; i < g.count; ++i) {
      places[g.first + i] = {g.x + i * w, g.y, w, heightOf(g.orientation), g.orientation};
    }
  }
  return places;
}

inline constexpr std::array<Place, kCells> kPlaces = placesOf(uraban);

inline const Place& placeOf(int cell) {
  return kPlaces[cell];
}

// The cell under the pointer (client pixels, as delivered), or 136 over none. Every edge
// counts, and the lowest cell number wins where rectangles share a line.
std::int16_t hitTest(float X, float Y);

// The tile `a` that rests on a cell, and its other support, or kAlone when the cell holds it
// up by itself.
constexpr std::int16_t kAlone = -1;
struct Entry {
  std::int16_t a;
  std::int16_t other;
  bool operator==(const Entry&) const = default;
};
constexpr Entry alone(int a) {
  return {std::int16_t(a), kAlone};
}
constexpr Entry with(int a, int b) {
  return {std::int16_t(a), std::int16_t(b)};
}

// What a cell carries: none, one or two entries, in the order they are tested.
struct Carried {
  std::array<Entry, 2> entries{};
  int count = 0;

  constexpr Carried() = default;
  constexpr Carried(Entry e) : entries{e, Entry{}}, count(1) {}
  constexpr Carried(Entry e, Entry f) : entries{e, f}, count(2) {}
  const Entry* begin() const { return entries.data(); }
  const Entry* end() const { return entries.data() + count; }
};

extern const std::array<Carried, kCells> kSupport;

// The removal rule: may tile t (0..135) be taken from the pile `hai` (cells holding 100 are
// empty)? No when a present tile rests on t alone, or on t and an empty tile.
bool mayTake(const std::array<std::int16_t, 137>& hai, int t);

}  // namespace second_pile
