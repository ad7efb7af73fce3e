/*
 * Edits the coaster settings through three pages that are filled on first showing and share one
 * working copy of the record. User actions arrive through the base class's hooks: selecting a
 * style updates the working copy at once, while a train's edits stay in the controls until another
 * train is picked, the train count text changes or OK is pressed. One set of train controls serves
 * all trains, so edits must be stored under the old index before it moves. On OK the base class
 * checks the number fields first, then store collects the shown pages and copies the working
 * record to the caller's.
 */
#include "editor/dialogs/CoasterSettingsSheetModel.h"

#include <algorithm>

#include "editor/base/DisplayFormat.h"
#include "editor/base/LanguageTable.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/services/GlobalServices.h"

CoasterSettingsSheetModel::CoasterSettingsSheetModel(CoasterSettings& record) : record(record), working(record) {
    // The trains page's numbers take part in OK only once that page was shown.
    fields.addInteger(kTrainCount, working.trainCount, 1, CoasterSettings::kMaxTrains);
    fields.addInteger(kCarsPerTrain, working.carsPerTrain, 1, CoasterSettings::kMaxTrains);
    setFieldEnabled(kTrainCount, false);
    setFieldEnabled(kCarsPerTrain, false);
}

std::string CoasterSettingsSheetModel::getTitle() { return getLocalizedText("edit.gui.dialog.coastersettings.title"); }

// A label takes a single "&" as the mark of a shortcut key, so "A & B" becomes "A && B".
std::string CoasterSettingsSheetModel::escapeAmpersands(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '&') {
            escaped += '&';
        }
    }
    return escaped;
}

void CoasterSettingsSheetModel::showPage(int page) {
    if (page < 0 || page >= kPageCount) {
        return;
    }
    if (!shown[page]) {
        shown[page] = true;
        if (page == kTypePage) {
            openTypePage();
        } else if (page == kTrainsPage) {
            openTrainsPage();
        } else {
            openColorsPage();
        }
    }
    // This runs at every showing and after openTrainsPage, which enables the edit unconditionally,
    // so the style has the last word. An index outside the list or a null style counts as not
    // changeable.
    if (page == kTrainsPage) {
        const size_t index = working.currentStyleIndex;
        const bool canChange = index < working.styles.size() && working.styles[index] != nullptr &&
                               working.styles[index]->canChangeCarCount();
        setFieldEnabled(kCarsPerTrain, canChange);
        control(kCarsPerTrainSpin).enabled = canChange;
    }
}

void CoasterSettingsSheetModel::openTypePage() {
    ControlState& list = control(kStyleList);
    list.entries.clear();
    // A null style still gets an empty line, so that a position in the list equals the position in
    // styles.
    for (const CoasterStyle* style : working.styles) {
        list.entries.push_back(style != nullptr ? style->getDisplayName() : "");
    }
    addRadioGroup({kContinuous, kShuttle});
    setRadioChoice(kContinuous, working.operatingMode == 1 ? 1 : 0);
    control(kImprovedFriction).checked = working.improvedFriction != 0;
    if (working.styleIndex < list.entries.size()) {
        list.selection = static_cast<int>(working.styleIndex);
        showStyle(list.selection);
    }
}

// The index must lie within styles. Both callers see to that: openTypePage compares it with the
// list's size, and select refuses an index outside the entries.
void CoasterSettingsSheetModel::showStyle(int index) {
    const CoasterStyle* style = working.styles[static_cast<size_t>(index)];
    control(kStyleName).text = escapeAmpersands(style != nullptr ? style->getDisplayName() : "");
    control(kStyleComment).text = escapeAmpersands(style != nullptr ? style->getComment() : "");
}

void CoasterSettingsSheetModel::openTrainsPage() {
    for (int spin : {kTrainCountSpin, kCarsPerTrainSpin}) {
        control(spin).minimum = 1;
        control(spin).maximum = CoasterSettings::kMaxTrains;
    }
    setFieldEnabled(kTrainCount, true);
    setFieldEnabled(kCarsPerTrain, true);
    // The list comes first because it may pull currentTrain into range, and loadCurrentTrain
    // indexes the trains with it.
    fillTrainList(working.trainCount);
    loadCurrentTrain();
}

void CoasterSettingsSheetModel::fillTrainList(int trainCount) {
    // The list and the entry it picks never leave the 32 trains, whatever the record says.
    trainCount = std::clamp(trainCount, 1, CoasterSettings::kMaxTrains);
    // With trainCount at least 1 the upper bound is at least 0. If train 5 (index 4) was current
    // and the count drops to 3, index 2 becomes current.
    currentTrain = std::clamp(currentTrain, 0, trainCount - 1);
    const std::string format = getFormatText("edit.gui.trainnumber");
    ControlState& list = control(kTrainList);
    list.entries.clear();
    for (int i = 1; i <= trainCount; ++i) {
        list.entries.push_back(formatDisplayText(64, format.c_str(), i));
    }
    list.selection = currentTrain;
}

// Takes the control states as they stand, so it must run while they still belong to currentTrain.
void CoasterSettingsSheetModel::storeCurrentTrain() {
    TrainSettings& train = working.trains[static_cast<size_t>(currentTrain)];
    train.carTextures = getControl(kCarTextures).text;
    train.carColor = getControl(kCarColor).colour;
    train.individualCarColor = isChecked(kIndividualCarColor) ? 1 : 0;
}

void CoasterSettingsSheetModel::loadCurrentTrain() {
    const TrainSettings& train = working.trains[static_cast<size_t>(currentTrain)];
    control(kCarTextures).text = train.carTextures;
    setColour(kCarColor, train.carColor);
    control(kIndividualCarColor).checked = train.individualCarColor != 0;
}

// Control ids run in step with the colour array: 1039 is entry 0 and 1047 is entry 8. setColour
// forces alpha to 255, so a shown page also stores its colours with that alpha.
void CoasterSettingsSheetModel::openColorsPage() {
    for (int id = kFirstColor; id <= kLastColor; ++id) {
        setColour(id, working.colors[static_cast<size_t>(id - kFirstColor)]);
    }
}

void CoasterSettingsSheetModel::onPressed(int id) {
    std::string textures;
    if (id == kBrowse && chooseTrainTextures && chooseTrainTextures(textures)) {
        control(kCarTextures).text = textures;
    }
}

void CoasterSettingsSheetModel::onSelected(int id) {
    if (id == kStyleList && shown[kTypePage]) {
        const int index = getControl(kStyleList).selection;
        working.currentStyleIndex = static_cast<uint32_t>(index);
        showStyle(index);
    } else if (id == kTrainList && shown[kTrainsPage]) {
        // Select has already moved the list's selection, but currentTrain still names the train
        // whose values the controls hold.
        storeCurrentTrain();
        currentTrain = getControl(kTrainList).selection;
        loadCurrentTrain();
    }
}

void CoasterSettingsSheetModel::onTextChanged(int id) {
    if (id != kTrainCount || !shown[kTrainsPage]) {
        return;
    }
    // Must come before fillTrainList, which may lower currentTrain; otherwise the edits would end
    // up under another train.
    storeCurrentTrain();
    int64_t count = 0;
    // Text that is empty, no number or out of range leaves the list as it is until the user has
    // typed on. Typing "12" passes through "1", which shortens the list to one train and makes it
    // current; the other trains' entries are not touched.
    if (parseFieldInteger(getText(kTrainCount), count) && count >= 1 && count <= CoasterSettings::kMaxTrains) {
        fillTrainList(static_cast<int>(count));
    }
    loadCurrentTrain();
}

void CoasterSettingsSheetModel::store() {
    if (shown[kTypePage]) {
        // Without a selection (-1) the first style's index, 0, is stored.
        working.styleIndex = static_cast<uint32_t>(std::max(getControl(kStyleList).selection, 0));
        working.improvedFriction = isChecked(kImprovedFriction) ? 1 : 0;
        working.operatingMode = static_cast<uint32_t>(getRadioChoice(kContinuous));
    }
    if (shown[kTrainsPage]) {
        working.trainCount = static_cast<int32_t>(fields.getInteger(kTrainCount));
        // The exchange skips a disabled field, so a style with a fixed car count leaves the
        // working value alone.
        if (fields.isEnabled(kCarsPerTrain)) {
            working.carsPerTrain = static_cast<int32_t>(fields.getInteger(kCarsPerTrain));
        }
        storeCurrentTrain();
    }
    if (shown[kColorsPage]) {
        for (int id = kFirstColor; id <= kLastColor; ++id) {
            working.colors[static_cast<size_t>(id - kFirstColor)] = getControl(id).colour;
        }
    }
    record = working;
}
