#pragma once
#include <string>

namespace vx3d {

// The application's main: the argument count and words, the first word the program path.
using AppMainFunction = int (*)(int argc, char** argv);

// The program entry: splits a command line into words (blanks and tabs separate them, double
// quotes group them and are removed) and returns what appMain returns for them.
int runApplicationEntry(const std::string& commandLine, AppMainFunction appMain);

// The same for words the operating system has split already (a Linux program's argv).
int runApplicationEntry(int argc, char** argv, AppMainFunction appMain);

} // namespace vx3d
