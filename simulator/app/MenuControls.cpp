// The controls table with its key and mouse capture, the invert-y box and the sound slider.
#include <algorithm>
#include <string>

#include "engine/gui/SliderView.h"
#include "engine/gui/TableView.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiCheckBoxView.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/app/SimApp.h"

namespace {

// Engine key codes with a meaning of their own during a capture.
constexpr int32_t kKeyEscape = 1;
constexpr int32_t kKeyBackspace = 4;

void setTextCell(vx3d::gui::TableView* table, int32_t column, int32_t row, const std::string& text, int32_t alignment,
                 bool selectable) {
    auto* cell = new vx3d::gui::String(text.c_str());
    table->setCell(column, row, cell, alignment, selectable ? 1 : 0);
    // The table keeps its own reference to the cell, so the one from new is dropped here.
    cell->release();
}

} // namespace

// Shows the working copy's bindings and puts the screen back to idle, with no prompt and no
// capture waiting. It therefore serves both to fill the table and to end a capture.
void Menu::fillControlsTable() {
    if (ui.prompt != nullptr) {
        ui.prompt->setText("");
    }
    // Reset before the table is tested, so a capture ends even when there is no table.
    captureRow = -1;
    if (ui.controlsTable == nullptr) {
        return;
    }
    const KeyBindingList& bindings = workingSettings.bindings;
    const auto rows = static_cast<int32_t>(bindings.size());
    ui.controlsTable->setSize(2, rows);
    for (int32_t row = 0; row < rows; ++row) {
        // Table row and binding index are the same number; tableRowActivated() and captureInput()
        // rely on that.
        const KeyBinding& binding = bindings[static_cast<size_t>(row)];
        std::string keys;
        binding.getText(keys);
        setTextCell(ui.controlsTable, 0, row, keys, 1, false);
        setTextCell(ui.controlsTable, 1, row, getCommandCaption(binding.command), 0, true);
    }
    if (ui.invertY != nullptr) {
        ui.invertY->setChecked(workingSettings.toggley);
    }
}

void Menu::tableRowActivated(vx3d::gui::View* table, int32_t, int32_t row, vx3d::gui::Object*) {
    if (table == nullptr || table != ui.controlsTable) {
        return;
    }
    playClickSound();
    const KeyBindingList& bindings = workingSettings.bindings;
    if (row < 0 || static_cast<size_t>(row) >= bindings.size()) {
        return;
    }
    if (bindings[static_cast<size_t>(row)].isChangeable()) {
        ui.prompt->setText(getLocalizedText("sim.gui.controls.pressnew.caption"));
        // Arms the capture: the next input handed to captureInput() goes to this binding.
        captureRow = row;
    } else {
        ui.prompt->setText(getLocalizedText("sim.gui.controls.cannotchange.caption"));
    }
}

// Ends a waiting capture with one input. A mouse mask wins over the key, Backspace empties the
// binding, and Escape or a key out of range leaves it as it was.
void Menu::captureInput(int32_t key, uint8_t mouseMask) {
    KeyBindingList& bindings = workingSettings.bindings;
    const auto row = static_cast<size_t>(captureRow);
    // The sign is tested as well because -1, meaning no capture, turns into a huge value when cast
    // to size_t.
    if (captureRow >= 0 && row < bindings.size()) {
        if (mouseMask != 0) {
            assignMouseButtonExclusively(bindings, row, mouseMask);
        } else if (key == kKeyBackspace) {
            bindings[row].clear();
        } else if (key != kKeyEscape && key > 0 && key < 256) {
            assignKeyExclusively(bindings, row, static_cast<uint8_t>(key));
        }
    }
    // Runs for ignored input too, so the capture is over whatever was pressed.
    fillControlsTable();
}

// Both controls write to the working copy only, leaving the live settings alone.
void Menu::valueChanged(vx3d::gui::ControlView* control) {
    if (control == nullptr) {
        return;
    }
    if (control == ui.invertY) {
        workingSettings.toggley = ui.invertY->isChecked();
    } else if (control == ui.soundSlider) {
        const double volume = ui.soundSlider->getValue() * 255.0;
        // The fraction is cut off, so a slider at 0.5 gives 127.5 and stores 127. Clamping comes
        // before the narrowing cast, where 256 would otherwise wrap to 0.
        workingSettings.soundvolume = static_cast<uint8_t>(std::clamp(static_cast<int>(volume), 0, 255));
    }
}
