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

// The one rule both editors list and compare entries by. The listed form of a path names the
// file the program opened: absolute (a relative path taken from the working folder as it is
// now), resolved through symbolic links as far as the path exists, and lexically normalised
// (no ".", ".." or doubled separators) past that. So "tracks/../real.vxtrack" with "tracks" a
// linked folder names the file the kernel opened, a file reached by a link and by its target
// is one entry, and the entry still names the file when another program reads the list from
// another working folder. Listed forms are compared exactly: on Linux two names that differ
// only in letter case are two files. An empty path stays empty.
std::string recentFileEntryOf(const std::string& path);

// The slots in listed form, every file once (at its newest slot), the rest moved up. A list an
// older version stored (relative spellings, one file listed twice) shows each file once.
RecentFileSlots withoutRepeatedFiles(const RecentFileSlots& slots);

// The slots with path first in its listed form, every other entry naming the same file gone,
// the rest in listed form and in their order, and what falls past the eighth dropped. An empty
// path leaves the slots as they are.
RecentFileSlots withRecentFileFirst(const RecentFileSlots& slots, const std::string& path);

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
