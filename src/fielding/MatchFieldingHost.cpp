// The match's binding of the field view: forwards each call of FieldingHost to
// the live match scene. Until the match scene's classes are built into this
// library, the plain defaults stand (no match runs).
#include "fielding/FieldingHost.h"

FieldingHost* matchFieldingHost()
{
    static FieldingHost defaults;
    return &defaults;
}
