#pragma once
#include <functional>
#include <string>

#include "editor/dialogs/CoasterSettings.h"
#include "editor/dialogs/DialogModel.h"

// The coaster settings sheet: three pages (type, trains, colours) over a working copy of the
// record. A page counts once it was shown; a page never shown neither checks nor stores
// anything. OK checks the trains page's numbers and writes the working record to the caller's;
// Cancel writes nothing. The sheet has no Apply.
class CoasterSettingsSheetModel : public DialogModel {
public:
    enum Page { kTypePage = 0, kTrainsPage = 1, kColorsPage = 2, kPageCount = 3 };
    enum ControlId {
        kStyleList = 1180, kStyleName = 1182, kStyleComment = 1309, kContinuous = 1183, kShuttle = 1184,
        kImprovedFriction = 1331,
        kTrainCount = 1032, kTrainCountSpin = 1033, kCarsPerTrain = 1020, kCarsPerTrainSpin = 1019,
        kCarTextures = 1024, kIndividualCarColor = 1138, kCarColor = 1137, kTrainList = 1021, kBrowse = 1036,
        kFirstColor = 1039, kLastColor = 1047,
    };

    explicit CoasterSettingsSheetModel(CoasterSettings& record);

    // The sheet's title from "edit.gui.dialog.coastersettings.title".
    static std::string getTitle();

    // Shows a page: its first showing fills it, every showing of the trains page enables "Cars
    // per Train:" by the style chosen at that moment.
    void showPage(int page);
    bool wasShown(int page) const { return page >= 0 && page < kPageCount && shown[page]; }
    int getCurrentTrain() const { return currentTrain; }
    const CoasterSettings& getWorkingRecord() const { return working; }

    // Runs the car texture chooser for "&Browse"; without one "&Browse" does nothing.
    std::function<bool(std::string&)> chooseTrainTextures;

    // "&" doubled, so a label shows it as it is.
    static std::string escapeAmpersands(const std::string& text);

protected:
    void onPressed(int id) override;
    void onSelected(int id) override;
    void onTextChanged(int id) override;
    void store() override;

private:
    void openTypePage();
    void openTrainsPage();
    void openColorsPage();
    void showStyle(int index);
    void fillTrainList(int trainCount);
    void storeCurrentTrain();
    void loadCurrentTrain();

    CoasterSettings& record;
    CoasterSettings working;
    bool shown[kPageCount] = {false, false, false};
    int currentTrain = 0;
};
