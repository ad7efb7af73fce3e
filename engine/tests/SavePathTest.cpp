/*
 * Checks which path a typed save name leads to and when the replace question is put. The shared
 * name cases run against real files in a temporary folder, while the string helpers are checked
 * without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SavePath.h"
#include "engine/tests/SaveNameCases.h"
#include "engine/tests/TempFolder.h"

namespace {

using vx3d::system::acceptSavePath;

TEST(SavePath, EachTypedNameIsSavedUnderOneRuleAndOnlyAHiddenReplacementIsAsked) {
    TempFolder folder("save_path");
    vx3d::test::makeSaveNameFolder(folder.path.string());
    for (const auto& c : vx3d::test::saveNameCases()) {
        std::vector<std::string> asked;
        const auto replace = [&asked](const std::string& path) {
            asked.push_back(path);
            // Answering No ties the result to the question: typing "only" finds only.vxtrack,
            // asks, and is refused, while "park" is accepted unasked.
            return false;
        };
        std::string path;
        const bool accepted = acceptSavePath(folder.file(c.typed), c.extension, true, replace, path);
        EXPECT_EQ(path, folder.file(c.saved)) << c.typed;
        EXPECT_EQ(accepted, !c.asked) << c.typed << ": No to the question shows the dialog again";
        // Comparing the whole list also proves that the question comes once at most and names the
        // completed path, not the typed one.
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{folder.file(c.saved)} : std::vector<std::string>{})
            << c.typed;
        // Without the overwrite prompt nothing is asked.
        EXPECT_TRUE(acceptSavePath(folder.file(c.typed), c.extension, false, replace, path)) << c.typed;
    }
}

TEST(SavePath, AFolderOrAnEmptyNameGetsNoExtension) {
    // A trailing slash leaves no file name to extend.
    EXPECT_EQ(vx3d::system::withDefaultExtension("/t/", "vxtrack"), "/t/");
    EXPECT_EQ(vx3d::system::withDefaultExtension("", "vxtrack"), "");
    EXPECT_EQ(vx3d::system::replaceFileQuestion("/t/a.vxtrack"), "/t/a.vxtrack already exists.\nDo you want to replace it?");
}

} // namespace
