// The ranking file and the unlock file as the game reads and writes them.
#include <gtest/gtest.h>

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

TEST_F(RankingFilesTest, FailedWriteLeavesTheOldFileWhole) {
  startUp();
  const std::string before = readFile("deta/score.ren");
  // A folder where the new file would be written makes the write fail (even for root).
  fs::create_directories("deta/score.ren.new/x");
  form->Label3[0].setCaption("CHANGED");
  form->writeRankingFile();
  EXPECT_EQ(readFile("deta/score.ren"), before);
  EXPECT_EQ(form->Label3[0].caption(), "CHANGED");  // the game goes on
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
