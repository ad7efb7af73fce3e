#include "model/file/TarvelonFile.h"

#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/V1FileIOException.h"

TarvelonFile::TarvelonFile(TrackDocument& document, int flags)
    : V1ChunkedFile(&main), document(document), main(document, (flags & 2) != 0) {}

void TarvelonFile::finishLoad() {
    const int vertices = document.getVertexCount();
    const int segments = document.getSegmentCount();
    if (vertices < 1) {
        throwV1FileIOException("Damaged file: Invalid vertex count in BEZR");
    }
    if (segments != vertices - 1 && segments != vertices) {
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
