#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

TEST(MainMenuTest, DrawsInsideScreenAndWaits) {
  StartScriptedDevice("");
  EXPECT_THROW(ShowMainMenu(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_FALSE(CollectedTexts().empty());
}
