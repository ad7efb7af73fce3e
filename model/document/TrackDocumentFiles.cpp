#include "engine/files/NormalFile.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/file/TarvelonElement.h"
#include "model/file/TarvelonFile.h"
#include "model/track/TrackSegment.h"

namespace {

constexpr const char* kUnknownError = "Unknown error";

struct SegmentRun {
    int first = -1;
    int last = -1;
};

// The first run of selected segments. The indices are walked twice around so that, on a
// circuit, a run through the closing segment is found from its real beginning: a run starts
// there only after an unselected segment was seen.
bool findSelectedRun(const TrackSpline& spline, SegmentRun& run) {
    const int count = spline.getSegmentCount();
    const bool closed = spline.isClosed();
    bool started = false;
    bool ended = false;
    bool seenUnselected = false;
    for (int i = 0; i < 2 * count; ++i) {
        const int index = i % count;
        if (!spline.getSegment(index)->selected) {
            seenUnselected = true;
            if (started && !ended) {
                ended = true;
                run.last = index - 1;
            }
        } else if (!started && (!closed || seenUnselected)) {
            started = true;
            run.first = index;
        }
    }
    if (!started) {
        return false;
    }
    // A run that ended at index 0, or (open track) never ended, reaches the last segment.
    if (run.last == -1) {
        run.last = count - 1;
    }
    return true;
}

} // namespace

int TrackDocument::saveTrack(const std::string& path, std::string& errorText) {
    trackProperties.setFileVersion(kNewTrackFileVersion);
    errorText = kUnknownError;
    std::string fileError;
    const int result = saveTrackToPath(*this, path, fileError);
    if (result != 0) {
        errorText = fileError;
    }
    return result;
}

int TrackDocument::saveToFile(vx3d::File& file, std::string& errorText) {
    trackProperties.setFileVersion(kNewTrackFileVersion);
    errorText = kUnknownError;
    const int result = writeTrack(file);
    if (result != 0) {
        errorText = lastError;
    }
    return result;
}

int TrackDocument::saveSelectionAsElement(const std::string& path, std::string& errorText) {
    errorText = kUnknownError;
    SegmentRun run;
    if (!findSelectedRun(trackSpline, run)) {
        return 1;
    }
    TarvelonElement element(*this, run.first, run.last, false, 1.0f);
    const int result = element.saveToPath(path);
    if (result != 0) {
        element.takeErrorText(errorText);
    }
    return result;
}

int TrackDocument::loadElement(const std::string& path, bool mirror, float scale) {
    if (trackSpline.isClosed()) {
        return 1;
    }
    UpdateBatch insertion(*this, 0, UpdateBatch::kLeavePending);
    // The element file inserts its run only once the whole file has been read.
    auto file = vx3d::createNormalFile(path);
    TarvelonElement element(*this, -1, -1, mirror, scale);
    return element.load(*file);
}
