// How long the game's music moves and sounds hold the main thread on the real backend: each
// move timed from its first command to its last, from a first START sent the moment the
// main window is on the screen to the later switches between pieces, as a game sends them.
//   music_moves [ROUNDS]   run in a folder holding the four pieces and the two sounds;
//                          prints a line "MOVE MILLISECONDS" for every move
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"

namespace {

class Moves {
 public:
  explicit Moves(plat::App& app) : app_(app), loop_(100) {
    // The music loop, as the game's: a piece that has ended starts again.
    loop_.onTimer = [this] {
      std::string mode;
      app_.mciSendString("status bgm mode", &mode);
      if (mode.starts_with("stopped")) app_.mciSendString("play bgm from 0");
    };
  }

  void start(const char* name, const std::string& piece) {
    timed(name, [&] {
      app_.mciSendString("open \"" + piece + "\" alias bgm");
      app_.mciSendString("play bgm");
    });
    loop_.setEnabled(true);
  }
  void change(const char* name, const std::string& piece) {
    timed(name, [&] {
      app_.mciSendString("stop bgm");
      app_.mciSendString("close bgm");
      app_.mciSendString("open \"" + piece + "\" alias bgm");
      app_.mciSendString("play bgm");
    });
  }
  void silence() {
    timed("silence", [&] {
      app_.mciSendString("stop bgm");
      app_.mciSendString("close bgm");
    });
    loop_.setEnabled(false);
  }
  void sound(const char* file) {
    timed("sound", [&] { app_.sndPlaySound(file, 1); });
  }
  void wait(int ms) { app_.runFor(ms); }

 private:
  template <typename Commands>
  void timed(const char* name, Commands commands) {
    auto begin = std::chrono::steady_clock::now();
    commands();
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    std::printf("%s %.3f\n", name, took.count());
    std::fflush(stdout);
  }

  plat::App& app_;
  plat::Timer loop_;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::unique_ptr<plat::App> app;
  try {
    app = std::make_unique<plat::App>(std::make_unique<plat::sdl::SdlBackend>());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "music_moves: %s\n", e.what());
    return 2;
  }
  plat::TopWindow main(*app, plat::WindowKind::Main, 792, 545);
  main.setCaption("bench music");
  main.show();
  app->doEvents();

  Moves moves(*app);
  // START at once: the program has had no time to get ready.
  moves.start("first-start", "play.mid");
  for (int round = 0; round < rounds; ++round) {
    moves.wait(1500);
    moves.sound("sentaku.wav");
    moves.wait(300);
    moves.change("switch", "help.mid");  // HELP during play
    moves.wait(1000);
    moves.change("switch", "play.mid");  // and back
    moves.wait(1000);
    moves.sound("a.wav");  // a collapse
    moves.silence();
    moves.wait(2000);
    moves.start("start", "out.mid");
    moves.wait(1000);
    moves.silence();  // Yes to the retry
    moves.wait(500);
    moves.start("start", "play.mid");
    moves.wait(1000);
    moves.change("switch", "rank.mid");  // a clear
    moves.wait(1000);
    moves.silence();
    moves.wait(500);
    moves.start("start", "play.mid");
  }
  moves.silence();
  return 0;
}
