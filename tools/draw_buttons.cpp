// Draws the six 89 x 37 button pictures: the side buttons START, HELP, RANK and END, and
// the rules screen's NEXT and END.  Usage: draw_buttons OUTPUT_FOLDER
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/art.h"
#include "tools/output_folder.h"

namespace {

using art::Picture;
using art::Rgb;

constexpr int kW = 89;
constexpr int kH = 37;

struct Button {
  const char* file;
  const char* word;
  art::Marble face;
  Rgb letters;
  Rgb rim;          // the thin line around each letter
  double rimWidth;  // 0 for none
  Rgb shadow;       // dropped down and right of the letters
};

constexpr art::Marble brown(std::uint32_t seed) {
  return {.low = {102, 56, 28},
          .high = {152, 94, 54},
          .vein = {58, 28, 12},
          .scale = 15,
          .swirl = 3.0,
          .veins = 0.8,
          .seed = seed};
}
constexpr art::Marble green(std::uint32_t seed) {
  return {.low = {26, 90, 54},
          .high = {64, 136, 90},
          .vein = {10, 50, 26},
          .scale = 15,
          .swirl = 3.0,
          .veins = 0.8,
          .seed = seed};
}
constexpr art::Marble paleBlue(std::uint32_t seed) {
  return {.low = {178, 204, 228},
          .high = {218, 234, 248},
          .vein = {130, 160, 200},
          .scale = 15,
          .swirl = 2.6,
          .veins = 0.7,
          .seed = seed};
}

constexpr Rgb kPalePink{255, 206, 220};
constexpr Rgb kPaleBlue{206, 232, 255};
constexpr Rgb kSlateBlue{78, 96, 150};

const Button kButtons[] = {
    {"button_start", "START", brown(101), kPalePink, {52, 22, 8}, 0.8, {40, 16, 4}},
    {"button_help", "HELP", brown(102), kPalePink, {52, 22, 8}, 0.8, {40, 16, 4}},
    {"button_rank", "RANK", brown(103), kPalePink, {52, 22, 8}, 0.8, {40, 16, 4}},
    {"button_end", "END", green(104), kPaleBlue, {8, 40, 20}, 0.8, {4, 30, 14}},
    {"button_next", "NEXT", paleBlue(105), kSlateBlue, art::kBlack, 1.8, {120, 146, 180}},
    {"button_rules_end", "END", paleBlue(106), kSlateBlue, art::kBlack, 1.8, {120, 146, 180}},
};

// A raised bevel two pixels wide, lit from the top left, worked into the marble itself.
void bevel(Picture& p) {
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      int fromLeft = std::min(x, y);                     // distance to the lit edges
      int fromRight = std::min(kW - 1 - x, kH - 1 - y);  // distance to the shaded edges
      Rgb c = p.at(x, y);
      if (fromRight == 0) {
        c = art::shade(c, 0.35);
      } else if (fromLeft == 0) {
        c = art::mix(c, art::kWhite, 0.65);
      } else if (fromRight == 1) {
        c = art::shade(c, 0.62);
      } else if (fromLeft == 1) {
        c = art::mix(c, art::kWhite, 0.35);
      }
      p.set(x, y, c);
    }
  }
}

void drawButton(const Button& b, const std::string& out) {
  Picture p(kW, kH);
  p.paint(0, 0, kW, kH, [&](int x, int y) { return art::marble(b.face, x, y); });
  bevel(p);

  cairo_t* cr = p.cr();
  art::useFont(cr, art::font("Nimbus Sans", "Bold Italic"), 23);
  const double cx = kW / 2.0, cy = kH / 2.0;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  art::centredTextPath(cr, b.word, cx + 1.5, cy + 1.5);
  art::setColor(cr, b.shadow, 0.85);
  cairo_fill(cr);
  art::centredTextPath(cr, b.word, cx, cy);
  if (b.rimWidth > 0) {
    art::setColor(cr, b.rim);
    cairo_set_line_width(cr, b.rimWidth);
    cairo_stroke_preserve(cr);
  }
  art::setColor(cr, b.letters);
  cairo_fill(cr);
  p.save(out + "/" + b.file + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  for (const Button& b : kButtons) drawButton(b, out);
  return 0;
}
