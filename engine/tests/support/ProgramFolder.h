#pragma once
#include <filesystem>
#include <set>
#include <string>

// A program folder of the test's own that links every entry of the built one, except the files
// a run writes (logs, timing-demo result) and the names in leaveOut (a stub takes their
// place), so two program tests can run side by side. Sources that include this header are
// given TARVELON_PROGRAM_DIR by the build.
inline void linkProgramFolder(const std::filesystem::path& folder, const std::set<std::string>& leaveOut = {}) {
    for (const auto& entry : std::filesystem::directory_iterator(TARVELON_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != "log.txt" && name != "logedit.txt" && name != "timedemo.txt" && !leaveOut.contains(name)) {
            std::filesystem::create_symlink(entry.path(), folder / name);
        }
    }
}
