// Text in the game's one font, found through fontconfig and drawn with SDL_ttf without
// anti-aliasing, so that printed figures have exactly the colour asked for.
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/startup.h"

namespace plat {

namespace {

struct FontFile {
  std::string path;
  int index = 0;
};

bool supportsJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

bool hasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  }
  return false;
}

bool readable(const std::string& path) {
  return std::ifstream(path, std::ios::binary).good();
}

// Fontconfig's best face for the family with Japanese, when that face is Japanese and
// (if `exactFamily`) really of that family rather than a substitute.
FontFile match(const char* family, bool exactFamily) {
  FontFile found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return found;

  FcChar8* file = nullptr;
  int index = 0;
  bool suitable = supportsJapanese(font) && (!exactFamily || hasFamily(font, family)) &&
                  FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
  if (suitable) {
    found.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    if (!readable(found.path)) found = {};
  }
  FcPatternDestroy(font);
  return found;
}

// The game's font is "ＭＳ ゴシック"; on a machine without it, a Japanese gothic whose
// half-width characters are half the em keeps the figures where the game puts them.
FontFile findFont() {
  if (!FcInit()) return {};
  struct Choice {
    const char* family;
    bool exact;
  };
  const Choice choices[] = {
      {"ＭＳ ゴシック", false}, {"IPAGothic", true}, {"monospace", false}, {"sans-serif", false}};
  for (const Choice& c : choices) {
    FontFile f = match(c.family, c.exact);
    if (!f.path.empty()) return f;
  }
  return {};
}

const FontFile& fontFile() {
  static const FontFile file = findFont();
  return file;
}

// One opened face per pixel size, for the life of the program.
class FontCache {
 public:
  ~FontCache() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
  }

  TTF_Font* get(int pixels) {
    if (pixels <= 0 || fontFile().path.empty()) return nullptr;
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    if (!initialised_) {
      if (TTF_Init() != 0) return nullptr;
      initialised_ = true;
    }
    // SDL_ttf counts points at 72 dpi, so the pixel size opens the face with that em.
    TTF_Font* font = TTF_OpenFontIndex(fontFile().path.c_str(), pixels, fontFile().index);
    fonts_[pixels] = font;
    return font;
  }

 private:
  bool initialised_ = false;
  std::map<int, TTF_Font*> fonts_;
};

TTF_Font* fontFor(double points) {
  // The font may be opening on the start-up thread.
  finishPreparing();
  static FontCache cache;
  return cache.get(pointsToPixels(points));
}

}  // namespace

int pointsToPixels(double points) {
  return int(std::lround(points * 96.0 / 72.0));
}

const std::string& fontPath() {
  return fontFile().path;
}

bool fontOpens() {
  return fontFor(12) != nullptr;
}

int textWidth(std::string_view utf8, double points) {
  TTF_Font* font = fontFor(points);
  if (font == nullptr || utf8.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return w;
}

int lineHeight(double points) {
  TTF_Font* font = fontFor(points);
  return font == nullptr ? 0 : TTF_FontLineSkip(font);
}

int drawText(Surface& dst, int x, int y, std::string_view utf8, double points, Pixel color) {
  TTF_Font* font = fontFor(points);
  if (font == nullptr || utf8.empty()) return x;
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Solid(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs == nullptr) return x;

  // A solid rendering is 8-bit: index 0 is the background, anything else is ink.
  SDL_LockSurface(glyphs);
  for (int gy = 0; gy < glyphs->h; ++gy) {
    int ty = y + gy;
    if (ty < 0 || ty >= dst.height()) continue;
    const auto* in = static_cast<const Uint8*>(glyphs->pixels) + std::size_t(gy) * glyphs->pitch;
    for (int gx = 0; gx < glyphs->w; ++gx) {
      int tx = x + gx;
      if (in[gx] != 0 && tx >= 0 && tx < dst.width()) dst.set(tx, ty, color);
    }
  }
  SDL_UnlockSurface(glyphs);
  // The rendering is as wide as the line's measure: no second shaping of the text.
  const int width = glyphs->w;
  SDL_FreeSurface(glyphs);
  return x + width;
}

}  // namespace plat
