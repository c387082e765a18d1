// The splash window that starts the program and stays up while the main window loads.
#pragma once

#include <memory>

#include "platform/app.h"
#include "platform/window.h"

class Form1;

class Form2 {
 public:
  explicit Form2(plat::App& app);
  // Shows the splash, loads the main window into `form1` behind it, then hands over to it.
  void Form2_Load(std::unique_ptr<Form1>& form1);

  plat::App& app;
  plat::TopWindow window;
};
