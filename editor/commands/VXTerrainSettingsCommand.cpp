#include "editor/commands/VXTerrainSettingsCommand.h"

#include <cmath>

#include "editor/ui/UserInterfacePort.h"
#include "engine/render/LightRegistry.h"
#include "model/document/TrackDocument.h"
#include "model/terrain/TerrainMap.h"

namespace {

void updateWholeMap(TerrainMap& map) {
    map.updatePlanes(-1, -1, -1, -1);
    map.updateCellLighting(-1, -1, -1, -1, vx3d::getRegisteredSoftwareLights());
}

uint8_t opacityOf(const TerrainSettings& settings) {
    return static_cast<uint8_t>(255u - std::min<uint32_t>(settings.reflection, 255u));
}

} // namespace

std::unique_ptr<TerrainMap> createTerrainMapFromSettings(const TerrainSettings& settings) {
    int cells = 409;
    float cellSize = 2.5f;
    if (settings.detailMode == TerrainSettings::kLowDetail) {
        cells = 102;
        cellSize = 10.0f;
    } else if (settings.detailMode == TerrainSettings::kNormalDetail) {
        cells = 205;
        cellSize = 5.0f;
    }
    auto map = std::make_unique<TerrainMap>(cells, cells, cellSize, cellSize, static_cast<float>(settings.groundRepeats),
                                            static_cast<float>(settings.detailRepeats), settings.waterEnabled != 0,
                                            settings.waterLevel, static_cast<float>(settings.waterRepeats),
                                            opacityOf(settings));
    map->groundTexture = settings.groundTexture;
    map->detailTexture = settings.detailTexture;
    map->waterTexture = settings.waterTexture;
    map->setWater(true, static_cast<float>(settings.waves) * 0.01f);
    map->setAllHeights(0.0f);
    updateWholeMap(*map);
    return map;
}

void resampleTerrainMap(TerrainMap& target, TerrainMap& source) {
    const uint8_t sourceWater = source.waterEnabled;
    source.waterEnabled = 0;
    for (TerrainCell& cell : target.cells) {
        cell.position.y = source.getHeight(cell.position.x, cell.position.z, nullptr);
    }
    source.waterEnabled = sourceWater;
    updateWholeMap(target);
}

VXTerrainSettingsCommand::VXTerrainSettingsCommand(TrackDocument& document) : VXTrackCommand(document) {}

VXTerrainSettingsCommand::~VXTerrainSettingsCommand() = default;

TerrainSettings VXTerrainSettingsCommand::readTerrainSettings(const TerrainMap* map) {
    TerrainSettings settings;
    if (map == nullptr) {
        return settings;
    }
    const float meanCellSize = (map->cellSizeX + map->cellSizeZ) * 0.5f;
    settings.detailMode = meanCellSize > 7.5f    ? TerrainSettings::kLowDetail
                          : meanCellSize > 3.75f ? TerrainSettings::kNormalDetail
                                                 : TerrainSettings::kHighDetail;
    settings.groundTexture = map->groundTexture;
    settings.detailTexture = map->detailTexture;
    settings.waterTexture = map->waterTexture;
    // Repeats are whole numbers in the dialog; a value read from a file may be anything.
    auto repeats = [](float value) {
        return std::isfinite(value) && value > 0.0f ? static_cast<uint32_t>(std::fmin(value, 4294967040.0f)) : 0u;
    };
    settings.groundRepeats = repeats(map->groundTextureRepeat);
    settings.detailRepeats = repeats(map->detailTextureRepeat);
    settings.waterRepeats = repeats(map->waterTextureRepeat);
    settings.waterEnabled = map->waterEnabled != 0 ? 1 : 0;
    settings.reflection = 255u - map->waterOpacity;
    const float strength = map->waveStrengthSet != 0 ? map->waveStrength : 0.5f;
    settings.waves = static_cast<uint32_t>(std::lround(std::fmin(std::fmax(strength, 0.0f), 1.0f) * 100.0f));
    settings.waterLevel = map->waterHeight;
    return settings;
}

void VXTerrainSettingsCommand::applyToTerrainMap(const TerrainSettings& settings) {
    TerrainMap* map = document.getTerrainMap();
    if (map == nullptr) {
        return;
    }
    map->groundTexture = settings.groundTexture;
    map->detailTexture = settings.detailTexture;
    map->waterTexture = settings.waterTexture;
    map->groundTextureRepeat = static_cast<float>(settings.groundRepeats);
    map->detailTextureRepeat = static_cast<float>(settings.detailRepeats);
    map->waterTextureRepeat = static_cast<float>(settings.waterRepeats);
    map->setWater(true, static_cast<float>(settings.waves) * 0.01f);
    map->waterEnabled = settings.waterEnabled != 0 ? 1 : 0;
    map->waterHeight = settings.waterLevel;
    map->waterOpacity = opacityOf(settings);
    map->updateTextureCoordinates();
}

bool VXTerrainSettingsCommand::execute() {
    if (firstExecution) {
        TerrainSettings old = readTerrainSettings(document.getTerrainMap());
        TerrainSettings edited = old;
        if (!userInterface().showTerrainSettingsDialog(edited)) {
            return false;
        }
        oldSettings = old;
        newSettings = edited;
        firstExecution = false;
    }
    const bool hadTerrain = oldSettings.detailMode != TerrainSettings::kNoTerrain;
    const bool hasTerrain = newSettings.detailMode != TerrainSettings::kNoTerrain;
    if (oldSettings.detailMode == newSettings.detailMode) {
        applyToTerrainMap(newSettings);
    } else if (!hadTerrain) {
        document.setTerrainMap(createTerrainMapFromSettings(newSettings));
    } else if (!hasTerrain) {
        keptMap = document.takeTerrainMap();
        document.setTerrainMap(nullptr);
    } else {
        keptMap = document.takeTerrainMap();
        std::unique_ptr<TerrainMap> map = createTerrainMapFromSettings(newSettings);
        if (keptMap != nullptr) {
            resampleTerrainMap(*map, *keptMap);
        }
        document.setTerrainMap(std::move(map));
    }
    updateAll();
    return true;
}

void VXTerrainSettingsCommand::undo() {
    if (keptMap != nullptr) {
        document.setTerrainMap(std::move(keptMap));
    } else if (oldSettings.detailMode == TerrainSettings::kNoTerrain &&
               newSettings.detailMode != TerrainSettings::kNoTerrain) {
        document.setTerrainMap(nullptr);
    } else {
        applyToTerrainMap(oldSettings);
    }
    updateAll();
}
