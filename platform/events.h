// Input as the backends deliver it to the window system.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };
enum ShiftMask : int { kShift = 1, kCtrl = 2, kAlt = 4 };

enum class Key {
  None, Enter, Space, Tab, Escape, Backspace, Delete, Left, Right, Up, Down, Home, End,
  Y, N, V,  // letters the dialog and paste care about
  Other,
};

struct InputEvent {
  enum class Kind {
    MouseMove,     // x, y in client pixels of `window`
    MouseDown,     // + button
    MouseUp,       // + button
    KeyDown,       // key, shift
    TextInput,     // text: committed UTF-8 (typing or IME result)
    TextEditing,   // text: IME composition in progress, cursor in it
    CloseRequest,  // the window's close box
    Expose,        // the window must be shown again
  };
  Kind kind = Kind::MouseMove;
  int window = 0;  // id of the top-level window (WindowHost::id)
  int x = 0, y = 0;
  int button = 0;  // MouseButton value
  int shift = 0;   // ShiftMask bits
  Key key = Key::None;
  std::string text;
  int cursor = 0;
};

}  // namespace plat
