/*
 * Runs the preferences sheet: it tracks the page in front, moves between pages and gathers the
 * results into the record. Page changes and OK both depend on the front page's own exchange, and a
 * refusal stops either one. The record is written only after OK passes, but the unit system
 * changes while the sheet is open, so cancel has to restore it.
 */
#include "editor/dialogs/PreferencesSheetModel.h"

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "model/services/GlobalServices.h"

PreferencesSheetModel::PreferencesSheetModel(PreferencesSettings& record)
    : record(record),
      openingUnitId(editorOptions().unitSystem->getId()),
      commonPage(record),
      gridPage(record),
      snapPage(record) {
    // This marks the Common page as shown from the start, so a successful OK writes its values
    // even if the user never changes page.
    show(kCommonPage);
}

std::string PreferencesSheetModel::getTitle() { return getLocalizedText("edit.gui.dialog.preferences.title"); }

DialogModel& PreferencesSheetModel::getPage(int page) {
    switch (page) {
    case kGridPage: return gridPage;
    case kSnapPage: return snapPage;
    default: return commonPage;
    }
}

bool PreferencesSheetModel::selectPage(int page) {
    if (page < 0 || page >= kPageCount) {
        return false;
    }
    // Choosing the front page again neither exchanges nor refills it, so edits in progress stay.
    if (page == activePage) {
        return true;
    }
    if (!getPage(activePage).ok()) {
        return false;
    }
    show(page);
    return true;
}

void PreferencesSheetModel::show(int page) {
    activePage = page;
    shown[page] = true;
    switch (page) {
    case kGridPage: gridPage.show(); break;
    case kSnapPage: snapPage.show(); break;
    default: commonPage.show(); break;
    }
}

bool PreferencesSheetModel::ok() {
    // Pages left earlier were already exchanged by selectPage; only the front one is still
    // pending.
    if (!getPage(activePage).ok()) {
        return false;
    }
    if (shown[kCommonPage]) {
        record.inside3DSize = commonPage.inside3DSize;
        record.undoEnabled = commonPage.undoEnabled ? 1 : 0;
        record.autoScale = commonPage.autoScale ? 1 : 0;
        record.autoCenter = commonPage.autoCenter ? 1 : 0;
    }
    if (shown[kGridPage]) {
        record.gridHorizontalSpacing = gridPage.horizontalSpacing;
        record.gridVerticalSpacing = gridPage.verticalSpacing;
        record.gridApplyToAll = gridPage.applyToAll ? 1 : 0;
    }
    if (shown[kSnapPage]) {
        record.pickingArea = snapPage.pickingArea;
        record.moveSnap = snapPage.moveSnap;
        record.snapApplyToAll = snapPage.applyToAll ? 1 : 0;
    }
    return true;
}

void PreferencesSheetModel::cancel() { selectUnitSystem(openingUnitId); }
