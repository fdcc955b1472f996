// An armature file (".ExportJson"): parsed, loaded by the armature data manager
// with its sheets, then each armature is built, every movement played with its
// frame events and contours, and drawn.
#include "engine/Armature.h"

#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

// Runs the input through two paths: a direct parse, which gates the run and supplies the armature
// names, and a load from disk through the shared manager, from which the figures are created by
// those names. The manager outlives the call, so the file's entry is removed and the autorelease
// pool cleared at the end.
CRICKET_FUZZ_TARGET(armature)
{
    fuzz::beginInput(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    std::vector<std::string> sheets;
    std::string error;
    if (!engine::parseArmatureJson(text, armatures, sheets, error))
        return 0;

    const std::string path = fuzz::writableFolder() + "figure/figure.ExportJson";
    fuzz::writeFile(path, data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    manager->addArmatureFileInfo(path);
    engine::HeadlessRenderer renderer;
    int events = 0;
    for (const auto& parsed : armatures)
    {
        engine::Armature* figure = engine::Armature::create(parsed->name);
        if (!figure)
            continue;
        // Our own reference, paired with the release after the last movement.
        figure->retain();
        engine::ArmatureAnimation* animation = figure->getAnimation();
        // The callback captures the counter by reference, so the counter is declared outside the
        // loop to outlive each figure.
        animation->setFrameEventCallFunc(
            [&events](engine::Bone*, const std::string&, int, int) { ++events; });
        const int movements = animation->getMovementCount();
        // Both ends go one past the valid indices: with 3 movements, m runs from -1 to 3. The cap
        // stops m at 31.
        for (int m = -1; m <= movements && m < 32; ++m)
        {
            animation->playWithIndex(m);
            for (int frame = 0; frame < 90; ++frame)
            {
                animation->update(1.0f / 30);
                // True at frames 0, 15, up to 75: six draws in each three-second run.
                if (frame % 15 == 0)
                {
                    for (engine::Bone* bone : figure->getBones())
                    {
                        bone->getWorldContour();
                        bone->getDisplaySprite();
                    }
                    figure->draw(renderer, engine::AffineTransform::IDENTITY, 255,
                                 engine::Rgb::WHITE);
                }
            }
        }
        figure->release();
    }
    manager->removeArmatureFileInfo(path);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
