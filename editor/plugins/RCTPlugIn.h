#pragma once
#include <cstdint>
#include <memory>

#include "converter/RCT2VX.h"
#include "engine/platform/SharedLibrary.h"

// The track design converter library and its six functions. Every wrapper answers 0 (texts:
// null) or does nothing while its function is unresolved. Tests derive converters of their own.
class RCTPlugIn {
public:
    explicit RCTPlugIn(std::unique_ptr<vx3d::system::SharedLibrary> library);
    virtual ~RCTPlugIn();
    RCTPlugIn(const RCTPlugIn&) = delete;
    RCTPlugIn& operator=(const RCTPlugIn&) = delete;

    // Looks up "getVersion", "getInfoText", "getErrorText", "convertRCT2VX", "getVXTrack" and
    // "initialize"; true only when all six exist.
    bool resolveEntryPoints();

    virtual int32_t getVersion() const;
    virtual const char* getInfoText() const;
    virtual const char* getErrorText() const;
    // The size of the converted track file, below 1 for an error.
    virtual int32_t convert(const char* path) const;
    // Copies the converted track into a buffer of at least convert's size.
    virtual void copyTrack(unsigned char* destination) const;
    // Frees what the converter holds; after every import and before release.
    virtual void reset() const;

private:
    std::unique_ptr<vx3d::system::SharedLibrary> library;
    RCT2VXGetVersionFunction getVersionEntry = nullptr;
    RCT2VXGetInfoTextFunction getInfoTextEntry = nullptr;
    RCT2VXGetErrorTextFunction getErrorTextEntry = nullptr;
    RCT2VXConvertFunction convertEntry = nullptr;
    RCT2VXGetTrackFunction getTrackEntry = nullptr;
    RCT2VXInitializeFunction initializeEntry = nullptr;
};
