#include "engine/files/ChunkedFile.h"

#include <cstdio>
#include <new>

#include "engine/files/ChunkIO.h"
#include "engine/files/File.h"
#include "engine/files/FileIOException.h"

namespace vx3d::chunkedfile {

int ChunkedFile::load(File& file) {
    errorText = "no error";
    if (!file.openRead()) {
        errorText = "Cannot open file";
        return -1;
    }
    int result = 0;
    try {
        const uint32_t id = readChunkUInt32(file);
        const uint32_t length = readChunkUInt32(file);
        if (id != getFormatId()) {
            char text[80];
            std::snprintf(text, sizeof text, "Unknown file format: 0x%X (0x%X expected)\n", id,
                          getFormatId());
            throwFileIOException(text);
        }
        read(file, length);
    } catch (const FileIOException& e) {
        errorText = e.what();
        result = -1;
    } catch (const std::bad_alloc&) {
        // A chunk reader that sized an allocation from the file: the file is damaged.
        errorText = "Invalid chunk format";
        result = -1;
    }
    file.close();
    return result;
}

} // namespace vx3d::chunkedfile
