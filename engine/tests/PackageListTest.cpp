/*
 * Fills a scratch folder with one-byte files, asks listPackages for it and compares the file names
 * that come back, order included, with the list the table row expects. The rows vary spelling,
 * extension and mode, and a failure prints the files and the mode of its row. The last test asks
 * for a folder that does not exist.
 */
#include "engine/files/PackageList.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;

namespace {

struct ListCase {
    std::vector<const char*> files;
    // For the same three files, mode 0 puts "a.vxp" before "B.VXP" and mode 1 puts "B.VXP" first.
    int openMode;
    std::vector<const char*> expected;  // names in mount order
};

} // namespace

TEST(PackageList, PackagesAreSortedByNameWithoutExtensionAndTwinsKeepListingOrder) {
    const ListCase cases[] = {
        {{"b.vxp", "a.vxpx"}, 0, {"a.vxpx", "b.vxp"}},
        {{"a.vxpx", "a.vxp"}, 0, {"a.vxp", "a.vxpx"}},
        {{"B.VXP", "a.vxp", "c.Vxpx"}, 0, {"a.vxp", "B.VXP", "c.Vxpx"}},
        {{"B.VXP", "a.vxp", "c.Vxpx"}, 1, {"B.VXP", "a.vxp", "c.Vxpx"}},
        {{"A.vxpx", "a.vxp"}, 0, {"a.vxp", "A.vxpx"}},
        {{"pack.zip", "pack.vxp.bak", "packvxp", "x.vxpk", "z.vxp"}, 0, {"z.vxp"}},
        {{}, 0, {}},
    };
    for (const ListCase& c : cases) {
        TempFolder folder("packagelist");
        std::string description;
        for (const char* name : c.files) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before listPackages runs.
            std::ofstream(folder.file(name)) << "x";
            description += std::string(name) + " ";
        }
        const std::vector<std::string> listed = listPackages(folder.path.string(), c.openMode);
        std::vector<std::string> names;
        for (const std::string& path : listed) {
            std::string name;
            system::getFileNamePart(path, name);
            names.push_back(name);
        }
        EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end()))
            << description << "mode " << c.openMode;
    }
}

TEST(PackageList, MissingFolderListsNothing) {
    EXPECT_TRUE(listPackages("/nonexistent/folder/for/packages", 0).empty());
}
