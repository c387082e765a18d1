// The last pair is gone: the ranking screen, with the name entry for a top-ten score.
#include "pile/form1.h"
#include "shell/ranking_table.h"

void Form1::theClear() {
  if (uramode == 0) {
    Timer1.setEnabled(false);
    // Only the tenth row is compared; a tie enters the table.
    const bool entersTable = ranking::leadingNumber(Label6[9].caption()) <= tokuten;
    jotai = entersTable ? nyuryoku : kuria;
    plat::sleep(1000);
    // Repaint, but drop the input that waited through the pause: a click there would meet
    // the ranking screen's OK area before the table is ready for it.
    app.doEventsDroppingInput();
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
    app.doEventsDroppingInput();
    showRankingScreen();
    switchPiece("rank.mid", true);
  }
}
