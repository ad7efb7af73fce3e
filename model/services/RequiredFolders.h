#pragma once
#include <string>
#include <vector>

// The folders an installation must have below its base folder, in the order they are checked:
// "help", "data", "tracks", "cartextures", "teratextures", "environments". Each is found
// without regard to case ("TeraTextures" will do).
//
// For every missing folder an error box "File Not Found Error" names its path; the answer is
// the list of the missing names (empty when all are there). The process goes on: each program
// decides what a missing folder means for it.
std::vector<std::string> checkRequiredFolders(const std::string& basePath);
// The same below the running program's base folder.
std::vector<std::string> checkRequiredFolders();
