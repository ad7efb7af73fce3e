#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/makeassets/AssetRecipe.h"

namespace makeassets {

struct RunOptions {
    std::string outputFolder;  // the program folder
    std::string onlyPattern;   // wildcards; empty runs every recipe, else those with a matching output
    std::string stampPath;     // written last, only when every recipe succeeded; empty for none
    bool timings = false;      // one line per recipe on standard output
    int threads = 0;           // 0: the machine's cores, at most 4
};

struct RecipeTiming {
    std::string name;  // the recipe's first output
    double milliseconds = 0.0;
};

struct RunResult {
    std::vector<std::string> errors;  // "path: what went wrong", one per failed recipe
    std::vector<std::string> written; // the outputs whose bytes changed, in recipe order
    std::vector<RecipeTiming> timings;
    bool ok() const { return errors.empty(); }
};

// Runs the recipes into the output folder on a small thread pool. Each recipe runs with the
// project random source seeded from its first output name, so the bytes do not depend on the
// order the recipes run in. A file is replaced atomically and only when its bytes differ, so a
// run that changes nothing writes nothing. A failed recipe keeps its files' last good content.
RunResult runRecipes(const std::vector<Recipe>& recipes, const RunOptions& options);

// The seed a recipe runs with: a hash of its first output name.
uint32_t recipeSeed(const Recipe& recipe);

// The bytes as stored: enciphered when the name's extension asks for it.
std::string encipherForName(const std::string& name, std::string bytes);

} // namespace makeassets
