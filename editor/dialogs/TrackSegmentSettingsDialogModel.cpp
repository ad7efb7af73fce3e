/*
 * Unpacks a segment's colours and flag word into controls and packs them again on store. The spine
 * and the spinning-seat lock are radio groups whose index stands for the flag value, so the order
 * of the buttons matters. Choices that the track type has no text for are hidden and reset while
 * loading, and store then writes the reset choice.
 */
#include "editor/dialogs/TrackSegmentSettingsDialogModel.h"

#include "editor/ui/DialogHelp.h"

namespace bits = segment_flag_bits;

TrackSegmentSettingsDialogModel::TrackSegmentSettingsDialogModel(TrackSegmentSettings& record)
    : record(record), autoSupportTool(programContext().getAutoSupportTool()) {
    setColour(kMainTrackColor, record.mainTrackColor);
    setColour(kRailColor, record.railColor);
    setColour(kTieColor, record.tieColor);
    control(kIndividualColors).checked = (record.flags & bits::kIndividualColors) != 0;
    control(kTunnel).checked = (record.flags & bits::kTunnel) != 0;

    const std::array<std::string, 4>& names = record.variantNames;
    int spine = static_cast<int>((record.flags & bits::kSpineMask) >> bits::kSpineShift);
    // Variant 2 with an empty third name falls back to 0, for example. Variant 0 needs no test,
    // being the fallback itself.
    if (spine != 0 && names[static_cast<size_t>(spine)].empty()) {
        spine = 0;  // a variant the track type does not have
    }
    addRadioGroup({kSpine0, kSpine1, kSpine2, kSpine3});
    setRadioChoice(kSpine0, spine);
    // The group appears when the first two variants have names; a single variant leaves nothing to
    // choose.
    const bool showsSpines = !names[0].empty() && !names[1].empty();
    const int spineIds[] = {kSpine0, kSpine1, kSpine2, kSpine3};
    for (int i = 0; i < 4; ++i) {
        ControlState& radio = control(spineIds[i]);
        radio.text = names[static_cast<size_t>(i)];
        radio.shown = showsSpines && !names[static_cast<size_t>(i)].empty();
    }
    control(kSpineLabel).shown = showsSpines;

    addRadioGroup({kNoChange, kLock, kUnlock});
    // Index 0 is no change, 1 lock and 2 unlock. If both bits are set, lock wins, and store then
    // writes the lock bit alone.
    setRadioChoice(kNoChange, (record.flags & bits::kLockSpinning) != 0 ? 1 : (record.flags & bits::kUnlockSpinning) != 0 ? 2 : 0);
    control(kLock).text = record.lockText;
    control(kLock).shown = !record.lockText.empty();
    control(kUnlock).text = record.unlockText;
    control(kUnlock).shown = !record.unlockText.empty();
    control(kNoChange).shown = !record.unlockText.empty();
    if (!control(getRadioChoice(kNoChange) == 1 ? kLock : kUnlock).shown) {
        setRadioChoice(kNoChange, 0);  // a hidden choice could never be taken back
    }

    // Asked once, at construction; the button's state does not follow later changes of the tool.
    control(kAutoSupports).enabled = autoSupportTool.available != nullptr && autoSupportTool.available();
}

void TrackSegmentSettingsDialogModel::onPressed(int id) {
    if (id == kAutoSupports) {
        if (autoSupportTool.run != nullptr) {
            autoSupportTool.run();
        }
    } else if (id == kHelp) {
        showTrackSegmentHelp();
    }
}

void TrackSegmentSettingsDialogModel::store() {
    record.mainTrackColor = getControl(kMainTrackColor).colour;
    record.railColor = getControl(kRailColor).colour;
    record.tieColor = getControl(kTieColor).colour;
    // Clears the bits this dialog owns before setting them anew, so that switching an option off
    // takes effect and all other bits pass through.
    uint32_t flags = record.flags & ~(bits::kTunnel | bits::kIndividualColors | bits::kSpineMask | bits::kLockSpinning | bits::kUnlockSpinning);
    if (isChecked(kTunnel)) {
        flags |= bits::kTunnel;
    }
    if (isChecked(kIndividualColors)) {
        flags |= bits::kIndividualColors;
    }
    flags |= static_cast<uint32_t>(getRadioChoice(kSpine0)) << bits::kSpineShift;
    const int lockChoice = getRadioChoice(kNoChange);
    if (lockChoice == 1) {
        flags |= bits::kLockSpinning;
    } else if (lockChoice == 2) {
        flags |= bits::kUnlockSpinning;
    }
    record.flags = flags;
}
