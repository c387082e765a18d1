// The plan of a whole game for the end-to-end tests: the 68 pairs of a dealt pile in an
// order the removal rule allows, found by building the pile up again.
//
// Backwards, a game is the pile built from the floor, a pair at a time: the rule (a tile may
// go only while every tile on it keeps another support) says that each tile must go before
// the last of the tiles it rests on, so backwards each tile is set down on at least one tile
// already standing, or on its partner, set down just before it. A tile set down only ever
// helps the tiles still to come, so the order of the pairs never decides anything: only how
// the four tiles of each kind are paired does. The search tries pairings, kind by kind,
// where the building gets stuck, and gives up after a number of tries.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

using Pile = std::array<std::int16_t, 137>;

class Planner {
 public:
  static constexpr int kCells = 136;
  static constexpr int kKinds = 34;

  // `restsOn[c]`: the cells that cell c rests on, none for a cell on the floor.
  Planner(const Pile& kinds, std::vector<std::vector<int>> restsOn, long tries)
      : restsOn_(std::move(restsOn)), tries_(tries) {
    for (int c = 0; c < kCells; ++c) tilesOf_[kinds[c]].push_back(c);
  }

  // The cells to pick, in order, two by two.
  std::optional<std::vector<int>> solve() {
    State start;
    for (int k = 0; k < kKinds; ++k) start.free.push_back(k);
    std::vector<std::pair<int, int>> built;
    if (!build(start, built)) return std::nullopt;
    std::vector<int> picks;
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
      picks.push_back(it->second);
      picks.push_back(it->first);
    }
    return picks;
  }

 private:
  using Pair = std::pair<int, int>;
  struct State {
    std::array<bool, kCells> standing{};
    std::vector<Pair> paired;  // pairs chosen but not set down yet
    std::vector<int> free;     // kinds whose four tiles are not paired yet
  };

  bool carried(const State& s, int c) const {
    const auto& below = restsOn_[c];
    return below.empty() ||
           std::any_of(below.begin(), below.end(), [&](int b) { return s.standing[b]; });
  }
  bool restsOn(int upper, int lower) const {
    const auto& below = restsOn_[upper];
    return std::find(below.begin(), below.end(), lower) != below.end();
  }
  // The order in which the pair can be set down now, if any.
  std::optional<Pair> settable(const State& s, Pair p) const {
    for (auto [x, y] : {p, Pair{p.second, p.first}}) {
      if (carried(s, x) && (carried(s, y) || restsOn(y, x))) return Pair{x, y};
    }
    return std::nullopt;
  }
  void setDown(State& s, Pair p, std::vector<Pair>& built) const {
    s.standing[p.first] = s.standing[p.second] = true;
    built.push_back(p);
  }
  static std::array<std::array<Pair, 2>, 3> pairings(const std::vector<int>& t) {
    return {{{Pair{t[0], t[1]}, Pair{t[2], t[3]}},
             {Pair{t[0], t[2]}, Pair{t[1], t[3]}},
             {Pair{t[0], t[3]}, Pair{t[1], t[2]}}}};
  }

  // Sets down whatever can be set down without a choice: the pairs chosen, and the kinds
  // whose four tiles all can (then every pairing does).
  void settle(State& s, std::vector<Pair>& built) const {
    for (bool progress = true; progress;) {
      progress = false;
      for (std::size_t i = 0; i < s.paired.size();) {
        if (auto order = settable(s, s.paired[i])) {
          setDown(s, *order, built);
          s.paired.erase(s.paired.begin() + i);
          progress = true;
        } else {
          ++i;
        }
      }
      for (std::size_t i = 0; i < s.free.size();) {
        const auto& t = tilesOf_[s.free[i]];
        if (std::all_of(t.begin(), t.end(), [&](int c) { return carried(s, c); })) {
          const auto any = pairings(t)[0];
          for (Pair p : any) setDown(s, *settable(s, p), built);
          s.free.erase(s.free.begin() + i);
          progress = true;
        } else {
          ++i;
        }
      }
    }
  }

  // What stands and what is paired: every tile's partner, once chosen, decides the rest.
  std::string key(const State& s) const {
    std::string k(kCells, char(kCells));
    for (int c = 0; c < kCells; ++c) {
      if (s.standing[c]) k[c] = char(kCells + 1);
    }
    for (const Pair& p : s.paired) k[p.first] = char(p.second);
    return k;
  }

  bool build(State s, std::vector<Pair>& built) {
    const std::size_t before = built.size();
    settle(s, built);
    if (s.free.empty() && s.paired.empty()) return true;
    if (tries_-- <= 0 || dead_.count(key(s))) {
      built.resize(before);
      return false;
    }
    // Stuck: choose the pairing of one kind, the one that can set down a pair now in the
    // fewest ways; the pairings that set down nothing yet come last.
    std::size_t best = s.free.size();
    int bestWays = 4;
    for (std::size_t i = 0; i < s.free.size(); ++i) {
      int ways = 0;
      for (const auto& pairing : pairings(tilesOf_[s.free[i]])) {
        ways += settable(s, pairing[0]) || settable(s, pairing[1]);
      }
      if (ways > 0 && ways < bestWays) {
        best = i;
        bestWays = ways;
      }
    }
    if (best < s.free.size()) {
      auto options = pairings(tilesOf_[s.free[best]]);
      std::stable_partition(options.begin(), options.end(), [&](const auto& pairing) {
        return settable(s, pairing[0]) || settable(s, pairing[1]);
      });
      for (const auto& pairing : options) {
        State next = s;
        next.free.erase(next.free.begin() + best);
        next.paired.insert(next.paired.end(), pairing.begin(), pairing.end());
        if (build(next, built)) return true;
      }
    }
    dead_.insert(key(s));
    built.resize(before);
    return false;
  }

  std::vector<std::vector<int>> restsOn_;
  std::array<std::vector<int>, kKinds> tilesOf_;
  long tries_;
  std::unordered_set<std::string> dead_;
};
