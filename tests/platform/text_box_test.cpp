// Keyboard focus and the one-line text box.
#include <gtest/gtest.h>

#include "headless_app.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat {
namespace {

// A shown window with a text box and a picture box, driven through the headless host `hb`. The
// helpers send input and then run doEvents, so a test can look at the box straight after. Nothing
// has the focus at the start; a test that types must give it first.
class TextEntry : public testing::HeadlessTest {
 protected:
  TextEntry() : window(app, WindowKind::Main, 200, 60) {
    window.image().fill(0x404040);
    box.setFontSize(14.25);  // 19 px
    window.add(box);
    window.add(other);
    window.show();
  }

  void type(std::string text) {
    hb.typeText(window, std::move(text));
    app.doEvents();
  }
  void key(Key k, int shift = 0) {
    hb.pressKey(window, k, shift);
    app.doEvents();
  }
  // Composes the whole window and cuts the box out of it, so coordinates in the result count from
  // the box's own corner.
  Surface boxPicture() {
    Surface pic = window.compose();
    Surface out(box.width(), box.height());
    bitBlt(out, 0, 0, out.width(), out.height(), pic, box.left(), box.top(), Rop::SrcCopy);
    return out;
  }
  // The columns of the box's text area holding black pixels, first and last.
  std::pair<int, int> inkColumns() {
    // The margins of 4 columns and 3 rows keep the border out of the count. Only pure black
    // counts, the caret's column included; with none found the result is {-1, -1}.
    Surface pic = boxPicture();
    int first = -1, last = -1;
    for (int x = 4; x < pic.width() - 4; ++x) {
      for (int y = 3; y < pic.height() - 3; ++y) {
        if (pic.at(x, y) != kBlack) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    return {first, last};
  }

  TopWindow window;
  // Covers x 20..148 and y 10..37 of the window, so the click at (30, 20) falls inside it and the
  // one at (170, 20) on `other`.
  TextBox box{20, 10, 129, 28};
  PictureBox other{160, 10, 30, 30};
};

TEST_F(TextEntry, PressOnTheBoxGivesItTheFocus) {
  EXPECT_FALSE(box.focused());
  EXPECT_FALSE(hb.textInputOn(window));
  hb.click(window, 30, 20);
  app.doEvents();
  EXPECT_TRUE(box.focused());
  EXPECT_TRUE(hb.textInputOn(window));
  // A press on a control that takes no focus leaves it where it is.
  hb.click(window, 170, 20);
  app.doEvents();
  EXPECT_TRUE(box.focused());
}

// The second half also shows that keys sent without a focus are dropped: "lost" does not turn up
// once the box has it.
TEST_F(TextEntry, KeysReachOnlyTheFocusedControl) {
  type("lost");
  EXPECT_EQ(box.text(), "");
  box.setFocus();
  type("kept");
  EXPECT_EQ(box.text(), "kept");
}

TEST_F(TextEntry, HidingTheFocusedBoxTakesTheFocusAway) {
  box.setFocus();
  box.setVisible(false);
  EXPECT_EQ(window.focus(), nullptr);
  EXPECT_FALSE(hb.textInputOn(window));
  type("x");
  EXPECT_EQ(box.text(), "");
}

TEST_F(TextEntry, FocusGivenBeforeTheWindowIsShownStartsTextInputAtShow) {
  TopWindow later(app, WindowKind::Main, 100, 40);
  TextBox name(0, 0, 100, 28);
  later.add(name);
  name.setFocus();
  later.show();
  EXPECT_TRUE(hb.textInputOn(later));
}

// The caret is a byte offset into UTF-8, but keys move it by whole characters. 山田abc is 9 bytes;
// three Lefts bring the caret to 6, and Backspace takes the 3 bytes of 田, leaving it at 3.
TEST_F(TextEntry, TypingJapaneseAndEditingByCharacters) {
  box.setFocus();
  type("山田");
  type("abc");
  EXPECT_EQ(box.text(), "山田abc");
  EXPECT_EQ(box.caret(), box.text().size());
  key(Key::Left);
  key(Key::Left);
  key(Key::Left);
  key(Key::Backspace);  // the whole of 田
  EXPECT_EQ(box.text(), "山abc");
  EXPECT_EQ(box.caret(), 3u);
  key(Key::Home);
  key(Key::Delete);
  EXPECT_EQ(box.text(), "abc");
  key(Key::Right);
  type("太郎");
  EXPECT_EQ(box.text(), "a太郎bc");
  key(Key::End);
  key(Key::Backspace);
  EXPECT_EQ(box.text(), "a太郎b");
  key(Key::Enter);  // commits nothing and types nothing
  EXPECT_EQ(box.text(), "a太郎b");
}

TEST_F(TextEntry, EditingAtTheEndsDoesNothing) {
  box.setFocus();
  key(Key::Backspace);
  key(Key::Left);
  type("字");
  key(Key::Delete);
  key(Key::Right);
  EXPECT_EQ(box.text(), "字");
  EXPECT_EQ(box.caret(), box.text().size());
}

TEST_F(TextEntry, PasteInsertsTheFirstLineOfTheClipboard) {
  box.setFocus();
  type("ab");
  key(Key::Left);
  hb.setClipboard("名前\r\nsecond line");
  key(Key::V, kCtrl);
  EXPECT_EQ(box.text(), "a名前b");
  key(Key::V);  // without Ctrl, V is the typed letter's business
  EXPECT_EQ(box.text(), "a名前b");
}

// The composition lives apart from text() until the input method commits it; a commit arrives as
// ordinary typed text and clears it.
TEST_F(TextEntry, CompositionIsShownButNotTextUntilCommitted) {
  box.setFocus();
  type("A");
  hb.compose(window, "やま", 2);
  app.doEvents();
  EXPECT_EQ(box.text(), "A");
  EXPECT_EQ(box.composition(), "やま");
  key(Key::Backspace);  // the input method's own key while it composes
  EXPECT_EQ(box.text(), "A");

  Surface composing = boxPicture();
  int underline = 0;
  const int underRow = 3 + 19;  // below the 19-px cell that starts at the text's top, y 3
  for (int x = 0; x < composing.width(); ++x) underline += composing.at(x, underRow) == kBlack;
  // Two full-width characters of 19 px make 38 columns; 2 are allowed for the ends of the line.
  EXPECT_GE(underline, 2 * 19 - 2) << "the composition is underlined";

  type("山");
  EXPECT_EQ(box.text(), "A山");
  EXPECT_EQ(box.composition(), "");
  EXPECT_NE(boxPicture(), composing);
}

TEST_F(TextEntry, LosingTheFocusEndsTheComposition) {
  box.setFocus();
  hb.compose(window, "や", 1);
  app.doEvents();
  window.setFocus(nullptr);
  EXPECT_EQ(box.composition(), "");
  EXPECT_FALSE(hb.textInputOn(window));
}

TEST_F(TextEntry, LooksLikeASunkenWhiteField) {
  Surface pic = boxPicture();
  EXPECT_EQ(pic.at(0, 0), 0x808080u);
  EXPECT_EQ(pic.at(box.width() - 1, box.height() - 1), kWhite);
  EXPECT_EQ(pic.at(1, 1), 0x404040u);
  EXPECT_EQ(pic.at(box.width() / 2, box.height() / 2), kWhite);
}

// The text is empty, so the only black in the text area is the caret: one column wide, at x 4
// where the text starts.
TEST_F(TextEntry, CaretShowsOnlyWithTheFocus) {
  EXPECT_EQ(inkColumns().first, -1);
  box.setFocus();
  app.doEvents();
  auto [first, last] = inkColumns();
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 4);
}

// The figures take about 9.5 px each, some 152 px in all, against a text area of 129 - 8 = 121 px.
// The view must therefore scroll to show the end, and scroll back on Home.
TEST_F(TextEntry, LongTextScrollsToKeepTheCaretInView) {
  box.setFocus();
  type("0123456789012345");  // 16 half-width figures of 19 px type: wider than the box
  auto [first, last] = inkColumns();
  EXPECT_GE(last, box.width() - 6) << "the end of the text and the caret are in view";
  Surface atEnd = boxPicture();
  key(Key::Home);
  std::tie(first, last) = inkColumns();
  EXPECT_EQ(first, 4) << "the caret back at the start";
  // The slack of 12 px covers a last figure that is cut off or has blank columns at its right.
  EXPECT_GE(last, box.width() - 4 - 12) << "the text still fills the box";
  EXPECT_NE(boxPicture(), atEnd);
}

}  // namespace
}  // namespace plat
