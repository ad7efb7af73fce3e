// Seeds: testdata/tracks
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/document/TrackMemoryLoad.h"
#include "editor/scene/VXScene.h"
#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"

namespace {

std::string imageOf(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    document.saveToFile(file, error);
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

} // namespace

// Any bytes a plug-in hands over, loaded and merged into an open track: never a crash, and a
// buffer that does not load leaves the open track exactly as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (installTrackFileFormat(), createScene(), true);
    (void)installed;
    VXScene& scene = *getScene();
    TrackDocument& document = *scene.getDocument();
    buildTrackLayout(document, circleLayout(5, 20.0f, 1.0f), true);
    const std::string before = imageOf(document);
    const int32_t count = static_cast<int32_t>(size);
    if (mergeTrackFromMemory(static_cast<int32_t>(size & 3), count, data) != 0 && imageOf(document) != before) {
        __builtin_trap();
    }
    buildTrackLayout(document, circleLayout(5, 20.0f, 1.0f), true);
    if (loadTrackFromMemory("fuzz.vxtrack", count, data) != 0 && imageOf(document) != before) {
        __builtin_trap();
    }
    return 0;
}
