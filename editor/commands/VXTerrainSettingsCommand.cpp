/*
 * Converts a terrain map to the dialog's record and back, and applies an edit in one of four ways,
 * chosen by comparing the old and new detail modes. With equal modes the map is changed in place;
 * otherwise a map is added, removed or replaced by a resampled one. A removed or replaced map is
 * owned by keptMap until undo moves it back into the document. That leaves keptMap null, and a
 * redo takes the map out of the document again.
 */
#include "editor/commands/VXTerrainSettingsCommand.h"

#include <algorithm>
#include <cmath>

#include "editor/ui/UserInterfacePort.h"
#include "model/document/TrackDocument.h"
#include "model/terrain/TerrainDetail.h"
#include "model/terrain/TerrainMap.h"

namespace {

// The dialog's record in the map's units: repeats as floats, reflection as the water's
// opacity, waves in percent as a strength.
TerrainLook lookOf(const TerrainSettings& settings) {
    TerrainLook look;
    look.groundTexture = settings.groundTexture;
    look.detailTexture = settings.detailTexture;
    look.waterTexture = settings.waterTexture;
    look.groundRepeat = static_cast<float>(settings.groundRepeats);
    look.detailRepeat = static_cast<float>(settings.detailRepeats);
    look.waterRepeat = static_cast<float>(settings.waterRepeats);
    look.waterEnabled = settings.waterEnabled != 0;
    look.waterHeight = settings.waterLevel;
    // Reflection and opacity are complements within 0 to 255: a reflection of 55 gives an opacity
    // of 200. The clamp keeps the unsigned subtraction from wrapping for larger values.
    look.waterOpacity = static_cast<uint8_t>(255u - std::min<uint32_t>(settings.reflection, 255u));
    look.waveStrength = static_cast<float>(settings.waves) * 0.01f;
    return look;
}

// The detail modes number the grids as the model does; any other mode is the finest grid.
static_assert(static_cast<uint32_t>(TerrainDetail::kLow) == TerrainSettings::kLowDetail &&
              static_cast<uint32_t>(TerrainDetail::kNormal) == TerrainSettings::kNormalDetail &&
              static_cast<uint32_t>(TerrainDetail::kHigh) == TerrainSettings::kHighDetail);
TerrainDetail detailOf(const TerrainSettings& settings) {
    const bool coarser = settings.detailMode == TerrainSettings::kLowDetail ||
                         settings.detailMode == TerrainSettings::kNormalDetail;
    return coarser ? static_cast<TerrainDetail>(settings.detailMode) : TerrainDetail::kHigh;
}

} // namespace

std::unique_ptr<TerrainMap> createTerrainMapFromSettings(const TerrainSettings& settings) {
    return createFlatTerrainMap(detailOf(settings), lookOf(settings));
}

VXTerrainSettingsCommand::VXTerrainSettingsCommand(TrackDocument& document) : VXTrackCommand(document) {}

VXTerrainSettingsCommand::~VXTerrainSettingsCommand() = default;

TerrainSettings VXTerrainSettingsCommand::readTerrainSettings(const TerrainMap* map) {
    TerrainSettings settings;
    if (map == nullptr) {
        return settings;
    }
    settings.detailMode = static_cast<uint32_t>(getTerrainDetail(*map));
    settings.groundTexture = map->groundTexture;
    settings.detailTexture = map->detailTexture;
    settings.waterTexture = map->waterTexture;
    // Repeats are whole numbers in the dialog; a value read from a file may be anything.
    auto repeats = [](float value) {
        // The cap is the largest float below 2^32, so the cast stays in range. Fractions are cut,
        // 12.7 to 12; NaN, infinity, zero and negative values give 0.
        return std::isfinite(value) && value > 0.0f ? static_cast<uint32_t>(std::fmin(value, 4294967040.0f)) : 0u;
    };
    settings.groundRepeats = repeats(map->groundTextureRepeat);
    settings.detailRepeats = repeats(map->detailTextureRepeat);
    settings.waterRepeats = repeats(map->waterTextureRepeat);
    settings.waterEnabled = map->waterEnabled != 0 ? 1 : 0;
    settings.reflection = 255u - map->waterOpacity;
    const float strength = map->waveStrengthSet != 0 ? map->waveStrength : 0.5f;
    // Clamped to 0 to 1 before it is rounded to percent: 0.256 becomes 26 and 1.7 becomes 100. An
    // unset strength reads as 0.5 and so as 50.
    settings.waves = static_cast<uint32_t>(std::lround(std::fmin(std::fmax(strength, 0.0f), 1.0f) * 100.0f));
    settings.waterLevel = map->waterHeight;
    return settings;
}

void VXTerrainSettingsCommand::applyToTerrainMap(const TerrainSettings& settings) {
    if (TerrainMap* map = document.getTerrainMap()) {
        applyTerrainLook(*map, lookOf(settings));
    }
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
    // Also taken when there is no terrain before or after; applyToTerrainMap then finds no map and
    // does nothing.
    if (oldSettings.detailMode == newSettings.detailMode) {
        applyToTerrainMap(newSettings);
    } else if (!hadTerrain) {
        document.setTerrainMap(createTerrainMapFromSettings(newSettings));
    } else if (!hasTerrain) {
        keptMap = document.takeTerrainMap();
        document.setTerrainMap(nullptr);
    } else {
        // The old map must be taken out before the new one is set, since it supplies the heights
        // below and is what undo gives back.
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
    // Set after a removal or a change of grid. It is tested first because the kept map brings its
    // own look and heights, so no settings have to be applied to it.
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
