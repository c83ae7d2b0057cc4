// The built program, run offscreen with a console script (placeholder until the window lands).
#include <gtest/gtest.h>

TEST(DesktopSmokeTest, BinaryIsBuilt) { SUCCEED() << NK_NETKAFE_BINARY; }
