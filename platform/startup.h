// Start-up work on a thread of its own, done while the display opens: the font is found
// and opened, and the pictures of the first windows are decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace plat {

// Starts that work. Until finishPreparing(), the font is the thread's alone.
void startPreparing(std::vector<std::string> pictures);
// Waits for it to end (at once when nothing was started).
void finishPreparing();

// The picture carried by the program under that name (as loadPicture): the one decoded
// ahead, the first time it is asked for, else decoded now.
Surface picture(std::string_view name);

}  // namespace plat
