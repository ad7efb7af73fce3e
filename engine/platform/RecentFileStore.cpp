#include "engine/platform/RecentFileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>

#include "engine/platform/FileSettings.h"

namespace vx3d::system {

namespace {

std::string valueName(size_t index) { return "File" + std::to_string(index + 1); }

void readSlots(FileSettings& settings, RecentFileSlots& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].clear();
        settings.getString(valueName(i), slots[i]);
    }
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

std::string recentFileEntryOf(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path;
    }
    // The links are resolved before "..": "link/.." is the folder above the link's target.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    if (error) {  // unreadable folder, link loop: the lexical form is the best name left
        return absolute.lexically_normal().string();
    }
    // A ".." past a missing folder is taken lexically and may land on an existing path through
    // a link; a second pass resolves that too, so the listed form of a listed form is itself.
    const std::filesystem::path settled = std::filesystem::weakly_canonical(resolved, error);
    return (error ? resolved : settled).string();
}

RecentFileSlots withoutRepeatedFiles(const RecentFileSlots& slots) {
    RecentFileSlots kept;
    size_t count = 0;
    for (const std::string& entry : slots) {
        const std::string form = recentFileEntryOf(entry);
        const auto keptEnd = kept.begin() + static_cast<std::ptrdiff_t>(count);
        if (!form.empty() && std::find(kept.begin(), keptEnd, form) == keptEnd) {
            kept[count++] = form;
        }
    }
    return kept;
}

RecentFileSlots withRecentFileFirst(const RecentFileSlots& slots, const std::string& path) {
    const std::string first = recentFileEntryOf(path);
    if (first.empty()) {
        return slots;
    }
    RecentFileSlots listed;
    listed[0] = first;
    size_t count = 1;
    for (const std::string& form : withoutRepeatedFiles(slots)) {
        if (!form.empty() && form != first && count < listed.size()) {
            listed[count++] = form;
        }
    }
    return listed;
}

bool recentFileStoreExists(const std::string& rootFolder) {
    const FileSettings settings(rootFolder, kRecentFileKeyPath, false);
    std::error_code ignored;
    return !settings.getFilePath().empty() && std::filesystem::is_regular_file(settings.getFilePath(), ignored);
}

bool readRecentFileSlots(const std::string& rootFolder, RecentFileSlots& slots) {
    slots = RecentFileSlots{};
    if (!recentFileStoreExists(rootFolder)) {
        return false;
    }
    FileSettings settings(rootFolder, kRecentFileKeyPath, false);
    readSlots(settings, slots);
    return true;
}

bool updateRecentFileSlots(const std::string& rootFolder, const std::function<void(RecentFileSlots&)>& change,
                           bool createIfMissing) {
    FileSettings settings(rootFolder, kRecentFileKeyPath, false);
    const std::string& file = settings.getFilePath();
    if (file.empty() || (!createIfMissing && !recentFileStoreExists(rootFolder))) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    ExclusiveLock lock(file + ".lock");
    if (!lock.held()) {
        return false;
    }
    RecentFileSlots slots;
    readSlots(settings, slots);
    const RecentFileSlots before = slots;
    change(slots);
    bool written = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] != before[i]) {
            written = settings.setString(valueName(i), slots[i]) && written;
        }
    }
    // Written while the lock is held: a write after it would race the next writer's read.
    return settings.flush() && written;
}

} // namespace vx3d::system
