#pragma once
#include "plugins/woodsupports/HostTrack.h"

namespace woodsupports {

// One generation in the current build mode: the preview into the editor's auto-support
// lists, or with Generate Final real supports. A nested call returns at once.
void generateSupports();
// Samples the track, runs the walkway and bent passes of the build style and compacts.
void generateStructure();
// Hands the output lists to the editor's auto-support lists.
void deliverStructure(const HostTrack& host);

} // namespace woodsupports
