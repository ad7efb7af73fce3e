/*
 * Checks that a file system rooted at a folder is valid only when that folder exists, and that it
 * opens files below it by names with either slash and in another letter case. Each test builds its
 * own temporary folder first and then runs a table of paths against it.
 */
#include "engine/files/NormalFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;

TEST(NormalFileSystem, ValidOnlyForAnExistingFolderAndTheWorkingDirectoryStays) {
    TempFolder folder("normalfs_valid");
    std::ofstream(folder.file("plain.txt")) << "x";
    // Taken before the first constructor runs, so a change of the working directory shows up at
    // the row that caused it.
    const std::filesystem::path before = std::filesystem::current_path();
    struct Case { std::string path; bool valid; };
    const Case cases[] = {
        {folder.path.string(), true},
        {folder.file("plain.txt"), false},
        {folder.file("missing"), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalFileSystem(c.path).isValid(), c.valid) << c.path;
        EXPECT_EQ(std::filesystem::current_path(), before) << c.path;
    }
}

TEST(NormalFileSystem, OpensFilesBelowTheFolderWhateverTheCase) {
    TempFolder folder("normalfs_open");
    std::filesystem::create_directories(folder.path / "Data" / "Tex");
    std::ofstream(folder.file("Data/Tex/Wood.TGA")) << "wood";
    NormalFileSystem fileSystem(folder.path.string());
    struct Case { const char* name; bool found; };
    const Case cases[] = {
        {"Data\\Tex\\Wood.TGA", true}, {"data\\tex\\wood.tga", true}, {"data/tex/wood.tga", true},
        {"Data\\Tex", false}, {"Data\\Tex\\Stone.tga", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<File> file = fileSystem.open(c.name, 1);
        // A folder gives null just as a missing file does, so a returned object stands for a real
        // file.
        EXPECT_EQ(file != nullptr, c.found) << c.name;
        if (file) {
            ASSERT_TRUE(file->openRead()) << c.name;
            char text[4];
            EXPECT_EQ(file->read(text, 4, 1), 1u) << c.name;
            EXPECT_EQ(std::string(text, 4), "wood");
        }
    }
}
