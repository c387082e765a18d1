// Showing only what changed: where surfaces were drawn on, the window's changed parts, and
// the picture on the screen, which must never keep a pixel that the window no longer has.
#include "platform/damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "headless_app.h"
#include "platform/window.h"

namespace plat {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Rect's own namespace.
// Inside the unnamed namespace below it would not be found, and failed comparisons would no longer
// print rectangles in this form.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

constexpr Pixel kGrey = 0x808080;
constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kBlue = 0x0000FF;

// --- Where a surface was drawn on --------------------------------------------------------

struct DrawCase {
  const char* name;
  std::function<void(Surface&)> draw;  // on a 20 x 10 grey surface
  // What takeDamage must give after the drawing; a default Rect means that no pixel changed.
  Rect expected;
};

TEST(SurfaceDamage, IsWhereTheDrawingChangedPixels) {
  // Differs from a grey surface only at (7, 3) and (12, 5), so copying all of it must report just
  // the box round these two: columns 7 to 12 and rows 3 to 5, which is {7, 3, 6, 3}.
  const Surface other = [] {
    Surface s(20, 10, kGrey);
    s.set(7, 3, kRed);
    s.set(12, 5, kRed);
    return s;
  }();
  // Drawing is cut to 20 x 10: the fill at (15, 8) keeps 5 columns and 2 rows, and the invert at x
  // -2, 5 wide, keeps columns 0 to 2. A box outline includes both corners, given in either order,
  // so (5, 6) to (2, 2) is 4 wide and 5 high. Writing through row() counts as the full row even
  // when one pixel is set.
  const DrawCase cases[] = {
      {"a rectangle, cut at the edges",
       [](Surface& s) { s.fillRect(15, 8, 10, 10, kRed); },
       {15, 8, 5, 2}},
      {"a pixel", [](Surface& s) { s.set(3, 4, kBlue); }, {3, 4, 1, 1}},
      {"a box outline", [](Surface& s) { s.drawBox(5, 6, 2, 2, kRed); }, {2, 2, 4, 5}},
      {"a row written through", [](Surface& s) { s.row(6)[2] = kRed; }, {0, 6, 20, 1}},
      {"a copy over all of it, where it differs",
       [&](Surface& s) { bitBlt(s, 0, 0, 20, 10, other, 0, 0, Rop::SrcCopy); },
       {7, 3, 6, 3}},
      {"a copy of the very same pixels",
       [](Surface& s) { bitBlt(s, 0, 0, 20, 10, Surface(20, 10, kGrey), 0, 0, Rop::SrcCopy); },
       {}},
      {"an erase, all of its rectangle",
       [](Surface& s) { bitBlt(s, 1, 1, 4, 4, Surface(9, 9, kBlack), 0, 0, Rop::SrcErase); },
       {1, 1, 4, 4}},
      {"an invert, cut at the edges",
       [](Surface& s) { bitBlt(s, -2, 8, 5, 5, Surface(9, 9, kWhite), 0, 0, Rop::SrcInvert); },
       {0, 8, 3, 2}},
      {"a fill in another colour", [](Surface& s) { s.fill(kRed); }, {0, 0, 20, 10}},
      {"a fill in the colour it has", [](Surface& s) { s.fill(kGrey); }, {}},
      {"a rectangle in the colour it has", [](Surface& s) { s.fillRect(1, 1, 5, 5, kGrey); }, {}},
      {"a smaller picture put in its place",
       [](Surface& s) { s = Surface(4, 4, kRed); },
       {0, 0, 20, 10}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(20, 10, kGrey);
    // The damage a new surface starts with has to be taken first, or it would cover whatever the
    // drawing below adds.
    EXPECT_EQ(s.takeDamage(), (Rect{0, 0, 20, 10})) << "a new surface is drawn all over";
    // Taking also resets the record, so the last take of the loop shows c.draw alone.
    EXPECT_EQ(s.takeDamage(), Rect{});
    c.draw(s);
    EXPECT_EQ(s.takeDamage(), c.expected);
  }
}

TEST(SurfaceDamage, AddsUpUntilTakenAndACopyIsNewAllOver) {
  Surface s(20, 10, kGrey);
  s.takeDamage();
  s.set(2, 2, kRed);
  s.fillRect(10, 5, 2, 3, kRed);
  // Copied while s still has damage waiting: the copy must not inherit that smaller rectangle, and
  // taking from s must not clear the copy's own.
  Surface copy = s;
  // One box round both drawings: the pixel at (2, 2) and the fill over columns 10 to 11 and rows 5
  // to 7 span columns 2 to 11 and rows 2 to 7, so 10 wide and 6 high.
  EXPECT_EQ(s.takeDamage(), (Rect{2, 2, 10, 6}));
  EXPECT_EQ(copy.takeDamage(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(copy, s) << "where it was drawn is no part of a surface's picture";
}

// The same copy made again finds what changed on either side since the last one, whatever
// way it changed.
TEST(SurfaceDamage, ACopyMadeAgainBringsWhatChangedOnEitherSide) {
  struct Case {
    const char* name;
    // Runs between the first copy and its repeat; either side may be drawn on or replaced as a
    // whole.
    std::function<void(Surface& src, Surface& dst)> change;
  };
  const Case cases[] = {
      {"nothing", [](Surface&, Surface&) {}},
      {"a source pixel", [](Surface& src, Surface&) { src.set(4, 3, kRed); }},
      {"a destination pixel", [](Surface&, Surface& dst) { dst.set(5, 4, kRed); }},
      {"a source row written", [](Surface& src, Surface&) { src.row(6)[3] = kRed; }},
      {"the source wiped", [](Surface& src, Surface&) { src.fill(kGreen); }},
      {"the destination wiped", [](Surface&, Surface& dst) { dst.fill(kGreen); }},
      {"the destination copied onto",
       [](Surface&, Surface& dst) {
         bitBlt(dst, 3, 3, 4, 4, Surface(4, 4, kRed), 0, 0, Rop::SrcCopy);
       }},
      {"a new source picture", [](Surface& src, Surface&) { src = Surface(20, 10, kBlue); }},
      {"a new destination picture", [](Surface&, Surface& dst) { dst = Surface(20, 10, kBlue); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface src(20, 10, kGrey);
    // White pixels on a slant, (0, 0), (2, 1) and so on to (18, 9), so that a copy taken from a
    // wrong offset gives a different picture.
    for (int i = 0; i < 10; ++i) src.set(2 * i, i, kWhite);
    Surface dst(20, 10, kBlack);
    bitBlt(dst, 2, 1, 15, 8, src, 1, 2, Rop::SrcCopy);
    c.change(src, dst);
    // The reference result: the same copy made between new surfaces instead of the pair that was
    // already copied once. A repeat that passed over a changed part would differ from it.
    Surface expected = dst;
    bitBlt(expected, 2, 1, 15, 8, Surface(src), 1, 2, Rop::SrcCopy);
    // Drops the damage of the first copy and of the change, so that the check for "nothing" sees
    // only what the repeat adds.
    dst.takeDamage();
    bitBlt(dst, 2, 1, 15, 8, src, 1, 2, Rop::SrcCopy);
    EXPECT_EQ(dst, expected);
    if (std::string(c.name) == "nothing") {
      EXPECT_EQ(dst.takeDamage(), Rect{}) << "nothing changed, nothing drawn";
    }
  }
}

// A surface of one colour holds no pixels until part of it is drawn on; then they are all
// there, in that colour.
TEST(SurfaceDamage, OneColourUntilDrawnOnThenEveryPixel) {
  Surface s(6, 4, kBlue);
  EXPECT_EQ(s.solidColour(), kBlue);
  EXPECT_EQ(s.at(5, 3), kBlue);
  s.fillRect(0, 0, 2, 2, kRed);
  EXPECT_FALSE(s.solidColour());
  EXPECT_EQ(s.at(1, 1), kRed);
  EXPECT_EQ(s.at(2, 2), kBlue);
  // All 6 x 4 pixels are there, although the fill touched only 4 of them.
  EXPECT_EQ(s.pixels().size(), 24u);
  s.fill(kGreen);
  EXPECT_EQ(s.solidColour(), kGreen);
  EXPECT_EQ(s, Surface(6, 4, kGreen));
  // Drawing after the second fill must start from green everywhere, not from the red and blue
  // pixels held before it.
  s.set(3, 3, kRed);
  EXPECT_EQ(s.at(0, 0), kGreen);
  EXPECT_EQ(s.at(3, 3), kRed);
}

// --- The window's changed parts ---------------------------------------------------------

struct RegionCase {
  const char* name;
  std::vector<Rect> added;
  // Compared as a list, so the order of the rectangles counts as well.
  std::vector<Rect> expected;
};

TEST(Damage, MergesWhatTouchesAndKeepsToTheBounds) {
  // Sharing an edge is enough to merge: {0, 0, 2, 2} and {2, 0, 3, 2} become {0, 0, 5, 2}. The
  // result is the box round both, which can touch a further rectangle and has to be merged again.
  // In "many", nine rectangles that touch nowhere still come back as one box, columns 0 to 24.
  const RegionCase cases[] = {
      {"apart", {{0, 0, 2, 2}, {10, 10, 2, 2}}, {{0, 0, 2, 2}, {10, 10, 2, 2}}},
      {"side by side", {{0, 0, 2, 2}, {2, 0, 3, 2}}, {{0, 0, 5, 2}}},
      {"overlapping", {{0, 0, 4, 4}, {2, 2, 4, 4}}, {{0, 0, 6, 6}}},
      {"one inside another", {{0, 0, 10, 10}, {2, 2, 1, 1}}, {{0, 0, 10, 10}}},
      {"a third joining two", {{0, 0, 2, 2}, {6, 0, 2, 2}, {1, 0, 6, 1}}, {{0, 0, 8, 2}}},
      {"a merge that then reaches another",
       {{0, 0, 2, 2}, {5, 5, 2, 2}, {1, 1, 3, 3}, {3, 3, 2, 2}},
       {{0, 0, 7, 7}}},
      {"outside", {{-5, -5, 5, 5}, {40, 0, 3, 3}}, {}},
      {"partly outside", {{-2, 25, 5, 10}}, {{0, 25, 3, 5}}},
      {"empty", {{3, 3, 0, 4}}, {}},
      {"many",
       {{0, 0, 1, 1},
        {3, 0, 1, 1},
        {6, 0, 1, 1},
        {9, 0, 1, 1},
        {12, 0, 1, 1},
        {15, 0, 1, 1},
        {18, 0, 1, 1},
        {21, 0, 1, 1},
        {24, 0, 1, 1}},
       {{0, 0, 25, 1}}},
  };
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The bounds cut what is added: {-2, 25, 5, 10} keeps columns 0 to 2 and rows 25 to 29, and
    // {-5, -5, 5, 5} ends just before (0, 0) and leaves nothing.
    Damage d(Rect{0, 0, 40, 30});
    for (const Rect& r : c.added) d.add(r);
    EXPECT_EQ(d.rects(), c.expected);
    EXPECT_EQ(d.empty(), c.expected.empty());
  }
}

// --- The picture on the screen ----------------------------------------------------------

std::string firstDifference(const Surface& shown, const Surface& composed) {
  // Sizes come first because the loops below use shown's coordinates on both surfaces.
  if (shown.width() != composed.width() || shown.height() != composed.height()) {
    return "the sizes differ";
  }
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // Goes row by row from the top and stops at the first pixel that differs; the empty string
      // after the loops means that the pictures are equal.
      if (shown.at(x, y) != composed.at(x, y)) {
        std::ostringstream out;
        out << std::hex << "at " << std::dec << x << "," << y << " the screen shows " << std::hex
            << shown.at(x, y) << ", the window " << composed.at(x, y);
        return out.str();
      }
    }
  }
  return "";
}

// A window with controls of every kind, nested, partly outside and parked.
class Screen : public testing::HeadlessTest {
 public:
  Screen() : window(app, WindowKind::Main, 120, 90) {
    window.image().fill(kGrey);
    window.image().fillRect(30, 20, 40, 30, kBlue);
    overlay.setBackColor(kGreen);
    panel.setBackColor(kRed);
    inner.setBackColor(kBlue);
    stick.setBackColor(kWhite);
    label.setCaption("ラベル");
    panel.add(inner);
    panel.add(caption);
    caption.setCaption("abc");
    // Later additions lie on top of earlier ones, so the overlay covers all its siblings once it
    // is moved in.
    window.add(panel);
    window.add(stick);
    window.add(label);
    window.add(text);
    window.add(overlay);
    window.show();
    // Only what changes from here on is sent.
    base = hb.presentCount(window);
  }

  // Compares what the host last showed with a composition of the whole window made now, so a part
  // left out of the sending turns up here. Call it after app.doEvents(), when waiting changes have
  // been sent.
  std::string stale() { return firstDifference(hb.presented(window), window.compose()); }

  // Declared before the controls and so destroyed after them: the window still exists while their
  // destructors run.
  TopWindow window;
  PictureBox panel{10, 10, 50, 40};
  // Placed from inside the panel's border of one pixel, so its left edge lies at 10 + 1 + 5 = 16
  // of the window.
  PictureBox inner{5, 5, 20, 20};
  Label caption{30, 2, 15, 16};
  PictureBox stick{100, 70, 40, 8, false};  // partly outside the window
  Label label{60, 5, 50, 16};
  TextBox text{5, 60, 60, 24};
  PictureBox overlay{130, 0, 120, 90};  // parked beside the window
  int base = 0;
};

struct ChangeCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::function<void(Screen&)> change;
};
// Names the case in GoogleTest's output instead of dumping the struct's bytes. It has to share
// ChangeCase's namespace to be found.
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

// Each change below leaves a stale picture on the screen when one rectangle it touched is
// left out.
class ScreenChange : public Screen, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ScreenChange, LeavesTheScreenShowingTheWindowsPicture) {
  GetParam().change(*this);
  app.doEvents();
  EXPECT_EQ(stale(), "");
  // Equal pictures alone would also come from a change that had no effect; the higher count shows
  // that something was sent.
  EXPECT_GT(hb.presentCount(window), base) << "the change was sent";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenChange,
    ::testing::Values(
        ChangeCase{"OverlayMovedIn", [](Screen& s) { s.overlay.move(0, 0); }},
        ChangeCase{"OverlayMovedInAndOutAgain",
                   [](Screen& s) {
                     // At (0, 0) the overlay covers the whole window, and with its left at 125 it
                     // is past the right edge at 120. Everything it covered has to come back.
                     s.overlay.move(0, 0);
                     s.overlay.refresh();
                     s.overlay.setLeft(125);
                   }},
        ChangeCase{"BoxHidden", [](Screen& s) { s.panel.setVisible(false); }},
        ChangeCase{"ChildHiddenThenParentMoved",
                   [](Screen& s) {
                     // Two changes in one turn: the panel's old place, with the hidden box's in
                     // it, must be cleared, and the panel must appear at its new place without
                     // that box.
                     s.inner.setVisible(false);
                     s.panel.move(40, 30);
                   }},
        ChangeCase{"CaptionShortened", [](Screen& s) { s.label.setCaption("ラ"); }},
        ChangeCase{"CaptionOfAChildChanged",
                   [](Screen& s) {
                     s.caption.setForeColor(kYellow);
                     s.caption.setAlignment(Align::Right);
                   }},
        ChangeCase{"DrawnOnAChild",
                   [](Screen& s) { s.inner.surface().fillRect(3, 3, 30, 4, kWhite); }},
        ChangeCase{"DrawnOnTheImageUnderAChild",
                   [](Screen& s) { s.window.image().fillRect(0, 0, 40, 40, kYellow); }},
        ChangeCase{"RaisedAboveItsSibling",
                   [](Screen& s) {
                     // Here the stick lies over the panel, being the later addition. Adding the
                     // panel again puts it on top, so the stick's place must be redrawn although
                     // neither control moves in that step.
                     s.stick.move(20, 15);
                     s.stick.refresh();
                     s.window.add(s.panel);
                   }},
        ChangeCase{"BorderRecoloured", [](Screen& s) { s.panel.setBorderColor(kYellow); }},
        ChangeCase{"ControlDestroyed",
                   [](Screen& s) {
                     // Held by pointer so that it can be destroyed while it is still in the
                     // window. No call of the test takes it out first, yet the place it covered
                     // must be redrawn.
                     auto box = std::make_unique<PictureBox>(70, 30, 30, 30);
                     box->setBackColor(kYellow);
                     s.window.add(*box);
                     s.window.refresh();
                     box.reset();
                   }},
        ChangeCase{"MovedToAnotherParent", [](Screen& s) { s.panel.add(s.stick); }},
        ChangeCase{"TextTypedAndFocused",
                   [](Screen& s) {
                     s.text.setText("typed");
                     s.text.setFocus();
                   }},
        ChangeCase{"BackColourOfAPartlyOutsideBox", [](Screen& s) { s.stick.setBackColor(kRed); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Screen, SendsOnlyThePartsThatChanged) {
  inner.surface().fillRect(2, 3, 4, 5, kWhite);
  app.doEvents();
  // The inner box's inside starts at 10 + 1 + 5 + 1 of the window.
  EXPECT_EQ(hb.presentedParts(window), (std::vector<Rect>{{19, 20, 4, 5}}));

  label.setCaption("別");
  stick.move(0, 80);
  app.doEvents();
  std::vector<Rect> parts = hb.presentedParts(window);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_FALSE(parts[0].empty());
  // The part may be smaller than the label, since only the pixels that differ need sending; a
  // rectangle that equals its own intersection with the label's place lies within it.
  EXPECT_EQ(parts[0].intersect(Rect{60, 5, 50, 16}), parts[0]) << "within the label's place";
  // The stick is 40 wide but the window ends at 120, so only 20 columns of its old place count.
  EXPECT_EQ(parts[1], (Rect{100, 70, 20, 8})) << "where the stick was, in the window";
  EXPECT_EQ(parts[2], (Rect{0, 80, 40, 8}));
  EXPECT_EQ(stale(), "");

  // A box wiped and drawn again as it was (as a countdown redraws its box) sends nothing.
  int drawn = hb.presentCount(window);
  // No events run between these four calls, so the green state never reaches the screen. Each
  // setBackColor wipes the surface, which is why the patch has to be drawn a second time.
  inner.setBackColor(kGreen);
  inner.surface().fillRect(2, 3, 4, 5, kWhite);
  inner.setBackColor(kBlue);
  inner.surface().fillRect(2, 3, 4, 5, kWhite);
  app.doEvents();
  EXPECT_EQ(hb.presentCount(window), drawn);

  // Drawing on a control that does not show sends nothing.
  int before = hb.presentCount(window);
  overlay.surface().fillRect(0, 0, 50, 50, kWhite);
  // Hiding the inner box is the one visible change here and accounts for the single present. The
  // overlay lies outside the window, and the fill after the next turn goes to a box already
  // hidden.
  inner.setVisible(false);
  app.doEvents();
  inner.surface().fill(kYellow);
  app.doEvents();
  EXPECT_EQ(hb.presentCount(window), before + 1) << "only the hidden box's place";
  EXPECT_EQ(stale(), "");
}

TEST_F(Screen, AnExposeSendsTheWholePicture) {
  InputEvent expose;
  expose.kind = InputEvent::Kind::Expose;
  expose.window = window.hostId();
  hb.inject(expose);
  app.doEvents();
  // Nothing in the window changed, so the full rectangle can only come from the expose.
  EXPECT_EQ(hb.presentedParts(window), (std::vector<Rect>{{0, 0, 120, 90}}));
}

// Random sequences of everything a game does to its window, with the screen compared with
// the window's whole picture after each turn of the loop.
class RandomChanges : public Screen, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomChanges, NeverLeaveAStalePixel) {
  // The seed is the test's parameter, so with the same build a failing seed repeats its sequence
  // of steps.
  std::mt19937 random(GetParam());
  // Both ends are included, so an index into seven entries is drawn from 0 to 6. Change these
  // ranges together with the arrays below.
  auto number = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  const Pixel colours[] = {kBlack, kWhite, kRed, kGreen, kBlue, kYellow, kGrey};
  auto colour = [&] { return colours[number(0, 6)]; };
  PictureBox* boxes[] = {&panel, &inner, &stick, &overlay};
  Control* controls[] = {&panel, &inner, &stick, &overlay, &label, &caption, &text};
  auto box = [&] { return boxes[number(0, 3)]; };
  auto control = [&] { return controls[number(0, 6)]; };
  const Rop rops[] = {Rop::SrcCopy, Rop::SrcErase, Rop::SrcInvert};

  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"fill a rectangle",
       [&] {
         box()->surface().fillRect(number(-5, 40), number(-5, 40), number(0, 30), number(0, 30),
                                   colour());
       }},
      {"set a pixel",
       [&] {
         // Kept in a reference because box() picks anew at each call; the size asked for and the
         // pixel set must belong to the same surface.
         Surface& s = box()->surface();
         s.set(number(0, s.width() - 1), number(0, s.height() - 1), colour());
       }},
      {"copy between boxes",
       [&] {
         // Source and destination are picked separately, so a box is sometimes copied onto itself.
         // The ranges run past the edges on purpose, to bring in the cutting of rectangles.
         bitBlt(box()->surface(), number(-10, 40), number(-10, 40), number(0, 40), number(0, 40),
                box()->surface(), number(0, 20), number(0, 20), rops[number(0, 2)]);
       }},
      {"draw on the image",
       [&] {
         window.image().fillRect(number(-10, 110), number(-10, 80), number(0, 50), number(0, 50),
                                 colour());
       }},
      {"copy onto the image",
       [&] {
         bitBlt(window.image(), number(-10, 110), number(-10, 80), number(0, 60), number(0, 60),
                box()->surface(), 0, 0, rops[number(0, 2)]);
       }},
      {"print",
       [&] {
         PictureBox* b = box();
         b->currentX = number(-5, 20);
         b->currentY = number(-5, 20);
         b->foreColor = colour();
         b->print("字a");
       }},
      {"wipe a box", [&] { box()->setBackColor(colour()); }},
      {"frame colour", [&] { box()->setBorderColor(colour()); }},
      {"move", [&] { control()->move(number(-30, 140), number(-30, 100)); }},
      {"show or hide",
       [&] {
         Control* c = control();
         c->setVisible(!c->visible());
       }},
      {"raise",
       [&] {
         Control* c = control();
         if (c->parent() != nullptr) c->parent()->add(*c);
       }},
      {"caption",
       [&] { (number(0, 1) ? label : caption).setCaption(number(0, 1) ? "長い見出し" : "x"); }},
      {"label colours",
       [&] {
         Label& l = number(0, 1) ? label : caption;
         l.setForeColor(colour());
         l.setBackColor(colour());
         l.setAlignment(number(0, 1) ? Align::Left : Align::Right);
       }},
      {"text", [&] { text.setText(std::string(std::size_t(number(0, 12)), 'w')); }},
      {"focus", [&] { window.setFocus(number(0, 1) ? &text : nullptr); }},
      {"refresh at once", [&] { control()->refresh(); }},
  };

  std::vector<std::string> done;
  for (int step = 0; step < 400; ++step) {
    const auto& [name, run] = steps[std::size_t(number(0, int(steps.size()) - 1))];
    run();
    done.emplace_back(name);
    // Events run after about one step in three, so changes pile up and are often sent together, as
    // when a box moves twice before anything is shown.
    if (number(0, 2) != 0) continue;
    app.doEvents();
    std::string difference = stale();
    if (!difference.empty()) {
      std::string history;
      // Lists at most the last eight steps: with 20 done it starts at 12. The size is compared
      // first because the subtraction is unsigned and would wrap round for a shorter list.
      for (std::size_t i = done.size() > 8 ? done.size() - 8 : 0; i < done.size(); ++i) {
        history += done[i] + "; ";
      }
      FAIL() << "after step " << step << ": " << difference << " (last steps: " << history << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChanges, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace plat
