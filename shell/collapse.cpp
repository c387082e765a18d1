// The pile collapses: the game is lost, and the player may try again.
#include "pile/form1.h"
#include "shell/common.h"

void Form1::kuzureru() {
  oto("a.wav", 0);
  silence();
  Timer1.setEnabled(false);

  // The banner straight onto the window, its white letting the pile show through: the mask
  // blacks the letters and inverts the rest, the picture then puts the rest back.
  plat::bitBlt(window.image(), 110, 220, 451, 111, Picture16.surface(), 0, 111,
               plat::Rop::SrcErase);
  plat::bitBlt(window.image(), 110, 220, 451, 111, Picture16.surface(), 0, 0,
               plat::Rop::SrcInvert);
  window.refresh();
  // Repaint, but drop the input that waited: no pick, button or second collapse may act
  // inside this one.
  app.doEventsDroppingInput();

  plat::sleep(2000);
  startPiece("out.mid");
  retryQuestion();  // No has ended the program
  silence();
  Form1_Load();
}

// "もう一度挑戦しますか？": No ends the program at once; it returns on Yes.
void Form1::retryQuestion() {
  const int answer =
      plat::msgBox("もう一度挑戦しますか？", plat::kYesNo | plat::kQuestion, "ＲＥＴＲＹ");
  if (answer == plat::kAnswerNo) plat::endProgram();
}
