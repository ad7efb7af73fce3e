#pragma once
#include <string>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/PreferencesSettings.h"

// The three pages of the preferences sheet, each a dialog model with its own copies of its
// values. A page is filled each time it is shown and exchanged (ok) when it is left or when OK
// is pressed while it is in front; the sheet (PreferencesSheetModel) writes the copies of the
// pages that were shown into the record.

// "Common": the inside-3D size, the unit system, undo and the two import options. Its exchange
// applies a changed unit choice at once.
class PreferencesCommonPage : public DialogModel {
public:
    enum ControlId {
        kInside3DSize = 1108,
        kMetric = 1140,
        kImperial = 1090,
        kEnableUndo = 1161,
        kAutoScale = 1170,
        kAutoCenter = 1169,
    };

    explicit PreferencesCommonPage(const PreferencesSettings& record);
    void show();

    float inside3DSize;  // percent; counted by its whole part, 5 to 95
    bool undoEnabled;
    bool autoScale;
    bool autoCenter;

protected:
    bool validate(FieldError& error) override;
    void store() override;
};

// "Grid" and "Snap" show lengths in the unit current when they are shown and read them back in
// that same unit; a length whose text was not edited keeps its metres exactly.
class PreferencesLengthPage : public DialogModel {
public:
    int getShownUnitId() const { return shownUnitId; }

protected:
    // Remembers the current unit for reading back; answers its length unit name.
    std::string takeCurrentUnit();
    double toDisplay(float metres) const;
    float readLength(int id, float metres) const;

private:
    int shownUnitId = 0;
};

class PreferencesGridPage : public PreferencesLengthPage {
public:
    enum ControlId {
        kHorizontalSpacing = 1001,
        kVerticalSpacing = 1002,
        kHorizontalUnit = 1146,
        kVerticalUnit = 1147,
        kApplyToAll = 1173,
    };

    explicit PreferencesGridPage(const PreferencesSettings& record);
    void show();

    float horizontalSpacing;  // metres
    float verticalSpacing;
    bool applyToAll;

protected:
    void store() override;

private:
    float minimum;
    float maximum;
};

class PreferencesSnapPage : public PreferencesLengthPage {
public:
    enum ControlId {
        kPickingArea = 1008,
        kMoveSnap = 1009,
        kMoveSnapUnit = 1148,
        kApplyToAll = 1173,
    };
    // The move snap's own range, in metres, whatever the record says.
    static constexpr float kMoveSnapMinimum = 0.01f;
    static constexpr float kMoveSnapMaximum = 10.0f;

    explicit PreferencesSnapPage(const PreferencesSettings& record);
    void show();

    int pickingArea;  // pixels
    float moveSnap;   // metres
    bool applyToAll;

protected:
    void store() override;

private:
    int pickingMinimum;
    int pickingMaximum;
};
