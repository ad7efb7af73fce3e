#pragma once
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {

// Handrails, catwalk planks and the caps of the bents along the track samples: the pass every
// build style runs first. It walks in steps of half a bent spacing, builds a cap on every other
// step (and at a vertex where the walkway options change) and records the cap ends in the
// track data's leftCapEnd and rightCapEnd for the bent passes. No collision tests.
void buildWalkways(SupportBuild& build);

} // namespace woodsupports
