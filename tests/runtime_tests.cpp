#include <gtest/gtest.h>

#include "platform/runtime.h"

TEST(RoundTest, HalvesGoAwayFromZero) {
  EXPECT_EQ(Round(2.5), 3);
  EXPECT_EQ(Round(-2.5), -3);
  EXPECT_EQ(Round(319.5), 320);
  EXPECT_EQ(Round(2.4999), 2);
}
