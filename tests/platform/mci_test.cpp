/*
 * Sends MCI command strings through MciService and checks the result code, the answer text and the
 * calls that reach the music device. The backend is a fake whose clock stands at 0, so a piece
 * ends only when a test calls reachEnd(). The service drives the fake device and reports commands
 * with their results back to the backend, which gives the tests two records to compare. Each test
 * runs inside a fresh folder with small real files, because an open command looks for the file
 * before it asks the device.
 */
#include "platform/mci.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

namespace fs = std::filesystem;

// A piece that plays until the test says it has reached its end.
class FakeMusic : public MusicDevice {
 public:
  bool open(const std::string& hostPath) override {
    calls.push_back("open " + hostPath);
    // Refuses by name, so a test can have a file that exists and still does not open. The call is
    // recorded, and piece keeps its earlier value.
    if (hostPath.find("broken") != std::string::npos) return false;
    piece = hostPath;
    return true;
  }
  void play(bool fromStart) override {
    calls.push_back(fromStart ? "play from start" : "play");
    // After the end, a plain play starts nothing; only a play from the start clears ended and
    // makes the piece sound again.
    if (fromStart || !ended) sounding = true;
    if (fromStart) ended = false;
  }
  void stop() override {
    calls.push_back("stop");
    sounding = false;
  }
  void close() override {
    calls.push_back("close");
    piece.clear();
    sounding = false;
  }
  // Not recorded in calls, so status commands leave no trace there. reachEnd() leaves sounding as
  // it was, which is why both flags are needed.
  bool playing() override { return sounding && !ended; }

  void reachEnd() { ended = true; }

  std::vector<std::string> calls;
  std::string piece;
  bool sounding = false;
  bool ended = false;
};

class FakeBackend : public Backend {
 public:
  std::int64_t nowMs() override { return 0; }
  void sleepMs(int) override {}
  bool waitEvent(InputEvent&, std::int64_t) override { return false; }
  std::unique_ptr<WindowHost> createWindow(const WindowSpec&) override { return nullptr; }
  void screenSize(int& width, int& height) override { width = height = 0; }
  std::string clipboardText() override { return ""; }
  MusicDevice& music() override { return music_; }
  // No command tested here should play a sound or end the program; reaching either function aborts
  // the test run.
  SoundDevice& sound() override { std::abort(); }
  std::uint64_t clockSeed() override { return 0; }
  std::string today() override { return ""; }
  // Failed commands are logged too, with their error code.
  void mciCommandSent(const std::string& command, int result) override {
    log.emplace_back(command, result);
  }
  [[noreturn]] void endProgram() override { std::abort(); }

  FakeMusic music_;
  std::vector<std::pair<std::string, int>> log;
};

// Runs in a fresh current folder holding the piece "play.mid" and "music\out.mid".
class MciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/renmudo-mci-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Must be read before the folder changes, since TearDown() goes back to it.
    previous_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directories("music");
    for (const char* name : {"play.mid", "music/out.mid", "broken.mid", "with blank.mid"}) {
      std::ofstream(name) << "MThd";
    }
  }
  void TearDown() override {
    // Leave the folder before removing it, so that the process does not stand in a deleted one.
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  // Sends the command and returns its result; the status answer lands in `answer`.
  int send(const std::string& command) { return mci_.send(command, &answer); }

  // Declared before mci_, which takes a reference to it when constructed and is destroyed first.
  FakeBackend backend_;
  MciService mci_{backend_};
  std::string answer;
  fs::path folder_, previous_;
};

TEST_F(MciTest, StartsPlaysStopsAndClosesAPiece) {
  EXPECT_EQ(send("open \"play.mid\" alias bgm"), kMciOk);
  EXPECT_EQ(backend_.music_.piece, "play.mid");
  EXPECT_EQ(send("play bgm"), kMciOk);
  EXPECT_EQ(send("status bgm mode"), kMciOk);
  EXPECT_EQ(answer, "playing");
  EXPECT_EQ(send("stop bgm"), kMciOk);
  EXPECT_EQ(send("status bgm mode"), kMciOk);
  EXPECT_EQ(answer, "stopped");
  EXPECT_EQ(send("close bgm"), kMciOk);
  EXPECT_EQ(send("status bgm mode"), kMciInvalidDeviceName);
  // The failed status also wipes the "stopped" left from the earlier answer.
  EXPECT_EQ(answer, "");
  EXPECT_EQ(backend_.music_.calls,
            (std::vector<std::string>{"open play.mid", "play", "stop", "close"}));

  std::vector<std::pair<std::string, int>> expected = {{"open \"play.mid\" alias bgm", 0},
                                                       {"play bgm", 0},
                                                       {"status bgm mode", 0},
                                                       {"stop bgm", 0},
                                                       {"status bgm mode", 0},
                                                       {"close bgm", 0},
                                                       {"status bgm mode", kMciInvalidDeviceName}};
  EXPECT_EQ(backend_.log, expected);
}

TEST_F(MciTest, PieceThatEndedReportsStoppedAndStartsAgainFromZero) {
  send("open \"play.mid\" alias bgm");
  send("play bgm");
  backend_.music_.reachEnd();
  EXPECT_EQ(send("status bgm mode"), kMciOk);
  // Only the first seven characters are compared, so text after "stopped" would be accepted here.
  EXPECT_EQ(answer.substr(0, 7), "stopped");
  EXPECT_EQ(send("play bgm from 0"), kMciOk);
  EXPECT_EQ(backend_.music_.calls.back(), "play from start");
  send("status bgm mode");
  EXPECT_EQ(answer, "playing");
}

TEST_F(MciTest, KeywordsAndAliasesIgnoreCase) {
  EXPECT_EQ(send("OPEN \"play.mid\" ALIAS Bgm"), kMciOk);
  EXPECT_EQ(send("Play BGM"), kMciOk);
  EXPECT_EQ(send("STATUS bgm MODE"), kMciOk);
  EXPECT_EQ(answer, "playing");
  EXPECT_EQ(send("PLAY bgm FROM 0"), kMciOk);
  EXPECT_EQ(send("Close bGm"), kMciOk);
  // The empty name shows that the close, spelled "bGm", reached the piece opened as "Bgm".
  EXPECT_EQ(backend_.music_.piece, "");
}

TEST_F(MciTest, FileNamesAreGamePathsWithOrWithoutQuotes) {
  struct Case {
    std::string command;
    std::string hostPath;
  };
  // Backslashes become slashes on the way to the device. A name without quotes ends at the first
  // blank, so the one containing a blank is quoted.
  const std::vector<Case> cases = {
      {"open \"music\\out.mid\" alias bgm", "music/out.mid"},
      {"open play.mid alias bgm", "play.mid"},
      {"open \"with blank.mid\" alias bgm", "with blank.mid"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(send(c.command), kMciOk) << c.command;
    EXPECT_EQ(backend_.music_.piece, c.hostPath) << c.command;
    // The close frees the alias; without it the next open would fail as a duplicate.
    EXPECT_EQ(send("close bgm"), kMciOk);
  }
}

TEST_F(MciTest, UnknownAliasChangesNothing) {
  send("open \"play.mid\" alias bgm");
  send("play bgm");
  // Cleared so that the check below sees only what the wrong alias caused.
  backend_.music_.calls.clear();
  for (const char* command :
       {"play music", "play music from 0", "stop music", "close music", "status music mode"}) {
    EXPECT_EQ(send(command), kMciInvalidDeviceName) << command;
  }
  EXPECT_TRUE(backend_.music_.calls.empty());
  send("status bgm mode");
  EXPECT_EQ(answer, "playing");
}

TEST_F(MciTest, CommandsWithNothingOpenFail) {
  for (const char* command : {"play bgm", "play bgm from 0", "stop bgm", "close bgm"}) {
    EXPECT_EQ(send(command), kMciInvalidDeviceName) << command;
  }
  EXPECT_TRUE(backend_.music_.calls.empty());
}

TEST_F(MciTest, PieceThatCannotBeOpenedOpensNothing) {
  // A missing file never reaches the device; one the device refuses is not opened either.
  EXPECT_EQ(send("open \"rank.mid\" alias bgm"), kMciFileNotFound);
  EXPECT_TRUE(backend_.music_.calls.empty());
  EXPECT_EQ(send("open \"music\" alias bgm"), kMciFileNotFound);  // a folder
  // This file exists, so the device is asked and refuses; the sender gets the same code as for a
  // missing file.
  EXPECT_EQ(send("open \"broken.mid\" alias bgm"), kMciFileNotFound);
  EXPECT_EQ(send("play bgm"), kMciInvalidDeviceName);
  // The failed opens have not taken the alias, so it can still be used.
  EXPECT_EQ(send("open \"play.mid\" alias bgm"), kMciOk);
}

TEST_F(MciTest, SecondOpenUnderTheAliasInUseFails) {
  send("open \"play.mid\" alias bgm");
  // The second file exists, so the alias alone is the reason for the failure. The device sees no
  // second open, and the first piece stays.
  EXPECT_EQ(send("open \"music\\out.mid\" alias bgm"), kMciDuplicateAlias);
  EXPECT_EQ(backend_.music_.piece, "play.mid");
  EXPECT_EQ(backend_.music_.calls, std::vector<std::string>{"open play.mid"});
}

TEST_F(MciTest, CommandsOutsideTheSetAreNotRecognised) {
  send("open \"play.mid\" alias bgm");
  backend_.music_.calls.clear();
  // Among these are a start other than 0, a surplus word, an unclosed quote and an empty alias.
  // The current folder has no "out.mid", yet the result is not kMciFileNotFound: the form of a
  // command is judged before its file is looked for.
  for (const char* command :
       {"", "   ", "pause bgm", "play bgm from 5", "play bgm to 0", "status bgm position",
        "status bgm", "stop", "stop bgm now", "open \"out.mid\" bgm", "open \"out.mid alias bgm",
        "open \"out.mid\" alias", "open \"out.mid\" alias \"\""}) {
    EXPECT_EQ(send(command), kMciUnrecognizedCommand) << command;
  }
  EXPECT_TRUE(backend_.music_.calls.empty());
  EXPECT_EQ(backend_.music_.piece, "play.mid");
}

TEST_F(MciTest, AnswerIsEmptyForCommandsWithoutOne) {
  send("open \"play.mid\" alias bgm");
  for (const char* command :
       {"play bgm", "stop bgm", "play bgm from 0", "pause bgm", "close bgm"}) {
    // A value no command would give, so an answer that was not cleared is noticed, even after the
    // unrecognised "pause".
    answer = "left over";
    send(command);
    EXPECT_EQ(answer, "") << command;
  }
  // A caller may pass no place for the answer, even for a status command, which has one to give.
  // The loop ended with a close, so the alias is free again.
  EXPECT_EQ(mci_.send("open \"play.mid\" alias bgm", nullptr), kMciOk);
  EXPECT_EQ(mci_.send("status bgm mode", nullptr), kMciOk);
}

}  // namespace
}  // namespace plat
