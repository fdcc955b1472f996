/*
 * Checks that a formatted log line can be found by substring until the log is cleared.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, KeepsLinesForTests)
{
    engine::setLogToStderr(false);
    engine::clearLog();
    engine::log("switchState to %d", 28);
    EXPECT_TRUE(engine::logContains("switchState to 28"));
    engine::clearLog();
    EXPECT_FALSE(engine::logContains("switchState"));
}
