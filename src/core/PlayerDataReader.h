#pragma once
// Squads from the player-data XML assets ("PlayerData/<team key>.xml").
#include <string>
#include <vector>

// One player as read from the player data.
struct PLayerDetails
{
    std::string name;
    float battingAvg = 0;
    float bowlingAvg = 0;
    std::string battingHand;  // "R" or "L"
    std::string bowlingHand;  // "R" or "L"
    std::string playerRole;   // "BA", "BO", "AR", "WK"
    std::string bowlType;  // "NA", "F", "FM", "M", "MF", "MED", "LS", "LB", "LBG", "O", "OS", "OB"
};

class XmlReader
{
public:
    virtual ~XmlReader() {}
    virtual void ReadXmlData(std::string) {}
};

class PlayerDataReader : public XmlReader
{
public:
    // Appends the players of path + ".xml" to the list in document order; it
    // never clears the list. A missing or unparsable file appends nothing.
    static void ReadXmlData(std::string path, std::vector<PLayerDetails>* players);
};
