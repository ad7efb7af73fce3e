/*
 * Turns recipes into files under an output folder. The chosen recipes' folders are made first,
 * then a few threads take recipes from a shared counter, make and check their bytes, encipher them
 * by name and write only what changed. Each recipe's result goes into its own slot, and the slots
 * are merged after the threads have joined. The stamp is removed at the start and written again
 * last, only when nothing failed.
 */
#include "tools/makeassets/AssetRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "engine/files/DecryptorExtensions.h"
#include "engine/files/Encipher.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Random.h"

namespace makeassets {

namespace fs = std::filesystem;

namespace {

bool isFolderName(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

// One matching output selects the whole recipe, so its other outputs are made too even when their
// names do not match.
bool selected(const Recipe& recipe, const std::string& pattern) {
    if (pattern.empty()) {
        return true;
    }
    return std::any_of(recipe.outputs.begin(), recipe.outputs.end(), [&](const std::string& name) {
        return vx3d::system::matchWildcard(name, pattern, false);
    });
}

bool readWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// What one recipe did, kept per recipe so the report comes out in recipe order.
struct RecipeOutcome {
    std::string error;
    std::vector<std::string> written;
    double milliseconds = 0.0;
};

// Failures are returned as text rather than thrown, because an exception that left a worker thread
// would end the process.
RecipeOutcome runOne(const Recipe& recipe, const fs::path& folder) {
    RecipeOutcome outcome;
    const std::string label = recipe.outputs.empty() ? std::string("(no outputs)") : recipe.outputs.front();
    std::string failedPath = label;
    const auto start = std::chrono::steady_clock::now();
    try {
        AssetFiles files;
        if (recipe.make) {
            // Seeding comes directly before make, so what an earlier recipe on this thread drew
            // does not carry over into this one.
            vx3d::seedRandom(recipeSeed(recipe));
            files = recipe.make();
        }
        // Every file is checked before any is written, so a recipe that breaks half-way
        // leaves all its files as they were.
        for (const std::string& name : recipe.outputs) {
            // Folder names are passed over because they have no bytes; makeFolders has already
            // made them.
            if (!isFolderName(name) && files.find(name) == files.end()) {
                failedPath = name;
                throw std::runtime_error("the recipe did not make this file");
            }
        }
        for (const auto& [name, bytes] : files) {
            if (std::find(recipe.outputs.begin(), recipe.outputs.end(), name) == recipe.outputs.end()) {
                failedPath = name;
                throw std::runtime_error("the recipe made a file it does not declare");
            }
        }
        for (auto& [name, bytes] : files) {
            // Kept up to date so that the catch below can name the file that was being handled
            // when something threw.
            failedPath = name;
            const fs::path path = folder / fs::path(name);
            const std::string stored = encipherForName(name, std::move(bytes));
            std::string old;
            // The comparison uses the enciphered bytes, as they lie on disk. An equal file is not
            // touched, so it keeps its modification time and is not listed as written.
            if (readWholeFile(path, old) && old == stored) {
                continue;
            }
            if (!vx3d::system::writeFileAtomically(path.string(), stored)) {
                throw std::runtime_error("the file could not be written");
            }
            outcome.written.push_back(name);
        }
    } catch (const std::exception& e) {
        outcome.error = (fs::path(folder) / failedPath).string() + ": " + e.what();
    }
    outcome.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

// The folders every selected recipe needs, made up front so the workers never race to make
// the same folder.
std::string makeFolders(const std::vector<const Recipe*>& recipes, const fs::path& folder) {
    // The output folder itself is always in the set, so it is made even when no recipe was chosen.
    std::set<fs::path> needed{folder};
    for (const Recipe* recipe : recipes) {
        for (const std::string& name : recipe->outputs) {
            const fs::path path = folder / fs::path(name);
            // "a/b/" needs the folder itself, while "a/b.tex" needs only "a".
            needed.insert(isFolderName(name) ? path : path.parent_path());
        }
    }
    for (const fs::path& path : needed) {
        std::error_code error;
        fs::create_directories(path, error);
        if (error || !fs::is_directory(path)) {
            return path.string() + ": the folder could not be made";
        }
    }
    return {};
}

} // namespace

uint32_t recipeSeed(const Recipe& recipe) {
    // FNV-1a over the first output name: stable across runs, machines and recipe order.
    uint32_t hash = 2166136261u;
    const std::string name = recipe.outputs.empty() ? std::string() : recipe.outputs.front();
    for (const char c : name) {
        // The cast keeps the seed independent of whether char is signed: byte 0xE9 as a signed
        // char would widen to 0xFFFFFFE9 and change the upper bits of the hash.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// Works in place on its own copy of the bytes and returns it, unchanged when the name's scheme is
// None. The exception reaches runOne, which reports it against the file.
std::string encipherForName(const std::string& name, std::string bytes) {
    const vx3d::CipherScheme scheme = vx3d::getCipherSchemeForPath(name);
    if (scheme != vx3d::CipherScheme::None &&
        !vx3d::encipherBuffer(scheme, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size())) {
        throw std::runtime_error("the file could not be enciphered");
    }
    return bytes;
}

RunResult runRecipes(const std::vector<Recipe>& recipes, const RunOptions& options) {
    RunResult result;
    std::vector<const Recipe*> chosen;
    for (const Recipe& recipe : recipes) {
        if (selected(recipe, options.onlyPattern)) {
            chosen.push_back(&recipe);
        }
    }
    if (!options.stampPath.empty()) {
        // A run that fails must leave no stamp, so the next build runs the generator again.
        std::error_code ignored;
        fs::remove(options.stampPath, ignored);
    }
    const fs::path folder(options.outputFolder);
    // Without its folders no recipe is run, and the result holds just this one error.
    if (std::string error = makeFolders(chosen, folder); !error.empty()) {
        result.errors.push_back(error);
        return result;
    }

    // Sized before the threads start and never resized, so each worker can write its own element
    // without a lock.
    std::vector<RecipeOutcome> outcomes(chosen.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment gives each index to one worker. With 3 recipes and 2 threads,
        // indices 0 to 2 are run, then each thread draws one past the end (3 and 4) and stops.
        for (size_t i = next++; i < chosen.size(); i = next++) {
            outcomes[i] = runOne(*chosen[i], folder);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16 cores
    // give 4.
    int threads = options.threads > 0 ? options.threads
                                      : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    // No more threads than recipes: 8 asked for with 3 chosen gives 3. With none chosen the result
    // is still 1, and the worker returns at once.
    threads = std::max(1, std::min(threads, static_cast<int>(chosen.size())));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread is a worker too.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    // All workers must be done before the outcomes are read below.
    for (std::thread& thread : pool) {
        thread.join();
    }

    // Merging by index keeps the report the same whichever thread finished first. A recipe that
    // failed still adds its timing and the files it had already replaced.
    for (size_t i = 0; i < chosen.size(); ++i) {
        RecipeOutcome& outcome = outcomes[i];
        if (!outcome.error.empty()) {
            result.errors.push_back(outcome.error);
        }
        result.written.insert(result.written.end(), outcome.written.begin(), outcome.written.end());
        const Recipe& recipe = *chosen[i];
        result.timings.push_back({recipe.outputs.empty() ? std::string() : recipe.outputs.front(), outcome.milliseconds});
    }
    if (result.ok() && !options.stampPath.empty()) {
        // Written anew on every successful run, so the build sees it newer than its inputs.
        const std::string stamp = std::to_string(chosen.size()) + " recipes\n";
        if (!vx3d::system::writeFileAtomically(options.stampPath, stamp)) {
            result.errors.push_back(options.stampPath + ": the stamp could not be written");
        }
    }
    return result;
}

} // namespace makeassets
