#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace makeassets {

// What a recipe hands back: the plain bytes of each output by its name. The runner enciphers
// by extension, so a ".tex" output holds a Targa image here.
using AssetFiles = std::map<std::string, std::string>;

// One recipe of the generator: the files it makes, named relative to the program folder with
// '/' between folders and spelt and cased exactly as the loaders ask for them, and the function
// that makes their bytes. A name ending in '/' is a folder that must exist (it has no bytes).
// inputs are files outside the program folder the recipe reads; the build reruns the generator
// when one changes. A recipe draws only from the project random source, which the runner seeds
// from the recipe's first output name, so adding a recipe changes no other output. make throws
// std::runtime_error when it cannot make its files.
struct Recipe {
    std::vector<std::string> outputs;
    std::function<AssetFiles()> make;
    std::vector<std::string> inputs;
};

// Every recipe of the generator, in a fixed order.
const std::vector<Recipe>& allRecipes();

} // namespace makeassets
