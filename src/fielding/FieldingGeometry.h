#pragma once
// The field view's geometry as the running game has it: the director's window
// and the ground's two wicket heights.
#include "fielding/FieldRules.h"

fieldrules::FieldGeometry currentFieldGeometry();
