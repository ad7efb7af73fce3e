#pragma once
#include <string>

namespace vx3d::system {

// One entry of a directory listing.
class FindFile {
public:
    virtual ~FindFile() = default;
};

// A directory entry in the chain that findFiles returns, in the order the folder lists them.
class MyFindFile : public FindFile {
public:
    MyFindFile(bool isDirectory, std::string name, std::string path);
    ~MyFindFile() override = default;

    virtual bool isDirectory() const { return directory; }
    virtual const std::string& getName() const { return name; }
    virtual const std::string& getPath() const { return path; }  // joinPath(directory, name)
    virtual MyFindFile* getNext() const { return next; }

    MyFindFile* next = nullptr;

private:
    bool directory;
    std::string name;
    std::string path;
};

// The entries of directory whose names match pattern ('*' and '?', case ignored), in name
// order (case ignored), or null when the listing fails or nothing matches. The directory is a
// system path ('\' separators, found without regard to case); "." and ".." are never listed.
// Free the chain with freeFindFiles.
MyFindFile* findFiles(const std::string& directory, const std::string& pattern);
void freeFindFiles(MyFindFile* first);

} // namespace vx3d::system
