#pragma once
#include <string>

namespace vx3d::system {

// Opening documents and links with the user's preferred program. Every open goes through one
// seam, the shell opener: by default it starts "xdg-open" with the target as its one argument
// (an argument vector, never a shell command line, so no character of the target is
// interpreted). Tests and headless runs install their own opener.

// Opens target (a path or a link); true when the opener was started.
using ShellOpener = bool (*)(const std::string& target);

// Installs opener (null restores the default) and returns the one it replaces.
ShellOpener setShellOpener(ShellOpener opener);

// The default opener: posix_spawn of "xdg-open" found on PATH.
bool openWithXdgOpen(const std::string& target);

// A path or link as given; a system path is handed over in the operating system's form.
bool openWithShell(const std::string& pathOrLink);

// The "file://" address of an absolute file path: '\' becomes '/', and every byte but
// letters, digits, "-._~/" is percent-encoded, so "#", "%" or a blank in a folder name cannot
// cut the address.
std::string fileUrlOf(const std::string& path);

// The program that opens web pages, for starting it by argument vector: the first entry of
// $BROWSER (entries separated by ':') that is a runnable program, by path or found on PATH,
// else "xdg-open" found on PATH. The program's path, or empty when there is none.
std::string findBrowserProgram();

// A runnable program: name itself when it holds a '/', else the first PATH folder's program
// of that name. Empty when there is none.
std::string findProgram(const std::string& name);

// Opens the file's address, at anchor when it is not empty.
bool openFileUrl(const std::string& path, const std::string& anchor = "");

} // namespace vx3d::system
