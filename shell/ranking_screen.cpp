// The ranking screen: the new row of a top-ten clear, the name entry and the OK area.
#include <string>

#include "pile/form1.h"
#include "platform/files.h"
#include "shell/ranking_table.h"

// Room for tokuten: the first row whose score is at most it (so it goes above equal
// scores); the rows from there move down one and the last one drops out.
void Form1::score() {
  const int t = tokuten;
  auto rowScore = [this](int r) { return ranking::leadingNumber(Label6[r].caption()); };
  int k = -1;
  for (idx = 0; idx <= 9; ++idx) {
    const bool qualifies =
        idx == 0 ? t >= rowScore(0) : t >= rowScore(idx) && t < rowScore(idx - 1);
    if (qualifies) {
      k = idx;
      break;
    }
  }
  if (k < 0) return;

  for (idx = 8; idx >= k; --idx) {
    Label3[idx + 1].setCaption(Label3[idx].caption());
    Label6[idx + 1].setCaption(Label6[idx].caption());
    Label4[idx + 1].setCaption(Label4[idx].caption());
  }
  for (Labels* column : {&Label1, &Label3, &Label6, &Label4}) {
    plat::Label& label = (*column)[k];
    if (column != &Label1) label.setCaption("");
    label.setForeColor(plat::kYellow);
  }
  juni = std::int16_t(k + 1);
}

void Form1::showRankingScreen() {
  Picture15.setLeft(0);
  Picture15.setTop(0);
}

// The OK area: one pixel wider and taller than the painted button, for any mouse button.
void Form1::Picture15_MouseDown(std::int16_t, std::int16_t, float X, float Y) {
  if (!(X >= 550 && X <= 742 && Y >= 457 && Y <= 503)) return;
  switch (jotai) {
    case rankuchu:
      jotai = purei;
      Picture15.setLeft(856);
      if (uramode == 0) Timer1.setEnabled(true);  // on from the score RANK stopped at
      break;
    case ranku:
      jotai = taiki;
      Picture15.setLeft(856);
      break;
    case nyuryoku:
      rankingCommit();
      break;
    case kuria:
      retrySequence();
      break;
    default:
      break;
  }
}

// The typed name, the score and today's date into the new row, and the file rewritten.
// The screen stays up; the next press asks the retry question. With no new row waiting
// (juni 0) no row takes the entry.
void Form1::rankingCommit() {
  const int r = juni - 1;
  if (within(Label3, r)) {
    Label3[r].setCaption(Text1.text());
    Label6[r].setCaption(std::to_string(tokuten));
    Label4[r].setCaption(plat::shortDate());
  }
  writeRankingFile();
  juni = 0;
  Label5.setVisible(false);
  Text1.setVisible(false);
  jotai = kuria;
}

void Form1::retrySequence() {
  retryQuestion();  // No has ended the program
  silence();
  Picture15.setLeft(865);
  for (int row = 0; row <= 9; ++row) {
    for (Labels* column : {&Label1, &Label3, &Label6, &Label4}) {
      (*column)[row].setForeColor(plat::kWhite);
    }
  }
  Form1_Load();
}
