// The modal Yes/No message box, drawn by the window system itself so that its Japanese
// text is in the game's font.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/drawing.h"
#include "platform/scoped_value.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr double kPoints = 12;
constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr Pixel kIconBlue = 0x1A4FC9;
constexpr Pixel kIconRim = 0x0B2A7A;

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The question mark: a blue disc with a white "?".
void drawQuestionIcon(Surface& s, int x0, int y0) {
  const double c = (kIcon - 1) / 2.0;
  for (int y = 0; y < kIcon; ++y) {
    for (int x = 0; x < kIcon; ++x) {
      double d2 = (x - c) * (x - c) + (y - c) * (y - c);
      if (d2 <= 15.5 * 15.5) s.set(x0 + x, y0 + y, d2 >= 14.2 * 14.2 ? kIconRim : kIconBlue);
    }
  }
  const double markPoints = 18;
  int em = pointsToPixels(markPoints);
  int mx = x0 + (kIcon - textWidth("?", markPoints)) / 2;
  int my = y0 + (kIcon - em) / 2;
  // Drawn twice, one pixel apart, for a bold mark.
  drawText(s, mx, my, "?", markPoints, kWhite);
  drawText(s, mx + 1, my, "?", markPoints, kWhite);
}

class MessageBox;
struct Layout;

class DialogButton : public Control {
 public:
  DialogButton(MessageBox& box, std::string label, int answer, int width)
      : Control(0, 0, width, kButtonHeight, false),
        box_(box),
        label_(std::move(label)),
        answer_(answer) {}

  int answer() const { return answer_; }
  bool takesFocus() const override { return true; }
  void keyEvent(const InputEvent& ev) override;
  void focusChanged(bool) override { invalidate(); }
  void setPressed(bool pressed) {
    if (pressed != pressed_) invalidate();
    pressed_ = pressed;
  }

 protected:
  void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const override;

 private:
  MessageBox& box_;
  std::string label_;
  int answer_;
  bool pressed_ = false;
};

class MessageBox {
 public:
  MessageBox(App& app, const Layout& l, int flags, std::string_view title);

  TopWindow& window() { return window_; }
  int answer() const { return answer_; }
  void answer(int a) { answer_ = a; }
  // Tab and the arrows go round the two buttons.
  void focusOther(const DialogButton& from) {
    window_.setFocus(&from == &yes_ ? static_cast<Control*>(&no_) : &yes_);
  }

 private:
  void wire(DialogButton& b);

  DialogButton yes_;
  DialogButton no_;
  TopWindow window_;
  int answer_ = 0;
};

void DialogButton::keyEvent(const InputEvent& ev) {
  if (ev.kind != InputEvent::Kind::KeyDown) return;
  switch (ev.key) {
    case Key::Enter:
    case Key::Space:
      box_.answer(answer_);
      break;
    case Key::Y:
      box_.answer(kAnswerYes);
      break;
    case Key::N:
      box_.answer(kAnswerNo);
      break;
    case Key::Tab:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      box_.focusOther(*this);
      break;
    default:  // Escape included: the question must be answered
      break;
  }
}

// The usual push button: grey face and raised 3D edge; the focused one is the default,
// with a black frame and a dotted focus rectangle; pressed, it sinks.
void DialogButton::paintInside(Surface& frame, int ix, int iy, const Rect& clip) const {
  Surface face(width(), height(), kFace);
  Rect r{0, 0, width(), height()};
  bool focused = window() != nullptr && window()->focus() == this;
  if (focused || pressed_) {
    drawEdge(face, r, kBlack, kBlack);
    r = shrink(r, 1);
  }
  if (pressed_) {
    drawEdge(face, r, kShadow, kShadow);
  } else {
    drawEdge(face, r, kHighlight, kDarkShadow);
    drawEdge(face, shrink(r, 1), kFace, kShadow);
  }
  int em = pointsToPixels(kPoints);
  int shift = pressed_ ? 1 : 0;
  drawText(face, (width() - textWidth(label_, kPoints)) / 2 + shift, (height() - em) / 2 + shift,
           label_, kPoints, kBlack);
  if (focused) {
    Rect f = shrink(Rect{0, 0, width(), height()}, 4);
    for (int x = f.x; x < f.x + f.w; x += 2) {
      face.set(x, f.y, kBlack);
      face.set(x, f.y + f.h - 1, kBlack);
    }
    for (int y = f.y; y < f.y + f.h; y += 2) {
      face.set(f.x, y, kBlack);
      face.set(f.x + f.w - 1, y, kBlack);
    }
  }
  copyClipped(frame, ix, iy, clip, face);
}

int buttonWidth() {
  int label = std::max(textWidth("はい(Y)", kPoints), textWidth("いいえ(N)", kPoints));
  return std::max(kButtonMinWidth, label + 16);
}

// The box is sized to its text: icon, then the lines, then the buttons centred below.
struct Layout {
  int width = 0, height = 0;
  int textX = 0, textY = 0;
  int buttonsX = 0, buttonsY = 0;
  int buttonW = 0;
  std::vector<std::string> lines;
};

Layout layout(std::string_view text, std::string_view title) {
  Layout l;
  l.lines = splitLines(text);
  l.buttonW = buttonWidth();
  int textW = 0;
  for (const std::string& line : l.lines) textW = std::max(textW, textWidth(line, kPoints));
  int textH = int(l.lines.size()) * lineHeight(kPoints);
  l.textX = kMargin + kIcon + kMargin;
  l.textY = kMargin + std::max(0, (kIcon - textH) / 2);
  int bottom = std::max(kMargin + kIcon, l.textY + textH);
  int buttonsW = 2 * l.buttonW + kButtonGap;
  l.width = std::max({l.textX + textW + 2 * kMargin, buttonsW + 2 * kMargin,
                      textWidth(title, kPoints) + 4 * kMargin});
  l.buttonsY = bottom + 16;
  l.height = l.buttonsY + kButtonHeight + kMargin;
  l.buttonsX = (l.width - buttonsW) / 2;
  return l;
}

MessageBox::MessageBox(App& app, const Layout& l, int flags, std::string_view title)
    : yes_(*this, "はい(Y)", kAnswerYes, l.buttonW),
      no_(*this, "いいえ(N)", kAnswerNo, l.buttonW),
      window_(app, WindowKind::Dialog, l.width, l.height) {
  window_.setCaption(std::string(title));
  Surface& image = window_.image();
  image.fill(kFace);
  if (flags & kQuestion) drawQuestionIcon(image, kMargin, kMargin);
  int y = l.textY;
  for (const std::string& line : l.lines) {
    drawText(image, l.textX, y, line, kPoints, kBlack);
    y += lineHeight(kPoints);
  }
  yes_.move(l.buttonsX, l.buttonsY);
  no_.move(l.buttonsX + l.buttonW + kButtonGap, l.buttonsY);
  wire(yes_);
  wire(no_);
  window_.setFocus((flags & kDefaultButton2) ? &no_ : &yes_);
}

void MessageBox::wire(DialogButton& b) {
  window_.add(b);
  b.onMouseDown = [&b](const MouseArgs&) { b.setPressed(true); };
  b.onMouseMove = [&b](const MouseArgs& m) {
    if (m.button != 0) b.setPressed(b.inside().contains(int(m.x), int(m.y)));
  };
  b.onMouseUp = [&b](const MouseArgs&) { b.setPressed(false); };
  b.onClick = [this, &b] { answer(b.answer()); };
}

// A question belongs to the window it is asked over: the main window, or the splash while
// no main window is on the screen (the start-up asks before its main window shows).
const TopWindow* ownerOf(const std::vector<TopWindow*>& windows) {
  const TopWindow* splash = nullptr;
  for (const TopWindow* w : windows) {
    if (!w->shown()) continue;
    if (w->kind() == WindowKind::Main) return w;
    if (w->kind() == WindowKind::Splash && splash == nullptr) splash = w;
  }
  return splash;
}

}  // namespace

int App::msgBox(std::string_view text, int flags, std::string_view title) {
  MessageBox box(*this, layout(text, title), flags, title);
  TopWindow* dialog = &box.window();
  // A press in progress on the other windows ends at its release with no click.
  holdInput();
  const ScopedValue modal(modal_, dialog);
  // What came meanwhile is held before the box shows: a close of the main window then ends
  // the program without a question.
  dispatchPending();

  dialog->setOwner(ownerOf(windows_));
  dialog->centre();
  dialog->show();
  backend_->messageBoxShown(std::string(title), std::string(text));
  while (box.answer() == 0) turn(-1);
  return box.answer();
}

}  // namespace plat
