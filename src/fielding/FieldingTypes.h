#pragma once
// The field view's small vocabularies.

// Which face the ground shows.
enum GroundViews {
    BOWLING_VIEW = 0,  // the pitch seen from behind the bowler
    FIELD_VIEW = 1,    // the whole ground from above
};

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
