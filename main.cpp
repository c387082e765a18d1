// 蓮霧堂: the splash window starts the program.
#include <cstdio>
#include <exception>
#include <memory>

#include "pile/form1.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/splash.h"

int main() {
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
