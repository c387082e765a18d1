/*
 * Scans the caption once from the left, past blanks and one optional sign, and stops at the first
 * character that is no digit: "12a3" gives 12.
 */
#include "shell/ranking_table.h"

#include <algorithm>
#include <cstdint>

namespace ranking {

int leadingNumber(std::string_view caption) {
  std::size_t i = 0;
  while (i < caption.size() && (caption[i] == ' ' || caption[i] == '\t')) ++i;
  bool negative = false;
  if (i < caption.size() && (caption[i] == '-' || caption[i] == '+')) {
    negative = caption[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i) {
    // Capped at each digit so a long caption cannot overflow; the cap lies beyond 16 bits, so
    // "99999999" still ends as 32767.
    value = std::min(value * 10 + (caption[i] - '0'), 100000L);
  }
  if (negative) value = -value;
  return int(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace ranking
