#pragma once
// One delivery as the bowling side sends it to the batting side (message 3):
// plain data, so the pitch view can fill it in without the online code.
namespace online {

struct DeliveryMessage
{
    float speed = 0;
    float spin = 0;
    int fieldingSet = 0;
    bool overTheWicket = false;
    int ballIndex = 0;
    float markerDx = 0;
    float markerDy = 0;
    bool hitsStumps = false;
};

}  // namespace online
