/*
 * Opens the help pages that a fixed list of links names, in the program folder's help subfolder,
 * and searches their raw text for a level-one heading and, where a link gives one, for its
 * anchor's id attribute.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/tests/support/TestFolders.h"

namespace {

// Every page and anchor the Help menu and the dialogs' Help buttons open is in the built program
// folder.
TEST(HelpPages, EveryPageAndAnchorTheEditorOpensExists) {
    struct Link {
        const char* page;
        const char* anchor;
    };
    const Link links[] = {
        {"index.html", nullptr},
        {"TarvelonHelpSegmentEditing.html", "track"},
        {"TarvelonHelpSegmentEditing.html", "transport"},
        {"TarvelonHelpSegmentEditing.html", "lift"},
        {"TarvelonHelpSegmentEditing.html", "station"},
        {"TarvelonHelpSegmentEditing.html", "brake"},
        {"TarvelonHelpAdvanced.html", "element"},
        {"TarvelonHelpTerraforming.html", nullptr},
    };
    for (const Link& link : links) {
        std::ifstream file(test_folders::programFolder() + "/help/" + link.page);
        // A page that cannot be opened ends the test here, while the two checks below let the loop
        // go on to the next link.
        ASSERT_TRUE(file.good()) << link.page;
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find("<h1>"), std::string::npos) << link.page;
        if (link.anchor != nullptr) {
            EXPECT_NE(text.str().find("id=\"" + std::string(link.anchor) + "\""), std::string::npos)
                << link.page << "#" << link.anchor;
        }
    }
}

} // namespace
