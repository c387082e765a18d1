// Controls: their places, stacking and painting, picture boxes and labels.
#include "platform/controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/drawing.h"
#include "platform/startup.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Control

Control::Control(int left, int top, int width, int height, bool border)
    : left_(left), top_(top), width_(width), height_(height), border_(border) {}

// Order matters here: forget and invalidate both reach the window through parent_, so they run
// before the link goes. Children are not owned. They only lose their parent, and window() then
// finds no way from them to this tree's window.
Control::~Control() {
  if (TopWindow* w = window()) w->forget(this);
  if (parent_ != nullptr) {
    invalidate();
    std::erase(parent_->children_, this);
  }
  for (Control* child : children_) child->parent_ = nullptr;
}

// Moves the child here from any parent it had. Its old place is marked while parent_ still leads
// there, and the old window forgets it only if the window really changes. Appending puts it on top
// of its siblings, so adding a child again to the same parent raises it.
void Control::add(Control& child) {
  if (&child == this) return;
  if (child.parent_ != nullptr) {
    TopWindow* before = child.window();
    if (before != nullptr && before != window()) before->forget(&child);
    child.invalidate();
    std::erase(child.parent_->children_, &child);
  }
  child.parent_ = this;
  children_.push_back(&child);
  child.invalidate();
}

// Only the root's window_ counts. A tree not attached to a window gives null, which callers must
// check.
TopWindow* Control::window() const {
  const Control* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->window_;
}

void Control::setLeft(int left) {
  move(left, top_);
}
void Control::setTop(int top) {
  move(left_, top);
}

void Control::move(int left, int top) {
  if (left == left_ && top == top_) return;
  invalidate();  // where it stood
  left_ = left;
  top_ = top;
  invalidate();
}

// clientRect() ignores visibility, so the same place is marked whether the control appears or
// goes.
void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  invalidate();
  // A hidden control cannot keep the keyboard.
  TopWindow* w = window();
  if (!visible && w != nullptr) {
    // Walks up from the focused control, so hiding a container also takes the focus from a control
    // nested in it.
    for (const Control* c = w->focus(); c != nullptr; c = c->parent_) {
      if (c == this) {
        w->setFocus(nullptr);
        break;
      }
    }
  }
}

// In the control's own coordinates: a bordered 41 x 54 control gives {1, 1, 39, 52}.
Rect Control::inside() const {
  int b = border_ ? 1 : 0;
  return Rect{b, b, width_ - 2 * b, height_ - 2 * b};
}

void Control::setBorderColor(Pixel p) {
  if (p == borderColor_) return;
  borderColor_ = p;
  invalidate();
}

Rect Control::clientRect() const {
  int px = 0, py = 0;
  if (parent_ != nullptr) parent_->insideOrigin(px, py);
  return Rect{px + left_, py + top_, width_, height_};
}

void Control::invalidate() const {
  if (TopWindow* w = window()) w->changed(clientRect());
}

void Control::refresh() const {
  if (TopWindow* w = window()) w->refresh();
}

// ox, oy is the origin of the parent's inside on the frame. The clip narrows at each level, so a
// child never paints over its parent's border or beyond it. Children come after the control's own
// content, the last added on top.
void Control::paint(Surface& frame, int ox, int oy, const Rect& clip) const {
  if (!visible_) return;
  Rect outer{ox + left_, oy + top_, width_, height_};
  Rect area = outer.intersect(clip);
  if (area.empty()) return;

  if (border_) {
    for (const Rect& edge :
         {Rect{outer.x, outer.y, outer.w, 1}, Rect{outer.x, outer.y + outer.h - 1, outer.w, 1},
          Rect{outer.x, outer.y, 1, outer.h}, Rect{outer.x + outer.w - 1, outer.y, 1, outer.h}}) {
      Rect r = edge.intersect(area);
      frame.fillRect(r.x, r.y, r.w, r.h, borderColor_);
    }
  }

  Rect in = inside();
  int ix = outer.x + in.x;
  int iy = outer.y + in.y;
  Rect inClip = Rect{ix, iy, in.w, in.h}.intersect(area);
  if (inClip.empty()) return;
  paintInside(frame, ix, iy, inClip);
  for (const Control* child : children_) child->paint(frame, ix, iy, inClip);
}

void Control::paintInside(Surface&, int, int, const Rect&) const {}

// px, py count from the parent's inside, as left_ and top_ do. A hidden control hides its children
// from the search too.
Control* Control::hitTest(int px, int py) {
  if (!visible_ || !Rect{left_, top_, width_, height_}.contains(px, py)) return nullptr;
  Rect in = inside();
  int qx = px - left_;
  int qy = py - top_;
  // Children are only seen through the inside, so only the inside can hit them.
  if (in.contains(qx, qy)) {
    // The reverse of the painting order, so the topmost child wins where siblings overlap.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      if (Control* hit = (*it)->hitTest(qx - in.x, qy - in.y)) return hit;
    }
  }
  return this;
}

// Sums places and borders up to the root. With a borderless root at 0, 0, a bordered box at 10, 20
// gives 11, 21, and its child at 5, 5 lies at 16, 26 in the window.
void Control::insideOrigin(int& cx, int& cy) const {
  cx = 0;
  cy = 0;
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    Rect in = c->inside();
    cx += c->left_ + in.x;
    cy += c->top_ + in.y;
  }
}

// ---------------------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox(int left, int top, int width, int height, bool border)
    : Control(left, top, width, height, border), surface_(inside().w, inside().h, kBlack) {}

void PictureBox::setBackColor(Pixel p) {
  backColor_ = p;
  // A picture named but not yet made would otherwise be drawn over the fill by realised().
  picture_.clear();
  surface_.fill(p);
}

void PictureBox::setPicture(std::string name) {
  picture_ = std::move(name);
  // Its place changes now, whenever its pixels are made.
  invalidate();
}

Surface& PictureBox::realised() const {
  if (picture_.empty()) return surface_;
  // The name is emptied as it is used, so each setPicture makes its pixels once, and later calls
  // return the surface directly.
  Surface picture = plat::picture(std::exchange(picture_, {}));
  if (picture.width() == surface_.width() && picture.height() == surface_.height()) {
    surface_ = std::move(picture);
  } else {
    // Another size is copied to the top left corner: what is too large is cut, and what a smaller
    // one leaves uncovered keeps its old pixels.
    bitBlt(surface_, 0, 0, picture.width(), picture.height(), picture, 0, 0, Rop::SrcCopy);
  }
  // setPicture marked the whole place already.
  surface_.takeDamage();
  return surface_;
}

void PictureBox::print(std::string_view utf8) {
  drawText(surface_, int(std::lround(currentX)), int(std::lround(currentY)), utf8, fontSize,
           foreColor);
  // Like a line end: the next print starts at the left edge, one line lower.
  currentX = 0;
  currentY += lineHeight(fontSize);
}

void PictureBox::paintInside(Surface& frame, int ix, int iy, const Rect& clip) const {
  copyClipped(frame, ix, iy, clip, realised());
}

// ---------------------------------------------------------------------------------------
// Label

Label::Label(int left, int top, int width, int height) : Control(left, top, width, height, false) {}

void Label::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed();
}

void Label::setForeColor(Pixel p) {
  if (p == foreColor_) return;
  foreColor_ = p;
  changed();
}

void Label::setBackColor(Pixel p) {
  if (p == backColor_) return;
  backColor_ = p;
  changed();
}

void Label::setAlignment(Align a) {
  if (a == align_) return;
  align_ = a;
  changed();
}

void Label::setFontSize(double points) {
  if (points == fontSize_) return;
  fontSize_ = points;
  changed();
}

// An empty rendered_ tells paintInside to draw the caption anew. The setters return early on an
// equal value to keep the finished picture.
void Label::changed() {
  rendered_ = Surface();
  invalidate();
}

void Label::paintInside(Surface& frame, int ix, int iy, const Rect& clip) const {
  // The caption is drawn once into the label's own picture, which cuts it at the label's
  // edges; a right-aligned caption too wide for its label keeps its end in view.
  if (rendered_.empty()) {
    Rect in = inside();
    rendered_ = Surface(in.w, in.h, backColor_);
    // A caption 120 wide in a label of 100 starts at -20, so its first 20 pixels are lost.
    int x = align_ == Align::Right ? in.w - textWidth(caption_, fontSize_) : 0;
    drawText(rendered_, x, 0, caption_, fontSize_, foreColor_);
  }
  copyClipped(frame, ix, iy, clip, rendered_);
}

}  // namespace plat
