// Text in the game's one font: a Japanese gothic found through fontconfig.
#pragma once

#include <string_view>

#include "platform/surface.h"

namespace plat {

// Font sizes are points on a 96-dpi screen: 12 pt = 16 px, 24 pt = 32 px, 14.25 pt = 19 px.
int pointsToPixels(double points);

// Draws one line of UTF-8 text with its cell's top left at (x, y), glyphs in `color` and a
// transparent background (no anti-aliasing, so every glyph pixel is exactly `color`).
// Clipped to the surface. Returns the x just after the line.
int drawText(Surface& dst, int x, int y, std::string_view utf8, double points, Pixel color);

// Width in pixels of the line as drawText would draw it; a half-width character is half the em.
int textWidth(std::string_view utf8, double points);

// Height of one printed line (the em plus the font's line gap), the step of Print.
int lineHeight(double points);

// The font file in use: fontconfig's answer for "ＭＳ ゴシック" when it is a Japanese face,
// else the first Japanese gothic it knows. Empty when there is none (text is then not drawn).
const std::string& fontPath();

// Whether text can be drawn at all: a Japanese font was found, and it opens.
bool fontOpens();

}  // namespace plat
