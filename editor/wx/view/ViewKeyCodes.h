#pragma once
#include "editor/ui/ViewKey.h"

// The editing view's key for a toolkit key code; None for every key the view leaves alone.
ViewKey viewKeyOf(int wxKeyCode);
