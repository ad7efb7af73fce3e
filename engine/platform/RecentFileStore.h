#pragma once
#include <array>
#include <functional>
#include <string>

namespace vx3d::system {

// The recent-file list that the track editor and the terrain editor share: the values
// "File1".."File8" (newest first, an empty text for an empty slot) of the editor's key in the
// settings store. Every change reads the list, changes only those values and writes them back
// in one atomic write while holding an exclusive lock on "<settings file>.lock", so two
// programs changing it at once lose nothing and the key's other values stay.
inline constexpr int kRecentFileSlotCount = 8;
inline constexpr const char* kRecentFileKeyPath = "Software\\Tarvelon Coasters\\Tarvelon Editor\\Recent File List";
using RecentFileSlots = std::array<std::string, kRecentFileSlotCount>;

// The form a path is listed in: absolute (a relative path taken from the working folder as it
// is now), without "." and ".." steps or doubled separators. One file reached by a relative path
// from the command line and by a dialog's absolute one is then one entry, and the entry still
// names the file when another program reads the list from another working folder.
std::string recentFileEntryOf(const std::string& path);

// The slots with every entry that names the same file as one before it taken out (their listed
// forms equal; without regard to ASCII case when asked) and the rest moved up. Entries are kept
// as they were stored: a list in which an older version put a relative spelling beside the
// absolute one shows the file once, under its newer entry.
RecentFileSlots withoutRepeatedFiles(const RecentFileSlots& slots, bool ignoreCase);

// Whether the list's settings file exists under the store's root folder.
bool recentFileStoreExists(const std::string& rootFolder);

// The eight slots as stored (a value that cannot be read leaves its slot empty); false, with
// every slot empty, when the store's file does not exist.
bool readRecentFileSlots(const std::string& rootFolder, RecentFileSlots& slots);

// Reads the slots under the lock, lets change edit them and writes back what changed before
// the lock is let go. Without createIfMissing a missing file is left missing (nothing is read,
// written or created) and the answer is false; false too when the lock or the write failed.
bool updateRecentFileSlots(const std::string& rootFolder, const std::function<void(RecentFileSlots&)>& change,
                           bool createIfMissing);

} // namespace vx3d::system
