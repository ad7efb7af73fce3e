// Feeds arbitrary bytes to the GUI font-file reader: it must give a glyph set or none, never
// crash, hang or allocate without bound. GL calls go to the dispatch table's do-nothing stubs.
// Seeds: testdata/fonts
#include <cstddef>
#include <cstdint>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, uint32_t(size),
                                                                    "fuzz.vxfont", "fuzz.vxfont");
    if (vx3d::gui::InternalFont* glyphs = vx3d::gui::loadFontFile(*file)) glyphs->release();
    return 0;
}
