// Seeds: testdata/tracks
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonElement.h"
#include "model/file/TarvelonFile.h"
#include "model/fuzz/FuzzBytes.h"

// Any bytes as a track file and as an element file: the readers must fail cleanly, never
// crash, hang or allocate beyond what the input can describe. The document's load runs
// everything that follows a successful read too (rolls, distances, sections, terrain fit).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (installTrackFileFormat(), true);
    (void)installed;
    vx3d::intern::MemoryFile file;
    writeFuzzBytes(file, data, size);

    TrackDocument document;
    document.load(file);

    TrackDocument target;
    TarvelonElement element(target, -1, -1, (size & 1) != 0, 1.0f);
    element.load(file);
    return 0;
}
