// Top-level windows: their place on the screen, their picture and the dispatch of input
// to their controls.
#include "platform/window.h"

#include <algorithm>
#include <vector>

#include "platform/app.h"
#include "platform/drawing.h"

namespace plat {

namespace {

bool within(const Control* c, const Control* ancestor) {
  for (; c != nullptr; c = c->parent()) {
    if (c == ancestor) return true;
  }
  return false;
}

}  // namespace

WindowClient::WindowClient(int width, int height)
    : Control(0, 0, width, height, false), image_(width, height, kBlack) {}

void WindowClient::paintInside(Surface& frame, int ix, int iy, const Rect& clip) const {
  copyClipped(frame, ix, iy, clip, image_);
}

TopWindow::TopWindow(App& app, WindowKind kind, int clientWidth, int clientHeight)
    : app_(app),
      kind_(kind),
      client_(clientWidth, clientHeight),
      damage_(Rect{0, 0, client_.width(), client_.height()}) {
  client_.window_ = this;
  app_.addWindow(this);
}

TopWindow::~TopWindow() {
  app_.removeWindow(this);
  client_.window_ = nullptr;
}

void TopWindow::setCaption(std::string utf8) {
  caption_ = std::move(utf8);
  if (host_) host_->setCaption(caption_);
}

void TopWindow::setIcon(const Surface& icon) {
  icon_ = icon;
}

void TopWindow::frameExtents(int& left, int& top, int& right, int& bottom) const {
  if (host_) {
    host_->frameExtents(left, top, right, bottom);
  } else {
    app_.backend().typicalFrameExtents(kind_, left, top, right, bottom);
  }
}

void TopWindow::centre() {
  int screenW = 0, screenH = 0;
  app_.backend().screenSize(screenW, screenH);
  int left = 0, top = 0, right = 0, bottom = 0;
  frameExtents(left, top, right, bottom);
  int outerW = client_.width() + left + right;
  int outerH = client_.height() + top + bottom;
  int x = (screenW - outerW) / 2;
  int y = (screenH - outerH) / 2;
  if (owner_ != nullptr && owner_->shown()) {
    int ownerX = 0, ownerY = 0;
    owner_->position(ownerX, ownerY);
    owner_->frameExtents(left, top, right, bottom);
    x = ownerX + (owner_->client_.width() + left + right - outerW) / 2;
    y = ownerY + (owner_->client_.height() + top + bottom - outerH) / 2;
    // An owner dragged partly off the screen still leaves the whole box in view.
    x = std::clamp(x, 0, std::max(0, screenW - outerW));
    y = std::clamp(y, 0, std::max(0, screenH - outerH));
  }
  move(x, y);
  centred_ = true;
}

void TopWindow::move(int x, int y) {
  x_ = x;
  y_ = y;
  centred_ = false;
  if (host_) host_->move(x, y);
}

void TopWindow::position(int& x, int& y) const {
  if (host_) {
    host_->position(x, y);
  } else {
    x = x_;
    y = y_;
  }
}

void TopWindow::show() {
  if (!host_) {
    WindowSpec spec;
    spec.kind = kind_;
    spec.clientWidth = client_.width();
    spec.clientHeight = client_.height();
    spec.x = x_;
    spec.y = y_;
    spec.caption = caption_;
    spec.icon = icon_.empty() ? nullptr : &icon_;
    spec.owner = owner_ != nullptr ? owner_->hostId() : 0;
    host_ = app_.backend().createWindow(spec);
    // Centred by the usual frame until now; the new window knows its own.
    if (centred_) centre();
  }
  host_->show();
  shown_ = true;
  present(true);
  // The text input that a focus given before the window existed could not start.
  if (focus_ != nullptr) focus_->focusChanged(true);
}

void TopWindow::hide() {
  if (!host_) return;
  cancelCapture();
  host_->hide();
  shown_ = false;
}

void TopWindow::destroy() {
  if (!host_) return;
  cancelCapture();
  host_->position(x_, y_);
  host_.reset();
  shown_ = false;
}

Surface TopWindow::compose() const {
  Surface frame(client_.width(), client_.height());
  client_.paint(frame, 0, 0, Rect{0, 0, frame.width(), frame.height()});
  return frame;
}

void TopWindow::refresh() {
  present(false);
}

// The client's own image covers every part composed again, so the rest of the picture as
// last shown stays as it was. A part drawn again the same (a box wiped and drawn as before)
// goes to the screen only where its pixels differ from the picture there.
void TopWindow::present(bool whole) {
  if (!host_ || !shown_) return;
  const Rect all{0, 0, client_.width(), client_.height()};
  collectDrawn(client_, 0, 0, all, true);
  whole = whole || exposed_ || frame_.empty();
  exposed_ = false;
  if (whole) damage_.addAll();
  if (damage_.empty()) return;
  if (frame_.empty()) frame_ = Surface(all.w, all.h);
  std::vector<Rect> changed;
  for (const Rect& r : damage_.rects()) {
    if (whole) {
      client_.paint(frame_, 0, 0, r);
      changed.push_back(r);
      continue;
    }
    // Composed apart first: the copy into the picture then tells which pixels differ.
    Surface part(r.w, r.h);
    client_.paint(part, -r.x, -r.y, Rect{0, 0, r.w, r.h});
    frame_.takeDamage();
    bitBlt(frame_, r.x, r.y, r.w, r.h, part, 0, 0, Rop::SrcCopy);
    Rect differs = frame_.takeDamage();
    if (!differs.empty()) changed.push_back(differs);
  }
  damage_.clear();
  if (!changed.empty()) host_->present(frame_, changed);
}

// Drawing on a control that does not show (hidden, parked, or cut off by its parent)
// changes nothing on the screen; it is forgotten all the same, since showing the control
// marks all of it.
void TopWindow::collectDrawn(Control& c, int ox, int oy, const Rect& clip, bool seen) {
  seen = seen && c.visible_;
  Rect in = c.inside();
  int ix = ox + c.left_ + in.x;
  int iy = oy + c.top_ + in.y;
  Rect inClip = Rect{ix, iy, in.w, in.h}.intersect(clip);
  Rect drawn = c.takeDrawn();
  if (seen && !drawn.empty()) {
    damage_.add(Rect{ix + drawn.x, iy + drawn.y, drawn.w, drawn.h}.intersect(inClip));
  }
  for (Control* child : c.children_) collectDrawn(*child, ix, iy, inClip, seen);
}

void TopWindow::setFocus(Control* c) {
  if (c == focus_) return;
  Control* before = focus_;
  focus_ = c;
  if (before != nullptr) before->focusChanged(false);
  if (c != nullptr) c->focusChanged(true);
}

int TopWindow::hostId() const {
  return host_ ? host_->id() : 0;
}

void TopWindow::forget(const Control* c) {
  if (within(focus_, c)) {
    // No focusChanged here: the control may be half destroyed already.
    if (host_) host_->stopTextInput();
    focus_ = nullptr;
  }
  if (within(capture_, c)) cancelCapture();
  if (within(clickTarget_, c)) clickTarget_ = nullptr;
}

void TopWindow::cancelCapture() {
  capture_ = nullptr;
  captureButton_ = 0;
  clickWithheld_ = false;
  clickTarget_ = nullptr;
}

void TopWindow::withholdClick() {
  if (capture_ != nullptr) clickWithheld_ = true;
}

// ---------------------------------------------------------------------------------------
// Dispatch

void TopWindow::deliver(const InputEvent& ev) {
  using Kind = InputEvent::Kind;
  switch (ev.kind) {
    case Kind::MouseDown:
      press(ev);
      break;
    case Kind::MouseUp:
      release(ev);
      break;
    case Kind::MouseMove:
      moveOver(ev);
      break;
    case Kind::KeyDown:
    case Kind::TextInput:
    case Kind::TextEditing:
      if (focus_ != nullptr) focus_->keyEvent(ev);
      break;
    case Kind::CloseRequest:
      closeBox();
      break;
    case Kind::Expose:
      exposed_ = true;
      break;
  }
}

MouseArgs TopWindow::argsFor(const Control& c, const InputEvent& ev, int button) const {
  int cx = 0, cy = 0;
  c.insideOrigin(cx, cy);
  return MouseArgs{button, ev.shift, float(ev.x - cx), float(ev.y - cy)};
}

// The press goes to the topmost control under the pointer, which holds the mouse until the
// button comes up again; further buttons pressed meanwhile go to the same control.
void TopWindow::press(const InputEvent& ev) {
  Control* target = capture_ != nullptr ? capture_ : client_.hitTest(ev.x, ev.y);
  if (target == nullptr) return;
  if (capture_ == nullptr) {
    capture_ = target;
    captureButton_ = ev.button;
  }
  if (target->takesFocus()) setFocus(target);
  if (auto handler = target->onMouseDown) handler(argsFor(*target, ev, ev.button));
}

// A release reaches the control that took the press; the click follows only when the
// release is over that same control (and the program did not hold its input meanwhile).
void TopWindow::release(const InputEvent& ev) {
  Control* target = capture_;
  if (target == nullptr) return;
  bool last = ev.button == captureButton_;
  bool clicks = last && client_.hitTest(ev.x, ev.y) == target && !clickWithheld_;
  if (last) cancelCapture();
  clickTarget_ = target;
  if (auto handler = target->onMouseUp) handler(argsFor(*target, ev, ev.button));
  if (clickTarget_ != target) return;  // the control left the window meanwhile
  clickTarget_ = nullptr;
  if (clicks) {
    if (auto handler = target->onClick) handler();
  }
}

// The look a press gave its control belongs to the press, so its release still gets there;
// what the click would do is input, and waits for nobody. A procedure holding the input
// would go on without its window after a close, asking its question of no one: the close
// handling runs and the program ends, as the close box ends it elsewhere.
void TopWindow::deliverHeld(const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::Expose:
      deliver(ev);
      break;
    case InputEvent::Kind::MouseUp:
      withholdClick();
      release(ev);
      break;
    case InputEvent::Kind::CloseRequest:
      if (kind_ != WindowKind::Main) break;
      closeBox();
      app_.endProgram();
    default:
      break;
  }
}

void TopWindow::moveOver(const InputEvent& ev) {
  Control* target = capture_ != nullptr ? capture_ : client_.hitTest(ev.x, ev.y);
  if (target == nullptr) return;
  int held = capture_ != nullptr ? captureButton_ : 0;
  if (auto handler = target->onMouseMove) handler(argsFor(*target, ev, held));
}

// The close box runs the close handler, which cannot refuse; closing the last main window
// ends the loop. A message box has no way out but an answer.
void TopWindow::closeBox() {
  if (kind_ == WindowKind::Dialog) return;
  if (auto handler = onClose) handler();
  destroy();
  if (kind_ != WindowKind::Main) return;
  for (const TopWindow* w : app_.windows()) {
    if (w->kind() == WindowKind::Main && w->host() != nullptr) return;
  }
  app_.quit();
}

}  // namespace plat
