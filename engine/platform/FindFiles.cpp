/*
 * Lists a folder as a singly linked chain of heap nodes. findFiles turns the caller's path into
 * one the operating system can open, collects the matches in a vector, sorts them and only then
 * links the nodes. Each node's path is joined from the caller's folder, not the resolved one. The
 * caller owns the chain.
 */
#include "engine/platform/FindFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/platform/PathHelpers.h"

namespace vx3d::system {

MyFindFile::MyFindFile(bool isDirectory, std::string name, std::string path)
    : directory(isDirectory), name(std::move(name)), path(std::move(path)) {}

MyFindFile* findFiles(const std::string& directory, const std::string& pattern) {
    std::string folder = directory;
    normalizePathSeparators(folder);
    // "data" becomes "data\", while an empty directory stays empty here and is opened as "."
    // below.
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    const std::string osFolder = resolveExistingPath(folder.empty() ? "." : folder);
    DIR* listing = ::opendir(osFolder.c_str());
    if (!listing) {
        return nullptr;
    }
    struct Entry {
        std::string name;
        bool isDirectory;
    };
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
            !matchWildcard(name, pattern, true)) {
            continue;
        }
        std::string osPath = osFolder;
        if (osPath.back() != '/') {
            osPath += '/';
        }
        osPath += name;
        struct stat st{};
        // stat follows symbolic links, so a link to a folder counts as a folder; when stat fails,
        // the entry is still listed, as a non-directory.
        entries.push_back({name, ::stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)});
    }
    ::closedir(listing);

    // readdir's order depends on the file system; packages are mounted in listing order, so
    // name order keeps the search order the same on every machine.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int noCase = compareNoCase(a.name, b.name);
        // "Readme" and "readme" can share a folder; the exact comparison settles their order.
        return noCase != 0 ? noCase < 0 : a.name < b.name;
    });
    MyFindFile* first = nullptr;
    MyFindFile* last = nullptr;
    for (const Entry& entry : entries) {
        std::string path;
        joinPath(folder, entry.name, path);
        // The first node lands in first, later ones in their predecessor's next; without entries
        // first stays null.
        auto* found = new MyFindFile(entry.isDirectory, entry.name, path);
        (last ? last->next : first) = found;
        last = found;
    }
    return first;
}

void freeFindFiles(MyFindFile* first) {
    while (first) {
        // The link has to be read before delete destroys the node holding it.
        MyFindFile* next = first->next;
        delete first;
        first = next;
    }
}

} // namespace vx3d::system
