/*
 * Runs one round of the settings dialog: copies the module's settings and the selected segments'
 * flags into a value set, lets the sheet edit it, and on OK stores both and generates supports.
 * The sheet works on the copy, so cancelling changes nothing here.
 */
#include "plugins/woodsupports/SettingsSheetRun.h"

#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/SegmentFlags.h"

namespace woodsupports {
namespace {

SettingsSheetValues globalPageFrom(const PlugInSettings& settings) {
    SettingsSheetValues values;
    values.buildMode = settings.buildMode;
    values.buildStyle = settings.buildStyle;
    values.leftHandrails = settings.leftHandrails;
    values.rightHandrails = settings.rightHandrails;
    values.leftCatwalks = settings.leftCatwalks;
    values.rightCatwalks = settings.rightCatwalks;
    values.leftWideSupports = settings.leftWideSupports;
    values.rightWideSupports = settings.rightWideSupports;
    values.enableSupports = settings.enableSupports;
    values.collisionDetection = settings.collisionDetection;
    values.clearPreviousStructure = settings.clearPreviousStructure;
    return values;
}

// Counterpart of globalPageFrom: a setting added to one must be added to the other, or an edit is
// lost. Check values return to bool, any nonzero counting as true.
void takeGlobalPage(const SettingsSheetValues& values, PlugInSettings& settings) {
    settings.buildMode = values.buildMode;
    settings.buildStyle = values.buildStyle;
    settings.leftHandrails = values.leftHandrails != 0;
    settings.rightHandrails = values.rightHandrails != 0;
    settings.leftCatwalks = values.leftCatwalks != 0;
    settings.rightCatwalks = values.rightCatwalks != 0;
    settings.leftWideSupports = values.leftWideSupports != 0;
    settings.rightWideSupports = values.rightWideSupports != 0;
    settings.enableSupports = values.enableSupports != 0;
    settings.collisionDetection = values.collisionDetection != 0;
    settings.clearPreviousStructure = values.clearPreviousStructure != 0;
}

} // namespace

void runSettingsSheet(const HostTrack& host) {
    // A reference into the module state, so what is stored here lasts until the next run.
    PlugInSettings& settings = moduleState().settings;
    // Asked once before the sheet opens; the same answer decides below whether segment flags are
    // written.
    const bool selected = anySegmentSelected(host);
    SettingsSheetValues values = globalPageFrom(settings);
    if (selected) {
        values.hasSelection = true;
        values.segment = gatherSelectedSegmentFlags(host);
        values.openOnSegmentPage = true;
    }
    if (userInterface().runSettingsSheet(values) != kSheetOK) {
        return;
    }
    // Settings and flags are stored before generateSupports, which gets no arguments and so cannot
    // be handed the sheet's values.
    takeGlobalPage(values, settings);
    if (selected) {
        storeSelectedSegmentFlags(host, values.segment);
    }
    generateSupports();
    // Generate Final holds for one run: the mode drops to Disabled afterwards, so a later track
    // change does not call generateSupports with it still set. The preview modes stay.
    if (settings.buildMode == kBuildGenerateFinal) {
        settings.buildMode = kBuildDisabled;
    }
}

} // namespace woodsupports
