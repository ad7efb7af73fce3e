#include "model/file/TarvelonFile.h"

#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/V1FileIOException.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

TarvelonFile::TarvelonFile(TrackDocument& document, int flags)
    : V1ChunkedFile(&main), document(document), main(document, flags) {}

void TarvelonFile::finishLoad() {
    const TrackSpline& ring = document.spline();
    if (ring.getCount() < 1) {
        throwV1FileIOException("Damaged file: Invalid vertex count in BEZR");
    }
    // Every later step reads even entries as vertices and odd ones as segments: a vertex list
    // without its SEGM would hand vertices out as segments. A circuit ends on a segment.
    const bool endsRight = (ring.getCount() % 2 == 0) == ring.isClosed();
    bool alternates = endsRight;
    for (int i = 0; i < ring.getCount() && alternates; ++i) {
        const IDLRLComponent* component = ring.get(i);
        alternates = i % 2 == 0 ? dynamic_cast<const BezrVertex*>(component) != nullptr
                                : dynamic_cast<const TrackSegment*>(component) != nullptr;
    }
    if (!alternates) {
        throwV1FileIOException("Damaged file: Invalid segment count in SEGM");
    }
}

int readTrackFile(TrackDocument& document, vx3d::File& file, std::string& errorText) {
    TarvelonFile trackFile(document, TarvelonFile::kLoadFlags);
    const int result = trackFile.load(file);
    if (result != 0) {
        trackFile.takeErrorText(errorText);
    }
    return result;
}

// Writing only reads the document; the chunks share one class for both directions.
int writeTrackFile(const TrackDocument& document, vx3d::File& file, std::string& errorText) {
    TarvelonFile trackFile(const_cast<TrackDocument&>(document), TarvelonFile::kSaveFlags);
    const int result = trackFile.save(file);
    if (result != 0) {
        trackFile.takeErrorText(errorText);
    }
    return result;
}

void installTrackFileFormat() {
    TrackFileFormat& format = trackFileFormat();
    format.readTrack = &readTrackFile;
    format.writeTrack = &writeTrackFile;
}

int saveTrackToPath(const TrackDocument& document, const std::string& path, std::string& errorText) {
    TarvelonFile trackFile(const_cast<TrackDocument&>(document), TarvelonFile::kSaveFlags);
    const int result = trackFile.saveToPath(path);
    if (result != 0) {
        trackFile.takeErrorText(errorText);
    }
    return result;
}
