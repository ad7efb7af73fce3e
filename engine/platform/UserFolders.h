#pragma once
#include <string>

namespace vx3d::system {

// The folders of the user's own where the programs keep what they write. The program folder
// is read-only once installed, so logs, results and pictures never go there. All are the
// operating system's form; empty when the environment names no absolute folder for them.

// <$variable>/tarvelon, or $HOME/<homeFallback>/tarvelon when the variable is unset or not
// absolute (the XDG base-directory rule).
std::string getXdgFolder(const char* variable, const char* homeFallback);

// $XDG_STATE_HOME/tarvelon, default ~/.local/state/tarvelon: log files and results.
std::string getUserStateFolder();

// $XDG_PICTURES_DIR when it names an absolute folder, otherwise the state folder: screenshots.
std::string getUserPicturesFolder();

// Makes the folder and every missing one above it; true when it exists afterwards.
bool makeFolders(const std::string& osPath);

} // namespace vx3d::system
