/*
 * Resets the shared Director and the log, or steps several frames with one dt.
 */
#include "engine/Engine.h"

namespace engine {
void resetForTests()
{
    Director::getInstance()->reset();
    // Last, so lines logged during the reset go too.
    clearLog();
}

void runFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
}
}  // namespace engine
