/*
 * Writes a file by filling a temporary one beside it and renaming that over the target.
 * writeFileAtomically runs the steps in order, writeAll moves the bytes, and renameFile goes
 * through a replaceable process-wide hook.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

namespace vx3d::system {
namespace {

// A write may take only part of the bytes, so the loop goes on from where it stopped. An
// interruption by a signal is retried, and a count of zero is a failure, which keeps the loop from
// spinning.
bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

AtomicRenameFunction& atomicRename() {
    static AtomicRenameFunction function;
    return function;
}

int renameFile(const char* from, const char* to) {
    const AtomicRenameFunction& hook = atomicRename();
    return hook ? hook(from, to) : ::rename(from, to);
}

} // namespace

void setAtomicRename(AtomicRenameFunction rename) { atomicRename() = std::move(rename); }

bool writeFileAtomically(const std::string& osPath, const std::string& bytes) {
    if (osPath.empty() || osPath.back() == '/') {
        return false;
    }
    const size_t slash = osPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : osPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? osPath : osPath.substr(slash + 1);
    // For "/a/b.txt" the pattern is "/a/.b.txt.XXXXXX"; the same folder keeps both names on one
    // file system, which rename needs.
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');

    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp makes the file private; keep the old file's permissions, or the usual ones.
    struct stat old{};
    const mode_t mode = ::stat(osPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The fsync must come before the rename, or a crash could leave the final name on incomplete
    // data.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Closed apart from the chain above, so the descriptor is released even after a failed write.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || renameFile(tempPath.data(), osPath.c_str()) != 0) {
        ::unlink(tempPath.data());
        return false;
    }
    // Make the rename itself durable; the data is already safe, so a failure here is ignored.
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace vx3d::system
