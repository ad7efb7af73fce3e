// The library's three entry points, the only symbols it exports.
#include <cstring>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/HostTrack.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/SettingsSheetRun.h"

namespace woodsupports {
namespace {

enum ActivationMode : int32_t {
    kTrackChanged = VX_ACTIVATE_TRACK_CHANGED,
    kRunTool = VX_ACTIVATE_TOOL,
    kRunToolFromSupportsMenu = 5,
};

HostTrack moduleHost() {
    const ModuleState& state = moduleState();
    return HostTrack(&state.hostTable, state.pluginHandle);
}

void activate(const HostTrack& host, int32_t mode) {
    if (!host.acquireTrack()) {
        return;
    }
    if (mode == kTrackChanged) {
        generateSupports();
    } else if (mode == kRunTool || mode == kRunToolFromSupportsMenu) {
        runSettingsSheet(host);
    }
}

} // namespace
} // namespace woodsupports

extern "C" {

VX_PLUGIN_EXPORT int32_t VXPlugInInit(VXPlugInHandle handle, HostQueryFunction query, PlugInInfo* info) {
    using namespace woodsupports;
    if (info == nullptr || info->interfaceVersion < VX_PLUGIN_INTERFACE_VERSION) {
        return 0;
    }
    // Written before the query, so they stand even when it fails.
    info->capabilities = VX_PLUGIN_IS_AUTO_SUPPORT;
    std::memcpy(info->name, kPlugInName, std::strlen(kPlugInName) + 1);
    ModuleState& state = moduleState();
    if (query == nullptr || query(HOST_TRACK_TABLE_CODE, &state.hostTable) == 0) {
        return 0;
    }
    state.pluginHandle = handle;
    return 1;
}

VX_PLUGIN_EXPORT int32_t VXPlugInActivate(int32_t mode, int32_t /*argument: the change code, not looked at*/) {
    using namespace woodsupports;
    const HostTrack host = moduleHost();
    host.beginSession();
    try {
        activate(host, mode);
    } catch (...) {
        // Nothing unwinds into the host; the session below is closed whatever happened.
    }
    return host.endSession();
}

VX_PLUGIN_EXPORT void VXPlugInDeinit(void) {
    // The host table and the settings are static: there is nothing to release.
}

} // extern "C"
