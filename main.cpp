// 蓮霧堂: the splash window starts the program.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "pile/form1.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/startup.h"
#include "platform/text.h"
#include "shell/splash.h"

int main() {
  // The font and the pictures of the splash and of the main window's first picture get
  // ready while the display opens.
  plat::startPreparing({"splash", "icon", "board", "tiles_upright", "score_stick", "button_start",
                        "button_help", "button_rank", "button_end"});
  std::unique_ptr<plat::App> app;
  std::string noDisplay;
  try {
    app = std::make_unique<plat::App>(std::make_unique<plat::sdl::SdlBackend>());
  } catch (const std::exception& e) {
    noDisplay = e.what();
  }
  plat::finishPreparing();
  // Without a font every text of the game, its questions included, would stand blank: that
  // is said first, display or not.
  if (!plat::fontOpens()) {
    std::fprintf(stderr,
                 "蓮霧堂: no font with Japanese characters can be opened; install one, such as "
                 "the package fonts-ipafont-gothic that scripts/setup.sh installs\n");
    return 1;
  }
  if (!app) {
    std::fprintf(stderr, "蓮霧堂: %s\n", noDisplay.c_str());
    return 1;
  }
  std::unique_ptr<Form1> form1;
  Form2 form2(*app);
  form2.Form2_Load(form1);
  app->run();
  // The main window has closed: the program ends with it, at once, as END ends it (tearing
  // down the windows one by one only races the X server).
  app->endProgram();
}
