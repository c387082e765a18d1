// A fixture with the window system running on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/app.h"
#include "platform/headless/headless.h"

namespace plat::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest()
      : app(std::make_unique<headless::HeadlessBackend>()),
        hb(static_cast<headless::HeadlessBackend&>(app.backend())) {}

  App app;
  headless::HeadlessBackend& hb;
};

}  // namespace plat::testing
