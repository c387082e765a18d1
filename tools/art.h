// What the picture tools share: cairo image surfaces with exact pixel access, fonts found
// through fontconfig, text outlines placed by their ink, and the noise behind every marble.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace art {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// a at t = 0, b at t = 1; t is clamped.
Rgb mix(Rgb a, Rgb b, double t);
// Each channel scaled by f and clamped: below 1 darker, above 1 lighter.
Rgb shade(Rgb c, double f);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// One picture being drawn: an image surface (opaque unless made with alpha) and its context.
class Picture {
 public:
  Picture(int width, int height, bool alpha = false);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() { return cr_; }
  cairo_surface_t* surface() { return surface_; }

  // Exact pixels, bypassing cairo's anti-aliasing. 0xAARRGGBB, premultiplied as cairo
  // keeps it; opaque pictures always read alpha 0xFF.
  std::uint32_t argb(int x, int y) const;
  void setArgb(int x, int y, std::uint32_t v);
  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb c);
  void fillRect(int x, int y, int w, int h, Rgb c);
  // Every pixel of the rectangle from colour(x, y), in picture coordinates.
  void paint(int x, int y, int w, int h, const std::function<Rgb(int, int)>& colour);

  // Writes the PNG; exits the tool with a message when it cannot.
  void save(const std::string& path) const;

 private:
  std::uint32_t* pixel(int x, int y) const;

  int width_, height_;
  bool alpha_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The face of an installed font, matched by fontconfig. A substitute would silently change
// every picture, so a family that is not installed stops the tool.
cairo_font_face_t* font(const std::string& family, const std::string& style);
// Selects the face at `size` pixels, with outlines as drawn (no hinting) so that positions
// do not snap differently from glyph to glyph.
void useFont(cairo_t* cr, cairo_font_face_t* face, double size);
// The ink box of a text at the current font: x, y of its top left, w, h.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};
Box inkBox(cairo_t* cr, const std::string& utf8);
// Adds the outline of the text with its ink centred on (cx, cy).
void centredTextPath(cairo_t* cr, const std::string& utf8, double cx, double cy);

// Smooth noise in [0, 1], the same for the same arguments on every run.
double valueNoise(double x, double y, std::uint32_t seed);
// Several octaves of valueNoise, each twice as fine and half as strong; in [0, 1].
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);
// Marble veins: near 1 on a vein, near 0 between veins. `scale` is the size of a feature in
// pixels, `swirl` how far the veins wander.
double marbleVein(double x, double y, double scale, double swirl, std::uint32_t seed);

// A marble: a cloudy ground between `low` and `high`, crossed by veins of `vein`.
struct Marble {
  Rgb low, high, vein;
  double scale = 40;   // size of the clouds and veins, pixels
  double swirl = 3;    // how far the veins wander
  double veins = 0.8;  // strength of the veins, 0..1
  std::uint32_t seed = 1;
};
Rgb marble(const Marble& m, double x, double y);

// A rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace art
