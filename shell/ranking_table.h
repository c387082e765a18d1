// Reading the ranking table's captions.
#pragma once

#include <string_view>

namespace ranking {

// The number a caption starts with (after blanks, with an optional sign), 0 when it holds
// none; clamped to 16 bits, as the table's scores are.
int leadingNumber(std::string_view caption);

}  // namespace ranking
