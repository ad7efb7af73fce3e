#pragma once
#include <cstdint>

#include "editor/dialogs/DialogModel.h"
#include "editor/ui/PanelRecords.h"

// What the support-tube panel's controls call: modifySelectedBeams by default (change kind,
// kind, change rotation, rotation in radians, change colour, individual colour, colour).
using ModifyBeamsAction = void (*)(bool, int32_t, bool, float, bool, bool, uint32_t);

// The support-tube panel without its window: the beam kind of the selected tubes, their
// rotation and the supports' individual colour. Every edit goes to the worker as one command
// for all selected supports; the refresh brings the values back through update.
class SupportTubePanelModel : public DialogModel {
public:
    enum ControlId {
        kThinTube = 1282,  // 1282-1291: the ten kind buttons
        kSmallWoodenBeam = 1291,
        kIndividualColour = 1292,
        kColour = 1293,
        kRotationSpin = 1294,  // beside the rotation edit, -180 to 180
        kRotation = 1295,
        kWarning = 1342,  // "WARNING: Changes will affect all selected supports!!", red
    };
    static constexpr int kRotationLimit = 360;      // whole degrees either way, as typed
    static constexpr int kRotationSpinLimit = 180;  // the spin button's range either way

    explicit SupportTubePanelModel(ModifyBeamsAction modify = nullptr);

    void setInitialised(bool on) { initialised = on; }
    bool isInitialised() const { return initialised; }
    // The selected supports' values, or null when none are selected.
    void update(const BeamSelectionInfo* info);

    // The beam kind of a kind button and back (-1 for an id that is none).
    static int32_t kindOfButton(int id);
    static int buttonOfKind(uint32_t kind);

protected:
    void onChecked(int id) override;
    void onTextChanged(int id) override;
    void onColourChanged(int id) override;
    void store() override {}

private:
    void modify(bool changeKind, bool changeRotation, bool changeColour);

    ModifyBeamsAction modifyBeams;
    bool initialised = false;
    bool updating = false;
    bool beamSelected = false;
    bool rotationApplicable = false;
    bool colourApplicable = false;
    int32_t rotation = 0;  // degrees
    int32_t beamKind = 0;
    bool individualColour = false;
    uint32_t colour = 0;
    int checkedButton = -1;  // index of the checked kind button, -1 for none
};
