// 蓮霧堂: the splash window starts the program.
#include <cstdio>
#include <exception>
#include <memory>

#include "pile/form1.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/text.h"
#include "shell/splash.h"

int main() {
  // Without a font every text of the game, its questions included, would stand blank.
  if (!plat::fontOpens()) {
    std::fprintf(stderr,
                 "蓮霧堂: no font with Japanese characters can be opened; install one, such as "
                 "the package fonts-ipafont-gothic that scripts/setup.sh installs\n");
    return 1;
  }
  std::unique_ptr<plat::App> app;
  try {
    app = std::make_unique<plat::App>(std::make_unique<plat::sdl::SdlBackend>());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "蓮霧堂: %s\n", e.what());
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
