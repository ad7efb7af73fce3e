#pragma once
#include <cstdio>
#include <string>

namespace vx3d::system {

// Paths inside the system use '\' as separator, as stored in track, element and properties
// files and in package directories; helpers that say "normalised" turn every '/' into '\'.
// Only the operating-system boundary (toOsPath, resolveExistingPath) speaks '/'.
//
// Absolute on this platform means: begins with a separator ('/' or '\', which is the same
// path once normalised) . A drive-letter form such as "C:\x" is never absolute here.

char getPathSeparator();
size_t normalizePathSeparators(std::string& text);
bool isAbsolutePath(const std::string& path);

void toLowerCaseAscii(std::string& text);
int compareNoCase(const std::string& a, const std::string& b);

void getFileNamePart(const std::string& path, std::string& out);
void getDirectoryPart(const std::string& path, std::string& out);
void getParentDirectory(const std::string& path, bool isCommandLine, std::string& out);
bool getCommandLineWord(const std::string& commandLine, int index, std::string& out);
void joinPath(const std::string& directory, const std::string& name, std::string& out);
void appendPath(std::string& path, const std::string& name);
bool getExtension(const std::string& path, std::string& out);
void removeExtension(const std::string& path, std::string& out);
bool matchWildcard(const std::string& name, const std::string& pattern, bool ignoreCase);

// target written relative to the base folder ("..\c\d.txt" for base "\a\b" and target
// "\a\c\d.txt"). Both must be absolute; names compare with case (two names differing by
// case are two files here). False when either is relative.
bool makeRelativePath(const std::string& base, const std::string& target, std::string& out);

// The operating system's form of a system path: every '\' becomes '/'.
std::string toOsPath(const std::string& path);

// The path of an existing file or folder for a system path: the exact name when it exists,
// otherwise each component matched without regard to case (folder listings are cached and
// read again on a miss). Returns the OS form of the path as given when nothing matches, so a
// caller that creates the file gets the name it asked for.
std::string resolveExistingPath(const std::string& path);

// Forgets the cached folder listings (after a test rearranges folders, for example).
void clearPathCache();

bool fileExists(const std::string& path);
// True when the path names a folder, found without regard to case like fileExists.
bool directoryExists(const std::string& path);

// fopen of a system path, the file found without regard to case; null when it fails.
FILE* openFile(const std::string& path, const char* mode);
void getCurrentDirectory(std::string& out);
bool changeDirectory(const std::string& path);

// The path of the running program's file (/proc/self/exe), OS form; empty when it cannot be
// read. Start-up finds its data beside it, never in the working directory.
std::string getRunningExecutablePath();

} // namespace vx3d::system
