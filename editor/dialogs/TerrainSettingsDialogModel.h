#pragma once
#include <functional>
#include <string>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/TerrainSettings.h"

// The terrain settings dialog. It edits a working record: the mode and preset buttons write
// into it while the dialog is open (the dialog's values first, then the preset, then the dialog
// reloads), and OK hands it to the caller; Cancel leaves the caller's record alone.
class TerrainSettingsDialogModel : public DialogModel {
public:
    enum ControlId {
        kNoTerrain = 1241, kLowDetail = 1242, kNormalDetail = 1243, kHighDetail = 1244,
        kDefaultSettings = 1245, kDefaultWaterHeight = 1339,
        kGroundTexture = 1266, kGroundBrowse = 1267, kGroundClear = 1268, kGroundRepeats = 1269,
        kDetailTexture = 1270, kDetailBrowse = 1272, kDetailClear = 1273, kDetailRepeats = 1271,
        kFirstGroundPreset = 1247, kLastGroundPreset = 1255,
        kEnableWater = 1265, kWaterTexture = 1274, kWaterBrowse = 1277, kWaterClear = 1278, kWaterRepeats = 1275,
        kReflection = 1276, kWaves = 1327, kFirstWaterPreset = 1256, kLastWaterPreset = 1264,
        kGroundPreview = 1279, kDetailPreview = 1280, kWaterPreview = 1281, kHelp = 1246,
    };

    explicit TerrainSettingsDialogModel(TerrainSettings& record);

    // The texture chooser "Browse" runs (a name relative to the program's data); without one
    // "Browse" does nothing.
    std::function<bool(std::string&)> chooseTexture;

    const TerrainSettings& getWorkingRecord() const { return working; }
    // The name a preview shows (its edit's text); previews are white for an empty or unreadable
    // name (loadTexturePreview).
    std::string getPreviewName(int previewId) const;

protected:
    void onChecked(int id) override;
    void onPressed(int id) override;
    void store() override;

private:
    void loadFromSettings();
    void storeToSettings();
    void enableControls();

    TerrainSettings& record;
    TerrainSettings working;
    uint32_t detailMode = 0;
};
