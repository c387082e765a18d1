// Start-up behind the splash window.
#include <gtest/gtest.h>

#include "shell/splash.h"
#include "tests/game/game_fixture.h"

namespace {

// Notes which windows are on the screen when a question appears.
class WatchingBackend : public plat::headless::HeadlessBackend {
 public:
  // Runs each time a question is shown. It may stay empty, in which case nothing is called.
  std::function<void()> onQuestion;
  void messageBoxShown(const std::string& title, const std::string& text) override {
    HeadlessBackend::messageBoxShown(title, text);
    if (onQuestion) onQuestion();
  }
};

class SplashTest : public GameTest {
 protected:
  // Replaces the app that the base fixture made, dropping the form before the app it was built on.
  // Both raw pointers are taken before the move, since the App then owns the backend and the
  // unique_ptr is null.
  void SetUp() override {
    GameTest::SetUp();
    form.reset();
    app.reset();
    auto backend = std::make_unique<WatchingBackend>();
    watching = backend.get();
    hb = backend.get();
    app = std::make_unique<plat::App>(std::move(backend));
  }
  WatchingBackend* watching = nullptr;
};

TEST_F(SplashTest, TheModeQuestionComesOverTheSplashAndTheMainWindowAfterIt) {
  writeFile("deta/ura.ren", "\"qoxupa\"\r\n");
  Form2 splash(*app);
  // Both flags start opposite to what is expected, so the test fails if no question ever appears.
  bool splashUp = false, mainUp = true;
  int splashPresents = 0;
  watching->onQuestion = [&] {
    splashUp = splash.window.shown();
    splashPresents = hb->presentCount(splash.window);
    // form may still be null when the question comes, as Form2_Load is what fills it.
    mainUp = form && form->window.shown();
  };
  hb->queueAnswer(plat::kAnswerNo);
  splash.Form2_Load(form);
  EXPECT_TRUE(splashUp);
  EXPECT_FALSE(mainUp);
  EXPECT_FALSE(splash.window.shown());
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->window.shown());
  EXPECT_EQ(form->jotai, taiki);
  // The splash was painted before the main window loaded.
  EXPECT_GT(splashPresents, 0);
}

// No marker is written here, so the load asks nothing and needs no queued answer.
TEST_F(SplashTest, LockedStartUpGoesStraightToTheMainWindow) {
  Form2 splash(*app);
  splash.Form2_Load(form);
  EXPECT_TRUE(hb->questions().empty());
  EXPECT_TRUE(form->window.shown());
  EXPECT_EQ(form->window.caption(), "蓮霧堂");
}

}  // namespace
