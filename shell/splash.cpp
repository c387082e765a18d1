// Start-up behind the splash window, and the two ways the program ends.
#include "shell/splash.h"

#include "pile/form1.h"
#include "platform/startup.h"
#include "shell/common.h"

namespace {
constexpr int kSplashWidth = 359;
constexpr int kSplashHeight = 207;  // two rows of plain background under the picture
constexpr plat::Pixel kWindowBackground = plat::rgb(212, 208, 200);
}  // namespace

Form2::Form2(plat::App& theApp)
    : app(theApp), window(theApp, plat::WindowKind::Splash, kSplashWidth, kSplashHeight) {
  window.image().fill(kWindowBackground);
  const plat::Surface picture = plat::picture("splash");
  plat::bitBlt(window.image(), 0, 0, picture.width(), picture.height(), picture, 0, 0,
               plat::Rop::SrcCopy);
}

void Form2::Form2_Load(std::unique_ptr<Form1>& form1) {
  window.centre();
  window.show();
  plat::doEvents();  // so that the splash is painted

  // The main window loads behind the splash, the mode question included.
  form1 = std::make_unique<Form1>(app);
  form1->Form1_Load();

  window.destroy();
  form1->window.show();
}

// END: the program ends at once; nothing is saved, no close handling runs.
void Form1::Picture12_Click() {
  plat::endProgram();
}

// The close box: the music is silenced before the window goes.
void Form1::Form1_QueryUnload() {
  mcires = plat::mciSendString("stop bgm");
  mcires = plat::mciSendString("close bgm");
}
