#pragma once
// The field view's small vocabularies (the ground's views are the play
// floor's, where the batsman turns the ground).
#include "play/GameplayStates.h"

// A fielder's state; any value above 4 acts as going home.
enum FeilderStates {
    FEILDER_IDLE = 0,
    FEILDER_RUN = 1,
    FEILDER_PICK = 2,
    FEILDER_THROW = 3,
    FEILDER_CATCH = 4,
    FEILDER_HOME = 5,
};

// The armatures of a fielder's animation wrapper, in loading order.
enum FeilderArmatures {
    FEILDER_ARM_RUN = 0,
    FEILDER_ARM_PICK = 1,
    FEILDER_ARM_THROW = 2,
    FEILDER_ARM_CAUGHT = 3,
    FEILDER_ARM_IDLE = 4,
};
