/*
 * Converts a chunk tree to and from a file, turning exceptions raised along the way into a -1
 * result and a stored text. Loading checks an eight-byte header, id then length, before handing
 * the file to the inherited read. Saving runs the inherited writeRecord into memory and opens the
 * target only once that has succeeded.
 */
#include "engine/files/ChunkedFile.h"

#include <cstdio>
#include <new>

#include "engine/files/ChunkIO.h"
#include "engine/files/File.h"
#include "engine/files/FileIOException.h"
#include "engine/files/MemoryFile.h"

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
    // Reached after success and after either catch block, so a file that was opened is closed on
    // every path.
    file.close();
    return result;
}

int ChunkedFile::save(File& file) {
    errorText = "no error";
    intern::MemoryFile buffer;
    buffer.openWrite();
    try {
        writeRecord(buffer);
    } catch (const FileIOException& e) {
        errorText = e.what();
        return -1;
    } catch (const std::bad_alloc&) {
        errorText = "Could not write data to file";
        return -1;
    }
    // The target has not been opened up to here, so a tree that fails to serialise leaves it
    // untouched.
    const size_t size = buffer.getSize();
    if (!file.openWrite()) {
        errorText = "Cannot open file";
        return -1;
    }
    const bool written = size == 0 || file.write(buffer.getData(), 1, size) == size;
    file.flush();
    // Closed before the results are tested, so a failed write still releases the file; a failed
    // close counts as a failed save.
    const bool closed = file.close();
    if (!written || !closed) {
        errorText = "Could not write data to file";
        return -1;
    }
    return 0;
}

} // namespace vx3d::chunkedfile
