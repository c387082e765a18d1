// The 34 tile faces: characters, circles, bamboo, winds and dragons.
#pragma once

#include <cairo.h>

namespace art {

// The white face area inside a tile's frame.
constexpr int kFaceW = 34;
constexpr int kFaceH = 47;

// Draws the face of tile kind 0..33 with its top left at the origin of cr, within
// kFaceW x kFaceH; the caller has painted the face white and clipped to it.
void drawFace(cairo_t* cr, int kind);

}  // namespace art
