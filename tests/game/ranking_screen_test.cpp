// The ranking screen: room for a new row, the OK area, the commit and the retry.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using plat::kAnswerNo;
using plat::kAnswerYes;
using plat::headless::ProgramEnded;
using RankingScreenTest = GameTest;

// Names and dates carry their row number, so a row that moved can be told from one that stayed.
void setScores(Form1& f, const std::vector<int>& scores) {
  for (int r = 0; r < 10; ++r) {
    f.Label3[r].setCaption("N" + std::to_string(r));
    f.Label6[r].setCaption(std::to_string(scores[r]));
    f.Label4[r].setCaption("D" + std::to_string(r));
  }
}

struct ScoreCase {
  const char* what;
  std::vector<int> rows;
  int score;
  // The place counted from 1, so the new row's index is juni - 1.
  int juni;  // 0: nothing changes
};

// A tie puts the new row above its equals: 500 against 900, 500, 500, 500 takes place 2, and 50
// against a last row of 50 still gets place 10. One point less, 49, gets no place.
TEST_F(RankingScreenTest, ScoreMakesRoomForTheNewRow) {
  startUp();
  const std::vector<int> falling = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  const ScoreCase cases[] = {
      {"the middle", falling, 500, 5},
      {"above row 0", falling, 1500, 1},
      {"a tie with row 0", falling, 900, 1},
      {"a tie with row 9 only", falling, 50, 10},
      {"a tie with several rows", {900, 500, 500, 500, 400, 300, 200, 100, 50, 10}, 500, 2},
      {"below row 9", falling, 49, 0},
  };
  for (const ScoreCase& c : cases) {
    setScores(*form, c.rows);
    // Cleared because the last case expects 0, which the place left by the case before it would
    // hide.
    form->juni = 0;
    form->tokuten = std::int16_t(c.score);
    form->score();
    EXPECT_EQ(form->juni, c.juni) << c.what;
    if (c.juni == 0) {
      EXPECT_EQ(form->Label6[9].caption(), std::to_string(c.rows[9])) << c.what;
      continue;
    }
    const int k = c.juni - 1;
    EXPECT_EQ(form->Label3[k].caption(), "") << c.what;
    EXPECT_EQ(form->Label6[k].caption(), "") << c.what;
    EXPECT_EQ(form->Label1[k].foreColor(), plat::kYellow) << c.what;
    EXPECT_EQ(form->Label4[k].foreColor(), plat::kYellow) << c.what;
    // Rows from the new place on move down by one and the old row 9 drops out. At place 10 there
    // is nothing below, and this loop does not run.
    for (int r = k + 1; r < 10; ++r) {
      EXPECT_EQ(form->Label3[r].caption(), "N" + std::to_string(r - 1)) << c.what;
      EXPECT_EQ(form->Label6[r].caption(), std::to_string(c.rows[r - 1])) << c.what;
    }
    for (int r = 0; r < k; ++r) EXPECT_EQ(form->Label3[r].caption(), "N" + std::to_string(r));
    // Undoes the yellow that score() gave this row, so a later case cannot pass on a colour left
    // from an earlier one.
    for (Labels* column : {&form->Label1, &form->Label3, &form->Label6, &form->Label4}) {
      (*column)[k].setForeColor(plat::kWhite);
    }
  }
}

struct OkCase {
  int x, y;
  bool acts;
};

// The area includes its edge pixels: x 550 to 742 and y 457 to 503. The cases take a point on each
// edge and one just outside it.
TEST_F(RankingScreenTest, TheOkAreaItsEdgesAndAnyButton) {
  startUp();
  const OkCase cases[] = {
      {742, 480, true}, {600, 503, true}, {550, 457, true}, {549, 480, false},
      {743, 480, false}, {600, 456, false}, {600, 504, false},
  };
  for (const OkCase& c : cases) {
    // State and position are set again for each case, since a press that acts leaves the form in
    // taiki.
    form->jotai = ranku;
    form->Picture15.move(0, 0);
    form->Picture15_MouseDown(1, 0, float(c.x), float(c.y));
    EXPECT_EQ(form->jotai, c.acts ? taiki : ranku) << c.x << ", " << c.y;
  }
  form->jotai = ranku;
  form->Picture15.move(0, 0);
  // This press goes through the backend and the window, while the cases above call the handler
  // directly.
  clickControl(form->Picture15, 600, 480, 2);  // the right button acts too
  EXPECT_EQ(form->jotai, taiki);
}

TEST_F(RankingScreenTest, NameEntryCommitsThenAsksAtTheNextPress) {
  startUp();
  // Fixes the date before the commit, which writes it into the new row.
  hb->setToday("2026/12/21");
  form->tokuten = 1450;
  form->jotai = nyuryoku;
  form->Label5.setVisible(true);
  form->Text1.setVisible(true);
  form->Picture15.move(0, 0);
  form->score();
  ASSERT_EQ(form->juni, 6);  // 1900 .. 1500 stay above
  form->Text1.setText("蓮霧");
  // The first press, in nyuryoku, stores the row and moves to kuria without asking anything; the
  // question belongs to the next press, made in kuria.
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(form->jotai, kuria);
  EXPECT_EQ(form->juni, 0);
  EXPECT_EQ(form->idx, 0);
  EXPECT_FALSE(form->Label5.visible());
  EXPECT_FALSE(form->Text1.visible());
  EXPECT_EQ(form->Label3[5].caption(), "蓮霧");
  EXPECT_EQ(form->Label6[5].caption(), "1450");
  EXPECT_EQ(form->Label4[5].caption(), "2026/12/21");
  EXPECT_EQ(form->Label1[5].foreColor(), plat::kYellow);
  EXPECT_EQ(form->Picture15.left(), 0);  // the screen stays up
  EXPECT_TRUE(hb->questions().empty());
  const std::string file = readFile("deta/score.ren");
  EXPECT_NE(file.find("\"\x98\x40\x96\xb6\",1450,\"2026/12/21\"\r\n"), std::string::npos);
  EXPECT_EQ(file.find("\"P9\""), std::string::npos);  // the old tenth row dropped out

  // The retry: Yes turns every label white and reads the table anew.
  hb->queueAnswer(kAnswerYes);
  // The answer has to be queued before this click, because the question is put and answered while
  // the click is handled.
  clickControl(form->Picture15, 600, 480);
  EXPECT_EQ(hb->questions().size(), 1u);
  EXPECT_EQ(form->jotai, taiki);
  EXPECT_EQ(form->Picture15.left(), 865);
  for (int r = 0; r < 10; ++r) {
    for (Labels* column : {&form->Label1, &form->Label3, &form->Label6, &form->Label4}) {
      EXPECT_EQ((*column)[r].foreColor(), plat::kWhite);
    }
  }
  EXPECT_EQ(form->Label3[5].caption(), "蓮霧");
  // The old sixth row, 1900 - 5 * 100 = 1400, now stands one lower. It is read back from the file,
  // which shows that the commit saved the shifted table.
  EXPECT_EQ(form->Label6[6].caption(), "1400");
  EXPECT_EQ(form->Text1.text(), "蓮霧");  // still there for the next entry
}

// Without a new row waiting (juni 0) or with one outside the table, a commit changes no
// row: the rows, the place captions and the file stay as they were.
TEST_F(RankingScreenTest, ACommitWithoutARowInTheTableTouchesNoRow) {
  startUp();
  const std::string file = readFile("deta/score.ren");
  // None waiting, one past the tenth row, a negative place and one far outside the table.
  for (const int juni : {0, 11, -1, 200}) {
    SCOPED_TRACE(juni);
    std::vector<std::vector<std::string>> before;
    // Keeps all four columns, place captions included, to compare with after the press.
    for (Labels* column : {&form->Label1, &form->Label3, &form->Label6, &form->Label4}) {
      before.emplace_back();
      for (const plat::Label& label : *column) before.back().push_back(label.caption());
    }
    form->juni = std::int16_t(juni);
    form->tokuten = 1234;
    form->Text1.setText("X");
    form->jotai = nyuryoku;
    form->Picture15_MouseDown(1, 0, 600, 480);
    // The press still counts as a commit: the state moves on and juni is cleared, though no row
    // was written.
    EXPECT_EQ(form->jotai, kuria);
    EXPECT_EQ(form->juni, 0);
    int c = 0;
    for (Labels* column : {&form->Label1, &form->Label3, &form->Label6, &form->Label4}) {
      for (int r = 0; r < 10; ++r) EXPECT_EQ((*column)[r].caption(), before[c][r]) << c << r;
      ++c;
    }
    EXPECT_EQ(readFile("deta/score.ren"), file);
  }
}

// 2000 beats the top score of 1900, so the entry lands in row 0. Text1 is left untouched, and the
// record still gets its quotes and score.
TEST_F(RankingScreenTest, AnEmptyNameIsCommittedEmpty) {
  startUp();
  form->tokuten = 2000;
  form->jotai = nyuryoku;
  form->score();
  form->Picture15_MouseDown(1, 0, 600, 480);
  EXPECT_EQ(form->Label3[0].caption(), "");
  EXPECT_EQ(readFile("deta/score.ren").substr(0, 8), "\"\",2000,");
}

TEST_F(RankingScreenTest, NoToTheRetryEndsTheProgram) {
  startUp();
  // Set directly to kuria, the state in which a press on the OK area asks about the retry, so no
  // entry has to be played through first.
  form->jotai = kuria;
  form->Picture15.move(0, 0);
  hb->queueAnswer(kAnswerNo);
  EXPECT_THROW(clickControl(form->Picture15, 600, 480), ProgramEnded);
}

}  // namespace
