/*
 * Supplies the drawing tools with colours, pictures, fonts, text outlines and marble. A Picture
 * pairs a cairo surface with its context, so cairo drawing and direct pixel access can be mixed;
 * the pixel methods go through one checked accessor that keeps cairo informed. The marble is built
 * in layers: hashed lattice points are blended into smooth noise, octaves of it are summed, and
 * the sum bends a sine wave into veins. Errors such as a missing font or a pixel out of range end
 * the tool with a message.
 */
#include "tools/art.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>

namespace art {

namespace {

int clampByte(double v) {
  return std::clamp(int(std::lround(v)), 0, 255);
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

// A pattern may hold several values for one property, such as a family's name in several
// languages, so each is tried until the index runs out.
bool patternHas(FcPattern* p, const char* object, const std::string& wanted) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(p, object, i, &value) == FcResultMatch; ++i) {
    if (wanted == reinterpret_cast<const char*>(value)) return true;
  }
  return false;
}

// Integer hash of a lattice point, spread over [0, 1).
double lattice(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates are fine too. Dividing by
  // 2^32 keeps the result below 1.
  std::uint32_t h =
      std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h) / 4294967296.0;
}

// 3t² - 2t³ has slope 0 at both 0 and 1, so neighbouring noise cells meet without a crease.
double smooth(double t) {
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
          clampByte(a.b + (b.b - a.b) * t)};
}

Rgb shade(Rgb c, double f) {
  return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

Picture::Picture(int width, int height, bool alpha)
    : width_(width),
      height_(height),
      alpha_(alpha),
      surface_(cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width,
                                          height)),
      cr_(cairo_create(surface_)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) fail("cannot make a surface");
  // SOURCE replaces the pixels, alpha included, where OVER would blend. OVER is put back
  // afterwards, as later drawing relies on it.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, 0, 0, 0, alpha ? 0 : 1);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

Picture::~Picture() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::uint32_t* Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) fail("pixel outside the picture");
  // Finishes cairo's pending drawing before the memory is touched. The stride is in bytes and may
  // exceed 4 * width, so the row is found in bytes and only x is counted in pixels.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  return reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x;
}

std::uint32_t Picture::argb(int x, int y) const {
  std::uint32_t v = *pixel(x, y);
  return alpha_ ? v : (v | 0xFF000000u);
}

void Picture::setArgb(int x, int y, std::uint32_t v) {
  *pixel(x, y) = alpha_ ? v : (v | 0xFF000000u);
  // Tells cairo that the pixel changed behind its back; otherwise it might go on using an older
  // copy.
  cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
}

Rgb Picture::at(int x, int y) const {
  std::uint32_t v = argb(x, y);
  return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

// The channels must lie in 0..255, as they are not masked: a green of 256 would set red's lowest
// bit.
void Picture::set(int x, int y, Rgb c) {
  setArgb(
      x, y,
      0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b));
}

void Picture::fillRect(int x, int y, int w, int h, Rgb c) {
  paint(x, y, w, h, [c](int, int) { return c; });
}

// Nothing is clipped: a rectangle reaching outside the picture stops the tool at the first such
// pixel. A width or height of 0 or less paints nothing.
void Picture::paint(int x, int y, int w, int h, const std::function<Rgb(int, int)>& colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) set(i, j, colour(i, j));
  }
}

void Picture::save(const std::string& path) const {
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    fail("cannot write " + path);
  }
}

// The faces in use, released at exit with fontconfig's and cairo's own caches, so that a
// leak checker sees only what the tool itself forgot.
struct FontCache {
  std::map<std::string, cairo_font_face_t*> faces;
  ~FontCache() {
    // The faces must go before the libraries' own caches they rest on.
    for (auto& [key, face] : faces) cairo_font_face_destroy(face);
    cairo_debug_reset_static_data();
    FcFini();
  }
};

cairo_font_face_t* font(const std::string& family, const std::string& style) {
  // The cache keeps ownership of the faces, so callers must not destroy what they get.
  static FontCache cache;
  auto& faces = cache.faces;
  std::string key = family + ":" + style;
  if (auto found = faces.find(key); found != faces.end()) return found->second;

  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(wanted, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  // fontconfig answers with the nearest font it has, not with a failure, so the names are compared
  // with those asked for.
  if (match == nullptr || !patternHas(match, FC_FAMILY, family) ||
      !patternHas(match, FC_STYLE, style)) {
    fail("font " + key + " is not installed (run scripts/setup.sh)");
  }
  // Unhinted outlines: the pictures are drawn from the glyphs' own curves.
  FcPatternDel(match, FC_HINTING);
  // Adding appends to a property's values, so the old one is deleted first or it would still be
  // found ahead of this.
  FcPatternAddBool(match, FC_HINTING, FcFalse);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  faces[key] = face;
  return face;
}

void useFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

Box inkBox(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height};
}

void centredTextPath(cairo_t* cr, const std::string& utf8, double cx, double cy) {
  Box ink = inkBox(cr, utf8);
  // The bearings are taken off, so the ink is centred and not the advance: with ink.x 2, ink.w 10
  // and cx 50 the text starts at 43 and its ink covers 45..55.
  cairo_move_to(cr, cx - (ink.x + ink.w / 2), cy - (ink.y + ink.h / 2));
  cairo_text_path(cr, utf8.c_str());
}

double valueNoise(double x, double y, std::uint32_t seed) {
  // floor, not a cast, so that negative coordinates fall in the right cell: -0.25 lies in cell -1
  // at 0.75.
  double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  double tx = smooth(x - fx), ty = smooth(y - fy);
  double top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * tx;
  double bottom =
      lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed; with a shared one they would all agree at (0, 0), which
    // doubling does not move. `octaves` must be at least 1, or the result is 0 / 0.
    sum += weight * valueNoise(x, y, seed + 977u * std::uint32_t(i));
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  return sum / total;
}

double marbleVein(double x, double y, double scale, double swirl, std::uint32_t seed) {
  double u = x / scale, v = y / scale;
  double turbulence = fractalNoise(u, v, 5, seed);
  double wave = std::sin((u * 0.8 + v * 0.5 + swirl * turbulence) * std::numbers::pi);
  // A vein runs where the sine crosses 0. The sixth power thins it: at a wave of 0.5 only 1/64 is
  // left.
  return std::pow(1.0 - std::fabs(wave), 6.0);
}

Rgb marble(const Marble& m, double x, double y) {
  double cloud = fractalNoise(x / m.scale, y / m.scale, 4, m.seed);
  double main = marbleVein(x, y, m.scale * 1.6, m.swirl, m.seed + 101);
  double fine = marbleVein(x * 1.3 + 57, y * 0.9 + 31, m.scale * 0.7, m.swirl * 0.8, m.seed + 211);
  // The stretch makes up for noise that gathers around the middle: cloud below about 0.14 gives
  // pure `low`, above about 0.86 pure `high`, as mix clamps.
  Rgb ground = mix(m.low, m.high, cloud * 1.4 - 0.2);
  return mix(ground, m.vein, m.veins * std::min(1.0, main + 0.45 * fine));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  const double pi = std::numbers::pi;
  // Keeps cairo from drawing a line from an earlier current point to the first arc. The arcs run
  // clockwise from the top right, and cairo joins them with the straight sides; r should not
  // exceed half of w or h.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

}  // namespace art
