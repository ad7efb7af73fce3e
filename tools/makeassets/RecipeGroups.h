#pragma once
#include <string>
#include <vector>

#include "tools/makeassets/AssetRecipe.h"

namespace makeassets {

// Each group appends its recipes; allRecipes calls them in a fixed order.
void addFolderRecipes(std::vector<Recipe>& recipes);
void addTextRecipes(std::vector<Recipe>& recipes);
void addSkyRecipes(std::vector<Recipe>& recipes);
void addStationRecipes(std::vector<Recipe>& recipes);
void addEquipmentRecipes(std::vector<Recipe>& recipes);
void addWoodRecipes(std::vector<Recipe>& recipes);
void addTerrainRecipes(std::vector<Recipe>& recipes);
void addSoundRecipes(std::vector<Recipe>& recipes);
void addTrackRecipes(std::vector<Recipe>& recipes);
void addSceneObjectRecipes(std::vector<Recipe>& recipes);
void addTieModelRecipes(std::vector<Recipe>& recipes);
void addTrackPartRecipes(std::vector<Recipe>& recipes);
void addTunnelRecipes(std::vector<Recipe>& recipes);
void addFooterRecipes(std::vector<Recipe>& recipes);
void addFontRecipes(std::vector<Recipe>& recipes);
void addDeviceModelRecipes(std::vector<Recipe>& recipes);
void addCarRecipes(std::vector<Recipe>& recipes);
void addOldCarRecipes(std::vector<Recipe>& recipes);
void addStylePreviewRecipes(std::vector<Recipe>& recipes);
void addTerraformerRecipes(std::vector<Recipe>& recipes);
void addEditorHelpRecipes(std::vector<Recipe>& recipes);
// Every preview image name a coaster style of ids 0-99 answers, sorted, each once.
std::vector<std::string> stylePreviewNames();

} // namespace makeassets
