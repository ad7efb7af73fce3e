#pragma once
#include <memory>

#include "editor/units/UnitSystem.h"

// The editor's options record: one for the program, made on first use (before start-up code
// reads it) and gone after the program ends. Start-up fills it from the settings; the
// preferences change it.
struct EditorOptions {
    EditorOptions();

    // The current unit system, never null; replaced only through selectUnitSystem, so read it
    // again after any operation that may have changed it.
    std::unique_ptr<UnitSystem> unitSystem;
    // "warnings": show the track warnings before saving and the missing-scene-object warning
    // after a load.
    bool warnings = true;
};

EditorOptions& editorOptions();
