// Reads the game's screen for the end-to-end tests, and plans the picks of a whole game
// from what the screen shows. SHOT is a PNG of the screen; X Y is where the main window's
// client area lies in it. The pile is the first game's, or the second game's after --second:
//   e2e_tool [--second] COMMAND ...
//   e2e_tool cells SHOT X Y SHEET [SIDEWAYS_SHEET]
//                                    the 136 pile cells, each a kind 0..33, back, empty or ?
//                                    (the second pile's sideways cells from SIDEWAYS_SHEET)
//   e2e_tool board SHOT X Y BOARD    the board picture shows beside the pile and the controls
//   e2e_tool score SHOT X Y STICK    the score that the score box shows
//   e2e_tool compare SHOT X Y PICTURE PX PY W H [except=X,Y,W,H ...]
//                                    the picture's rectangle at (X, Y) of the shot
//   e2e_tool overlay SHOT BEFORE X Y PICTURE PX PY W H RRGGBB
//                                    the same, where the picture's RRGGBB lets BEFORE through
//   e2e_tool plan [TRIES]            kinds of the cells on stdin; the cells to pick, in order
//   e2e_tool centre CELL...          where to click each cell, in the client area
// A check prints what differs and exits with 1; a usage error exits with 2.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pile/first_pile.h"
#include "pile/form1.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "second/second_pile.h"
#include "tests/e2e/planner.h"

namespace {

using plat::Pixel;
using plat::Surface;

struct Rect {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "e2e_tool: %s\n", why.c_str());
  std::exit(2);
}

int number(const std::string& text) {
  try {
    std::size_t used = 0;
    int n = std::stoi(text, &used, 0);
    if (used == text.size()) return n;
  } catch (const std::exception&) {
  }
  usage("not a number: " + text);
}

Surface load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  Surface s = plat::decodePicture(bytes.data(), bytes.size());
  if (s.empty()) usage("no picture in " + path);
  return s;
}

std::string hex(Pixel p) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", unsigned(p & 0xFFFFFF));
  return text;
}

bool onShot(const Surface& shot, const Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= shot.width() && r.y + r.h <= shot.height();
}

// Counts the pixels of `area` (in `shot`'s coordinates) where `shot` differs from what
// `want` says should be there (nullopt: not compared), and reports the first of them.
template <typename Want>
bool matches(const Surface& shot, const Rect& area, Want want, const std::string& what) {
  if (!onShot(shot, area)) usage(what + ": the rectangle is not on the screenshot");
  long differ = 0, compared = 0;
  std::string first;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      std::optional<Pixel> expected = want(x, y);
      if (!expected) continue;
      ++compared;
      const Pixel seen = shot.at(x, y);
      if (seen == *expected) continue;
      if (differ++ == 0) {
        first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " + hex(seen) +
                ", not " + hex(*expected);
      }
    }
  }
  if (compared == 0) {
    std::printf("%s: nothing to compare\n", what.c_str());
    return false;
  }
  if (differ > 0) {
    std::printf("%s: %ld of %ld pixels differ;%s\n", what.c_str(), differ, compared, first.c_str());
  }
  return differ == 0;
}

// ---- The pile as the screen shows it

// The piles as the player sees them, written down here rather than taken from the game, so
// that a pile drawn in the wrong place is read as wrong. The first pile's rows of uprights:
struct Row {
  int first, count, x0, y;
};
constexpr Row kRows[] = {
    {0, 12, 88, 50},   {12, 15, 28, 102}, {27, 16, 10, 154},  {43, 15, 28, 206},  {58, 16, 10, 258},
    {74, 15, 28, 310}, {89, 16, 10, 362}, {105, 15, 28, 414}, {120, 16, 10, 466},
};
// The second pile's runs of equal tiles: their first and last cell, whether they stand
// upright (u, 39 x 52) or lie sideways (s, 52 x 39), and the first cell's top left.
struct Run {
  int first, last;
  char lie;
  int x0, y;
};
constexpr Run kRuns[] = {
    {0, 2, 's', 244, 50},      {3, 6, 'u', 88, 89},      {7, 9, 's', 244, 89},
    {10, 13, 'u', 400, 89},    {14, 16, 's', 88, 141},   {17, 20, 'u', 244, 128},
    {21, 23, 's', 400, 141},   {24, 27, 'u', 10, 180},   {28, 30, 's', 166, 180},
    {31, 33, 's', 322, 180},   {34, 37, 'u', 478, 180},  {38, 40, 's', 10, 232},
    {41, 48, 'u', 166, 219},   {49, 51, 's', 478, 232},  {52, 57, 's', 10, 271},
    {58, 65, 'u', 322, 271},   {66, 73, 'u', 10, 310},   {74, 79, 's', 322, 323},
    {80, 82, 's', 10, 362},    {83, 94, 'u', 166, 362},  {95, 98, 'u', 10, 401},
    {99, 107, 's', 166, 414},  {108, 115, 'u', 10, 453}, {116, 118, 's', 322, 453},
    {119, 122, 'u', 478, 453}, {123, 128, 's', 10, 505}, {129, 132, 'u', 322, 492},
    {133, 135, 's', 478, 505},
};

bool gSecondPile = false;

bool sideways(int cell) {
  if (!gSecondPile) return false;
  for (const Run& run : kRuns) {
    if (cell >= run.first && cell <= run.last) return run.lie == 's';
  }
  return false;
}

Rect cellRect(int cell, int X, int Y) {
  if (gSecondPile) {
    for (const Run& run : kRuns) {
      if (cell < run.first || cell > run.last) continue;
      const int w = run.lie == 's' ? 52 : 39;
      return {X + run.x0 + w * (cell - run.first), Y + run.y, w, run.lie == 's' ? 39 : 52};
    }
  } else {
    for (const Row& row : kRows) {
      if (cell >= row.first && cell < row.first + row.count) {
        return {X + row.x0 + 39 * (cell - row.first), Y + row.y, 39, 52};
      }
    }
  }
  usage("no pile cell " + std::to_string(cell));
}

// Whether the rectangle r of the shot holds the picture's pixels from (px, py).
bool sameAs(const Surface& shot, const Rect& r, const Surface& picture, int px, int py) {
  for (int y = 0; y < r.h; ++y) {
    for (int x = 0; x < r.w; ++x) {
      if (shot.at(r.x + x, r.y + y) != picture.at(px + x, py + y)) return false;
    }
  }
  return true;
}

// Sheet cell 34 is the empty cell, 35 the back cell; 0..33 are the kinds. The sideways sheet
// is the upright one turned a quarter left: column c of a row becomes a row from the bottom.
std::string cellName(const Surface& shot, const Rect& r, const Surface& sheet, bool lying) {
  if (!onShot(shot, r)) return "?";
  for (int c = 0; c < 36; ++c) {
    const int px = lying ? 52 * (c / 9) : 39 * (c % 9);
    const int py = lying ? 39 * (8 - c % 9) : 52 * (c / 9);
    if (!sameAs(shot, r, sheet, px, py)) continue;
    return c == 34 ? "empty" : c == 35 ? "back" : std::to_string(c);
  }
  return "?";
}

int cells(const Surface& shot, int X, int Y, const Surface& upright, const Surface& lying) {
  for (int cell = 0; cell < first_pile::kCells; ++cell) {
    const bool s = sideways(cell);
    const std::string name = cellName(shot, cellRect(cell, X, Y), s ? lying : upright, s);
    std::printf("%s%s", cell ? " " : "", name.c_str());
  }
  std::printf("\n");
  return 0;
}

// The side panel's boxes and buttons, which lie over the board picture.
constexpr Rect kSideControls[] = {
    {680, 24, 73, 89},  {680, 136, 73, 185}, {672, 336, 91, 39},
    {672, 384, 91, 39}, {672, 432, 91, 39},  {672, 496, 91, 39},
};

int board(const Surface& shot, int X, int Y, const Surface& picture) {
  std::vector<Rect> covered(std::begin(kSideControls), std::end(kSideControls));
  for (int cell = 0; cell < first_pile::kCells; ++cell) covered.push_back(cellRect(cell, 0, 0));
  // The client area is 792 wide; the board buffer is black beyond its picture.
  auto want = [&](int x, int y) -> std::optional<Pixel> {
    const int cx = x - X, cy = y - Y;
    for (const Rect& r : covered) {
      if (r.contains(cx, cy)) return std::nullopt;
    }
    return cx < picture.width() && cy < picture.height() ? picture.at(cx, cy) : plat::kBlack;
  };
  return matches(shot, {X, Y, 792, 545}, want, "board") ? 0 : 1;
}

// ---- The score box: the figure read by drawing every score the way the box prints it

constexpr Rect kScoreInside{681, 137, 71, 183};

// White figures at 24 points, a blank before and after, the last figure ending at x 66;
// under them a score stick for every full 100 points, from y 37 down, 7 pixels apart.
Surface scoreBox(int s, const Surface& stick) {
  Surface box(kScoreInside.w, kScoreInside.h, plat::kBlack);
  const std::string figures = std::to_string(s);
  const int x = 67 - 16 * int(figures.size() + 1);
  plat::drawText(box, x, 2, " " + figures + " ", 24, plat::kWhite);
  for (int i = 0; i < s / 100; ++i) {
    plat::bitBlt(box, 10, 37 + 7 * i, stick.width(), stick.height(), stick, 0, 0,
                 plat::Rop::SrcCopy);
  }
  return box;
}

int score(const Surface& shot, int X, int Y, const Surface& stick) {
  const Rect r{X + kScoreInside.x, Y + kScoreInside.y, kScoreInside.w, kScoreInside.h};
  if (!onShot(shot, r)) usage("score: the score box is not on the screenshot");
  for (int s = 0; s <= kStartScore; ++s) {
    const Surface box = scoreBox(s, stick);
    if (sameAs(shot, r, box, 0, 0)) {
      std::printf("%d\n", s);
      return 0;
    }
  }
  std::printf("the score box shows no score 0..%d\n", int(kStartScore));
  return 1;
}

// ---- Rectangles against pictures

int compare(const Surface& shot, int X, int Y, const Surface& picture, const Rect& from,
            const std::vector<Rect>& except) {
  auto want = [&](int x, int y) -> std::optional<Pixel> {
    for (const Rect& r : except) {
      if (r.contains(x, y)) return std::nullopt;
    }
    return picture.at(from.x + x - X, from.y + y - Y);
  };
  return matches(shot, {X, Y, from.w, from.h}, want, "compare") ? 0 : 1;
}

int overlay(const Surface& shot, const Surface& before, int X, int Y, const Surface& picture,
            const Rect& from, Pixel clear) {
  auto want = [&](int x, int y) -> std::optional<Pixel> {
    const Pixel p = picture.at(from.x + x - X, from.y + y - Y);
    return p == clear ? before.at(x, y) : p;
  };
  return matches(shot, {X, Y, from.w, from.h}, want, "overlay") ? 0 : 1;
}

// The rests-on relation of the pile from the cells' rectangles: a cell's bottom edge on
// another's top edge, their x-ranges overlapping.
std::vector<std::vector<int>> restsOn() {
  std::vector<std::vector<int>> below(first_pile::kCells);
  for (int a = 0; a < first_pile::kCells; ++a) {
    const Rect A = cellRect(a, 0, 0);
    for (int b = 0; b < first_pile::kCells; ++b) {
      const Rect B = cellRect(b, 0, 0);
      if (A.y + A.h == B.y && std::max(A.x, B.x) < std::min(A.x + A.w, B.x + B.w)) {
        below[a].push_back(b);
      }
    }
  }
  return below;
}

int plan(long tries) {
  Pile pile{};
  std::array<int, 34> count{};
  for (int cell = 0; cell < first_pile::kCells; ++cell) {
    int kind = -1;
    if (!(std::cin >> kind) || kind < 0 || kind > 33) usage("plan: 136 kinds 0..33 expected");
    pile[cell] = std::int16_t(kind);
    ++count[kind];
  }
  if (std::any_of(count.begin(), count.end(), [](int n) { return n != 4; })) {
    usage("plan: every kind must stand in four cells");
  }
  const std::optional<std::vector<int>> order = Planner(pile, restsOn(), tries).solve();
  if (!order) {
    std::printf("no plan found in %ld tries\n", tries);
    return 1;
  }
  // The plan played through the game's own rule first: a pile that the screen and the game
  // see differently shows here.
  const auto mayTake = gSecondPile ? second_pile::mayTake : first_pile::mayTake;
  Pile left = pile;
  for (std::size_t i = 0; i < order->size(); ++i) {
    const int cell = (*order)[i];
    if (!mayTake(left, cell)) {
      std::printf("the game's rule refuses pick %zu of the plan, cell %d\n", i + 1, cell);
      return 1;
    }
    left[cell] = kara;
  }
  for (std::size_t i = 0; i < order->size(); ++i) {
    std::printf("%s%d", i ? " " : "", (*order)[i]);
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && a[0] == "--second") {
    gSecondPile = true;
    a.erase(a.begin());
  }
  const std::string command = a.empty() ? "" : a[0];
  auto need = [&](std::size_t n) {
    if (a.size() < n + 1) usage(command + ": " + std::to_string(n) + " arguments expected");
  };
  // The rectangle PX PY W H of a picture, from argument i on.
  auto pictureRect = [&](const Surface& picture, std::size_t i) {
    const Rect r{number(a[i]), number(a[i + 1]), number(a[i + 2]), number(a[i + 3])};
    if (!onShot(picture, r)) usage(command + ": the rectangle is not inside the picture");
    return r;
  };
  if (command == "cells" || command == "board" || command == "score") {
    need(4);
    const Surface shot = load(a[1]);
    const int X = number(a[2]), Y = number(a[3]);
    const Surface picture = load(a[4]);
    if (command == "cells") {
      if (!onShot(picture, {0, 0, 9 * 39, 4 * 52})) usage("cells: no tile sheet in " + a[4]);
      if (!gSecondPile) return cells(shot, X, Y, picture, picture);
      need(5);
      const Surface lying = load(a[5]);
      if (!onShot(lying, {0, 0, 4 * 52, 9 * 39})) usage("cells: no sideways sheet in " + a[5]);
      return cells(shot, X, Y, picture, lying);
    }
    if (command == "board") return board(shot, X, Y, picture);
    return score(shot, X, Y, picture);
  }
  if (command == "compare") {
    need(8);
    const Surface picture = load(a[4]);
    const Rect from = pictureRect(picture, 5);
    std::vector<Rect> except;
    for (std::size_t i = 9; i < a.size(); ++i) {
      Rect r{};
      if (std::sscanf(a[i].c_str(), "except=%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4) {
        usage("compare: not except=X,Y,W,H: " + a[i]);
      }
      except.push_back(r);
    }
    return compare(load(a[1]), number(a[2]), number(a[3]), picture, from, except);
  }
  if (command == "overlay") {
    need(10);
    const Surface shot = load(a[1]), before = load(a[2]), picture = load(a[5]);
    if (shot.width() != before.width() || shot.height() != before.height()) {
      usage("overlay: the two screenshots differ in size");
    }
    const Rect from = pictureRect(picture, 6);
    const Pixel clear = Pixel(number("0x" + a[10]));
    return overlay(shot, before, number(a[3]), number(a[4]), picture, from, clear);
  }
  if (command == "plan") {
    return plan(a.size() > 1 ? number(a[1]) : 20000);
  }
  if (command == "centre") {
    for (std::size_t i = 1; i < a.size(); ++i) {
      const Rect r = cellRect(number(a[i]), 0, 0);
      std::printf("%d %d\n", r.x + r.w / 2, r.y + r.h / 2);
    }
    return 0;
  }
  usage("commands: cells board score compare overlay plan centre");
}
