// makeassets: writes the program's data tree (textures, sounds, texts, tracks) into the
// program folder. The build runs it; see AssetRunner.h for what a run does.
//
//   makeassets --out <folder> [--only <pattern>] [--timings] [--stamp <file>]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/makeassets/AssetRunner.h"

namespace {

// Returns 2 so that a caller can tell a wrong command line from a run that failed, which exits
// with 1.
int usage() {
    std::fprintf(stderr, "usage: makeassets --out <folder> [--only <pattern>] [--timings] [--stamp <file>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    makeassets::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in
        // usage(). With `makeassets --out`, argc is 2 and i is 1, so 2 < 2 is false.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.outputFolder = argv[++i];
        } else if (arg == "--only" && hasValue) {
            options.onlyPattern = argv[++i];
        } else if (arg == "--stamp" && hasValue) {
            options.stampPath = argv[++i];
        } else if (arg == "--timings") {
            options.timings = true;
        } else {
            return usage();
        }
    }
    // Catches both a missing --out and one given an empty value.
    if (options.outputFolder.empty()) {
        return usage();
    }
    const auto start = std::chrono::steady_clock::now();
    // The measured time includes building the recipe list, since allRecipes() is called after the
    // clock starts.
    const makeassets::RunResult result = makeassets::runRecipes(makeassets::allRecipes(), options);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (options.timings) {
        // The sum adds up each recipe's own time, so it can exceed the wall time when recipes run
        // on several threads.
        double total = 0.0;
        for (const makeassets::RecipeTiming& timing : result.timings) {
            std::printf("%9.1f ms  %s\n", timing.milliseconds, timing.name.c_str());
            total += timing.milliseconds;
        }
        std::printf("%9.1f ms  sum of %zu recipes; %.1f ms wall; %zu files written\n", total,
                    result.timings.size(), wall, result.written.size());
    }
    for (const std::string& error : result.errors) {
        std::fprintf(stderr, "makeassets: %s\n", error.c_str());
    }
    return result.ok() ? 0 : 1;
}
