/*
 * Runs a whole load or save around the root chunk and turns a V1FileIOException from the tree into
 * -1 and a stored text. saveToPath() first saves into a memory image and then writes that in one
 * atomic step, so a failure while serializing does not touch the target. errno is cleared ahead of
 * file operations so that an older error is not mistaken for theirs.
 */
#include "model/file/V1ChunkedFile.h"

#include <cerrno>
#include <string_view>

#include "engine/files/File.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PathHelpers.h"
#include "model/file/V1FileIOException.h"

int V1ChunkedFile::load(vx3d::File& file) {
    int result = 0;
    try {
        errno = 0;
        if (!file.openRead()) {
            throwV1FileIOSystemException("Cannot open file");
        }
        V1FileReader in(file);
        const uint32_t tag = in.getUInt32();
        in.getInt32();  // the root's size: the readers read exactly what was written
        if (tag != root->getTag()) {
            throwV1FileIOException("Unknown file format");
        }
        root->readTree(in);
        // Inside the try, so a refusal is reported like a read error; the chunks have filled their
        // targets by then.
        finishLoad();
    } catch (const V1FileIOException& e) {
        errorText = e.what();
        result = -1;
    }
    file.close();
    return result;
}

int V1ChunkedFile::save(vx3d::File& file) {
    int result = 0;
    try {
        errno = 0;
        if (!file.openWrite()) {
            throwV1FileIOSystemException("Could not open file to write");
        }
        root->serializeTree();
        root->saveToStream(file);
        file.flush();
    } catch (const V1FileIOException& e) {
        errorText = e.what();
        result = -1;
    }
    errno = 0;
    // close() stands first so that it runs after a failure too, while the result test keeps the
    // earlier error text.
    if (!file.close() && result == 0) {
        errorText = V1FileIOException("Could not write data to file (saveToStream)", true).what();
        result = -1;
    }
    return result;
}

int V1ChunkedFile::saveToPath(const std::string& path) {
    vx3d::intern::MemoryFile image;
    if (save(image) != 0) {
        return -1;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(image.getData()), image.getSize());
    errno = 0;
    if (!vx3d::system::writeFileAtomically(vx3d::system::resolveExistingPath(path), std::string(bytes))) {
        errorText = V1FileIOException("Could not write data to file (saveToStream)", true).what();
        return -1;
    }
    return 0;
}

void V1ChunkedFile::takeErrorText(std::string& out) {
    out = errorText;
    errorText = "Unknown Error";
}
