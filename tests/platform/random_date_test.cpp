/*
 * Checks the random numbers from rnd() after randomize() has seeded them, either from a fixed
 * override or from the backend's clock. The override outlives a test, so each test clears it again
 * with nullopt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless/headless.h"

namespace plat {
namespace {

TEST(RandomTest, FixedSeedRepeatsItsSequenceInTheUnitInterval) {
  setSeedOverride(2001);
  randomize();
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) first.push_back(rnd());
  // Seeding again with the same override must start the sequence over.
  randomize();
  for (double x : first) {
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    EXPECT_EQ(rnd(), x);
  }
  setSeedOverride(2002);
  randomize();
  EXPECT_NE(rnd(), first[0]);
  setSeedOverride(std::nullopt);
}

TEST(RandomTest, EveryTileKindIsAsLikely) {
  setSeedOverride(7);
  randomize();
  constexpr int kKinds = 34;
  constexpr int kDraws = kKinds * 20000;
  std::map<int, int> counts;
  // rnd() stays below 1, so the kinds run from 0 to 33, and each is expected 20000 times.
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<int>(rnd() * kKinds)];
  setSeedOverride(std::nullopt);
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kKinds));
  EXPECT_EQ(counts.begin()->first, 0);
  EXPECT_EQ(counts.rbegin()->first, kKinds - 1);
  // Chi-square with 33 degrees of freedom; 63.9 is its 0.1 % tail.
  double chi2 = 0;
  for (const auto& [kind, n] : counts) chi2 += (n - 20000.0) * (n - 20000.0) / 20000.0;
  EXPECT_LT(chi2, 63.9);
}

TEST(RandomTest, SeedComesFromTheClockUnlessFixed) {
  auto owned = std::make_unique<headless::HeadlessBackend>();
  // The reference is taken before the App receives ownership, so the test can still set the clock
  // afterwards.
  headless::HeadlessBackend& backend = *owned;
  App app(std::move(owned));
  std::vector<double> fromClock;
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed : {11u, 12u}) {
    backend.setClockSeed(seed);
    seeds.push_back(backend.clockSeed());
    randomize();
    fromClock.push_back(rnd());
  }
  EXPECT_NE(fromClock[0], fromClock[1]);
  setSeedOverride(seeds[0]);
  // The clock now gives the other seed, so matching the first number shows that the override wins.
  backend.setClockSeed(12);
  randomize();
  EXPECT_EQ(rnd(), fromClock[0]);
  setSeedOverride(std::nullopt);
}

}  // namespace
}  // namespace plat
