// Top-level windows: the main window, the splash window and the message box.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/damage.h"

namespace plat {

class App;

// The client area of a window: its own persistent image, below every child.
class WindowClient : public Control {
 public:
  WindowClient(int width, int height);
  Surface& image() { return image_; }
  const Surface& image() const { return image_; }

 protected:
  void paintInside(Surface& frame, int ix, int iy, const Rect& clip) const override;
  Rect takeDrawn() override { return image_.takeDamage(); }

 private:
  Surface image_;
};

class TopWindow {
 public:
  TopWindow(App& app, WindowKind kind, int clientWidth, int clientHeight);
  ~TopWindow();
  TopWindow(const TopWindow&) = delete;
  TopWindow& operator=(const TopWindow&) = delete;

  WindowKind kind() const { return kind_; }
  App& app() const { return app_; }

  // The client area: its image is the window's persistent image; controls are added to it.
  WindowClient& client() { return client_; }
  const WindowClient& client() const { return client_; }
  Surface& image() { return client_.image(); }
  void add(Control& c) { client_.add(c); }

  void setCaption(std::string utf8);
  const std::string& caption() const { return caption_; }
  void setIcon(const Surface& icon);

  // The window a message box belongs to: the box is centred on it and kept above it. The
  // owner outlives the box.
  void setOwner(const TopWindow* owner) { owner_ = owner; }
  const TopWindow* owner() const { return owner_; }

  // Centres the window by its outer size (border and caption included): on its owner,
  // wholly on the screen, when it has one on the screen; else on the screen.
  void centre();
  void move(int x, int y);
  void position(int& x, int& y) const;

  // The window appears on the screen (created there at its place the first time).
  void show();
  void hide();
  // Leaves the screen for good (show() creates it anew).
  void destroy();
  bool shown() const { return shown_; }

  // Runs when the close box is used; the window then leaves the screen. The handler
  // may not refuse.
  std::function<void()> onClose;

  // The composed picture: the persistent image, then each visible child in stacking order.
  Surface compose() const;
  // The part r of the client area has changed: it is shown again at the next chance.
  void changed(const Rect& r) { damage_.add(r); }
  // All of it has.
  void invalidate() { damage_.addAll(); }
  // Whether a change of the controls waits to be shown (what was drawn on their surfaces
  // is found when the window is shown).
  bool dirty() const { return !damage_.empty(); }
  // Composes and shows what changed, at once.
  void refresh();

  // Keyboard focus within this window.
  Control* focus() const { return focus_; }
  void setFocus(Control* c);

  // The window system's dispatch of one input event addressed to this window.
  void deliver(const InputEvent& ev);
  // The same while the program holds its input (a question is open, or a procedure drops
  // the input that waited): only repaints, the ends of presses and the close box get
  // through.
  void deliverHeld(const InputEvent& ev);
  int hostId() const;
  WindowHost* host() const { return host_.get(); }

 private:
  friend class App;
  friend class Control;
  void press(const InputEvent& ev);
  void release(const InputEvent& ev);
  void moveOver(const InputEvent& ev);
  void closeBox();
  MouseArgs argsFor(const Control& c, const InputEvent& ev, int button) const;
  // The border and caption: the window's own, or the usual guess before it exists.
  void frameExtents(int& left, int& top, int& right, int& bottom) const;
  // Composes and shows the parts that changed (or the whole picture); nothing when nothing
  // changed.
  void present(bool whole);
  // Adds where the control and those within it were drawn on, as far as it shows.
  void collectDrawn(Control& c, int ox, int oy, const Rect& clip, bool seen);
  // A control leaving the window (destroyed or moved to another) keeps no hold on it.
  void forget(const Control* c);
  // The press in progress is abandoned: its release reaches nobody.
  void cancelCapture();
  // The press in progress began before the program held its input: its release still ends
  // it, but no click follows.
  void withholdClick();

  App& app_;
  WindowKind kind_;
  WindowClient client_;
  std::string caption_;
  Surface icon_;
  int x_ = 0, y_ = 0;
  bool centred_ = false;  // placed by centre(), not moved since
  const TopWindow* owner_ = nullptr;
  bool shown_ = false;
  std::unique_ptr<WindowHost> host_;
  Control* focus_ = nullptr;
  Control* capture_ = nullptr;  // control that took the last press, until its release
  int captureButton_ = 0;
  bool clickWithheld_ = false;
  Control* clickTarget_ = nullptr;  // the control being released on, while its MouseUp runs
  Damage damage_;                   // what changed since the picture was last shown
  Surface frame_;                   // the picture as last shown
  bool exposed_ = false;            // the screen lost the picture: present it again
};

}  // namespace plat
