// Start-up work on a thread of its own: the pictures it decoded are the ones loadPicture
// gives, handed over once; the font is ready when it has ended.
#include "platform/startup.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace plat {
namespace {

TEST(Startup, PicturesDecodedAheadAreTheProgramsOwnAndTheFontIsReady) {
  startPreparing({"score_stick", "icon", "no_such_picture"});
  const Surface stick = picture("score_stick");  // waits for the thread
  EXPECT_EQ(stick, loadPicture("score_stick"));
  EXPECT_FALSE(stick.empty());
  EXPECT_TRUE(fontOpens());
  EXPECT_EQ(picture("score_stick"), stick) << "asked again: decoded again, the same";
  EXPECT_EQ(picture("icon"), loadPicture("icon"));
  EXPECT_TRUE(picture("no_such_picture").empty());
  EXPECT_EQ(picture("banner"), loadPicture("banner")) << "not decoded ahead";
  finishPreparing();  // long over: returns at once
}

}  // namespace
}  // namespace plat
