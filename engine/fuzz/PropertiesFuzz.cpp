// Arbitrary bytes as a properties file: reading and the typed getters over whatever it kept
// must never crash, read out of bounds or keep more keys than the file has lines.
// Seeds: testdata/properties
#include <cstdlib>
#include <string>

#include "engine/core/Properties.h"
#include "engine/files/MemCopiedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.txt",
                                                                      "fuzz.txt");
    Properties properties;
    properties.loadFromFile(*file);
    if (properties.size() > size) {
        std::abort();  // every key needs at least its own line
    }
    // The typed getters over whatever came in: numbers in every base, bools, texts.
    for (const char* key : {"a", "key", "sim.supports.tube1.radius", "0", ""}) {
        double d = 0.0;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        properties.getDouble(key, d);
        properties.getFloat(key, f);
        properties.getInt(key, i);
        properties.getBool(key, b);
    }
    return 0;
}
