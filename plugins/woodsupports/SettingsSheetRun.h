#pragma once
#include "plugins/woodsupports/HostTrack.h"

namespace woodsupports {

// The tool's user interface (activation modes 4 and 5): the settings sheet on the global
// settings and the selected segments' flags; OK takes both and generates.
void runSettingsSheet(const HostTrack& host);

} // namespace woodsupports
