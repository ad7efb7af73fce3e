#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/RecentFileStore.h"
#include "engine/tests/TempFolder.h"

namespace {

using vx3d::system::RecentFileSlots;
namespace fs = std::filesystem;

// A folder with what users meet: a linked folder, a link to a file, two files whose names
// differ only in letter case and a link that points at itself.
//   real/Real.vxtrack, real/Case.vxtrack, real/case.vxtrack, real/sub/
//   tracks -> real/sub          link.vxtrack -> real/Real.vxtrack          loop -> loop
class RecentFileForms : public ::testing::Test {
protected:
    RecentFileForms() {
        fs::create_directories(root / "real" / "sub");
        for (const char* name : {"Real.vxtrack", "Case.vxtrack", "case.vxtrack"}) {
            std::ofstream(root / "real" / name) << name;
        }
        fs::create_directory_symlink(root / "real" / "sub", root / "tracks");
        fs::create_symlink(root / "real" / "Real.vxtrack", root / "link.vxtrack");
        fs::create_symlink("loop", root / "loop");
    }

    // The fixture's path plus a relative text, joined as text so "." and ".." stay in it.
    std::string at(const std::string& relative) const { return root.string() + "/" + relative; }

    TempFolder folder{"recent_file_forms"};
    const fs::path root = fs::canonical(folder.path);  // the temporary folder may itself be a link
};

struct OpenedCase {
    const char* name;
    std::vector<std::string> opened;  // in this order, relative to the fixture
    std::vector<std::string> listed;  // newest first
};

TEST_F(RecentFileForms, AnOpenedFileIsListedByTheRealPathOnceAndNamesDifferingInCaseAreTwoFiles) {
    const OpenedCase cases[] = {
        {"a linked folder and '..': the file the kernel opened", {"tracks/../Real.vxtrack"}, {"real/Real.vxtrack"}},
        {"a link and its target are one entry",
         {"real/Real.vxtrack", "link.vxtrack", "tracks/../Real.vxtrack"},
         {"real/Real.vxtrack"}},
        {"names differing in case are two files", {"real/Case.vxtrack", "real/case.vxtrack"},
         {"real/case.vxtrack", "real/Case.vxtrack"}},
        {"missing names differing in case are two files", {"gone/A.vxtrack", "gone/a.vxtrack"},
         {"gone/a.vxtrack", "gone/A.vxtrack"}},
        {"a missing path is normalised lexically", {"gone/sub/.//../x.vxtrack"}, {"gone/x.vxtrack"}},
        {"a missing file in a linked folder is named through the link's target",
         {"tracks/../new.vxtrack", "real/new.vxtrack"},
         {"real/new.vxtrack"}},
        {"a link loop is normalised lexically", {"loop/./x.vxtrack"}, {"loop/x.vxtrack"}},
    };
    for (const OpenedCase& c : cases) {
        RecentFileSlots slots = {"/t/other.vxtrack"};
        for (const std::string& path : c.opened) {
            slots = vx3d::system::withRecentFileFirst(slots, at(path));
        }
        RecentFileSlots expected;
        for (size_t i = 0; i < c.listed.size(); ++i) {
            expected[i] = at(c.listed[i]);
        }
        expected[c.listed.size()] = "/t/other.vxtrack";
        EXPECT_EQ(slots, expected) << c.name;
        for (const std::string& entry : slots) {
            EXPECT_EQ(vx3d::system::recentFileEntryOf(entry), entry) << c.name << ": listed forms are settled";
        }
    }
}

// What an older version stored (lexical and relative spellings, a link beside its target)
// shows in listed form, each file once at its newest slot; a new entry keeps that order.
TEST_F(RecentFileForms, AnOlderListShowsNormalisedWithEachFileOnce) {
    const RecentFileSlots stored = {at("tracks/../Real.vxtrack"), "/t/other.vxtrack", at("link.vxtrack"),
                                    at("real//case.vxtrack"),     at("real/./Real.vxtrack"), at("real/Case.vxtrack")};
    const RecentFileSlots shown = {at("real/Real.vxtrack"), "/t/other.vxtrack", at("real/case.vxtrack"),
                                   at("real/Case.vxtrack")};
    EXPECT_EQ(vx3d::system::withoutRepeatedFiles(stored), shown);
    const RecentFileSlots added = {at("real/Case.vxtrack"), at("real/Real.vxtrack"), "/t/other.vxtrack",
                                   at("real/case.vxtrack")};
    EXPECT_EQ(vx3d::system::withRecentFileFirst(stored, at("real/Case.vxtrack")), added);
    EXPECT_EQ(vx3d::system::withRecentFileFirst(stored, ""), stored);
}

} // namespace
