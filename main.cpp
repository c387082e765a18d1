// 蓮霧堂: the splash window starts the program.
#include <memory>

#include "pile/form1.h"
#include "platform/app.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/splash.h"

int main() {
  plat::App app(std::make_unique<plat::sdl::SdlBackend>());
  std::unique_ptr<Form1> form1;
  Form2 form2(app);
  form2.Form2_Load(form1);
  app.run();
  return 0;
}
