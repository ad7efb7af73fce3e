/*
 * Checks how a name typed in a save dialog becomes the path that is written. withDefaultExtension
 * completes the name, and acceptSavePath asks before replacing a file the dialog could not have
 * asked about, because the typed name lacked the extension. A false result means the dialog is to
 * be shown again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/SavePath.h"
#include "engine/tests/SaveNameCases.h"
#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/ui/SavePath.h"

namespace terraformer {
namespace {

using vx3d::system::withDefaultExtension;

TEST(SavePath, TheDefaultExtensionGoesOnANameWithoutOne) {
    struct Case {
        const char* path;
        const char* extension;
        const char* expected;
    };
    // A name keeps an extension it already has, even a different one. Only the part after the last
    // slash counts, so the dot in "/t.d" is no extension, and a path ending in a slash has no name
    // to extend.
    const Case cases[] = {
        {"/t/park", "vxtrack", "/t/park.vxtrack"},   {"/t/park.vxtrack", "vxtrack", "/t/park.vxtrack"},
        {"/t/park.old", "vxtrack", "/t/park.old"},   {"/t.d/park", "vxtrack", "/t.d/park.vxtrack"},
        {"park", "ter", "park.ter"},                 {"/t/park", "", "/t/park"},
        {"/t/", "vxtrack", "/t/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withDefaultExtension(c.path, c.extension), c.expected) << c.path;
    }
}

class SavePathFiles : public TerraformerFixture {};

TEST_F(SavePathFiles, ANameThatExistsOnlyWithTheExtensionIsAskedAboutAgain) {
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // first call.
    std::ofstream(file("old.vxtrack")) << "x";
    std::string path;
    EXPECT_TRUE(acceptSavePath(file("new"), "vxtrack", path));
    EXPECT_EQ(path, file("new.vxtrack"));
    EXPECT_TRUE(acceptSavePath(file("old.vxtrack"), "vxtrack", path)) << "the dialog itself asked";
    EXPECT_TRUE(port.messages.empty());

    EXPECT_FALSE(acceptSavePath(file("old"), "vxtrack", path)) << "No shows the dialog again";
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, file("old.vxtrack") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNo);
    port.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(acceptSavePath(file("old"), "vxtrack", path));
    EXPECT_EQ(path, file("old.vxtrack"));
}

TEST_F(SavePathFiles, TheSharedSaveNamesAreSavedAndAskedAboutThroughThePort) {
    vx3d::test::makeSaveNameFolder(folder.path.string());
    for (const auto& c : vx3d::test::saveNameCases()) {
        port.messages.clear();
        port.answers = {MessageAnswer::No};
        std::string path;
        // With No as the answer, a name is accepted exactly when no question was needed. The
        // completed path is handed back in both cases.
        EXPECT_EQ(acceptSavePath(file(c.typed), c.extension, path), !c.asked) << c.typed;
        EXPECT_EQ(path, file(c.saved)) << c.typed;
        ASSERT_EQ(port.messages.size(), c.asked ? 1u : 0u) << c.typed;
        if (c.asked) {
            EXPECT_EQ(port.messages[0].title, "Confirm...");
        }
    }
}

} // namespace
} // namespace terraformer
