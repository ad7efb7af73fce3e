/*
 * Checks the path helpers against tables of inputs and expected results, then against real files
 * whose names differ from the asked path in case and separators. Most helpers answer through an
 * out parameter that the tests reuse from call to call, so a helper has to overwrite it even when
 * its answer is empty. The file tests make their own folder under a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/PathHelpers.h"

using namespace vx3d::system;

namespace {

// One path and what each helper makes of it. The parts need not join up again: "a\b\" has the
// directory "a\" and an empty file name, and "file." has no extension yet loses its dot in
// withoutExtension.
struct PathCase {
    const char* path;
    const char* directory;
    const char* fileName;
    bool hasExtension;
    const char* extension;
    const char* withoutExtension;
};

TEST(PathHelpers, SplitsPathsIntoTheirParts) {
    const PathCase cases[] = {
        {"a\\b\\c", "a\\b\\", "c", false, "", "a\\b\\c"},
        {"a\\b\\", "a\\", "", false, "", "a\\b\\"},
        {"file", "", "file", false, "", "file"},
        {"a/b/c.txt", "a\\b\\", "c.txt", true, ".txt", "a\\b\\c"},
        {"a\\b.tga", "a\\", "b.tga", true, ".tga", "a\\b"},
        {"a.b\\c", "a.b\\", "c", false, "", "a.b\\c"},
        {"file.", "", "file.", false, "", "file"},
    };
    for (const auto& c : cases) {
        std::string out;
        getDirectoryPart(c.path, out);
        EXPECT_EQ(out, c.directory) << c.path;
        getFileNamePart(c.path, out);
        EXPECT_EQ(out, c.fileName) << c.path;
        // For "file", out still holds "file" from the call before, so the extension check passes
        // only if getExtension empties it when it returns false.
        EXPECT_EQ(getExtension(c.path, out), c.hasExtension) << c.path;
        EXPECT_EQ(out, c.extension) << c.path;
        removeExtension(c.path, out);
        EXPECT_EQ(out, c.withoutExtension) << c.path;
    }
}

TEST(PathHelpers, AbsoluteMeansALeadingSeparatorOnThisPlatform) {
    const std::pair<const char*, bool> cases[] = {
        {"/home/x", true}, {"\\\\server\\share", true}, {"\\data", true},
        {"C:", false}, {"C:\\x", false}, {"data\\x", false}, {"", false},
    };
    for (const auto& [path, absolute] : cases) {
        EXPECT_EQ(isAbsolutePath(path), absolute) << path;
    }
}

TEST(PathHelpers, JoinAddsOneSeparatorAndNormalises) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"data", "x.tga", "data\\x.tga"},
        {"data\\", "x.tga", "data\\x.tga"},
        {"", "x.tga", "x.tga"},
        {"/base/dir", "sub/y", "\\base\\dir\\sub\\y"},
    };
    for (const auto& [dir, name, joined] : cases) {
        std::string out;
        joinPath(dir, name, out);
        EXPECT_EQ(out, joined) << dir << " + " << name;
    }
}

TEST(PathHelpers, WildcardsMatchTheWholeName) {
    // The columns are name, pattern, ignoreCase and the expected result. "*.abc" refuses "x.abcd"
    // because the pattern must reach the end of the name. The last row has many stars and no
    // match, which costs a matcher that retries every star a great many tries.
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {"Track1.VXTRACK", "*.vxtrack", true, true},
        {"Track1.VXTRACK", "*.vxtrack", false, false},
        {"ab", "a?b", true, false},
        {"axb", "a?b", false, true},
        {"", "", false, true},
        {"a", "", false, false},
        {"", "*", false, true},
        {"x.abcd", "*.abc", true, false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false, false},
    };
    for (const auto& [name, pattern, ignoreCase, matches] : cases) {
        EXPECT_EQ(matchWildcard(name, pattern, ignoreCase), matches) << name << " ~ " << pattern;
    }
}

TEST(PathHelpers, CommandLineWordsAndParentFolder) {
    std::string out;
    EXPECT_TRUE(getCommandLineWord("\"/my dir/prog\" -s x", 0, out));
    EXPECT_EQ(out, "/my dir/prog");
    EXPECT_TRUE(getCommandLineWord("\"/my dir/prog\" -s x", 2, out));
    EXPECT_EQ(out, "x");
    EXPECT_FALSE(getCommandLineWord("prog -s", 2, out));

    // The folder comes back without a trailing separator, unlike from getDirectoryPart, and as "."
    // when the path names none.
    getParentDirectory("\"a\\b c\\prog\" -s", true, out);
    EXPECT_EQ(out, "a\\b c");
    getParentDirectory("prog", false, out);
    EXPECT_EQ(out, ".");
}

TEST(PathHelpers, LooseFilesAreFoundWithoutRegardToCase) {
    const auto root = std::filesystem::temp_directory_path() / ("vx3d_paths_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "DATA");
    std::ofstream(root / "DATA" / "Tex.TGA") << "x";
    clearPathCache();

    const std::string asked = root.string() + "\\data\\tex.tga";
    EXPECT_EQ(resolveExistingPath(asked), (root / "DATA" / "Tex.TGA").string());
    EXPECT_TRUE(fileExists(asked));
    EXPECT_FALSE(fileExists(root.string() + "/data/missing.tga"));
    // A name that matches nothing comes back as asked, in the OS form.
    EXPECT_EQ(resolveExistingPath(root.string() + "\\nope\\x"), root.string() + "/nope/x");

    // The checks above use EXPECT, which carries on after a failure, so the folder is removed in
    // that case too.
    std::filesystem::remove_all(root);
}

} // namespace

namespace {

TEST(PathHelpers, OpenFileFindsTheFileWithoutRegardToCase) {
    TempFolder folder("openfile");
    writeTestFile(folder.path / "Data" / "Tex.TGA", "pixels");
    FILE* file = openFile(folder.path.string() + "\\data\\tex.tga", "rb");
    ASSERT_NE(file, nullptr);
    // Six bytes read into eight zeroed ones leave a terminator for EXPECT_STREQ.
    char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 6u);
    std::fclose(file);
    EXPECT_STREQ(bytes, "pixels");
    EXPECT_EQ(openFile(folder.path.string() + "\\data\\missing.tga", "rb"), nullptr);
}

} // namespace
