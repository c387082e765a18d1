// The last pair is gone: the ranking screen, with the name entry for a top-ten score.
#include "pile/form1.h"
#include "shell/ranking_table.h"

void Form1::theClear() {
  if (uramode == 0) {
    Timer1.setEnabled(false);
    // Only the tenth row is compared; a tie enters the table.
    const bool entersTable = ranking::leadingNumber(Label6[9].caption()) <= tokuten;
    // The phase is set before the pause, so presses that waited find the pile closed.
    jotai = entersTable ? nyuryoku : kuria;
    plat::sleep(1000);
    plat::doEvents();
    if (entersTable) {
      Label5.setVisible(true);
      Text1.setVisible(true);
      Text1.setFocus();
      showRankingScreen();
      score();
    } else {
      showRankingScreen();
    }
    switchPiece("rank.mid", true);
    uraiki();
  } else {
    jotai = kuria;
    plat::sleep(1000);
    plat::doEvents();
    showRankingScreen();
    switchPiece("rank.mid", true);
  }
}
