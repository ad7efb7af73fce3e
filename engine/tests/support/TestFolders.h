#pragma once
#include <string>

// Where the checkout and its build lie, for tests and benchmarks. One source that the build
// generates knows the paths, so no other object of a test program depends on where the tree
// lies: a second checkout's build takes them from the compiler cache.
namespace test_folders {

// The checkout's root folder.
std::string sourceFolder();
// The checkout's testdata folder.
std::string testDataFolder();
// The built program folder: the programs, the plug-ins and the generated data, as they ship.
std::string programFolder();
// The folder of the test programs and the modules built for them.
std::string testProgramFolder();

} // namespace test_folders
