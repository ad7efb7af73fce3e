/*
 * Checks runRecipes end to end: each test builds a list of recipes, runs it into a temporary
 * folder, then looks at the RunResult and at the files on disk. Small recipes made in the tests
 * stand in for real ones where one rule is examined, and the first test runs the whole list from
 * allRecipes(). Random bytes serve as a fingerprint of the seed a recipe ran with, so comparing
 * files shows whether threads, order or neighbours influenced it. The failure tests reuse one
 * folder over several runs, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/platform/Random.h"
#include "engine/tests/TempFolder.h"
#include "tools/makeassets/AssetRunner.h"

namespace fs = std::filesystem;
using makeassets::AssetFiles;
using makeassets::Recipe;
using makeassets::RunOptions;

namespace {

// Every file below the folder with its bytes, by its path relative to the folder.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // The map sorts by path, so two snapshots compare equal whatever order the directory iterator
    // gives. Folders themselves are left out, and an empty one would not show as a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes as stored, without newline translation. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A recipe whose file is a few random numbers: its bytes show which seed it ran with.
Recipe randomRecipe(const std::string& name) {
    Recipe recipe;
    recipe.outputs = {name};
    // The numbers are drawn when the recipe runs, not when it is created, so they come from
    // whatever state the generator has inside the run.
    recipe.make = [name] {
        std::string bytes;
        for (int i = 0; i < 8; ++i) {
            bytes += std::to_string(vx3d::randomNumber()) + " ";
        }
        return AssetFiles{{name, bytes}};
    };
    return recipe;
}

RunOptions into(const fs::path& folder) {
    RunOptions options;
    options.outputFolder = folder.string();
    return options;
}

} // namespace

// The first run keeps the default thread count and the second uses one thread, so equal snapshots
// rule out an influence of scheduling as well as of the folder. The messages that call front() are
// evaluated only when their check fails, which is when the list has an entry.
TEST(AssetRunner, TheWholeTreeComesOutTheSameInAnyFolderAndARepeatedRunWritesNothing) {
    TempFolder first("assets_first");
    TempFolder second("assets_second");
    const makeassets::RunResult a = makeassets::runRecipes(makeassets::allRecipes(), into(first.path));
    ASSERT_TRUE(a.ok()) << a.errors.front();
    RunOptions oneThread = into(second.path);
    oneThread.threads = 1;
    const makeassets::RunResult b = makeassets::runRecipes(makeassets::allRecipes(), oneThread);
    ASSERT_TRUE(b.ok()) << b.errors.front();
    EXPECT_FALSE(a.written.empty());
    EXPECT_EQ(snapshot(first.path), snapshot(second.path));

    // The unchanged write time confirms on disk what the empty `written` list reports: the
    // repeated run left this file alone instead of replacing it with equal bytes.
    const auto before = fs::last_write_time(first.path / "data/bg.tex");
    const makeassets::RunResult again = makeassets::runRecipes(makeassets::allRecipes(), into(first.path));
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.written.empty()) << again.written.front();
    EXPECT_EQ(fs::last_write_time(first.path / "data/bg.tex"), before);
}

TEST(AssetRunner, ARecipesBytesDependOnItsOwnNameNotOnTheOtherRecipesOrTheirOrder) {
    TempFolder forward("assets_forward");
    TempFolder backward("assets_backward");
    std::vector<Recipe> recipes{randomRecipe("a.txt"), randomRecipe("b.txt"), randomRecipe("c/d.txt")};
    RunOptions options = into(forward.path);
    options.threads = 3;
    ASSERT_TRUE(makeassets::runRecipes(recipes, options).ok());
    // Reversed, on one thread, and with a recipe fewer.
    std::vector<Recipe> others{recipes[2], recipes[0]};
    options = into(backward.path);
    options.threads = 1;
    ASSERT_TRUE(makeassets::runRecipes(others, options).ok());
    EXPECT_EQ(readFile(forward.path / "a.txt"), readFile(backward.path / "a.txt"));
    EXPECT_EQ(readFile(forward.path / "c/d.txt"), readFile(backward.path / "c/d.txt"));
    // Without this check, a generator restarted with one fixed seed for all recipes would pass the
    // comparisons above.
    EXPECT_NE(readFile(forward.path / "a.txt"), readFile(forward.path / "b.txt"));
    EXPECT_FALSE(fs::exists(backward.path / "b.txt"));
}

// Each rejected recipe fails one half of the pattern: data/b.wav has the wrong extension and
// x/c.tex the wrong folder. The single timing shows that the rejected recipes were not run at all,
// rather than run and then not written.
TEST(AssetRunner, OnlyRunsTheRecipesWithAMatchingOutput) {
    TempFolder folder("assets_only");
    std::vector<Recipe> recipes{randomRecipe("data/a.tex"), randomRecipe("data/b.wav"), randomRecipe("x/c.tex")};
    RunOptions options = into(folder.path);
    options.onlyPattern = "data/*.tex";
    const makeassets::RunResult result = makeassets::runRecipes(recipes, options);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.written, std::vector<std::string>{"data/a.tex"});
    EXPECT_EQ(result.timings.size(), 1u);
}

TEST(AssetRunner, EncipheredExtensionsAreStoredEncipheredAndPlainOnesAsMade) {
    TempFolder folder("assets_cipher");
    std::vector<Recipe> recipes;
    for (const char* name : {"a.tex", "b.tgx", "c.wdt", "d.wax", "e.msh", "f.msx", "g.jpx", "h.png", "i.txt"}) {
        Recipe recipe;
        recipe.outputs = {name};
        // All recipes return the same 64 bytes, so any difference between the stored files comes
        // from their extension.
        recipe.make = [name] { return AssetFiles{{name, std::string(64, 'x')}}; };
        recipes.push_back(recipe);
    }
    ASSERT_TRUE(makeassets::runRecipes(recipes, into(folder.path)).ok());
    for (const char* name : {"a.tex", "b.tgx", "c.wdt", "d.wax", "e.msh", "f.msx", "g.jpx"}) {
        const std::string stored = readFile(folder.path / name);
        EXPECT_EQ(stored.size(), 64u) << name;
        // Needed beside the next check, which would also hold if encipherForName returned its
        // input unchanged.
        EXPECT_NE(stored, std::string(64, 'x')) << name;
        EXPECT_EQ(stored, makeassets::encipherForName(name, std::string(64, 'x'))) << name;
    }
    EXPECT_EQ(readFile(folder.path / "h.png"), std::string(64, 'x'));
    EXPECT_EQ(readFile(folder.path / "i.txt"), std::string(64, 'x'));
    // The two schemes differ, so a mixed-up table would show.
    EXPECT_NE(readFile(folder.path / "a.tex"), readFile(folder.path / "b.tgx"));
}

TEST(AssetRunner, AFailingRecipeNamesItsPathWritesNoStampAndLeavesTheLastGoodFile) {
    TempFolder folder("assets_failure");
    const fs::path stamp = folder.path / "assets.stamp";
    bool fail = false;
    Recipe recipe;
    recipe.outputs = {"data/one.txt", "data/two.txt"};
    // Captured by reference, so setting `fail` later changes the behaviour of every copy of this
    // recipe, including those passed to runRecipes.
    recipe.make = [&fail] {
        if (fail) {
            throw std::runtime_error("the font is missing");
        }
        return AssetFiles{{"data/one.txt", "good one"}, {"data/two.txt", "good two"}};
    };
    RunOptions options = into(folder.path);
    options.stampPath = stamp.string();
    ASSERT_TRUE(makeassets::runRecipes({recipe}, options).ok());
    ASSERT_TRUE(fs::exists(stamp));

    fail = true;
    // The second recipe succeeds, so exactly one error shows that it is not blamed for its
    // neighbour's failure.
    const makeassets::RunResult failed = makeassets::runRecipes({recipe, randomRecipe("other.txt")}, options);
    ASSERT_EQ(failed.errors.size(), 1u);
    EXPECT_NE(failed.errors[0].find((folder.path / "data/one.txt").string()), std::string::npos) << failed.errors[0];
    EXPECT_NE(failed.errors[0].find("the font is missing"), std::string::npos) << failed.errors[0];
    // The stamp from the successful run above was there before, so the failed run must have
    // removed it, not merely skipped writing it.
    EXPECT_FALSE(fs::exists(stamp));
    EXPECT_EQ(readFile(folder.path / "data/one.txt"), "good one");
    EXPECT_EQ(readFile(folder.path / "data/two.txt"), "good two");

    // A recipe that leaves out a declared file fails the same way, naming that file.
    Recipe partial;
    partial.outputs = {"p/a.txt", "p/b.txt"};
    partial.make = [] { return AssetFiles{{"p/a.txt", "a"}}; };
    const makeassets::RunResult missing = makeassets::runRecipes({partial}, options);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("p/b.txt"), std::string::npos) << missing.errors[0];
    // The recipe did return p/a.txt, yet it is not written: a recipe's outputs are stored together
    // or not at all.
    EXPECT_FALSE(fs::exists(folder.path / "p/a.txt"));
    EXPECT_FALSE(fs::exists(stamp));
}

TEST(AssetRunner, AnUnwritableFolderFailsTheRunWithItsPath) {
    TempFolder folder("assets_blocked");
    // A file stands where the recipe needs a folder.
    std::ofstream(folder.path / "data") << "in the way";
    // The temporary stream above is closed at the end of its statement, so the file `data` is
    // complete before the run tries to create a folder of that name.
    const makeassets::RunResult result = makeassets::runRecipes({randomRecipe("data/a.txt")}, into(folder.path));
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.errors[0].find((folder.path / "data").string()), std::string::npos) << result.errors[0];
}
