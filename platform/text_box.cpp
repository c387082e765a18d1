// The one-line text box: editing of UTF-8 text, input-method composition, painting.
#include <algorithm>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr int kBorder = 2;  // the sunken 3D edge
constexpr int kMargin = 2;  // between the edge and the text

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps back one byte at least, then over continuation bytes to a character's first byte: from 3
// in E3 81 82 it goes 2, 1, 0. The caret moves by code points this way.
std::size_t previousBoundary(const std::string& s, std::size_t pos) {
  if (pos == 0) return 0;
  do --pos;
  while (pos > 0 && continuationByte(s[pos]));
  return pos;
}

std::size_t nextBoundary(const std::string& s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  do ++pos;
  while (pos < s.size() && continuationByte(s[pos]));
  return pos;
}

// Byte length of the first `chars` characters of s.
std::size_t prefixOfChars(const std::string& s, int chars) {
  std::size_t pos = 0;
  for (int i = 0; i < chars && pos < s.size(); ++i) pos = nextBoundary(s, pos);
  return pos;
}

// A typed or pasted text keeps no line breaks or other control characters.
std::string printable(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    auto u = static_cast<unsigned char>(c);
    // The bytes of multi-byte characters are 0x80 and up and pass; as a plain char they could be
    // negative and fail the test.
    if (u >= 0x20 && u != 0x7F) out += c;
  }
  return out;
}

std::string firstLine(const std::string& s) {
  return s.substr(0, s.find_first_of("\r\n"));
}

}  // namespace

TextBox::TextBox(int left, int top, int width, int height)
    : Control(left, top, width, height, false) {}

// The text is taken as given, without the filter insert() applies; the caret goes to its end, and
// edited() scrolls it into view.
void TextBox::setText(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
  edited();
}

void TextBox::setFontSize(double points) {
  fontSize_ = points;
  edited();
}

void TextBox::setFocus() {
  if (TopWindow* w = window()) w->setFocus(this);
}

bool TextBox::focused() const {
  TopWindow* w = window();
  return w != nullptr && w->focus() == this;
}

int TextBox::textLeft() const {
  return kBorder + kMargin;
}
int TextBox::textTop() const {
  return kBorder + 1;
}

// The caret's distance in pixels from the start of the text, before scrolling. compositionCursor_
// counts characters, so it becomes a byte length first.
int TextBox::caretOffset() const {
  std::size_t inComposition = prefixOfChars(composition_, compositionCursor_);
  return textWidth(std::string_view(text_).substr(0, caret_), fontSize_) +
         textWidth(std::string_view(composition_).substr(0, inComposition), fontSize_);
}

void TextBox::insert(std::string_view utf8) {
  std::string clean = printable(utf8);
  text_.insert(caret_, clean);
  caret_ += clean.size();
  edited();
}

// Keeps the caret in view: the text scrolls by as little as it must.
void TextBox::edited() {
  // With 100 pixels visible, a caret at 130 moves scroll_ from 0 to 31, which puts it on the last
  // visible pixel, 99. If the text then shrinks to 110 with the caret at its end, the last step
  // lowers scroll_ to 11.
  int visible = width() - 2 * textLeft();
  int caretX = caretOffset();
  if (caretX - scroll_ > visible - 1) scroll_ = caretX - visible + 1;
  if (caretX < scroll_) scroll_ = caretX;
  // No blank at the right while the text could fill the box.
  int whole = textWidth(text_, fontSize_) + textWidth(composition_, fontSize_);
  if (whole - scroll_ < visible - 1) scroll_ = std::max(0, whole - visible + 1);
  invalidate();
}

void TextBox::keyEvent(const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::TextInput:
      // The committed text takes the composition's place; the composition must go before insert()
      // runs edited(), which measures it too.
      composition_.clear();
      compositionCursor_ = 0;
      insert(ev.text);
      return;
    case InputEvent::Kind::TextEditing:
      composition_ = printable(ev.text);
      compositionCursor_ = ev.cursor;
      edited();
      return;
    case InputEvent::Kind::KeyDown:
      break;
    default:
      return;
  }
  // While the input method composes, the keys are its own.
  if (!composition_.empty()) return;
  switch (ev.key) {
    case Key::Backspace:
      if (caret_ > 0) {
        std::size_t from = previousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
      }
      break;
    case Key::Delete:
      // At the end of the text nextBoundary() gives the size itself, so nothing is erased.
      text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
      break;
    case Key::Left:
      caret_ = previousBoundary(text_, caret_);
      break;
    case Key::Right:
      caret_ = nextBoundary(text_, caret_);
      break;
    case Key::Home:
      caret_ = 0;
      break;
    case Key::End:
      caret_ = text_.size();
      break;
    case Key::V:
      if ((ev.shift & kCtrl) == 0) return;
      if (TopWindow* w = window()) insert(firstLine(w->app().backend().clipboardText()));
      return;
    default:
      return;
  }
  edited();
}

void TextBox::focusChanged(bool focused) {
  TopWindow* w = window();
  WindowHost* host = w != nullptr ? w->host() : nullptr;
  // compositionCursor_ may keep its old value: prefixOfChars() of an empty composition is 0
  // whatever the count.
  if (!focused) composition_.clear();
  if (host != nullptr) {
    if (focused) {
      int cx = 0, cy = 0;
      insideOrigin(cx, cy);
      // caretOffset() ignores scrolling, so scroll_ is taken off to get where the caret shows.
      host->startTextInput(cx + textLeft() + caretOffset() - scroll_, cy + textTop(), 1,
                           pointsToPixels(fontSize_));
    } else {
      host->stopTextInput();
    }
  }
  invalidate();
}

void TextBox::paintInside(Surface& frame, int ix, int iy, const Rect& clip) const {
  Surface box(width(), height(), kWhite);

  // The text, with the composition standing at the caret, cut at the edge of the text area.
  Surface area(width() - 2 * kBorder, height() - 2 * kBorder, kWhite);
  // `area` begins inside the border, so drawText() clips long or scrolled text there and it cannot
  // run over the edge. Positions in it leave out kBorder: the margin alone at the left, 3 - 2 = 1
  // at the top.
  int x0 = kMargin - scroll_;
  int y0 = textTop() - kBorder;
  int em = pointsToPixels(fontSize_);
  std::string_view text(text_);
  int x = drawText(area, x0, y0, text.substr(0, caret_), fontSize_, kBlack);
  if (!composition_.empty()) {
    int end = drawText(area, x, y0, composition_, fontSize_, kBlack);
    area.fillRect(x, y0 + em, end - x, 1, kBlack);
    x = end;
  }
  drawText(area, x, y0, text.substr(caret_), fontSize_, kBlack);
  // x0 already has scroll_ taken off. During a composition the caret stands inside it, at the
  // input method's cursor, not at x.
  if (focused()) area.fillRect(x0 + caretOffset(), y0, 1, em, kBlack);
  bitBlt(box, kBorder, kBorder, area.width(), area.height(), area, 0, 0, Rop::SrcCopy);

  Rect whole{0, 0, width(), height()};
  drawEdge(box, whole, kShadow, kHighlight);
  drawEdge(box, shrink(whole, 1), kDarkShadow, kFace);
  copyClipped(frame, ix, iy, clip, box);
}

}  // namespace plat
