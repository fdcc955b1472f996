/*
 * Plays the shared button click through the CricketAudio instance.
 */
#include "core/ScreenKit.h"

#include "core/CricketAudio.h"

namespace screenkit {

void playButtonClick()
{
    CricketAudio::getInstance()->playFX("audio/button_sound.mp3", false, false);
}

}  // namespace screenkit
