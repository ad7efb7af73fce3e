#pragma once
#include <memory>

#include "editor/commands/VXTrackCommand.h"
#include "editor/dialogs/TerrainSettings.h"

class TerrainMap;

// The terrain's presence, detail, textures and water through the terrain settings dialog.
// Adding a terrain makes a flat map; removing one keeps it for undo; another detail level makes
// a new grid whose heights are sampled from the old map (kept for undo, so undo gives back the
// very map object).
class VXTerrainSettingsCommand : public VXTrackCommand {
public:
    explicit VXTerrainSettingsCommand(TrackDocument& document);
    ~VXTerrainSettingsCommand() override;

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.terrainsettings.caption"); }

    // The record a map reads as (defaults and mode 0 without a map).
    static TerrainSettings readTerrainSettings(const TerrainMap* map);
    // Copies textures, repeats and water of the record into the document's map, if any.
    void applyToTerrainMap(const TerrainSettings& settings);

private:
    TerrainSettings oldSettings;
    TerrainSettings newSettings;
    std::unique_ptr<TerrainMap> keptMap;
    bool firstExecution = true;
};

// A flat map for the record's detail mode (1: 102 x 102 cells of 10 m, 2: 205 x 205 of 5 m,
// else 409 x 409 of 2.5 m) with its textures and water, planes and lighting made
// (createFlatTerrainMap with the record in the map's units).
std::unique_ptr<TerrainMap> createTerrainMapFromSettings(const TerrainSettings& settings);
