// The deal's random numbers and the ranking's date.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/app.h"
#include "platform/files.h"

namespace plat {
namespace {

std::mt19937_64& engine() {
  static std::mt19937_64 generator;
  return generator;
}

std::optional<std::uint64_t>& seedOverride() {
  static std::optional<std::uint64_t> seed;
  return seed;
}

}  // namespace

void randomize() {
  std::optional<std::uint64_t> fixed = seedOverride();
  engine().seed(fixed ? *fixed : App::current().backend().clockSeed());
}

double rnd() {
  // 32 bits of the draw over 2^32: the game's int(rnd() * n) is then exact in a double
  // for every small n, so each of the n results has the same share of the draws (to one in
  // 2^32 / n), and no product can round up to n itself.
  std::uint32_t bits = static_cast<std::uint32_t>(engine()() >> 32);
  return static_cast<double>(bits) / 4294967296.0;
}

void setSeedOverride(std::optional<std::uint64_t> seed) {
  seedOverride() = seed;
}

std::string shortDate() {
  return App::current().backend().today();
}

}  // namespace plat
