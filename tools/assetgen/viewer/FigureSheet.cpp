// figure-sheet: draws armatures of the built asset folder at chosen frames into one
// PNG, so the figures can be looked at without playing a match.
//
//   figure-sheet --assets build/assets --out sheet.png [--size 1280x720] [--cols 6]
//                [--scale 1] [--bg r,g,b] CELL...
//
// A CELL is FILE:MOVEMENT:FRAME[:flip][:xN] with FILE an asset path of an
// ".ExportJson", MOVEMENT its index, FRAME the frame to show; "flip" mirrors the
// figure, "x2" draws it twice as large. Each cell is labelled with its movement name
// and frame.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "sdl/SdlBackend.h"

namespace {
// An empty field between two separators is kept, but one after a final separator is not: "a::b"
// gives three parts, "a:b:" only two, and an empty string none.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) out.push_back(part);
    return out;
}
}  // namespace

// Runs once from arguments to PNG: options and cells are collected first, then the backend is
// opened, one figure and label are placed for each cell, and the scene is drawn and saved. Returns
// 2 for a bad command line or cell, 1 when the backend can't open or the picture can't be saved.
int main(int argc, char** argv)
{
    std::string assets, out = "figures.png";
    int width = 1280, height = 720, cols = 6;
    float scale = 1.0f;
    int bg[3] = {70, 120, 60};
    std::vector<std::string> cells;
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        // Consumes the option's value by advancing i, so the loop doesn't take it for a cell. An
        // option at the very end yields an empty string, which leaves the sscanf targets at their
        // defaults.
        auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--assets")
            assets = next();
        else if (a == "--out")
            out = next();
        else if (a == "--size")
            std::sscanf(next().c_str(), "%dx%d", &width, &height);
        else if (a == "--cols")
            cols = std::max(1, std::atoi(next().c_str()));
        else if (a == "--scale")
            scale = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--bg")
            std::sscanf(next().c_str(), "%d,%d,%d", &bg[0], &bg[1], &bg[2]);
        else
            cells.push_back(a);
    }
    if (assets.empty() || cells.empty())
    {
        std::fprintf(stderr, "usage: figure-sheet --assets DIR --out PNG CELL...\n");
        return 2;
    }
    engine::FileUtils::getInstance()->setSearchPaths({assets});
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor(engine::Rgba(static_cast<uint8_t>(bg[0]), static_cast<uint8_t>(bg[1]),
                                         static_cast<uint8_t>(bg[2]), 255));
    engine::SdlBackend backend;
    if (!backend.openOffscreen(width, height))
        return 1;
    backend.attachToDirector();
    // The design size equals the output size, so the cell arithmetic below can work directly in
    // width and height.
    director->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                      engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // Rounds up so that a partly filled last row counts: 7 cells in 6 columns give (7 + 5) / 6 = 2
    // rows. There is at least one cell and one column here, so neither division below meets a
    // zero.
    int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    float cw = static_cast<float>(width) / cols, ch = static_cast<float>(height) / rows;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        std::vector<std::string> f = split(cells[i], ':');
        // One malformed cell ends the run before anything is drawn, so no PNG is written.
        if (f.size() < 3)
        {
            std::fprintf(stderr, "figure-sheet: bad cell \"%s\"\n", cells[i].c_str());
            return 2;
        }
        // The file has to be registered before create() can find the armature by name.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(f[0]);
        // The armature's name is taken from the file name: "ui/Hero.ExportJson" gives "Hero".
        // Without a slash, npos + 1 wraps to 0 and the whole string is kept.
        std::string name = f[0].substr(f[0].rfind('/') + 1);
        name = name.substr(0, name.find('.'));
        engine::Armature* arm = engine::Armature::create(name);
        float cellScale = scale;
        bool flip = false;
        // Suffixes may come in any order and unknown ones are ignored. Factors multiply the global
        // scale, so "x2" under --scale 1.5 draws at 3.
        for (size_t k = 3; k < f.size(); ++k)
        {
            if (f[k] == "flip")
                flip = true;
            else if (f[k].size() > 1 && f[k][0] == 'x')
                cellScale *= static_cast<float>(std::atof(f[k].c_str() + 1));
        }
        // Anchored at the middle of its bottom edge, the figure grows upward from cy and stays
        // centred on cx when mirrored.
        arm->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        float cx = (static_cast<float>(i % cols) + 0.5f) * cw;
        // Cells fill from the top row while y grows upward, so the row index is inverted. With 2
        // rows of 360, cell 0 stands at 382 and the first cell of the second row at 22. The 22
        // leaves space for the label below the figure.
        float cy = static_cast<float>(rows - 1 - static_cast<int>(i) / cols) * ch + 22;
        arm->setPosition(cx, cy);
        arm->setScaleX(flip ? -cellScale : cellScale);
        arm->setScaleY(cellScale);
        scene->addChild(arm);
        int movement = std::atoi(f[1].c_str());
        // The movement is started first because the frame number counts within it, and the label
        // reads its name back afterwards.
        arm->getAnimation()->playWithIndex(movement);
        arm->getAnimation()->gotoAndPause(std::atoi(f[2].c_str()));
        std::string text = arm->getAnimation()->getCurrentMovementID() + " " + f[2];
        engine::Label* label = engine::Label::create(text, "fonts/ms_gothic.ttf", 14);
        label->setPosition(cx, cy - 12);
        scene->addChild(label);
    }
    director->mainLoop(1.0f / 60.0f);
    director->mainLoop(1.0f / 60.0f);
    bool ok = backend.saveScreenshot(out);
    backend.close();
    std::printf("%s %s\n", ok ? "wrote" : "could not write", out.c_str());
    return ok ? 0 : 1;
}
