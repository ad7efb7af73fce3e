#include "converter/RCT2VX.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "converter/Allocation.h"
#include "converter/DesignConverter.h"
#include "converter/ErrorText.h"
#include "converter/LibraryInfo.h"
#include "converter/RCTcoaster.h"

namespace rct2vx {
namespace {

// The library's state between calls; empty when the library is loaded.
struct LibraryState {
    ConvertedTrack track;
    std::unique_ptr<char[]> errorCopy;
};

LibraryState& state() {
    static LibraryState library;
    return library;
}

void reset() {
    state().track = {};
    state().errorCopy.reset();
    clearErrorText();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The steps of one conversion. The code given for a step is the one it answers when memory
// runs out inside a library container rather than in an allocation of its own.
int convert(const char* path, int& outOfMemoryCode) {
    const std::string pathText = path ? path : "";
    outOfMemoryCode = -40;
    auto coaster = tryCreate<RCTcoaster>(pathText);
    if (!coaster) {
        errorText() << "unable to allocate " << sizeof(RCTcoaster) << " bytes to stream in RCTcoaster\n";
        return -40;
    }
    std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "rb") : nullptr);
    if (!file) {
        errorText() << "unable to open file " << pathText << " for reading\n";
        return -1;
    }
    coaster->readDesignFile(file.get());
    if (coaster->errorCode != 0) {
        return coaster->errorCode;
    }
    file.reset();
    // Of the checks only the piece list allocates: the messages of the others go into the
    // error text, whose stream does not throw.
    outOfMemoryCode = -41;
    if (const int result = coaster->checkAndArrange(); result != 0) {
        return result;
    }
    outOfMemoryCode = -60;
    ConvertedTrack track;
    if (const int result = convertDesign(*coaster, track); result != 0) {
        return result;
    }
    state().track = std::move(track);
    return int(state().track.size);
}

} // namespace
} // namespace rct2vx

extern "C" {

RCT2VX_EXPORT int32_t getVersion(void) {
    return rct2vx::kLibraryVersion;
}

RCT2VX_EXPORT const char* getInfoText(void) {
    return rct2vx::kLibraryInfoText;
}

RCT2VX_EXPORT const char* getErrorText(void) {
    using namespace rct2vx;
    try {
        state().errorCopy.reset();
        const std::string text = errorTextContents();
        auto copy = tryAllocateBytes(text.size() + 1);
        if (!copy) {
            return nullptr;
        }
        std::memcpy(copy.get(), text.c_str(), text.size() + 1);
        state().errorCopy.reset(reinterpret_cast<char*>(copy.release()));
        return state().errorCopy.get();
    } catch (...) {
        return nullptr;
    }
}

RCT2VX_EXPORT int32_t convertRCT2VX(const char* path) {
    using namespace rct2vx;
    int outOfMemoryCode = -40;
    try {
        reset();
        const int result = convert(path, outOfMemoryCode);
        if (result <= 0) {
            state().track = {};
        }
        return result;
    } catch (...) {
        // Nothing may unwind into the caller: a failed container allocation ends the
        // conversion like any other failure.
        state().track = {};
        try {
            errorText() << "out of memory converting RCT file " << (path ? path : "") << "\n";
        } catch (...) {
        }
        return outOfMemoryCode;
    }
}

RCT2VX_EXPORT int32_t getVXTrack(unsigned char* destination) {
    using namespace rct2vx;
    const ConvertedTrack& track = state().track;
    if (destination == nullptr || !track.bytes || track.size == 0) {
        return 0;
    }
    std::memcpy(destination, track.bytes.get(), track.size);
    return int32_t(track.size);
}

RCT2VX_EXPORT void initialize(void) {
    try {
        rct2vx::reset();
    } catch (...) {
    }
}

} // extern "C"
