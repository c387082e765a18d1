// The controls of a window: picture boxes, labels and the one-line text box.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/surface.h"

namespace plat {

class TopWindow;

// Arguments of the mouse events, as the game's handlers receive them: the button
// (1 left, 2 right, 4 middle), the shift state and the position in pixels of the inside of
// the control (whole numbers, delivered as floating point).
struct MouseArgs {
  int button = 0;
  int shift = 0;
  float x = 0;
  float y = 0;
};

// Something placed in a parent: a place (outer rectangle, in the parent's inside
// coordinates, which may lie outside the parent: "parked"), visibility, a stacking order
// among its siblings (later children lie above earlier ones) and children of its own.
class Control {
 public:
  Control(int left, int top, int width, int height, bool border = false);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Adds `child` above every child already there.
  void add(Control& child);
  const std::vector<Control*>& children() const { return children_; }
  Control* parent() const { return parent_; }
  // The top-level window this control stands in, or nullptr.
  TopWindow* window() const;

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void setLeft(int left);
  void setTop(int top);
  void move(int left, int top);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool border() const { return border_; }
  // The inside: the outer rectangle less the one-pixel frame, in the control's own coordinates.
  Rect inside() const;
  void setBorderColor(Pixel p);

  // Mouse events, in inside coordinates.
  std::function<void(const MouseArgs&)> onMouseDown;
  std::function<void(const MouseArgs&)> onMouseUp;
  std::function<void(const MouseArgs&)> onMouseMove;
  std::function<void()> onClick;

  // Keyboard focus (only controls that take it).
  virtual bool takesFocus() const { return false; }
  virtual void keyEvent(const InputEvent&) {}
  virtual void focusChanged(bool /*focused*/) {}

  // Marks the control's place as changed: the window shows it again at the next chance
  // (end of the event, doEvents, or refresh()). What is drawn on a surface marks itself.
  void invalidate() const;
  // Shows the window's new image at once.
  void refresh() const;

  // Paints this control and its visible children into `frame`, whose origin is at
  // (ox, oy) of the parent's inside; everything is clipped to `clip` (frame coordinates).
  void paint(Surface& frame, int ox, int oy, const Rect& clip) const;

  // Topmost visible control under the point (px, py) given in the parent's inside
  // coordinates; `self` when no child is hit; nullptr when the point is outside.
  Control* hitTest(int px, int py);
  // Position of this control's inside origin in its window's client area.
  void insideOrigin(int& cx, int& cy) const;

 protected:
  // Draws the inside (frame coordinates of the inside origin at ix, iy).
  virtual void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const;
  // Where the inside was drawn on since the window last asked (inside coordinates).
  virtual Rect takeDrawn() { return {}; }

 private:
  friend class TopWindow;
  // The outer rectangle in the window's client area.
  Rect clientRect() const;
  int left_, top_, width_, height_;
  bool border_;
  bool visible_ = true;
  Pixel borderColor_ = kBlack;
  Control* parent_ = nullptr;
  TopWindow* window_ = nullptr;  // set on the root control of a window
  std::vector<Control*> children_;
};

// A picture box: a retained surface the size of its inside, with the print state of the
// old window system (current position, text colour, font size).
class PictureBox : public Control {
 public:
  PictureBox(int left, int top, int width, int height, bool border = true);

  Surface& surface() { return realised(); }
  const Surface& surface() const { return realised(); }

  // Setting the background colour wipes the surface.
  void setBackColor(Pixel p);
  // The picture carried by the program under that name (loadPicture), drawn from the
  // inside's top left over the background. It is decoded when the surface is first
  // needed: a picture that is never shown costs nothing.
  void setPicture(std::string name);
  Pixel backColor() const { return backColor_; }

  double currentX = 0, currentY = 0;
  Pixel foreColor = kBlack;
  double fontSize = 9;
  // Prints the text at the current position in the text colour with a transparent
  // background, then moves to the start of the next line.
  void print(std::string_view utf8);

 protected:
  void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const override;
  Rect takeDrawn() override { return surface_.takeDamage(); }

 private:
  Surface& realised() const;

  mutable Surface surface_;
  mutable std::string picture_;  // the picture still to be drawn on the surface
  Pixel backColor_ = kBlack;
};

enum class Align { Left, Right };

// A label: caption in a text colour on an opaque background, left or right aligned,
// clipped at its own edges.
class Label : public Control {
 public:
  Label(int left, int top, int width, int height);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Pixel foreColor() const { return foreColor_; }
  void setForeColor(Pixel p);
  Pixel backColor() const { return backColor_; }
  void setBackColor(Pixel p);
  Align alignment() const { return align_; }
  void setAlignment(Align a);
  double fontSize() const { return fontSize_; }
  void setFontSize(double points);

 protected:
  void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const override;

 private:
  void changed();

  std::string caption_;
  Pixel foreColor_ = kWhite;
  Pixel backColor_ = kBlack;
  Align align_ = Align::Left;
  double fontSize_ = 12;
  mutable Surface rendered_;  // the inside as last drawn; empty when it must be drawn again
};

// The one-line text box: UTF-8 text with a caret; Backspace, Delete, the arrows, Home,
// End, paste (Ctrl+V) and input-method composition edit it while it has the focus.
class TextBox : public Control {
 public:
  TextBox(int left, int top, int width, int height);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  double fontSize() const { return fontSize_; }
  void setFontSize(double points);
  // Caret position, in bytes of text(), always on a character boundary.
  std::size_t caret() const { return caret_; }
  const std::string& composition() const { return composition_; }
  // Gives this box the keyboard focus of its window.
  void setFocus();
  bool focused() const;

  bool takesFocus() const override { return true; }
  void keyEvent(const InputEvent& ev) override;
  void focusChanged(bool focused) override;

 protected:
  void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const override;

 private:
  void insert(std::string_view utf8);
  void edited();
  // Where the text starts, and its em, in the box's own pixels.
  int textLeft() const;
  int textTop() const;
  // The caret's x in pixels from the start of the text, composition included.
  int caretOffset() const;

  std::string text_;
  std::string composition_;
  int compositionCursor_ = 0;  // in characters of the composition
  std::size_t caret_ = 0;
  double fontSize_ = 9;
  int scroll_ = 0;  // pixels of text scrolled out at the left
};

}  // namespace plat
