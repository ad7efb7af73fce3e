#pragma once
#include "plugins/woodsupports/HostTrack.h"
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {

// One generation in the current build mode: the preview into the editor's auto-support
// lists, or with Generate Final real supports. A nested call returns at once.
void generateSupports();
// The passes of one generation in their order, over a build whose track data is collected:
// samples the track, runs the walkway and bent passes of the build style and compacts.
void generateStructure(SupportBuild& build);
// Hands the output lists to the editor's auto-support lists.
void deliverStructure(const SupportOutput& output, const HostTrack& host);

} // namespace woodsupports
