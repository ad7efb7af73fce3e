/*
 * Drives the terrain settings controls from a private copy of the caller's record.
 * loadFromSettings fills the controls from that copy and storeToSettings reads them back into it,
 * so the two are in step just after either call and drift apart as the user edits. Presets change
 * the copy, not the controls, which is why they run between a store and a load. Checking and
 * pressing both end in enableControls, and the caller's record is written in store alone.
 */
#include "editor/dialogs/TerrainSettingsDialogModel.h"

#include <algorithm>

#include "editor/ui/DialogHelp.h"

namespace {

// The buttons whose check changes the detail mode. Their order matches the radio group's, where a
// button's index is also the mode value.
const int kModeIds[] = {TerrainSettingsDialogModel::kNoTerrain, TerrainSettingsDialogModel::kLowDetail,
                        TerrainSettingsDialogModel::kNormalDetail, TerrainSettingsDialogModel::kHighDetail};

} // namespace

TerrainSettingsDialogModel::TerrainSettingsDialogModel(TerrainSettings& record) : record(record), working(record) {
    addRadioGroup({kNoTerrain, kLowDetail, kNormalDetail, kHighDetail});
    const std::pair<int, int> sliders[] = {{kGroundRepeats, 1}, {kDetailRepeats, 1}, {kWaterRepeats, 1},
                                           {kReflection, 0}, {kWaves, 0}};
    for (const auto& [id, minimum] : sliders) {
        // The ranges must be set before loadFromSettings, which clamps each stored value to them.
        // Repeats run from 1 to 255, reflection from 0 to 255 and waves from 0 to 100.
        control(id).minimum = minimum;
        control(id).maximum = id == kReflection ? 255 : id == kWaves ? 100 : 255;
    }
    loadFromSettings();
    enableControls();
}

void TerrainSettingsDialogModel::loadFromSettings() {
    // A stored mode above kHighDetail is taken as kHighDetail, so the index always names a button
    // of the group.
    detailMode = std::min<uint32_t>(working.detailMode, TerrainSettings::kHighDetail);
    setRadioChoice(kNoTerrain, static_cast<int>(detailMode));
    control(kGroundTexture).text = working.groundTexture;
    control(kDetailTexture).text = working.detailTexture;
    control(kWaterTexture).text = working.waterTexture;
    control(kEnableWater).checked = working.waterEnabled != 0;
    const std::pair<int, uint32_t> positions[] = {{kGroundRepeats, working.groundRepeats},
                                                  {kDetailRepeats, working.detailRepeats},
                                                  {kWaterRepeats, working.waterRepeats},
                                                  {kReflection, working.reflection},
                                                  {kWaves, working.waves}};
    for (const auto& [id, value] : positions) {
        ControlState& slider = control(id);
        // Clamping happens while the value is still unsigned, so a huge number ends at the maximum
        // instead of turning negative. Waves of 250 show as 100 and ground repeats of 0 as 1, and
        // the next storeToSettings writes those positions back.
        slider.position = static_cast<int>(std::clamp<uint32_t>(value, static_cast<uint32_t>(slider.minimum),
                                                                static_cast<uint32_t>(slider.maximum)));
    }
}

// Replaces just the fields that have a control; the rest of the working record, such as the water
// level, keeps its value.
void TerrainSettingsDialogModel::storeToSettings() {
    working.detailMode = detailMode;
    working.groundTexture = getControl(kGroundTexture).text;
    working.detailTexture = getControl(kDetailTexture).text;
    working.waterTexture = getControl(kWaterTexture).text;
    working.waterEnabled = isChecked(kEnableWater) ? 1 : 0;
    working.groundRepeats = static_cast<uint32_t>(getControl(kGroundRepeats).position);
    working.detailRepeats = static_cast<uint32_t>(getControl(kDetailRepeats).position);
    working.waterRepeats = static_cast<uint32_t>(getControl(kWaterRepeats).position);
    working.reflection = static_cast<uint32_t>(getControl(kReflection).position);
    working.waves = static_cast<uint32_t>(getControl(kWaves).position);
}

// Water controls need both a terrain and the water box, so choosing no terrain greys them out even
// while the box stays checked.
void TerrainSettingsDialogModel::enableControls() {
    const bool terrain = detailMode != TerrainSettings::kNoTerrain;
    const bool water = terrain && isChecked(kEnableWater);
    for (int id = kFirstGroundPreset; id <= kLastGroundPreset; ++id) {
        control(id).enabled = terrain;
    }
    for (int id : {int(kEnableWater), int(kGroundTexture), int(kGroundBrowse), int(kGroundClear), int(kDetailTexture),
                   int(kDetailBrowse), int(kDetailClear), int(kGroundRepeats), int(kDetailRepeats)}) {
        control(id).enabled = terrain;
    }
    for (int id = kFirstWaterPreset; id <= kLastWaterPreset; ++id) {
        control(id).enabled = water;
    }
    for (int id : {int(kWaterTexture), int(kWaterBrowse), int(kWaterClear), int(kWaterRepeats), int(kReflection),
                   int(kWaves)}) {
        control(id).enabled = water;
    }
    // Works on the working record, since no control holds the water level; the button is off once
    // the level is the default.
    control(kDefaultWaterHeight).enabled = water && !working.hasDefaultWaterLevel();
}

// Reads the edits directly, so a preview follows a new name before it reaches the working record.
// Any other id gives an empty name.
std::string TerrainSettingsDialogModel::getPreviewName(int previewId) const {
    switch (previewId) {
    case kGroundPreview:
        return getControl(kGroundTexture).text;
    case kDetailPreview:
        return getControl(kDetailTexture).text;
    case kWaterPreview:
        return getControl(kWaterTexture).text;
    default:
        return {};
    }
}

void TerrainSettingsDialogModel::onChecked(int id) {
    const auto mode = std::find(std::begin(kModeIds), std::end(kModeIds), id);
    if (mode != std::end(kModeIds)) {
        const uint32_t chosen = static_cast<uint32_t>(getRadioChoice(kNoTerrain));
        // Going from no terrain to a detail mode starts from the default preset; a change between
        // two detail modes, say 2 to 3, leaves textures and sliders alone.
        if (detailMode == TerrainSettings::kNoTerrain && chosen != TerrainSettings::kNoTerrain) {
            storeToSettings();
            working.setDefaultPreset();
            // Set after the preset and before the reload: loadFromSettings selects the radio
            // button from this field, so the user's choice holds whatever mode the preset leaves.
            working.detailMode = chosen;
            loadFromSettings();
        }
        detailMode = chosen;
    }
    enableControls();
}

void TerrainSettingsDialogModel::onPressed(int id) {
    const bool groundPreset = id >= kFirstGroundPreset && id <= kLastGroundPreset;
    const bool waterPreset = id >= kFirstWaterPreset && id <= kLastWaterPreset;
    if (id == kDefaultSettings || groundPreset || waterPreset) {
        // The user's edits go into the working record first; otherwise the reload below would put
        // back old values in the controls the preset does not touch.
        storeToSettings();
        if (id == kDefaultSettings) {
            working.setDefaultPreset();
        } else if (groundPreset) {
            // Presets count from 0: button 1250 gives 1250 - 1247 = 3.
            working.applyGroundPreset(id - kFirstGroundPreset);
        } else {
            working.applyWaterPreset(id - kFirstWaterPreset);
        }
        loadFromSettings();
    } else if (id == kDefaultWaterHeight) {
        // Needs no store or reload, as no control shows the level; enableControls below then
        // updates the button.
        working.setDefaultWaterLevel();
    } else if (id == kGroundBrowse || id == kDetailBrowse || id == kWaterBrowse) {
        std::string name;
        // A chooser that answers false leaves the edit as it was.
        if (chooseTexture && chooseTexture(name)) {
            const int edit = id == kGroundBrowse ? kGroundTexture : id == kDetailBrowse ? kDetailTexture : kWaterTexture;
            control(edit).text = name;
        }
    } else if (id == kGroundClear) {
        control(kGroundTexture).text.clear();
    } else if (id == kDetailClear) {
        control(kDetailTexture).text.clear();
    } else if (id == kWaterClear) {
        control(kWaterTexture).text.clear();
    } else if (id == kHelp) {
        showTerraformingHelp();
    }
    enableControls();
}

// Edits since the last preset exist just in the controls, so they are collected before the whole
// record is copied out.
void TerrainSettingsDialogModel::store() {
    storeToSettings();
    record = working;
}
