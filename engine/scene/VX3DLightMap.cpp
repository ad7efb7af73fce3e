/*
 * Loads a light map's PNG on construction, writes it back on request, and numbers maps from one
 * process-wide counter.
 */
#include "engine/scene/VX3DLightMap.h"

#include "engine/files/File.h"

namespace {

uint64_t nextSerialNumber() {
    static uint64_t last = 0;  // main thread only, like every counted object
    return ++last;
}

} // namespace

VX3DLightMap::VX3DLightMap(vx3d::File* file) : serialNumber(nextSerialNumber()) {
    if (file) {
        bitmap.loadFromFile(file);
    }
}

bool VX3DLightMap::writePNG(vx3d::File* file) {
    if (!file || !file->openWrite()) {
        return false;
    }
    const int result = bitmap.encode(file, 1, 255);
    // Closes even after a failed encode; a failed close also makes the result false.
    const bool closed = file->close();
    return result == 0 && closed;
}
