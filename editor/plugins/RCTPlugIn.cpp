/*
 * Wraps the converter library's C functions behind pointers that resolveEntryPoints fills by name.
 * Until then each wrapper falls back to zero, null or no action. A conversion runs in steps that
 * share state inside the library: convert gives the size, copyTrack fetches the result, reset
 * frees it.
 */
#include "editor/plugins/RCTPlugIn.h"

RCTPlugIn::RCTPlugIn(std::unique_ptr<vx3d::system::SharedLibrary> library) : library(std::move(library)) {}

RCTPlugIn::~RCTPlugIn() = default;

template <typename Function>
static Function lookUp(vx3d::system::SharedLibrary& library, const char* name) {
    // The cast is unchecked: Function must match the signature the library exports under this
    // name.
    return reinterpret_cast<Function>(library.getSymbol(name));
}

bool RCTPlugIn::resolveEntryPoints() {
    if (library == nullptr) {
        return false;
    }
    getVersionEntry = lookUp<RCT2VXGetVersionFunction>(*library, "getVersion");
    getInfoTextEntry = lookUp<RCT2VXGetInfoTextFunction>(*library, "getInfoText");
    getErrorTextEntry = lookUp<RCT2VXGetErrorTextFunction>(*library, "getErrorText");
    convertEntry = lookUp<RCT2VXConvertFunction>(*library, "convertRCT2VX");
    getTrackEntry = lookUp<RCT2VXGetTrackFunction>(*library, "getVXTrack");
    initializeEntry = lookUp<RCT2VXInitializeFunction>(*library, "initialize");
    // All six are looked up before the test, so a false result can leave some pointers set and
    // those wrappers working.
    return getVersionEntry != nullptr && getInfoTextEntry != nullptr && getErrorTextEntry != nullptr &&
           convertEntry != nullptr && getTrackEntry != nullptr && initializeEntry != nullptr;
}

int32_t RCTPlugIn::getVersion() const { return getVersionEntry != nullptr ? getVersionEntry() : 0; }

const char* RCTPlugIn::getInfoText() const { return getInfoTextEntry != nullptr ? getInfoTextEntry() : nullptr; }

const char* RCTPlugIn::getErrorText() const { return getErrorTextEntry != nullptr ? getErrorTextEntry() : nullptr; }

// The fallback 0 counts as an error, since a successful conversion returns a size of at least 1.
int32_t RCTPlugIn::convert(const char* path) const { return convertEntry != nullptr ? convertEntry(path) : 0; }

void RCTPlugIn::copyTrack(unsigned char* destination) const {
    if (getTrackEntry != nullptr) {
        getTrackEntry(destination);
    }
}

void RCTPlugIn::reset() const {
    if (initializeEntry != nullptr) {
        initializeEntry();
    }
}
