// Seeds: testdata/elements
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/fuzz/PrivateTempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"

namespace {

// The whole track as bytes, to see whether a failed insert changed anything.
std::string imageOf(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    document.saveToFile(file, error);
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

} // namespace

// Any bytes inserted as an element file at the end of an open track: the insert must fail
// cleanly, never crash or hang, and a failure must leave the track exactly as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (installTrackFileFormat(), true);
    (void)installed;
    // A file of this process's own: a fixed name in the temporary folder could be another
    // user's file or link, and two runs would overwrite each other's input.
    const std::string path = writePrivateTempFile("fuzz.vxelement", data, size);

    TrackDocument document;
    LayoutVertex first;
    first.position = vx3d::Vector3(0.0f, 5.0f, 20.0f);
    first.direction = vx3d::Vector3(0.0f, 0.0f, -1.0f);
    LayoutVertex second = first;
    second.position.z = 0.0f;
    buildTrackLayout(document, {first, second}, false);
    const std::string before = imageOf(document);
    const int result = document.loadElement(path, (size & 1) != 0, (size & 2) != 0 ? 2.0f : 1.0f);
    if (result != 0 && imageOf(document) != before) {
        std::fprintf(stderr, "a failed element insert changed the track\n");
        std::abort();
    }
    document.update(0xFFFFFFFFu);
    return 0;
}
