// Draws the small pictures laid over the game: banner.png (the collapse exclamation and its
// mask) and score_stick.png.  Usage: draw_marks OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/art.h"
#include "tools/output_folder.h"

namespace {

using art::Picture;
using art::Rgb;

constexpr Rgb kLightBlue{0, 204, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kDarkBlue{0, 0, 153};

constexpr int kBannerW = 451;
constexpr int kHalfH = 111;  // the picture above, the mask below
constexpr int kLetterRows = 101;

// The exclamation in layers on a clear surface: a dark blue drop, a dark blue rim, a blue
// inner rim and the light blue face with a blue shade along its lower part.
void paintExclamation(Picture& layers) {
  cairo_t* cr = layers.cr();
  art::useFont(cr, art::font("IPAGothic", "Regular"), 112);
  // The three glyphs set close by their ink rather than by their full-width advances.
  const char* glyphs[] = {"あ", "っ", "！"};
  const double gap = 10;
  double width = -gap, top = 0, bottom = 0;
  for (const char* g : glyphs) {
    art::Box ink = art::inkBox(cr, g);
    width += ink.w + gap;
    top = std::min(top, ink.y);
    bottom = std::max(bottom, ink.y + ink.h);
  }
  // Italic by a shear, and stretched to fill the banner, leaving room for the rims (half
  // their width outside the glyphs) and the drop below and right.
  const double slant = 0.28, rim = 6, dropX = 5, dropY = 4;
  const double sx = (kBannerW - 2 * rim - dropX - 4) / (width + slant * (bottom - top));
  const double sy = (kLetterRows - 2 * rim - dropY - 1) / (bottom - top);
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, -slant * sx, sy, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, rim + 2 + slant * sx * bottom, rim - sy * top);
  cairo_transform(cr, &m);
  double x = 0;
  for (const char* g : glyphs) {
    art::Box ink = art::inkBox(cr, g);
    cairo_move_to(cr, x - ink.x, 0);
    cairo_text_path(cr, g);
    x += ink.w + gap;
  }
  cairo_restore(cr);
  cairo_path_t* letters = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  auto outline = [&](double dx, double dy, double width, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, letters);
    art::setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  outline(dropX, dropY, 2 * rim, kDarkBlue);
  outline(0, 0, 2 * rim, kDarkBlue);
  outline(0, 0, 2 * rim - 4, kBlue);

  cairo_append_path(cr, letters);
  cairo_set_line_width(cr, 2 * rim - 8);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 6, 0, kLetterRows - 6);
  cairo_pattern_add_color_stop_rgb(face, 0.0, kLightBlue.r / 255.0, kLightBlue.g / 255.0,
                                   kLightBlue.b / 255.0);
  cairo_pattern_add_color_stop_rgb(face, 0.55, kLightBlue.r / 255.0, kLightBlue.g / 255.0,
                                   kLightBlue.b / 255.0);
  cairo_pattern_add_color_stop_rgb(face, 1.0, kBlue.r / 255.0, kBlue.g / 255.0, kBlue.b / 255.0);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_pattern_destroy(face);
  cairo_path_destroy(letters);
}

// The banner is laid onto the window with an erase and an invert: any pixel of the picture
// that is not pure white must be black in the mask, or it would show inverted over the pile.
// So the letters' outer edge is made hard (a pixel is either letter or pure white) and the
// mask is taken from the finished picture.
void drawBanner(const std::string& out) {
  Picture layers(kBannerW, kHalfH, true);
  paintExclamation(layers);

  Picture banner(kBannerW, 2 * kHalfH);
  for (int y = 0; y < kHalfH; ++y) {
    for (int x = 0; x < kBannerW; ++x) {
      std::uint32_t v = layers.argb(x, y);
      int alpha = int(v >> 24);
      Rgb c = art::kWhite;
      if (y < kLetterRows && alpha >= 128) {
        // Un-premultiplied: the colour of the outermost layer under the pixel.
        c = {int(((v >> 16) & 0xFF) * 255 / alpha), int(((v >> 8) & 0xFF) * 255 / alpha),
             int((v & 0xFF) * 255 / alpha)};
        if (c == art::kWhite) c = kLightBlue;
      }
      banner.set(x, y, c);
      banner.set(x, kHalfH + y, c == art::kWhite ? art::kWhite : art::kBlack);
    }
  }
  banner.save(out + "/banner.png");
}

// A white bar with rounded ends and a red mark in its middle, on the black of the score box.
void drawScoreStick(const std::string& out) {
  Picture stick(48, 6);
  cairo_t* cr = stick.cr();
  art::roundedRect(cr, 0.5, 0.5, 47, 5, 2.5);
  art::setColor(cr, art::kWhite);
  cairo_fill(cr);
  stick.fillRect(22, 1, 4, 4, {224, 0, 0});
  stick.save(out + "/score_stick.png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);
  drawBanner(out);
  drawScoreStick(out);
  return 0;
}
