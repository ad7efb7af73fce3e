#pragma once
// The save-dialog names both editors are tested with: typed into a folder that holds
// "only.vxtrack" and a folder "dotted.d", with the default extension given.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx3d::test {

struct SaveNameCase {
    const char* typed;      // relative to the folder
    const char* extension;  // the dialog's default extension
    const char* saved;      // what is saved, relative to the folder
    bool asked;             // the replace question comes (the dialog itself asks about typed)
};

inline const std::vector<SaveNameCase>& saveNameCases() {
    static const std::vector<SaveNameCase> cases = {
        {"park", "vxtrack", "park.vxtrack", false},
        {"park.old", "vxtrack", "park.old", false},
        {".hidden", "vxtrack", ".hidden.vxtrack", false},           // a dot-file has no extension
        {"park", ".vxtrack", "park.vxtrack", false},                // the extension given with its dot
        {"only", "vxtrack", "only.vxtrack", true},                  // exists only with the extension
        {"only.vxtrack", "vxtrack", "only.vxtrack", false},         // the dialog asked already
        {"dotted.d/park", "vxtrack", "dotted.d/park.vxtrack", false},  // a folder with a dot
        {"park", "", "park", false},
    };
    return cases;
}

// Makes the folder's two entries.
inline void makeSaveNameFolder(const std::string& folder) {
    std::filesystem::create_directories(folder + "/dotted.d");
    std::ofstream(folder + "/only.vxtrack") << "x";
}

} // namespace vx3d::test
