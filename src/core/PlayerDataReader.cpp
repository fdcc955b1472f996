/*
 * Turns a squad's XML asset into player entries added to the caller's vector. The file is located,
 * read whole into memory and parsed, and each child element of the CricketData root becomes one
 * player. The early returns all come before that loop, so a failure there adds nothing, while a
 * bad rating costs only that figure and the player is still added.
 */
#include "core/PlayerDataReader.h"

#include <tinyxml2.h>

#include <cmath>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
std::string textAttribute(const tinyxml2::XMLElement* e, const char* name)
{
    // Attribute returns null when the attribute is absent, and building a std::string from null is
    // undefined behaviour.
    const char* v = e->Attribute(name);
    return v ? std::string(v) : std::string();
}

// A rating attribute as a number; a missing or non-numeric one (or one that is
// not finite) gives 0 and a log line, never the previous player's value.
float ratingAttribute(const tinyxml2::XMLElement* e, const char* name, const std::string& player)
{
    float v = 0;
    if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v))
    {
        engine::log("player data: %s has no usable %s rating; using 0", player.c_str(), name);
        return 0;
    }
    return v;
}
}  // namespace

void PlayerDataReader::ReadXmlData(std::string path, std::vector<PLayerDetails>* players)
{
    if (!players)
        return;
    std::string file = path + ".xml";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (full.empty())
        return;
    std::vector<uint8_t> data;
    if (!files->getData(full, data) || data.empty())
        return;

    // The first argument turns on entity decoding, so an escaped ampersand in a name arrives as
    // the plain character.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(reinterpret_cast<const char*>(data.data()), data.size()) != tinyxml2::XML_SUCCESS)
    {
        engine::log("player data: %s does not parse", file.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("CricketData");
    if (!root)
        return;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        PLayerDetails p;
        // The name is read first because ratingAttribute puts it in its log line.
        p.name = textAttribute(e, "name");
        p.battingAvg = ratingAttribute(e, "ba_avg", p.name);
        p.bowlingAvg = ratingAttribute(e, "bo_avg", p.name);
        p.battingHand = textAttribute(e, "ba_h");
        p.bowlingHand = textAttribute(e, "bo_h");
        p.playerRole = textAttribute(e, "pr");
        p.bowlType = textAttribute(e, "bt");
        players->push_back(p);
    }
}
