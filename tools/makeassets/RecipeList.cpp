/*
 * Gathers the asset recipes into one list by passing a single vector through the group functions
 * in a fixed order, so the recipes stand in call order, and hands the list out by const reference.
 */
#include "tools/makeassets/AssetRecipe.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

const std::vector<Recipe>& allRecipes() {
    // The lambda runs on the first call only. Later calls return the same vector, so references to
    // it stay valid until static destruction.
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> list;
        addFolderRecipes(list);
        addTextRecipes(list);
        addSkyRecipes(list);
        addStationRecipes(list);
        addEquipmentRecipes(list);
        addWoodRecipes(list);
        addTerrainRecipes(list);
        addSoundRecipes(list);
        addTrackRecipes(list);
        addSceneObjectRecipes(list);
        addTieModelRecipes(list);
        addTrackPartRecipes(list);
        addTunnelRecipes(list);
        addFooterRecipes(list);
        addFontRecipes(list);
        addCarRecipes(list);
        addOldCarRecipes(list);
        addDeviceModelRecipes(list);
        addStylePreviewRecipes(list);
        addTerraformerRecipes(list);
        addEditorHelpRecipes(list);
        return list;
    }();
    return recipes;
}

} // namespace makeassets
