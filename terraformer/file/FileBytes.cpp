/*
 * Loads whole files into a string, sized by seeking to the end first, and hands writes to the
 * atomic file helper.
 */
#include "terraformer/file/FileBytes.h"

#include <cstdio>
#include <memory>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/PathHelpers.h"

namespace terraformer {

bool readFileBytes(const std::string& path, std::string& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(vx3d::system::openFile(path, "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(file.get());
    // ftell answers -1 on failure, which must be caught before the cast turns it into a huge
    // unsigned size.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxReadFileSize || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return false;
    }
    // A folder opens and seeks like an empty file; only the read tells it apart.
    if (size == 0 && (std::fgetc(file.get()) != EOF || std::ferror(file.get()))) {
        return false;
    }
    // The caller's string is touched only here, so a failed read leaves it as it was.
    out = std::move(bytes);
    return true;
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        return false;
    }
    return vx3d::system::writeFileAtomically(vx3d::system::resolveExistingPath(path), bytes);
}

} // namespace terraformer
