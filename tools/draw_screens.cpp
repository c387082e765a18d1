// Draws the large pictures: board.png (the board and its side panel), ranking.png (the
// ranking screen), splash.png and icon.png.  Usage: draw_screens OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/art.h"
#include "tools/output_folder.h"

namespace {

using art::Picture;
using art::Rgb;

// ---- board ----

constexpr art::Marble kPanelMarble{.low = {196, 197, 194},
                                   .high = {228, 228, 225},
                                   .vein = {150, 151, 156},
                                   .scale = 46,
                                   .swirl = 3.2,
                                   .veins = 0.75,
                                   .seed = 7};

// The side panel spans x 645..787, y 1..542. Its raised frame: two white rows and columns
// along the top and left, a light grey line inside them, and a grey line along the right
// (x 787) and the bottom (y 542). The grey lines run the full length of their sides, corners
// included, as a lit bevel's shadow does; the white and light grey lines stop where they meet
// them. The marble fills what is left: x 648..786, y 4..541.
void drawBoard(const std::string& out) {
  constexpr int left = 645, top = 1, right = 787, bottom = 542;
  constexpr Rgb lightGrey{192, 192, 192}, grey{128, 128, 128};
  Picture board(790, 545);
  board.paint(left + 3, top + 3, right - left - 3, bottom - top - 3,
              [](int x, int y) { return art::marble(kPanelMarble, x, y); });
  for (int x = left; x < right; ++x) {
    board.set(x, top, art::kWhite);
    board.set(x, top + 1, art::kWhite);
  }
  for (int y = top; y < bottom; ++y) {
    board.set(left, y, art::kWhite);
    board.set(left + 1, y, art::kWhite);
  }
  for (int x = left + 2; x < right; ++x) board.set(x, top + 2, lightGrey);
  for (int y = top + 2; y < bottom; ++y) board.set(left + 2, y, lightGrey);
  for (int y = top; y <= bottom; ++y) board.set(right, y, grey);
  for (int x = left; x <= right; ++x) board.set(x, bottom, grey);
  board.save(out + "/board.png");
}

// ---- ranking screen ----

constexpr art::Marble kHeadingMarble{.low = {206, 208, 214},
                                     .high = {246, 246, 250},
                                     .vein = {128, 132, 146},
                                     .scale = 18,
                                     .swirl = 3.5,
                                     .veins = 0.8,
                                     .seed = 31};
constexpr art::Marble kCloudyFace{.low = {112, 128, 152},
                                  .high = {170, 182, 204},
                                  .vein = {200, 208, 224},
                                  .scale = 22,
                                  .swirl = 2.0,
                                  .veins = 0.35,
                                  .seed = 53};

// RANKING in widely spaced capitals filled with a light marble, kept within x 149..607,
// y 25..90.
void drawHeading(Picture& screen) {
  const std::string word = "RANKING";
  cairo_t* cr = screen.cr();
  art::useFont(cr, art::font("P052", "Bold"), 76);
  // Each letter is placed by its own ink, with equal gaps, across the width of the box.
  constexpr double left = 153, right = 603, baseline = 84;
  double inkTotal = 0;
  for (char c : word) inkTotal += art::inkBox(cr, std::string(1, c)).w;
  double gap = (right - left - inkTotal) / double(word.size() - 1);
  double x = left;
  cairo_new_path(cr);
  for (char c : word) {
    art::Box ink = art::inkBox(cr, std::string(1, c));
    cairo_move_to(cr, x - ink.x, baseline);
    cairo_text_path(cr, std::string(1, c).c_str());
    x += ink.w + gap;
  }
  cairo_path_t* letters = cairo_copy_path(cr);

  // A dark bevel under the letters first, so that the pale marble stands off the black.
  cairo_save(cr);
  cairo_translate(cr, 1.5, 1.5);
  art::setColor(cr, {84, 88, 100});
  cairo_fill(cr);
  cairo_restore(cr);

  Picture texture(screen.width(), screen.height());
  texture.paint(149, 25, 459, 66,
                [](int px, int py) { return art::marble(kHeadingMarble, px, py); });
  cairo_new_path(cr);
  cairo_append_path(cr, letters);
  cairo_set_source_surface(cr, texture.surface(), 0, 0);
  cairo_fill_preserve(cr);
  art::setColor(cr, {96, 100, 116});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_path_destroy(letters);
}

// The painted OK button, 192 x 46 at (550, 457), lit from the top left like any raised
// button: white outside and light grey inside along the top and left, grey inside and black
// outside along the bottom and right, whose lines run through the corners; a cloudy
// blue-grey face.
void drawOkButton(Picture& screen) {
  constexpr int x0 = 550, y0 = 457, w = 192, h = 46;
  constexpr int x1 = x0 + w - 1, y1 = y0 + h - 1;
  screen.paint(x0 + 2, y0 + 2, w - 4, h - 4,
               [](int x, int y) { return art::marble(kCloudyFace, x, y); });
  for (int x = x0; x < x1; ++x) screen.set(x, y0, art::kWhite);
  for (int y = y0; y < y1; ++y) screen.set(x0, y, art::kWhite);
  for (int x = x0 + 1; x < x1 - 1; ++x) screen.set(x, y0 + 1, {192, 192, 192});
  for (int y = y0 + 1; y < y1 - 1; ++y) screen.set(x0 + 1, y, {192, 192, 192});
  for (int x = x0 + 1; x < x1; ++x) screen.set(x, y1 - 1, {128, 128, 128});
  for (int y = y0 + 1; y < y1; ++y) screen.set(x1 - 1, y, {128, 128, 128});
  for (int x = x0; x <= x1; ++x) screen.set(x, y1, art::kBlack);
  for (int y = y0; y <= y1; ++y) screen.set(x1, y, art::kBlack);

  cairo_t* cr = screen.cr();
  cairo_save(cr);
  cairo_rectangle(cr, x0 + 2, y0 + 2, w - 4, h - 4);
  cairo_clip(cr);
  art::useFont(cr, art::font("Nimbus Sans", "Bold"), 30);
  const double cx = x0 + w / 2.0, cy = y0 + h / 2.0;
  art::centredTextPath(cr, "O K", cx + 1, cy + 1);
  art::setColor(cr, {226, 232, 242});
  cairo_fill(cr);
  art::centredTextPath(cr, "O K", cx, cy);
  art::setColor(cr, {22, 28, 48});
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawRanking(const std::string& out) {
  Picture screen(793, 545);
  drawHeading(screen);
  drawOkButton(screen);
  screen.save(out + "/ranking.png");
}

// ---- splash ----

// Dark green waves (seigaiha): rows of concentric arcs, each row half a wave across.
Rgb wavePattern(int x, int y) {
  constexpr double r = 22;
  Rgb ground = art::mix({6, 46, 28}, {14, 70, 42}, art::fractalNoise(x / 60.0, y / 60.0, 3, 5));
  double best = 1e9;
  for (int row = -1; row <= 205 / int(r / 2) + 2; ++row) {
    double cy = row * r / 2;
    double shift = (row % 2) * r;
    for (int col = -1; col <= 359 / int(2 * r) + 2; ++col) {
      double cx = col * 2 * r + shift;
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Rows further down cover the ones above: only the upper half-disc of each wave shows.
      if (d < r && y + 0.5 <= cy + 0.001) best = d;
    }
  }
  if (best > r) return ground;
  double ring = std::fmod(best, r / 4) / (r / 4);
  double line = std::exp(-std::pow((ring - 0.5) * 7, 2));
  return art::mix(ground, {46, 118, 76}, 0.55 * line);
}

void drawSplash(const std::string& out) {
  constexpr int w = 359, h = 205;
  Picture splash(w, h);
  splash.paint(0, 0, w, h, wavePattern);
  cairo_t* cr = splash.cr();

  // A thin gold double frame.
  art::setColor(cr, {212, 170, 72});
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 4, 4, w - 8, h - 8);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 8.5, 8.5, w - 17, h - 17);
  cairo_stroke(cr);

  art::useFont(cr, art::font("IPAMincho", "Regular"), 100);
  const std::string title = "蓮霧堂";
  const double cx = w / 2.0, cy = h / 2.0;
  // Shadow, dark rim, then a gold face lit from above.
  cairo_new_path(cr);
  art::centredTextPath(cr, title, cx + 4, cy + 4);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  art::centredTextPath(cr, title, cx, cy);
  art::setColor(cr, {58, 30, 6});
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, cy - 50, 0, cy + 50);
  cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.95, 0.70);
  cairo_pattern_add_color_stop_rgb(gold, 0.45, 0.93, 0.74, 0.26);
  cairo_pattern_add_color_stop_rgb(gold, 0.55, 0.80, 0.56, 0.14);
  cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.98, 0.84, 0.42);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 2);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  splash.save(out + "/splash.png");
}

// ---- icon ----

// A small tile with 蓮 on it. Its edge is either fully opaque or fully clear, so that it
// looks the same whether the window system keeps the alpha or shows the clear part black.
void drawIcon(const std::string& out) {
  constexpr int size = 32;
  Picture tile(size, size);
  cairo_t* cr = tile.cr();
  art::roundedRect(cr, 4, 1, 25, 30, 4);
  art::setColor(cr, {0, 96, 56});
  cairo_fill(cr);
  art::roundedRect(cr, 4.5, 1.5, 22.5, 27, 3.5);
  art::setColor(cr, {250, 248, 238});
  cairo_fill_preserve(cr);
  art::setColor(cr, {40, 40, 40});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  art::useFont(cr, art::font("IPAMincho", "Regular"), 20);
  art::centredTextPath(cr, "蓮", 15.75, 15);
  art::setColor(cr, {190, 20, 30});
  cairo_set_line_width(cr, 0.8);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);

  Picture icon(size, size, true);
  cairo_t* shape = icon.cr();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      art::roundedRect(shape, 4, 1, 25, 30, 4);
      bool inside = cairo_in_fill(shape, x + 0.5, y + 0.5);
      cairo_new_path(shape);
      icon.setArgb(x, y, inside ? tile.argb(x, y) : 0u);
    }
  }
  icon.save(out + "/icon.png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  drawBoard(out);
  drawRanking(out);
  drawSplash(out);
  drawIcon(out);
  return 0;
}
