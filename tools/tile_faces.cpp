/*
 * Draws each tile face as cairo vector art on a 34 by 47 area with y running downwards. drawFace
 * turns the kind into a suit and a number and hands over to that suit's routine, which places its
 * figures at fixed coordinates. Circles are built from stacked discs, bamboo from rotated sticks,
 * and characters and honours from font outlines fitted to a box. The cairo context is the only
 * state passed along, and the order of painting matters because later fills cover earlier ones.
 */
#include "tools/tile_faces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/art.h"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;

constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kRed{206, 24, 32};
constexpr Rgb kGreen{0, 128, 72};
constexpr Rgb kBlue{28, 58, 168};
constexpr Rgb kGold{236, 176, 36};

// The Mincho outlines are thin at this size; a stroke in the same colour thickens them so
// that a numeral still reads on a tile across the board. Each character is scaled to fill
// its box (w x h, centred on cx, cy) as far as its shape allows, so that short ones such as
// 一 are as bold as the rest.
void kanji(cairo_t* cr, const std::string& text, double cx, double cy, double w, double h,
           Rgb colour, double thicken) {
  // Measures the ink at size 100, then scales by the tighter of the two ratios, so the text must
  // have visible ink to divide by. The stroke adds half its width on every side, hence the
  // subtraction: 中 in a 28 by 38 box with a thickness of 2 is fitted into 26 by 36.
  cairo_font_face_t* mincho = font("IPAMincho", "Regular");
  useFont(cr, mincho, 100);
  Box ink = inkBox(cr, text);
  useFont(cr, mincho, 100 * std::min((w - thicken) / ink.w, (h - thicken) / ink.h));
  centredTextPath(cr, text, cx, cy);
  setColor(cr, colour);
  cairo_set_line_width(cr, thicken);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path so that the stroke can follow the same outline; a plain fill would clear it.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  // Without a fresh path, cairo_arc would join the circle to any leftover current point with a
  // straight line.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, colour);
  cairo_fill(cr);
}

// ---- characters ----

void drawCharacters(cairo_t* cr, int number) {
  // Indexed by number - 1, so number must be 1 to 9.
  static const std::array<const char*, 9> kNumerals = {"一", "二", "三", "四", "五",
                                                       "六", "七", "八", "九"};
  // The numeral's box spans y 2.5 to 19.5 and the one below spans 22 to 46, so the two cannot
  // touch.
  kanji(cr, kNumerals[number - 1], 17, 11, 24, 17, kInk, 1.0);
  kanji(cr, "萬", 17, 34, 28, 24, kRed, 0.6);
}

// ---- circles ----

// A coin of the circles suit: coloured rim, white ring, coloured eye.
void coin(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  // Painted from the outside in, each disc leaving a ring of the one before. For r = 7 the radii
  // are 7, 6.2, 4.34 and 2.8.
  disc(cr, cx, cy, r, shade(colour, 0.7));
  disc(cr, cx, cy, r - 0.8, colour);
  disc(cr, cx, cy, r * 0.62, kWhite);
  disc(cr, cx, cy, r * 0.40, colour);
}

struct Coin {
  double x, y;
  Rgb colour;
};

void coins(cairo_t* cr, std::initializer_list<Coin> list, double r) {
  for (const Coin& c : list) coin(cr, c.x, c.y, r, c.colour);
}

// The single circle is a flower inside a decorated ring.
void drawFlower(cairo_t* cr) {
  const double cx = 17, cy = 23.5;
  disc(cr, cx, cy, 16, shade(kGreen, 0.65));
  disc(cr, cx, cy, 15, kGreen);
  for (int i = 0; i < 16; ++i) {
    // Sixteen dots, 22.5 degrees apart, reach from 11.3 to 13.9 and so stay on the green band
    // between 10.6 and 15.
    double a = i * kPi / 8;
    disc(cr, cx + 12.6 * std::cos(a), cy + 12.6 * std::sin(a), 1.3, kWhite);
  }
  disc(cr, cx, cy, 10.6, kBlue);
  disc(cr, cx, cy, 9.6, kWhite);
  for (int i = 0; i < 8; ++i) {
    // Eight petals 45 degrees apart, turned by half a step. Their centres are about 4.3 apart and
    // their radius is 3.3, so they overlap into a closed flower; the gold centre later covers the
    // hole in the middle.
    double a = i * kPi / 4 + kPi / 8;
    disc(cr, cx + 5.6 * std::cos(a), cy + 5.6 * std::sin(a), 3.3, kRed);
  }
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4 + kPi / 8;
    disc(cr, cx + 6.2 * std::cos(a), cy + 6.2 * std::sin(a), 1.1, mix(kRed, kWhite, 0.55));
  }
  disc(cr, cx, cy, 3.2, shade(kGold, 0.7));
  disc(cr, cx, cy, 2.5, kGold);
}

void drawCircles(cairo_t* cr, int number) {
  switch (number) {
    case 1:
      drawFlower(cr);
      break;
    case 2:
      coins(cr, {{17, 12.5, kGreen}, {17, 34.5, kBlue}}, 8.5);
      break;
    case 3:
      coins(cr, {{8, 9, kBlue}, {17, 23.5, kRed}, {26, 38, kGreen}}, 7);
      break;
    case 4:
      coins(cr, {{9, 12.5, kBlue}, {25, 12.5, kGreen}, {9, 34.5, kGreen}, {25, 34.5, kBlue}}, 7.5);
      break;
    case 5:
      coins(cr,
            {{8.5, 9.5, kBlue},
             {25.5, 9.5, kGreen},
             {17, 23.5, kRed},
             {8.5, 37.5, kGreen},
             {25.5, 37.5, kBlue}},
            7);
      break;
    case 6:
      coins(cr,
            {{9.5, 8, kGreen},
             {24.5, 8, kGreen},
             {9.5, 26, kRed},
             {24.5, 26, kRed},
             {9.5, 39.5, kRed},
             {24.5, 39.5, kRed}},
            6.3);
      break;
    case 7:
      // Neighbours on this slope are about 11.07 apart and 10.6 wide, so a radius above roughly
      // 5.5 would make them collide.
      coins(cr, {{6.5, 6, kGreen}, {17, 9.5, kGreen}, {27.5, 13, kGreen}}, 5.3);
      coins(cr, {{10, 28, kRed}, {24, 28, kRed}, {10, 40.5, kRed}, {24, 40.5, kRed}}, 5.8);
      break;
    case 8:
      // The rows are at least 11.3 apart for coins 11 wide, and the column reaches from y 1 to 46,
      // so there is hardly room for a larger radius.
      for (double y : {6.5, 17.8, 29.2, 40.5}) coins(cr, {{10, y, kBlue}, {24, y, kBlue}}, 5.5);
      break;
    case 9: {
      const Rgb rows[3] = {kBlue, kRed, kGreen};
      for (int row = 0; row < 3; ++row) {
        double y = 8.5 + 15 * row;
        coins(cr, {{6.3, y, rows[row]}, {17, y, rows[row]}, {27.7, y, rows[row]}}, 5.2);
      }
      break;
    }
  }
}

// ---- bamboo ----

// A bamboo stick from (x1, y1) to (x2, y2): rim, body, a light streak and its joints.
void stick(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb colour) {
  const double w = 4.4;
  double length = std::hypot(x2 - x1, y2 - y1);
  cairo_save(cr);
  cairo_translate(cr, x1, y1);
  // Turns the local y axis to point from the first end to the second, so the rest is drawn as if
  // upright. For a vertical stick atan2 gives pi / 2 and the rotation is zero.
  cairo_rotate(cr, std::atan2(y2 - y1, x2 - x1) - kPi / 2);
  Rgb dark = shade(colour, 0.55);
  roundedRect(cr, -w / 2 - 0.5, -0.5, w + 1.0, length + 1.0, 1.5);
  setColor(cr, dark);
  cairo_fill(cr);
  roundedRect(cr, -w / 2, 0, w, length, 1.2);
  setColor(cr, colour);
  cairo_fill(cr);
  // The streak is 2.4 shorter than the stick, so a stick must be longer than that.
  cairo_rectangle(cr, -w / 2 + 0.8, 1.2, 0.9, length - 2.4);
  setColor(cr, mix(colour, kWhite, 0.55));
  cairo_fill(cr);
  // The joints: a ring at each end and one in the middle.
  setColor(cr, dark);
  // Drawn after the streak so that the dark rings cut across it.
  for (double at : {0.9, length / 2, length - 0.9}) {
    cairo_rectangle(cr, -w / 2 - 0.5, at - 0.5, w + 1.0, 1.0);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// An upright stick centred on (cx, cy).
void upright(cairo_t* cr, double cx, double cy, double length, Rgb colour) {
  stick(cr, cx, cy - length / 2, cx, cy + length / 2, colour);
}

// The single bamboo is a bird standing on it.
void drawBird(cairo_t* cr) {
  // Tail feathers fanned up behind the body.
  struct Feather {
    // Only the tip varies; the feathers share their root near (18, 30) to (20, 33), which the body
    // painted later hides.
    double tipX, tipY;
    Rgb colour;
  };
  const Feather feathers[] = {{29, 6, kBlue}, {32.5, 15, kGreen}, {31.5, 25, kBlue}};
  for (const Feather& f : feathers) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 30);
    cairo_curve_to(cr, 20, 22, f.tipX - 6, f.tipY + 2, f.tipX, f.tipY);
    cairo_curve_to(cr, f.tipX - 1, f.tipY + 6, 24, 27, 20, 33);
    cairo_close_path(cr);
    setColor(cr, f.colour);
    cairo_fill_preserve(cr);
    setColor(cr, shade(f.colour, 0.55));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    disc(cr, f.tipX - 2.2, f.tipY + 2.2, 1.7, kRed);
  }
  // Legs and feet.
  setColor(cr, shade(kRed, 0.6));
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Starts without a new path because the last disc's fill has already cleared it. The body later
  // covers the tops of both legs.
  cairo_move_to(cr, 13, 36);
  cairo_line_to(cr, 11.5, 43.5);
  cairo_move_to(cr, 17, 36);
  cairo_line_to(cr, 18, 43.5);
  cairo_move_to(cr, 8.5, 44);
  cairo_line_to(cr, 14, 44);
  cairo_move_to(cr, 15.5, 44);
  cairo_line_to(cr, 21, 44);
  cairo_stroke(cr);
  // Body with its red breast and blue wing.
  cairo_save(cr);
  cairo_translate(cr, 15, 28);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 7.5, 9.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The scale turns the unit circle into an ellipse. Restoring before the stroke keeps the path
  // but drops the scale, which would otherwise stretch the outline's width too.
  cairo_restore(cr);
  setColor(cr, kGreen);
  cairo_fill_preserve(cr);
  setColor(cr, shade(kGreen, 0.5));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 9, 22);
  cairo_curve_to(cr, 6, 28, 8, 35, 14, 37);
  cairo_curve_to(cr, 11, 32, 11, 27, 13, 22);
  cairo_close_path(cr);
  setColor(cr, kRed);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 24);
  cairo_curve_to(cr, 22, 22, 23, 30, 20, 35);
  cairo_curve_to(cr, 17, 32, 15, 29, 14, 24);
  cairo_close_path(cr);
  setColor(cr, kBlue);
  cairo_fill(cr);
  // Head: crest, beak, eye.
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 9 + 2 * i, 11);
    cairo_line_to(cr, 8 + 2.6 * i, 4.5 + (i == 1 ? -1 : 0));
    cairo_line_to(cr, 11 + 2 * i, 10.5);
    setColor(cr, kRed);
    cairo_fill(cr);
  }
  disc(cr, 11.5, 15, 5.3, shade(kGreen, 0.5));
  disc(cr, 11.5, 15, 4.6, kGreen);
  cairo_new_path(cr);
  cairo_move_to(cr, 7.2, 13.6);
  cairo_line_to(cr, 1.5, 16.2);
  cairo_line_to(cr, 7.4, 17.4);
  cairo_close_path(cr);
  setColor(cr, kGold);
  cairo_fill_preserve(cr);
  setColor(cr, shade(kGold, 0.55));
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  disc(cr, 10.6, 14, 1.7, kWhite);
  // The pupil sits 0.3 left of the white, so the bird looks along its beak.
  disc(cr, 10.3, 14, 1.0, kInk);
}

void drawBamboo(cairo_t* cr, int number) {
  switch (number) {
    case 1:
      drawBird(cr);
      break;
    case 2:
      upright(cr, 17, 12.5, 18, kBlue);
      upright(cr, 17, 34.5, 18, kGreen);
      break;
    case 3:
      upright(cr, 17, 12.5, 18, kBlue);
      upright(cr, 10, 34.5, 18, kGreen);
      upright(cr, 24, 34.5, 18, kGreen);
      break;
    case 4:
      upright(cr, 10, 12.5, 18, kBlue);
      upright(cr, 24, 12.5, 18, kGreen);
      upright(cr, 10, 34.5, 18, kGreen);
      upright(cr, 24, 34.5, 18, kBlue);
      break;
    case 5:
      upright(cr, 7, 12.5, 18, kGreen);
      upright(cr, 27, 12.5, 18, kBlue);
      upright(cr, 17, 23.5, 18, kRed);
      upright(cr, 7, 34.5, 18, kBlue);
      upright(cr, 27, 34.5, 18, kGreen);
      break;
    case 6:
      for (double x : {7.0, 17.0, 27.0}) {
        upright(cr, x, 12.5, 18, kBlue);
        upright(cr, x, 34.5, 18, kGreen);
      }
      break;
    case 7:
      // With rims included, the three rows cover y 1 to 14, 16.75 to 30.25 and 31.75 to 45.25,
      // which is why these sticks are shorter than the usual 18.
      upright(cr, 17, 7.5, 12, kRed);
      for (double x : {7.0, 17.0, 27.0}) {
        upright(cr, x, 23.5, 12.5, kGreen);
        upright(cr, x, 38.5, 12.5, kGreen);
      }
      break;
    case 8:
      // Outer sticks upright, inner ones leaning together: a V above, a caret below.
      for (double x : {3.5, 30.5}) {
        upright(cr, x, 12.5, 18, kGreen);
        upright(cr, x, 34.5, 18, kGreen);
      }
      // The inner sticks mirror each other about x = 17: 10 pairs with 24, and 14.8 with 19.2.
      // Their near ends are 4.4 apart, one body width, so they just meet.
      stick(cr, 10, 4, 14.8, 21, kGreen);
      stick(cr, 24, 4, 19.2, 21, kGreen);
      stick(cr, 14.8, 26, 10, 43, kGreen);
      stick(cr, 19.2, 26, 24, 43, kGreen);
      break;
    case 9: {
      const Rgb columns[3] = {kGreen, kRed, kBlue};
      for (int column = 0; column < 3; ++column) {
        for (double y : {8.0, 23.5, 39.0}) upright(cr, 7 + 10.0 * column, y, 12.5, columns[column]);
      }
      break;
    }
  }
}

// ---- honours ----

void drawHonour(cairo_t* cr, int kind) {
  // Takes the tile kind itself, 27 to 33, unlike the suit routines, which take a number from 1 to
  // 9.
  switch (kind) {
    case 27:
      kanji(cr, "東", 17, 23.5, 29, 36, kInk, 1.0);
      break;
    case 28:
      kanji(cr, "南", 17, 23.5, 29, 36, kInk, 1.0);
      break;
    case 29:
      kanji(cr, "西", 17, 23.5, 29, 36, kInk, 1.0);
      break;
    case 30:
      kanji(cr, "北", 17, 23.5, 29, 36, kInk, 1.0);
      break;
    case 31:
      break;  // White: the blank face
    case 32:
      kanji(cr, "発", 17, 23.5, 30, 36, kGreen, 1.3);
      break;
    case 33:
      kanji(cr, "中", 17, 23.5, 28, 38, kRed, 2.0);
      break;
  }
}

}  // namespace

void drawFace(cairo_t* cr, int kind) {
  // The helpers change colour, line width, cap and join; saving here gives the caller its own
  // settings back.
  cairo_save(cr);
  // Each suit spans nine kinds, mapped to 1 to 9: kind 13 becomes 13 - 8 = 5, the five of circles.
  // The kind must not be negative, as it would fall into the first branch and index before the
  // numerals.
  if (kind < 9) {
    drawCharacters(cr, kind + 1);
  } else if (kind < 18) {
    drawCircles(cr, kind - 8);
  } else if (kind < 27) {
    drawBamboo(cr, kind - 17);
  } else {
    drawHonour(cr, kind);
  }
  cairo_restore(cr);
}

}  // namespace art
