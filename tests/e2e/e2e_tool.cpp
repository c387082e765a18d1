// Reads the game's screen for the end-to-end tests, and plans the picks of a whole first
// game from what the screen shows. SHOT is a PNG of the screen; X Y is where the main
// window's client area lies in it.
//   e2e_tool cells SHOT X Y SHEET    the 136 pile cells, each a kind 0..33, back, empty or ?
//   e2e_tool board SHOT X Y BOARD    the board picture shows beside the pile and the controls
//   e2e_tool score SHOT X Y STICK    the score that the score box shows
//   e2e_tool compare SHOT X Y PICTURE PX PY W H [except=X,Y,W,H ...]
//                                    the picture's rectangle at (X, Y) of the shot
//   e2e_tool overlay SHOT BEFORE X Y PICTURE PX PY W H RRGGBB
//                                    the same, where the picture's RRGGBB lets BEFORE through
//   e2e_tool plan [STATES [SEARCHES]] kinds of the cells on stdin; the cells to pick, in order
//   e2e_tool centre CELL...          where to click each cell, in the client area
// A check prints what differs and exits with 1; a usage error exits with 2.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pile/first_pile.h"
#include "pile/form1.h"
#include "platform/surface.h"
#include "platform/text.h"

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

// The first pile's rows as the player sees them, written down here rather than taken from
// the game, so that a pile drawn in the wrong place is read as wrong.
struct Row {
  int first, count, x0, y;
};
constexpr Row kRows[] = {
    {0, 12, 88, 50},   {12, 15, 28, 102}, {27, 16, 10, 154},  {43, 15, 28, 206},  {58, 16, 10, 258},
    {74, 15, 28, 310}, {89, 16, 10, 362}, {105, 15, 28, 414}, {120, 16, 10, 466},
};

Rect cellRect(int cell, int X, int Y) {
  for (const Row& row : kRows) {
    if (cell >= row.first && cell < row.first + row.count) {
      return {X + row.x0 + 39 * (cell - row.first), Y + row.y, 39, 52};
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

// Sheet cell 34 is the empty cell, 35 the back cell; 0..33 are the kinds.
std::string cellName(const Surface& shot, const Rect& r, const Surface& sheet) {
  if (!onShot(shot, r)) return "?";
  for (int c = 0; c < 36; ++c) {
    if (!sameAs(shot, r, sheet, 39 * (c % 9), 52 * (c / 9))) continue;
    return c == 34 ? "empty" : c == 35 ? "back" : std::to_string(c);
  }
  return "?";
}

int cells(const Surface& shot, int X, int Y, const Surface& sheet) {
  for (int cell = 0; cell < first_pile::kCells; ++cell) {
    std::printf("%s%s", cell ? " " : "", cellName(shot, cellRect(cell, X, Y), sheet).c_str());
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

// ---- The plan: pairs of one kind, each pick allowed by the removal rule when it is made

using Pile = std::array<std::int16_t, 137>;

// A depth-first search over the pairs, the highest tiles first: taking from the top leaves
// the lower rows their supports. An early choice can doom a deal only far down, where a
// search seldom gets back to it, so the search starts again a number of times with the
// ties broken at random; a state found dead stays dead for every start.
class Planner {
 public:
  Planner(const Pile& pile, long states) : hai_(pile), states_(states) {}

  std::optional<std::vector<int>> solve(int starts) {
    for (int start = 0; start < starts; ++start) {
      random_.seed(start);
      jitter_ = start == 0 ? 0 : 6;
      budget_ = states_;
      order_.clear();
      Pile pile = hai_;
      if (search(first_pile::kCells)) return order_;
      hai_ = pile;
    }
    return std::nullopt;
  }

 private:
  struct Pair {
    int first, second;
    double rank;
  };

  // Every pair that can be taken now, each in one order that works.
  std::vector<Pair> pairs() {
    std::vector<Pair> found;
    std::uniform_real_distribution<double> tie(0, jitter_);
    for (int a = 0; a < first_pile::kCells; ++a) {
      if (hai_[a] == kara || !first_pile::mayTake(hai_, a)) continue;
      const std::int16_t kind = hai_[a];
      hai_[a] = kara;
      for (int b = 0; b < first_pile::kCells; ++b) {
        if (hai_[b] != kind || !first_pile::mayTake(hai_, b)) continue;
        const bool seen = b < a && std::any_of(found.begin(), found.end(), [&](const Pair& p) {
                            return p.first == b && p.second == a;
                          });
        const int rows = first_pile::rowOf(a) + first_pile::rowOf(b);
        if (!seen) found.push_back({a, b, rows + tie(random_)});
      }
      hai_[a] = kind;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Pair& l, const Pair& r) { return l.rank < r.rank; });
    return found;
  }

  std::bitset<first_pile::kCells> taken() const {
    std::bitset<first_pile::kCells> bits;
    for (int c = 0; c < first_pile::kCells; ++c) bits[c] = hai_[c] == kara;
    return bits;
  }

  // Only a state whose every continuation was tried is dead: a search cut short by the
  // budget proves nothing.
  bool search(int left) {
    if (left == 0) return true;
    if (budget_-- <= 0) return false;
    const auto state = taken();
    if (dead_.count(state)) return false;
    for (const Pair& p : pairs()) {
      const std::int16_t kind = hai_[p.first];
      hai_[p.first] = hai_[p.second] = kara;
      order_.push_back(p.first);
      order_.push_back(p.second);
      if (search(left - 2)) return true;
      order_.resize(order_.size() - 2);
      hai_[p.first] = hai_[p.second] = kind;
      if (budget_ <= 0) return false;
    }
    dead_.insert(state);
    return false;
  }

  Pile hai_;
  long states_;
  long budget_ = 0;
  double jitter_ = 0;
  std::mt19937 random_;
  std::vector<int> order_;
  std::unordered_set<std::bitset<first_pile::kCells>> dead_;
};

int plan(long states, int starts) {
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
  std::optional<std::vector<int>> order = Planner(pile, states).solve(starts);
  if (!order) {
    std::printf("no plan found in %d searches of %ld states\n", starts, states);
    return 1;
  }
  for (std::size_t i = 0; i < order->size(); ++i) {
    std::printf("%s%d", i ? " " : "", (*order)[i]);
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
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
      return cells(shot, X, Y, picture);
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
    return plan(a.size() > 1 ? number(a[1]) : 1000, a.size() > 2 ? number(a[2]) : 300);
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
