/*
 * Checks the list of recent files in a temporary folder by adding paths and reading them back for
 * order, limit and duplicates. A separate settings object on the same root and key path holds a
 * foreign value, which must survive each save of the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/RecentFileList.h"
#include "engine/platform/FileSettings.h"
#include "engine/tests/TempFolder.h"

namespace {

TEST(RecentFileList, NewestFirstAtMostEightAndTheKeysOtherValuesStay) {
    TempFolder root("recent_files");
    vx3d::system::FileSettings settings(root.path.string(), RecentFileList::kKeyPath, false);
    ASSERT_TRUE(settings.setString("Other", "kept"));
    RecentFileList list(root.path.string());
    EXPECT_TRUE(list.read().empty());

    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(list.add("/tracks/t" + std::to_string(i) + ".vxtrack"));
    }
    std::vector<std::string> entries = list.read();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries.front(), "/tracks/t9.vxtrack");
    EXPECT_EQ(entries.back(), "/tracks/t2.vxtrack");  // t1 dropped

    ASSERT_TRUE(list.add("/tracks/t5.vxtrack"));  // reopened: moves first, no duplicate
    entries = list.read();
    // The reopened path gives up its old place, so the count stays at eight and no other entry
    // falls out.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0], "/tracks/t5.vxtrack");
    EXPECT_EQ(entries[1], "/tracks/t9.vxtrack");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "/tracks/t5.vxtrack"), 1);

    std::string other;
    ASSERT_TRUE(settings.getString("Other", other));
    EXPECT_EQ(other, "kept");
    EXPECT_TRUE(std::filesystem::exists(settings.getFilePath() + ".lock"));
    // An empty path is refused, not stored as a blank entry.
    EXPECT_FALSE(list.add(""));
}

} // namespace
