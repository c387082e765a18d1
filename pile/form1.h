// The main window of 蓮霧堂: every game variable, every control and every procedure of the
// window, declared once. The member functions are defined by subsystem: pile/ (tiles, the
// first pile, Load, the deal, picks, pairs, the clear), shell/ (files, music, phases and
// buttons, collapse, countdown, ranking screen, rules screen) and second/ (the second pile).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/window.h"

// Cell codes besides the tile kinds 0..33, and the pointer over no cell.
constexpr std::int16_t kara = 100;    // the cell's tile has been taken
constexpr std::int16_t fuse = 150;    // face down, not dealt yet
constexpr std::int16_t hazure = 136;  // `pointed` over no pile cell
constexpr std::int16_t nashi = 200;   // no held kind

// Phases of the whole program (`jotai`).
constexpr std::int16_t taiki = 0;        // idle, face-down pile
constexpr std::int16_t purei = 1;        // playing
constexpr std::int16_t ranku = 2;        // ranking screen from idle
constexpr std::int16_t rankuchu = 3;     // ranking screen during play
constexpr std::int16_t nyuryoku = 4;     // name entry after a clear
constexpr std::int16_t kuria = 5;        // ranking screen after a clear
constexpr std::int16_t setsumei = 6;     // rules screen from idle
constexpr std::int16_t setsumeichu = 7;  // rules screen during play

// The first game's starting score, and the least score that unlocks the second game.
constexpr std::int16_t kStartScore = 2000;
constexpr std::int16_t kUnlockScore = 1900;
// What the unlock file holds once the second game is unlocked.
inline constexpr const char* kUnlockMarker = "qoxupa";

using Labels = std::array<plat::Label, 10>;

// Whether an index the game computed (a cell, a row) lies inside the array it is for. A
// step whose index lies outside does nothing rather than reach past the array.
template <typename Array>
constexpr bool within(const Array& array, int index) {
  return index >= 0 && index < int(array.size());
}

class Form1 {
 public:
  explicit Form1(plat::App& app);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // ---- Events of the window and its controls
  void Form1_Load();
  void Form1_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Form1_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Form1_QueryUnload();
  void Picture9_Click();   // START
  void Picture10_Click();  // HELP
  void Picture11_Click();  // RANK
  void Picture12_Click();  // END
  void Picture5_Click();   // NEXT on the rules screen
  void Picture3_Click();   // END on the rules screen
  void Picture15_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Timer1_Timer();
  void Timer2_Timer();

  // ---- Picture choice (pile/tiles.cpp)
  void tate();
  void yoko();
  void tateni();
  void yokoni();
  void tatesan();
  void yokosan();

  // ---- The first game (pile/)
  void start();
  void deal();
  void kieiti();
  void kieni();
  void nikaime();
  void boardCopy();

  // ---- The shell (shell/)
  void kuzureru();
  void drawScoreBox(std::int16_t s);
  void lood();
  void writeRankingFile();
  void readUnlockFile();
  void uraiki();
  void score();
  void herupu();
  // The music moves: start a piece, switch pieces, silence.
  void startPiece(const std::string& piece);
  void switchPiece(const std::string& piece, bool loopOffBetween);
  void silence();

  // ---- The second game (second/)
  void startni();
  void mdni();
  void nikaimeni();

  // ---- The window and its controls
  plat::App& app;
  plat::TopWindow window;
  plat::PictureBox Picture1;   // upright tile sheet, off the window
  plat::PictureBox Picture17;  // sideways tile sheet, off the window
  plat::PictureBox Picture6;   // board buffer, off the window
  plat::PictureBox Picture7;   // first-pick box
  plat::PictureBox Picture8;   // score box
  plat::PictureBox Picture9;   // START
  plat::PictureBox Picture10;  // HELP
  plat::PictureBox Picture11;  // RANK
  plat::PictureBox Picture12;  // END
  plat::PictureBox Picture13;  // press buffer, off the window
  plat::PictureBox Picture14;  // score stick, off the window
  plat::PictureBox Picture16;  // collapse banner and its mask, off the window
  plat::PictureBox Picture15;  // ranking screen
  plat::PictureBox Picture2;   // rules screen
  plat::PictureBox Picture5;   // NEXT, on the rules screen
  plat::PictureBox Picture3;   // END, on the rules screen
  Labels Label1;               // ranking places
  Labels Label3;               // ranking names
  Labels Label6;               // ranking scores
  Labels Label4;               // ranking dates
  plat::Label Label5;          // "YOUR NAME："
  plat::TextBox Text1;         // the name
  plat::Timer Timer1;          // score countdown
  plat::Timer Timer2;          // music loop

  // ---- Game variables
  std::array<std::int16_t, 137> hai{};
  std::array<std::int16_t, 35> maisu{};
  std::int16_t idx = 0;
  std::int16_t sx = 0;
  std::int16_t sy = 0;
  std::int16_t pointed = 0;
  std::int16_t ikkaime = 0;
  std::int16_t ikkaimehai = 0;
  std::int16_t nokori = 0;
  std::int16_t tokuten = 0;
  std::int16_t jotai = 0;
  std::int16_t uramode = 0;
  std::int16_t juni = 0;
  std::int16_t peji = 0;
  std::array<std::string, 10> namae;
  std::array<std::int16_t, 10> tensu{};
  std::array<std::string, 10> hiduke;
  std::string uramark;

 private:
  void placeControls();
  void wireEvents();
  void pressLook(plat::PictureBox& b);
  void releaseLook(plat::PictureBox& b);
  void resetForPlay();
  void drawFirstPile();
  void takeFirstPileCell();
  void drawSecondPile();
  void takeSecondPileCell();
  void copySecondPileCell(int cell);
  void theClear();
  void showRankingScreen();
  void rankingCommit();
  void retryQuestion();
  void retrySequence();

  plat::Surface boardPicture;                // what the board buffer's background restores
  plat::PictureBox* framedButton = nullptr;  // the button whose face the press buffer holds
  bool rankingReadWhole = true;  // the last read of the ranking file found nothing bad in it
};
