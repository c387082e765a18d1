// Draws the two tile sheets: tiles_upright.png and, turned from it pixel for pixel,
// tiles_sideways.png.  Usage: draw_tiles OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "tools/art.h"
#include "tools/output_folder.h"
#include "tools/tile_faces.h"

namespace {

using art::Picture;
using art::Rgb;

constexpr int kCellW = 39;
constexpr int kCellH = 52;
constexpr int kSheetW = 9 * kCellW;      // 351
constexpr int kSheetH = 4 * kCellH + 6;  // 214: six white rows under the grid
constexpr int kEmptyCell = 34;
constexpr int kBackCell = 35;

constexpr Rgb kInnerShadow{212, 208, 200};
constexpr Rgb kOuterShadow{128, 128, 128};
constexpr Rgb kBackFace{255, 128, 64};

// The frame every tile shares; (x0, y0) is the cell's top left. Pixel exact, no smoothing:
// the pile is built from these cells edge to edge and the seams must line up.
void drawFrame(Picture& sheet, int x0, int y0) {
  for (int x = 0; x < kCellW; ++x) {
    sheet.set(x0 + x, y0, art::kBlack);
    sheet.set(x0 + x, y0 + kCellH - 1, art::kBlack);
  }
  for (int y = 0; y < kCellH; ++y) {
    sheet.set(x0, y0 + y, art::kBlack);
    sheet.set(x0 + kCellW - 1, y0 + y, art::kBlack);
  }
  for (int x = 1; x <= 36; ++x) sheet.set(x0 + x, y0 + 1, art::kWhite);
  for (int y = 1; y <= 49; ++y) sheet.set(x0 + 1, y0 + y, art::kWhite);
  for (int y = 2; y <= 49; ++y) sheet.set(x0 + 36, y0 + y, kInnerShadow);
  for (int x = 2; x <= 36; ++x) sheet.set(x0 + x, y0 + 49, kInnerShadow);
  for (int y = 1; y <= 50; ++y) sheet.set(x0 + 37, y0 + y, kOuterShadow);
  for (int x = 1; x <= 37; ++x) sheet.set(x0 + x, y0 + 50, kOuterShadow);
}

void drawCell(Picture& sheet, int cell) {
  int x0 = kCellW * (cell % 9), y0 = kCellH * (cell / 9);
  if (cell == kEmptyCell) {
    // Solid black with no frame, so that a taken tile vanishes into the board.
    sheet.fillRect(x0, y0, kCellW, kCellH, art::kBlack);
    return;
  }
  drawFrame(sheet, x0, y0);
  if (cell == kBackCell) {
    sheet.fillRect(x0 + 2, y0 + 2, art::kFaceW, art::kFaceH, kBackFace);
    return;
  }
  cairo_t* cr = sheet.cr();
  cairo_save(cr);
  cairo_translate(cr, x0 + 2, y0 + 2);
  cairo_rectangle(cr, 0, 0, art::kFaceW, art::kFaceH);
  cairo_clip(cr);
  art::setColor(cr, art::kWhite);
  cairo_paint(cr);
  art::drawFace(cr, cell);
  cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = outputFolder(argc, argv);

  Picture upright(kSheetW, kSheetH);
  upright.fillRect(0, 0, kSheetW, kSheetH, art::kWhite);
  for (int cell = 0; cell < 36; ++cell) drawCell(upright, cell);
  upright.save(out + "/tiles_upright.png");

  // Turned a quarter counter-clockwise: upright (x, y) is sideways (y, width - 1 - x).
  Picture sideways(kSheetH, kSheetW);
  for (int y = 0; y < kSheetH; ++y) {
    for (int x = 0; x < kSheetW; ++x) sideways.set(y, kSheetW - 1 - x, upright.at(x, y));
  }
  sideways.save(out + "/tiles_sideways.png");
  return 0;
}
