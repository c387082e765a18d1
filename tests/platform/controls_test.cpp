// Controls and the window's composed picture.
#include "platform/controls.h"

#include <gtest/gtest.h>

#include "headless_app.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kBlue = 0x0000FF;
constexpr Pixel kGrey = 0x808080;

// Counts the pixels of colour p within the rectangle.
int count(const Surface& s, const Rect& r, Pixel p) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += s.at(x, y) == p;
  return n;
}

// Compares the count with the area, so an empty rectangle passes as well.
bool all(const Surface& s, const Rect& r, Pixel p) {
  return count(s, r, p) == r.w * r.h;
}

// The window is 40 x 30 and filled with grey, so a grey pixel in a composed picture means that
// nothing covers it there.
class Composition : public testing::HeadlessTest {
 protected:
  Composition() : window(app, WindowKind::Main, 40, 30) { window.image().fill(kGrey); }
  TopWindow window;
};

TEST_F(Composition, ImageAloneIsThePicture) {
  EXPECT_EQ(window.compose(), Surface(40, 30, kGrey));
}

TEST_F(Composition, PictureBoxHasAFrameAroundItsSurface) {
  PictureBox box(5, 4, 10, 8);
  window.add(box);
  // The frame takes one pixel on each side, so the 10 x 8 box has an 8 x 6 inside, and its surface
  // has just that size.
  EXPECT_EQ(box.inside().x, 1);
  EXPECT_EQ(box.inside().w, 8);
  EXPECT_EQ(box.surface().width(), 8);
  EXPECT_EQ(box.surface().height(), 6);
  box.setBackColor(kRed);
  box.setBorderColor(kBlue);

  Surface pic = window.compose();
  EXPECT_TRUE(all(pic, Rect{6, 5, 8, 6}, kRed));
  // The top and bottom rows count in full and the sides without their corners: 20 + 12 = 32, which
  // is also 80 - 48.
  EXPECT_EQ(count(pic, Rect{5, 4, 10, 8}, kBlue), 2 * 10 + 2 * 6);
  EXPECT_EQ(pic.at(4, 4), kGrey);
  // The box ends at x 14, so this is the first pixel to its right, on its last row.
  EXPECT_EQ(pic.at(15, 11), kGrey);
}

TEST_F(Composition, BoxWithoutBorderIsAllSurface) {
  // The last argument turns the frame off, and the surface then has the full size of the box.
  PictureBox stick(0, 0, 4, 2, false);
  window.add(stick);
  stick.setBackColor(kYellow);
  EXPECT_EQ(stick.surface().width(), 4);
  EXPECT_TRUE(all(window.compose(), Rect{0, 0, 4, 2}, kYellow));
}

TEST_F(Composition, SettingTheBackColourWipesTheSurface) {
  PictureBox box(0, 0, 10, 10);
  // Drawn only to be lost: setBackColor fills the whole surface and does not just recolour the
  // untouched pixels.
  box.surface().fillRect(2, 2, 3, 3, kWhite);
  box.setBackColor(kGreen);
  EXPECT_EQ(box.surface(), Surface(8, 8, kGreen));
  EXPECT_EQ(box.backColor(), kGreen);
}

TEST_F(Composition, ParkedBoxIsNotSeenAndPartlyParkedIsCut) {
  PictureBox parked(50, 10, 10, 10);
  // With its frame this box covers x 35 to 44 and y -5 to 4. Its inside starts at (36, -4), so 4
  // columns and 4 rows of green remain in the window.
  PictureBox halfOut(35, -5, 10, 10);
  parked.setBackColor(kRed);
  halfOut.setBackColor(kGreen);
  window.add(parked);
  window.add(halfOut);
  Surface pic = window.compose();
  EXPECT_EQ(count(pic, Rect{0, 0, 40, 30}, kRed), 0);
  EXPECT_EQ(count(pic, Rect{0, 0, 40, 30}, kGreen), 4 * 4);  // x 36..39, y 0..3

  parked.move(0, 0);
  EXPECT_EQ(window.compose().at(1, 1), kRed);
  // Moving a box marks the window for repainting, and the compose just above does not clear that
  // mark.
  EXPECT_TRUE(window.dirty());
}

TEST_F(Composition, LaterChildrenLieAboveAndAddingAgainRaises) {
  // The boxes overlap from 5 to 9 both ways, and (7, 7) is inside both frames, so its colour tells
  // which one lies on top.
  PictureBox below(0, 0, 10, 10), above(5, 5, 10, 10);
  below.setBackColor(kRed);
  above.setBackColor(kGreen);
  window.add(below);
  window.add(above);
  EXPECT_EQ(window.compose().at(7, 7), kGreen);
  window.add(below);
  EXPECT_EQ(window.compose().at(7, 7), kRed);
  // Adding a child a second time moves it to the top of the list without entering it twice.
  EXPECT_EQ(window.client().children().size(), 2u);
}

TEST_F(Composition, HiddenBoxAndItsChildrenAreNotDrawn) {
  PictureBox parent(0, 0, 20, 20), child(2, 2, 5, 5);
  parent.setBackColor(kRed);
  child.setBackColor(kGreen);
  parent.add(child);
  window.add(parent);
  // Only the parent is hidden here. The child is still marked visible but goes with it.
  parent.setVisible(false);
  EXPECT_EQ(window.compose(), Surface(40, 30, kGrey));
  parent.setVisible(true);
  child.setVisible(false);
  EXPECT_EQ(count(window.compose(), Rect{0, 0, 40, 30}, kGreen), 0);
}

// Children are placed from their parent's inside and seen only through it.
TEST_F(Composition, ChildIsPlacedInItsParentsInsideAndClippedToIt) {
  // The parent's inside runs from 11 to 20. The child begins at 11 + 6 = 17, so only 4 of its 10
  // pixels each way can be seen.
  PictureBox parent(10, 10, 12, 12), child(6, 6, 10, 10, false);
  parent.setBackColor(kRed);
  parent.setBorderColor(kBlue);
  child.setBackColor(kGreen);
  parent.add(child);
  window.add(parent);
  Surface pic = window.compose();
  EXPECT_EQ(pic.at(16, 16), kRed);
  EXPECT_EQ(pic.at(17, 17), kGreen);                  // 10 + 1 + 6
  EXPECT_TRUE(all(pic, Rect{17, 17, 4, 4}, kGreen));  // up to the inside's last pixel
  EXPECT_EQ(pic.at(21, 21), kBlue);                   // the frame stays
  EXPECT_EQ(pic.at(23, 23), kGrey);

  int cx = 0, cy = 0;
  child.insideOrigin(cx, cy);
  // Without a frame the child's inside origin is its own corner. The parent's lies one pixel in
  // from its corner at 10.
  EXPECT_EQ(cx, 17);
  EXPECT_EQ(cy, 17);
  parent.insideOrigin(cx, cy);
  EXPECT_EQ(cx, 11);
}

TEST_F(Composition, MovingAChildToAnotherParent) {
  PictureBox a(0, 0, 10, 10), b(20, 0, 10, 10), child(0, 0, 3, 3, false);
  child.setBackColor(kGreen);
  window.add(a);
  window.add(b);
  a.add(child);
  // No removal from a is needed first: add takes the child away from its old parent.
  b.add(child);
  EXPECT_TRUE(a.children().empty());
  EXPECT_EQ(child.parent(), &b);
  EXPECT_EQ(window.compose().at(21, 1), kGreen);
  // Box a was given no colour, so the black of a new surface appears where the child had been.
  EXPECT_EQ(window.compose().at(1, 1), kBlack);
}

TEST_F(Composition, DestroyedControlLeavesThePicture) {
  {
    PictureBox box(0, 0, 10, 10);
    box.setBackColor(kRed);
    window.add(box);
    EXPECT_EQ(window.compose().at(5, 5), kRed);
  }
  // The box left the scope while still a child, so its destruction has to take it off the list, or
  // the next compose would reach a dead object.
  EXPECT_TRUE(window.client().children().empty());
  EXPECT_EQ(window.compose().at(5, 5), kGrey);
}

// A picture given to a box stands over its background from the inside's corner, as soon
// as anything looks at the box, however late it is decoded.
TEST_F(Composition, AGivenPictureStandsOverTheBackground) {
  const Surface stick = loadPicture("score_stick");  // 48 x 6
  ASSERT_EQ(stick.width(), 48);
  // The fixture's window is only 40 wide and would cut the 48 pixel picture.
  TopWindow wide(app, WindowKind::Main, 60, 30);
  // The first box is larger than the picture, to show what surrounds it. The other two fit it
  // exactly and are drawn on or wiped before the first compose.
  PictureBox box(0, 0, 52, 10, false), drawnOn(0, 12, 48, 6, false), wiped(0, 20, 48, 6, false);
  for (PictureBox* b : {&box, &drawnOn, &wiped}) {
    b->setBackColor(kRed);
    b->setPicture("score_stick");
    wide.add(*b);
  }
  // The picture has to be in place before this pixel is set, or it would cover the green when the
  // window is composed.
  drawnOn.surface().set(0, 0, kGreen);
  wiped.setBackColor(kBlue);

  Surface pic = wide.compose();
  EXPECT_EQ(pic.at(47, 5), stick.at(47, 5));
  // The 4 columns to the right of the picture and the 4 rows below it keep the background: the
  // picture is neither stretched nor repeated.
  EXPECT_TRUE(all(pic, Rect{48, 0, 4, 10}, kRed));
  EXPECT_TRUE(all(pic, Rect{0, 6, 48, 4}, kRed));
  EXPECT_EQ(pic.at(0, 12), kGreen);
  EXPECT_EQ(pic.at(1, 12), stick.at(1, 0));
  EXPECT_TRUE(all(pic, Rect{0, 20, 48, 6}, kBlue)) << "a wipe before it showed leaves no picture";

  PictureBox unknown(0, 0, 5, 5, false);
  // An unknown name raises no error and leaves the box as it was, black.
  unknown.setPicture("no_such_picture");
  EXPECT_EQ(unknown.surface(), Surface(5, 5, kBlack));
}

TEST_F(Composition, HitTestFindsTheTopmostVisibleControl) {
  PictureBox below(0, 0, 10, 10), above(5, 5, 10, 10), child(1, 1, 3, 3), parked(60, 0, 5, 5);
  window.add(below);
  window.add(above);
  window.add(parked);
  above.add(child);
  WindowClient& client = window.client();
  // Hits are searched from the top down, children before the box that holds them, and a point on
  // no control belongs to the client itself.
  EXPECT_EQ(client.hitTest(2, 2), &below);
  EXPECT_EQ(client.hitTest(7, 7), &child);  // inside origin 6 + 1
  EXPECT_EQ(client.hitTest(5, 5), &above);  // its frame
  EXPECT_EQ(client.hitTest(20, 20), &client);
  // The parked box does cover this point, but places outside the window are never hit.
  EXPECT_EQ(client.hitTest(62, 2), nullptr);  // off the window
  EXPECT_EQ(client.hitTest(-1, 3), nullptr);
  above.setVisible(false);
  // Hiding the box also takes its child out of the search, so the hit falls through to the box
  // below.
  EXPECT_EQ(client.hitTest(7, 7), &below);
}

TEST_F(Composition, ChildOutsideItsParentsInsideIsNotHit) {
  // The child would reach from 6 to 25, but the parent's inside ends at 8. Hits are cut in the
  // same way as drawing, so (15, 15) goes to the client.
  PictureBox parent(0, 0, 10, 10), child(5, 5, 20, 20, false);
  window.add(parent);
  parent.add(child);
  EXPECT_EQ(window.client().hitTest(7, 7), &child);
  EXPECT_EQ(window.client().hitTest(15, 15), &window.client());
}

TEST_F(Composition, PrintGoesToTheNextLine) {
  PictureBox box(0, 0, 75, 80);
  box.foreColor = kWhite;
  box.fontSize = 24;
  // Printing starts left of the surface, and the leading blank takes up that space, so the digits
  // begin no further left than x 3.
  box.currentX = -13;
  box.currentY = 2;
  box.print(" 2000 ");
  // The next line starts at 0, not at the -13 this one began with, and currentY moves down by one
  // line height.
  EXPECT_EQ(box.currentX, 0);
  EXPECT_EQ(box.currentY, 2 + lineHeight(24));
  EXPECT_GT(count(box.surface(), Rect{3, 2, 64, 32}, kWhite), 0);
  EXPECT_EQ(count(box.surface(), Rect{0, 0, 3, box.surface().height()}, kWhite), 0);
}

// --- Labels -----------------------------------------------------------------------------

class Labels : public Composition {
 protected:
  // The columns of the window's picture that hold text pixels, as [first, last].
  std::pair<int, int> inkColumns(Pixel ink) {
    Surface pic = window.compose();
    // Both stay at -1 if no column holds the colour, and the lower bounds the tests put on the
    // first column then fail.
    int first = -1, last = -1;
    for (int x = 0; x < pic.width(); ++x) {
      if (count(pic, Rect{x, 0, 1, pic.height()}, ink) == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }
};

TEST_F(Labels, BackgroundIsOpaque) {
  Label label(2, 3, 20, 10);
  // No caption is set, so all that is painted is the label's own rectangle.
  label.setBackColor(kBlue);
  window.add(label);
  Surface pic = window.compose();
  EXPECT_TRUE(all(pic, Rect{2, 3, 20, 10}, kBlue));
  EXPECT_EQ(pic.at(1, 3), kGrey);
  EXPECT_EQ(pic.at(22, 3), kGrey);
}

TEST_F(Labels, LeftAlignedStartsAtItsLeftEdgeAndTop) {
  Label label(4, 2, 30, 20);
  label.setCaption("11");
  window.add(label);
  auto [first, last] = inkColumns(kWhite);
  EXPECT_GE(first, 4);
  EXPECT_LE(last, 4 + 16);
  // The loop ends at the first row with ink. Without any, -1 fails the first check below.
  int top = -1;
  Surface pic = window.compose();
  for (int y = 0; y < pic.height() && top < 0; ++y)
    if (count(pic, Rect{0, y, pic.width(), 1}, kWhite) > 0) top = y;
  EXPECT_GE(top, 2);
  EXPECT_LT(top, 2 + 8) << "at the top of the label, not centred";
}

TEST_F(Labels, RightAlignedEndsAtItsRightEdge) {
  Label label(2, 2, 34, 20);
  label.setAlignment(Align::Right);
  label.setCaption("11");
  window.add(label);
  auto [first, last] = inkColumns(kWhite);
  // The two digits may take up to 16 pixels, so with the right edge at 35 their ink lies between
  // 20 and 35.
  EXPECT_GE(first, 2 + 34 - 16);
  EXPECT_LE(last, 2 + 34 - 1);
}

TEST_F(Labels, WideCaptionIsCutAtTheLabelsEdges) {
  Label label(5, 5, 20, 10);
  label.setBackColor(kBlue);
  label.setCaption("ＷＩＤＥＷＩＤＥ");
  window.add(label);
  Surface pic = window.compose();
  EXPECT_GT(count(pic, Rect{5, 5, 20, 10}, kWhite), 0);
  // The label covers x 5 to 24 and y 5 to 14, so the forbidden areas start right behind it, at 25
  // and 15.
  EXPECT_EQ(count(pic, Rect{25, 0, 15, 30}, kWhite), 0);
  EXPECT_EQ(count(pic, Rect{0, 15, 40, 15}, kWhite), 0) << "cut at the bottom too";
  EXPECT_EQ(pic.at(25, 5), kGrey);
}

TEST_F(Labels, ChangesShowInTheNextPicture) {
  Label label(0, 0, 40, 20);
  window.add(label);
  label.setCaption("1");
  // Kept as the measure for both later checks: a new colour leaves the number of ink pixels alone,
  // while a larger font raises it.
  Surface before = window.compose();
  label.setForeColor(kYellow);
  EXPECT_EQ(count(window.compose(), Rect{0, 0, 40, 20}, kYellow),
            count(before, Rect{0, 0, 40, 20}, kWhite));
  label.setFontSize(24);
  EXPECT_GT(count(window.compose(), Rect{0, 0, 40, 20}, kYellow),
            count(before, Rect{0, 0, 40, 20}, kWhite));
  label.setCaption("");
  EXPECT_EQ(count(window.compose(), Rect{0, 0, 40, 20}, kYellow), 0);
}

}  // namespace
}  // namespace plat
