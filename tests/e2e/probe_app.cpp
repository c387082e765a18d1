// A small program on the real backend for the end-to-end harness.
//
//   probe_app           a main window "e2e probe" with a bordered picture box and a text
//                       box; a click on the picture box inverts its picture with red;
//                       Escape there ends the program at once, the close box through its
//                       close handler.
//   probe_app music MS  writes a short MIDI piece into the current folder and plays it
//                       through the command strings for MS milliseconds, restarting it
//                       when it has ended, as the game's music loop does; prints every
//                       change of its status.
//
// What it sees goes to standard output, one line each, for the test to read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

using plat::Pixel;

// The known picture: four bands, so that a shifted or mirrored copy shows.
constexpr int kBoxWidth = 200, kBoxHeight = 150;
constexpr Pixel kBands[4] = {0x2080C0, 0xF0E010, 0x10A040, 0xC03090};
constexpr Pixel kBackground = 0x404040;
constexpr Pixel kRed = 0xFF0000;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

plat::Surface knownPicture() {
  plat::Surface s(kBoxWidth, kBoxHeight);
  for (int i = 0; i < 4; ++i)
    s.fillRect(i * kBoxWidth / 4, 0, kBoxWidth / 4, kBoxHeight, kBands[i]);
  return s;
}

// A picture box that takes the keyboard, so that a key can end the program.
class KeyBox : public plat::PictureBox {
 public:
  using PictureBox::PictureBox;
  bool takesFocus() const override { return true; }
  void keyEvent(const plat::InputEvent& ev) override {
    if (ev.kind == plat::InputEvent::Kind::KeyDown && ev.key == plat::Key::Escape) {
      say("escape");
      plat::endProgram();
    }
  }
};

// A text box that tells its text after every key.
class EchoBox : public plat::TextBox {
 public:
  using TextBox::TextBox;
  void keyEvent(const plat::InputEvent& ev) override {
    TextBox::keyEvent(ev);
    say("text " + text());
  }
};

std::string mouseLine(const char* what, const plat::MouseArgs& a) {
  return std::string(what) + " " + std::to_string(a.button) + " " + std::to_string(int(a.x)) + " " +
         std::to_string(int(a.y));
}

int runWindow(plat::App& app) {
  plat::TopWindow main(app, plat::WindowKind::Main, 792, 545);
  main.setCaption("e2e probe");
  main.setIcon(plat::Surface(32, 32, kRed));
  main.image().fill(kBackground);

  KeyBox box(100, 80, kBoxWidth + 2, kBoxHeight + 2);
  main.add(box);
  plat::Surface picture = knownPicture();
  plat::bitBlt(box.surface(), 0, 0, kBoxWidth, kBoxHeight, picture, 0, 0, plat::Rop::SrcCopy);
  box.onMouseDown = [](const plat::MouseArgs& a) { say(mouseLine("down", a)); };
  box.onMouseUp = [](const plat::MouseArgs& a) { say(mouseLine("up", a)); };
  box.onClick = [&box] {
    plat::Surface red(kBoxWidth, kBoxHeight, kRed);
    plat::bitBlt(box.surface(), 0, 0, kBoxWidth, kBoxHeight, red, 0, 0, plat::Rop::SrcInvert);
    box.refresh();
    say("click");
  };
  EchoBox name(100, 300, 200, 24);
  main.add(name);
  main.onClose = [] { say("closed"); };

  main.centre();
  main.show();
  main.setFocus(&box);
  int x = 0, y = 0;
  main.position(x, y);
  say("shown " + std::to_string(x) + " " + std::to_string(y));
  app.run();
  say("ended");
  return 0;
}

// A format-0 Standard MIDI File: four eighth notes at 120 beats a minute, one second.
std::string shortPiece() {
  std::string track;
  auto event = [&track](std::initializer_list<int> bytes) {
    for (int b : bytes) track += char(b);
  };
  event({0x00, 0xC0, 0x00});  // piano
  for (int note : {60, 64, 67, 72}) {
    event({0x00, 0x90, note, 100});
    event({0x81, 0x70, 0x80, note, 0});  // 240 ticks later
  }
  event({0x00, 0xFF, 0x2F, 0x00});
  std::string file = "MThd";
  for (int b : {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}) file += char(b);  // 480 ticks a beat
  file += "MTrk";
  for (int shift : {24, 16, 8, 0}) file += char((track.size() >> shift) & 0xFF);
  return file + track;
}

int runMusic(plat::App& app, int ms) {
  std::ofstream("x.mid", std::ios::binary) << shortPiece();
  say("open " + std::to_string(app.mciSendString("open \"x.mid\" alias bgm")));
  say("play " + std::to_string(app.mciSendString("play bgm")));
  std::int64_t start = app.now();
  std::string last;
  plat::Timer loop(100);
  loop.onTimer = [&] {
    std::string mode;
    app.mciSendString("status bgm mode", &mode);
    if (mode != last) say(std::to_string(app.now() - start) + " " + mode);
    last = mode;
    if (mode.starts_with("stopped")) app.mciSendString("play bgm from 0");
  };
  loop.setEnabled(true);
  app.runFor(ms);
  app.mciSendString("stop bgm");
  app.mciSendString("close bgm");
  say("ended");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<plat::sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<plat::sdl::SdlBackend>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "probe_app: %s\n", e.what());
    return 2;
  }
  say(std::string("audio ") + (backend->audioAvailable() ? "on" : "off"));
  plat::App app(std::move(backend));
  if (argc >= 3 && std::string_view(argv[1]) == "music") return runMusic(app, std::atoi(argv[2]));
  return runWindow(app);
}
