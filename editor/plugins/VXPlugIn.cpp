/*
 * Drives one plug-in library through its three C entry points. After resolveEntryPoints finds
 * them, initialize hands the plug-in its handle, the host's query function and the info block to
 * fill. Later calls go through activate, which reports back to the program context's return hook.
 */
#include "editor/plugins/VXPlugIn.h"

#include <cstring>

#include "editor/base/EditorContext.h"
#include "editor/plugins/HostQueryInterface.h"

VXPlugIn::VXPlugIn(std::unique_ptr<vx3d::system::SharedLibrary> library, std::string fileName)
    : library(std::move(library)), fileName(std::move(fileName)) {}

VXPlugIn::~VXPlugIn() = default;

bool VXPlugIn::resolveEntryPoints() {
    valid = false;
    if (library == nullptr) {
        return false;
    }
    initEntry = reinterpret_cast<VXPlugInInitFunction>(library->getSymbol("VXPlugInInit"));
    deinitEntry = reinterpret_cast<VXPlugInDeinitFunction>(library->getSymbol("VXPlugInDeinit"));
    activateEntry = reinterpret_cast<VXPlugInActivateFunction>(library->getSymbol("VXPlugInActivate"));
    valid = initEntry != nullptr && deinitEntry != nullptr && activateEntry != nullptr;
    return valid;
}

namespace {

// The hook is optional; without one nothing happens.
void afterEntryCall(const std::string& fileName) {
    if (PlugInReturnHook returnHook = programContext().getReturnHook()) {
        returnHook(fileName);
    }
}

} // namespace

bool VXPlugIn::initialize() {
    std::memset(&info, 0, sizeof(info));
    // Set after the zeroing and before the entry runs, so the plug-in can read the interface
    // version from the block.
    info.interfaceVersion = VX_PLUGIN_INTERFACE_VERSION;
    int32_t result = 0;
    if (initEntry != nullptr) {
        result = initEntry(this, hostQueryInterface, &info);
    }
    // An edit session does not carry over from initialisation, even when the entry failed or left
    // a track acquired.
    acquiredTrack = nullptr;
    afterEntryCall(fileName);
    return result != 0;
}

void VXPlugIn::deinitialize() {
    if (deinitEntry != nullptr) {
        deinitEntry();
    }
}

int32_t VXPlugIn::activate(int32_t mode, int32_t argument) {
    if (activateEntry == nullptr) {
        return 0;
    }
    const int32_t result = activateEntry(mode, argument);
    afterEntryCall(fileName);
    return result;
}

// The activate entry's result is ignored here.
void VXPlugIn::notifyChange(int32_t changeCode) { activate(VX_ACTIVATE_TRACK_CHANGED, changeCode); }

// strnlen stops at the field's size, so a name that fills it without a terminator is not read past
// its end.
std::string VXPlugIn::getName() const { return std::string(info.name, strnlen(info.name, sizeof(info.name))); }
