// A main window on the headless backend, in a run-time folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "pile/first_pile.h"
#include "pile/form1.h"
#include "platform/app.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

// Ten rows in the form the game writes them: 1900, 1800, ... 1000.
inline std::string defaultRankingFile() {
  std::string text;
  for (int i = 0; i < 10; ++i) {
    text += "\"P" + std::to_string(i) + "\"," + std::to_string(1900 - 100 * i) + ",\"2001/01/0" +
            std::to_string(i % 9 + 1) + "\"\r\n";
  }
  return text;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("renmudo-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "deta");
    fs::current_path(dir_);
    writeFile("deta/score.ren", defaultRankingFile());
    writeFile("deta/ura.ren", "\"locked\"\r\n");
    for (const char* piece : {"play.mid", "help.mid", "out.mid", "rank.mid"}) {
      const fs::path source = fs::path(RENMUDO_ASSETS_DIR) / "run" / piece;
      if (fs::exists(source)) fs::copy_file(source, dir_ / piece);
    }
    auto backend = std::make_unique<plat::headless::HeadlessBackend>();
    hb = backend.get();
    app = std::make_unique<plat::App>(std::move(backend));
    form = std::make_unique<Form1>(*app);
  }

  void TearDown() override {
    form.reset();
    app.reset();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  static void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Start-up as the splash does it: Load, then the window appears.
  void startUp() {
    form->Form1_Load();
    form->window.show();
    app->doEvents();
  }

  // The pointer moves over a cell's middle; a press there and its release.
  void pressCell(int cell, int button = 1) {
    const auto p = first_pile::placeOf(cell);
    hb->click(form->window, p.x + 19, p.y + 26, button);
    app->doEvents();
  }
  // A click on a control of the window, at a point of its inside.
  void clickControl(const plat::Control& c, int x = 10, int y = 10, int button = 1) {
    int cx = 0, cy = 0;
    c.insideOrigin(cx, cy);
    hb->click(form->window, cx + x, cy + y, button);
    app->doEvents();
  }
  void START() { clickControl(form->Picture9); }

  void startGame() {
    startUp();
    START();
    ASSERT_EQ(form->jotai, purei);
  }
  // Every cell of kind `filler`, the cells named holding their kinds; drawn face up.
  void arrange(const std::vector<std::pair<int, int>>& cells, int filler = 3) {
    form->hai.fill(std::int16_t(filler));
    for (auto [cell, kind] : cells) form->hai[cell] = std::int16_t(kind);
    redraw();
  }
  void redraw() {
    for (form->idx = 0; form->idx <= 135; ++form->idx) {
      form->tate();
      const auto p = first_pile::placeOf(form->idx);
      plat::bitBlt(form->Picture6.surface(), p.x, p.y, 39, 52, form->Picture1.surface(),
                   form->sx, form->sy, plat::Rop::SrcCopy);
    }
    form->boardCopy();
  }
  bool cellIsEmptyInBoard(int cell) {
    const auto p = first_pile::placeOf(cell);
    for (int dy = 0; dy < 52; ++dy) {
      for (int dx = 0; dx < 39; ++dx) {
        if (form->Picture6.surface().at(p.x + dx, p.y + dy) != plat::kBlack) return false;
      }
    }
    return true;
  }
  int soundsPlayed(const std::string& name) {
    int n = 0;
    for (const std::string& s : hb->soundLog()) n += s.size() >= name.size() &&
                                                     s.compare(s.size() - name.size(), name.size(), name) == 0;
    return n;
  }

  // What the music is doing while the question numbered `n` (from 1) stands: the commands
  // sent before it (the music loop's status left out), the loop, a piece sounding. The
  // watch looks twenty times a second for as long as the returned timer lives.
  struct MusicAtQuestion {
    bool seen = false;
    std::vector<std::string> commands;
    bool loopOn = true;
    bool sounding = true;
  };
  std::unique_ptr<plat::Timer> watchMusicAt(std::size_t n, MusicAtQuestion& music) {
    auto look = std::make_unique<plat::Timer>(50);
    look->onTimer = [this, n, &music] {
      if (music.seen || hb->questions().size() != n) return;
      music.seen = true;
      music.commands = hb->mciCommands();
      std::erase(music.commands, "status bgm mode");
      music.loopOn = form->Timer2.enabled();
      music.sounding = hb->pieceSounding();
    };
    look->setEnabled(true);
    return look;
  }

  // What the window shows now.
  const plat::Surface& screen() { return hb->presented(form->window); }

  plat::headless::HeadlessBackend* hb = nullptr;
  std::unique_ptr<plat::App> app;
  std::unique_ptr<Form1> form;

 private:
  fs::path previous_;
  fs::path dir_;
  static inline int counter_ = 0;
};
