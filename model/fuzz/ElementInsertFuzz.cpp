#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/MemoryFile.h"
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
    static const std::string path = "/tmp/tarvelon_element_fuzz_" + std::to_string(::getpid()) + ".vxelement";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::fwrite(data, 1, size, out);
    }
    std::fclose(out);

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
