// Background music under the one alias bgm, its loop, and the sounds.
#include "pile/form1.h"
#include "shell/common.h"

namespace {
constexpr int kSoundAsync = 1;
constexpr int kSoundSync = 0;
}  // namespace

void oto(const std::string& name, std::int16_t wait) {
  plat::sndPlaySound(apppath + name, wait == 0 ? kSoundAsync : kSoundSync);
}

void Form1::startPiece(const std::string& piece) {
  mcires = plat::mciSendString("open \"" + piece + "\" alias bgm");
  mcires = plat::mciSendString("play bgm");
  Timer2.setEnabled(true);
}

void Form1::switchPiece(const std::string& piece, bool loopOffBetween) {
  mcires = plat::mciSendString("stop bgm");
  mcires = plat::mciSendString("close bgm");
  if (loopOffBetween) Timer2.setEnabled(false);
  mcires = plat::mciSendString("open \"" + piece + "\" alias bgm");
  mcires = plat::mciSendString("play bgm");
  Timer2.setEnabled(true);
}

void Form1::silence() {
  mcires = plat::mciSendString("stop bgm");
  mcires = plat::mciSendString("close bgm");
  Timer2.setEnabled(false);
}

// Every stop the game sends is followed by a close, so a piece found stopped has played
// to its end: it starts again from its beginning.
void Form1::Timer2_Timer() {
  mcires = plat::mciSendString("status bgm mode", &mcibuf);
  if (mcibuf.compare(0, 7, "stopped") == 0) {
    mcires = plat::mciSendString("play bgm from 0");
  }
}
