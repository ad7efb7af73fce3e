// The demo ride and one small circuit per style the simulator knows.
#include "model/catalogue/StyleTable.h"
#include "model/document/TrackDocument.h"
#include "tools/makeassets/DemoTracks.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

// Documents are built inside the make functions, so adding the recipes builds no track yet.
void addTrackRecipes(std::vector<Recipe>& recipes) {
    Recipe demo;
    demo.outputs = {kDemoTrackName};
    demo.make = [] {
        TrackDocument document;
        buildDemoTrack(document);
        return AssetFiles{{kDemoTrackName, trackFileBytes(document)}};
    };
    recipes.push_back(demo);

    for (const StyleRecord* record : circuitStyles()) {
        const std::string name = styleCircuitName(*record);
        // The id is taken out of the record here, and the lambda below captures name and id by
        // value, because it runs after this loop's variables are gone and must not depend on the
        // record pointer.
        const int id = record->id;
        Recipe circuit;
        circuit.outputs = {name};
        circuit.make = [name, id] {
            TrackDocument document;
            buildStyleCircuit(document, id);
            return AssetFiles{{name, trackFileBytes(document)}};
        };
        recipes.push_back(circuit);
    }
}

} // namespace makeassets
