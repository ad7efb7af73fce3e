/*
 * Encodes a design in memory, then reads, checks and converts it, stopping at the first step that
 * yields a code other than 0.
 */
#include "converter/tests/ConversionRun.h"

#include "converter/DesignConverter.h"
#include "converter/ErrorText.h"
#include "converter/RCTcoaster.h"

namespace rct2vx::testing {

ConversionRun runConversion(const DesignBuilder& design, const std::string& path) {
    // The path needs a dot: without one, substr would throw.
    const std::string extension = path.substr(path.rfind('.'));
    const std::vector<uint8_t> bytes = encodeDesign(design, extension);
    // Otherwise text left by an earlier run could end up in this run's result.
    clearErrorText();
    RCTcoaster coaster(path);
    coaster.readDesignBytes(bytes.data(), bytes.size());
    ConversionRun run;
    run.code = coaster.errorCode;
    if (run.code == 0) run.code = coaster.checkAndArrange();
    if (run.code == 0) {
        ConvertedTrack track;
        run.code = convertDesign(coaster, track);
        if (run.code == 0) {
            // Copied, because the buffer belongs to the local track.
            run.track.assign(track.bytes.get(), track.bytes.get() + track.size);
        }
    }
    run.errorText = errorTextContents();
    return run;
}

} // namespace rct2vx::testing
