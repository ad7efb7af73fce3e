#pragma once
#include <string>

#include "editor/dialogs/PreferencesPages.h"
#include "editor/dialogs/PreferencesSettings.h"

// The preferences sheet without a window: pages Common, Grid and Snap (PreferencesPages.h),
// no Apply. The Common page is in front at the start. Leaving a page exchanges it; a refused
// field keeps it in front (its message went through the port). OK exchanges the page in front
// and writes the values of every page that was shown into the record; pages never shown store
// nothing. The unit choice is applied while the sheet is open; Cancel selects the unit system
// of the opening again and writes nothing.
class PreferencesSheetModel {
public:
    enum Page { kCommonPage = 0, kGridPage = 1, kSnapPage = 2, kPageCount = 3 };

    explicit PreferencesSheetModel(PreferencesSettings& record);
    PreferencesSheetModel(const PreferencesSheetModel&) = delete;
    PreferencesSheetModel& operator=(const PreferencesSheetModel&) = delete;

    // "edit.gui.dialog.preferences.title".
    static std::string getTitle();

    int getActivePage() const { return activePage; }
    bool wasShown(int page) const { return page >= 0 && page < kPageCount && shown[page]; }
    // True when the page is in front afterwards.
    bool selectPage(int page);

    DialogModel& getPage(int page);
    PreferencesCommonPage& common() { return commonPage; }
    PreferencesGridPage& grid() { return gridPage; }
    PreferencesSnapPage& snap() { return snapPage; }

    bool ok();
    void cancel();

private:
    void show(int page);

    PreferencesSettings& record;
    int openingUnitId;
    int activePage = kCommonPage;
    bool shown[kPageCount] = {false, false, false};
    PreferencesCommonPage commonPage;
    PreferencesGridPage gridPage;
    PreferencesSnapPage snapPage;
};
