// The test backend itself: its clock, input queue, music and sounds.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_app.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// The clock is virtual: sleepMs() adds its argument, and a wait that finds no input jumps to the
// deadline and returns false, so no real time needs to pass.
TEST(VirtualClock, SleepAndDeadlinesMoveIt) {
  headless::HeadlessBackend hb;
  std::int64_t t0 = hb.nowMs();
  hb.sleepMs(250);
  EXPECT_EQ(hb.nowMs(), t0 + 250);
  InputEvent ev;
  EXPECT_FALSE(hb.waitEvent(ev, t0 + 1000));
  EXPECT_EQ(hb.nowMs(), t0 + 1000);
  // This deadline lies 1000 ms behind the clock, which must stay at t0 + 1000.
  EXPECT_FALSE(hb.waitEvent(ev, t0));
  EXPECT_EQ(hb.nowMs(), t0 + 1000) << "never backwards";
  EXPECT_THROW(hb.waitEvent(ev, -1), std::logic_error);
}

TEST(VirtualClock, QueuedInputComesFirstAndInOrderWithoutTimePassing) {
  headless::HeadlessBackend hb;
  std::int64_t t0 = hb.nowMs();
  for (int i = 1; i <= 3; ++i) {
    InputEvent e;
    // x serves as a serial number, so the second loop can check the order.
    e.x = i;
    hb.inject(e);
  }
  InputEvent ev;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(hb.waitEvent(ev, t0 + 500));
    EXPECT_EQ(ev.x, i);
  }
  // Three waits had a deadline of t0 + 500, yet input that is already queued leaves the clock
  // alone.
  EXPECT_EQ(hb.nowMs(), t0);
}

// Files in a folder of the test's own.
class Audio : public testing::HeadlessTest {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder.
  Audio() : dir(fs::temp_directory_path() / ("platform_audio_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~Audio() override { fs::remove_all(dir); }
  std::string file(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  MusicDevice& music() { return hb.music(); }

  fs::path dir;
};

TEST_F(Audio, PiecePlaysForItsLengthThenStops) {
  // The length is registered under the bare file name, although open() gets the full path.
  hb.setPieceLength("out.mid", 3000);
  ASSERT_TRUE(music().open(file("out.mid", "MThd")));
  EXPECT_EQ(hb.openPiece(), "out.mid");
  EXPECT_FALSE(music().playing()) << "open only";
  music().play(false);
  hb.sleepMs(2999);
  EXPECT_TRUE(music().playing());
  hb.sleepMs(1);
  EXPECT_FALSE(music().playing());
  // Without a rewind, play goes on from the current position, here the end at 3000 ms.
  music().play(false);
  EXPECT_FALSE(music().playing()) << "at its end, play has nothing left to play";
  music().play(true);
  EXPECT_TRUE(hb.pieceSounding());
}

TEST_F(Audio, StopKeepsThePosition) {
  hb.setPieceLength("play.mid", 1000);
  ASSERT_TRUE(music().open(file("play.mid", "")));
  music().play(true);
  hb.sleepMs(600);
  music().stop();
  EXPECT_FALSE(music().playing());
  // Time spent stopped does not count: 600 of 1000 ms are played, so 400 remain, and the piece
  // ends 399 + 1 ms after the next play.
  hb.sleepMs(5000);
  music().play(false);
  hb.sleepMs(399);
  EXPECT_TRUE(music().playing());
  hb.sleepMs(1);
  EXPECT_FALSE(music().playing());
}

TEST_F(Audio, MissingPieceDoesNotOpenAndChangesNothing) {
  hb.setPieceLength("play.mid", 1000);
  ASSERT_TRUE(music().open(file("play.mid", "")));
  music().play(true);
  // A failed open must leave the earlier piece both open and sounding.
  EXPECT_FALSE(music().open((dir / "missing.mid").string()));
  EXPECT_EQ(hb.openPiece(), "play.mid");
  EXPECT_TRUE(music().playing());
  music().close();
  EXPECT_EQ(hb.openPiece(), "");
  EXPECT_FALSE(music().playing());
}

// Without a length given by the test, the piece's own length counts; a file that is no
// music at all plays for a minute.
TEST_F(Audio, LengthFromTheFileItself) {
  // One quarter note at 480 ticks and the default tempo: half a second.
  const std::string smf = std::string("MThd\0\0\0\6\0\0\0\1\x01\xE0", 14) +
                          std::string("MTrk\0\0\0\5\x83\x60\xFF\x2F\0", 13);
  // The explicit sizes 14 and 13 keep the zero bytes in the string; without them each literal
  // would end at its first zero.
  ASSERT_TRUE(music().open(file("short.mid", smf)));
  music().play(true);
  hb.sleepMs(499);
  EXPECT_TRUE(music().playing());
  hb.sleepMs(1);
  EXPECT_FALSE(music().playing());

  music().close();
  ASSERT_TRUE(music().open(file("junk.mid", "no music here")));
  music().play(true);
  // The fallback minute is 60,000 ms, checked on both sides of its end: 59,999 and one more.
  hb.sleepMs(59'999);
  EXPECT_TRUE(music().playing());
  hb.sleepMs(1);
  EXPECT_FALSE(music().playing());
}

TEST_F(Audio, StatusTurnsStoppedWhenThePieceEnds) {
  hb.setPieceLength("rank.mid", 250);
  std::string path = file("rank.mid", "");
  EXPECT_EQ(app.mciSendString("open \"" + path + "\" alias bgm"), 0);
  EXPECT_EQ(app.mciSendString("play bgm"), 0);
  std::string mode;
  app.mciSendString("status bgm mode", &mode);
  EXPECT_EQ(mode, "playing");
  hb.sleepMs(250);
  app.mciSendString("status bgm mode", &mode);
  EXPECT_EQ(mode, "stopped");
  // The log keeps commands word for word, quotes included, with the oldest first.
  EXPECT_EQ(hb.mciCommands().front(), "open \"" + path + "\" alias bgm");
}

TEST_F(Audio, SoundsOfExistingFilesAreLogged) {
  std::string wav = file("a.wav", "RIFF");
  EXPECT_TRUE(hb.sound().play(wav));
  EXPECT_FALSE(hb.sound().play((dir / "missing.wav").string()));
  // The game names its sounds with a backslash after its folder.
  EXPECT_TRUE(app.sndPlaySound(dir.string() + "\\a.wav", 1));
  // Both entries are the same host path: the backslash was converted before logging, and the
  // missing file left no entry.
  EXPECT_EQ(hb.soundLog(), (std::vector<std::string>{wav, wav}));
}

}  // namespace
}  // namespace plat
