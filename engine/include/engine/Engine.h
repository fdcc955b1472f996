#pragma once
// The whole engine in one include, plus helpers for hosts and tests.
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

namespace engine {
// Resets the director, caches, listeners and logs so a test starts clean.
void resetForTests();
// Runs `frames` frames of `dt` seconds each (headless or with the current renderer).
void runFrames(int frames, float dt = 1.0f / 60.0f);
}  // namespace engine
