#include "editor/document/RecentFileList.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/FileSettings.h"

namespace {

std::string valueName(int index) { return "File" + std::to_string(index + 1); }

std::vector<std::string> readEntries(vx3d::system::FileSettings& settings) {
    std::vector<std::string> entries;
    for (int i = 0; i < RecentFileList::kMaxEntries; ++i) {
        std::string path;
        if (settings.getString(valueName(i), path) && !path.empty()) {
            entries.push_back(path);
        }
    }
    return entries;
}

// Holds an exclusive lock on a file for its lifetime (flock: released by close, also when the
// process dies).
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string& path) {
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX) != 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
    ~ExclusiveLock() {
        if (descriptor >= 0) {
            ::flock(descriptor, LOCK_UN);
            ::close(descriptor);
        }
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    bool held() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

} // namespace

RecentFileList::RecentFileList(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}

std::vector<std::string> RecentFileList::read() const {
    vx3d::system::FileSettings settings(rootFolder, kKeyPath, false);
    return readEntries(settings);
}

bool RecentFileList::add(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    vx3d::system::FileSettings settings(rootFolder, kKeyPath, false);
    const std::string& file = settings.getFilePath();
    if (file.empty()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    ExclusiveLock lock(file + ".lock");
    if (!lock.held()) {
        return false;
    }
    std::vector<std::string> entries = readEntries(settings);
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    bool written = true;
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::string value = i < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(i)] : "";
        std::string stored;
        if (settings.getString(valueName(i), stored) && stored == value) {
            continue;
        }
        written = settings.setString(valueName(i), value) && written;
    }
    return written;
}
