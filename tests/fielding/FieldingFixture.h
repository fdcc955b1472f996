#pragma once
// Field-view tests: the common fixture (see GameTestBase.h) with the field
// view built on its own (FieldingRig.h).
#include <memory>

#include "FieldingRig.h"
#include "GameTestBase.h"
#include "engine/Armature.h"
#include "engine/Menu.h"
#include "engine/Random.h"

class FieldingTest : public GameTestBase
{
protected:
    FieldingTest() : GameTestBase("fielding") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        engine::ArmatureDataManager::getInstance()->removeAll();
        rig = std::make_unique<fieldingrig::Rig>(true);
    }

    void TearDown() override
    {
        rig.reset();
        engine::ArmatureDataManager::getInstance()->removeAll();
        GameTestBase::TearDown();
    }

    fieldingrig::RecordingHost& host() { return rig->host; }
    Feilder* fielder(int i) { return rig->fielders[static_cast<std::size_t>(i)]; }
    // Puts every fielder far away but fielder 0 at `p`.
    void onlyFielderAt(const engine::Vec2& p)
    {
        for (std::size_t i = 0; i < rig->fielders.size(); ++i)
            rig->fielders[i]->animation->setPosition(
                i == 0 ? p : engine::Vec2(200.0f + 40.0f * static_cast<float>(i), 100.0f));
    }

    std::unique_ptr<fieldingrig::Rig> rig;
};
