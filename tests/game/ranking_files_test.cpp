// The ranking file and the unlock file as the game reads and writes them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tests/game/game_fixture.h"

namespace {

using RankingFilesTest = GameTest;

struct BadFile {
  const char* what;
  std::string bytes;
  int rowsRead;
};

TEST_F(RankingFilesTest, GarbledFilesGiveTheRowsReadSoFarAndEmptyRowsAfter) {
  const std::string good = "\"A\",900,\"2001/01/01\"\r\n\"B\",800,\"2001/01/02\"\r\n";
  const BadFile cases[] = {
      {"short", good, 2},
      {"bad number", good + "\"C\",7x0,\"2001/01/03\"\r\n", 2},
      {"unclosed quote", good + "\"C,700,\"2001/01/03\r\n", 2},
      {"score outside 16 bits", good + "\"C\",40000,\"2001/01/03\"\r\n", 2},
      {"not Shift-JIS", good + "\"\x81\x7f\xff\",700,\"2001/01/03\"\r\n", 2},
      {"empty", "", 0},
  };
  for (const BadFile& c : cases) {
    writeFile("deta/score.ren", c.bytes);
    form->Form1_Load();
    for (int row = 0; row < 10; ++row) {
      if (row < c.rowsRead) {
        EXPECT_FALSE(form->Label6[row].caption().empty()) << c.what << " row " << row;
      } else {
        EXPECT_EQ(form->Label3[row].caption(), "") << c.what << " row " << row;
        EXPECT_EQ(form->Label6[row].caption(), "") << c.what << " row " << row;
        EXPECT_EQ(form->Label4[row].caption(), "") << c.what << " row " << row;
      }
    }
  }
  fs::remove("deta/score.ren");
  form->Form1_Load();
  EXPECT_EQ(form->Label6[0].caption(), "");
}

TEST_F(RankingFilesTest, WriteGivesTheRecordLinesAndReadsBackTheSame) {
  startUp();
  form->Label3[0].setCaption("ABC");
  form->Label6[0].setCaption("1100");
  form->Label4[0].setCaption("2001/01/01");
  form->Label3[1].setCaption("");
  form->Label3[2].setCaption("蓮 霧,堂");
  form->Label3[3].setCaption("say \"hi\"");
  form->writeRankingFile();
  EXPECT_EQ(form->idx, 0);

  const std::string bytes = readFile("deta/score.ren");
  EXPECT_EQ(bytes.substr(0, 25), "\"ABC\",1100,\"2001/01/01\"\r\n");
  EXPECT_NE(bytes.find("\"\",1800,"), std::string::npos);
  // 蓮 霧 堂 in Shift-JIS.
  EXPECT_NE(bytes.find("\"\x98\x40 \x96\xb6,\x93\xb0\""), std::string::npos);

  form->Form1_Load();
  EXPECT_EQ(form->Label3[0].caption(), "ABC");
  EXPECT_EQ(form->Label6[0].caption(), "1100");
  EXPECT_EQ(form->Label4[0].caption(), "2001/01/01");
  EXPECT_EQ(form->Label3[1].caption(), "");
  EXPECT_EQ(form->Label3[2].caption(), "蓮 霧,堂");
  EXPECT_EQ(form->Label3[3].caption(), "say \"hi\"");
  EXPECT_EQ(form->Label6[9].caption(), "1000");
}

TEST_F(RankingFilesTest, WriteCreatesAMissingDataFolder) {
  startUp();
  fs::remove_all("deta");
  form->writeRankingFile();
  EXPECT_EQ(readFile("deta/score.ren").substr(0, 6), "\"P0\",1");
}

// No file can be made (the process may open no more, even as the superuser): the old files
// stay whole, the game goes on, and standard error says what was not saved and why.
TEST_F(RankingFilesTest, FailedWritesLeaveTheOldFilesWholeAndSaySo) {
  startUp();
  const std::string before = readFile("deta/score.ren");
  form->Label3[0].setCaption("CHANGED");
  form->tokuten = 1900;
  testing::internal::CaptureStderr();
  rlimit saved{};
  ::getrlimit(RLIMIT_NOFILE, &saved);
  rlimit lower = saved;
  const int nextFile = ::dup(0);
  ::close(nextFile);
  lower.rlim_cur = rlim_t(nextFile);
  ::setrlimit(RLIMIT_NOFILE, &lower);
  form->writeRankingFile();
  form->uraiki();
  ::setrlimit(RLIMIT_NOFILE, &saved);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile("deta/score.ren"), before);
  EXPECT_EQ(readFile("deta/ura.ren"), "\"locked\"\r\n");
  EXPECT_EQ(form->Label3[0].caption(), "CHANGED");  // the game goes on
  EXPECT_NE(said.find("ranking"), std::string::npos) << said;
  EXPECT_NE(said.find("unlock"), std::string::npos) << said;
  EXPECT_NE(said.find("deta"), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(EMFILE)), std::string::npos) << said;
}

// The rows of a ranking file with one bad row, as ten lines with the second one replaced.
std::string rankingWithSecondRow(const std::string& row) {
  std::string text = defaultRankingFile();
  const std::size_t first = text.find("\r\n") + 2;
  const std::size_t second = text.find("\r\n", first) + 2;
  return text.substr(0, first) + row + text.substr(second);
}

// An entry of 2000 points on top of the table, typed and committed.
void commitEntry(Form1& form, const std::string& name) {
  form.tokuten = 2000;
  form.jotai = nyuryoku;
  form.score();
  form.Text1.setText(name);
  form.Picture15_MouseDown(1, 0, 600, 480);
}

TEST_F(RankingFilesTest, ABadRowIsLeftEmptyAndEveryGoodRowIsKept) {
  const std::pair<const char*, std::string> badRows[] = {
      {"a quote in the name, written plain", "\"P\"1\",1800,\"2001/01/02\"\r\n"},
      {"a bad number", "\"P1\",18x0,\"2001/01/02\"\r\n"},
      {"a score outside 16 bits", "\"P1\",40000,\"2001/01/02\"\r\n"},
      {"a quote not closed", "\"P1,1800,\"2001/01/02\r\n"},
      {"a bad date", "\"P1\",1800,\"2001\"01/02\"\r\n"},
      {"not Shift-JIS", "\"\x81\x7f\xff\",1800,\"2001/01/02\"\r\n"},
      {"an empty line", "\r\n"},
  };
  for (const auto& [what, row] : badRows) {
    SCOPED_TRACE(what);
    const std::string file = rankingWithSecondRow(row);
    writeFile("deta/score.ren", file);
    fs::remove("deta/score.ren.bad");
    form->Form1_Load();
    for (int r = 0; r < 10; ++r) {
      const std::string name = r == 1 ? "" : "P" + std::to_string(r);
      EXPECT_EQ(form->Label3[r].caption(), name) << r;
      EXPECT_EQ(form->Label6[r].caption(), r == 1 ? "" : std::to_string(1900 - 100 * r)) << r;
      EXPECT_EQ(form->Label4[r].caption().empty(), r == 1) << r;
    }
    EXPECT_FALSE(fs::exists("deta/score.ren.bad"));  // reading changes nothing

    // The first write over it keeps the old file beside it; the rows read are all written.
    commitEntry(*form, "NEW");
    EXPECT_EQ(readFile("deta/score.ren.bad"), file);
    std::string expected =
        "\"NEW\",2000,\"2001/01/01\"\r\n\"P0\",1900,\"2001/01/01\"\r\n\"\",0,\"\"\r\n";
    for (int r = 2; r <= 8; ++r) {
      expected += "\"P" + std::to_string(r) + "\"," + std::to_string(1900 - 100 * r) +
                  ",\"2001/01/0" + std::to_string(r % 9 + 1) + "\"\r\n";
    }
    EXPECT_EQ(readFile("deta/score.ren"), expected);
  }
}

// The old file is kept only when it could not be read whole, only at the first write over
// it, and never over a file kept before.
TEST_F(RankingFilesTest, TheUnreadFileIsKeptOnceAndNothingKeptIsOverwritten) {
  startUp();
  commitEntry(*form, "A");
  EXPECT_FALSE(fs::exists("deta/score.ren.bad"));

  const std::string bad = rankingWithSecondRow("\"P\"1\",1800,\"2001/01/02\"\r\n");
  const std::string longer = defaultRankingFile() + std::string(70 * 1024, ' ');
  for (const std::string& unread : {bad, longer}) {
    writeFile("deta/score.ren", unread);
    form->Form1_Load();
    commitEntry(*form, "B");
    const std::string afterFirst = readFile("deta/score.ren");
    commitEntry(*form, "C");  // the file now is whole: nothing more is kept
    EXPECT_EQ(readFile("deta/score.ren.bad"), bad);
    EXPECT_NE(readFile("deta/score.ren"), afterFirst);
  }
}

// A FIFO or a device in the data folder neither holds up the start-up nor fills the memory;
// the ranking write then leaves it alone and says why.
TEST_F(RankingFilesTest, OddFilesInTheDataFolderNeitherHangNorGetWritten) {
  fs::remove("deta/score.ren");
  fs::remove("deta/ura.ren");
  ASSERT_EQ(::mkfifo("deta/score.ren", 0600), 0);
  fs::create_symlink("/dev/zero", "deta/ura.ren");
  startUp();
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_TRUE(hb->questions().empty());  // locked
  for (int r = 0; r < 10; ++r) EXPECT_EQ(form->Label3[r].caption(), "") << r;
  testing::internal::CaptureStderr();
  commitEntry(*form, "A");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("deta/score.ren"), std::string::npos) << said;
  EXPECT_EQ(fs::status("deta/score.ren").type(), fs::file_type::fifo);
  EXPECT_EQ(form->jotai, kuria);
}

TEST_F(RankingFilesTest, UraikiWritesTheMarkerOnceFromTheUnlockScore) {
  startUp();
  form->tokuten = 1899;
  form->uraiki();
  EXPECT_EQ(readFile("deta/ura.ren"), "\"locked\"\r\n");
  form->tokuten = 1900;
  form->uraiki();
  EXPECT_EQ(readFile("deta/ura.ren"), "\"qoxupa\"\r\n");
  EXPECT_EQ(form->uramark, "qoxupa");
  writeFile("deta/ura.ren", "\"changed\"\r\n");
  form->uraiki();  // the marker is held: nothing is written again
  EXPECT_EQ(readFile("deta/ura.ren"), "\"changed\"\r\n");
}

}  // namespace
