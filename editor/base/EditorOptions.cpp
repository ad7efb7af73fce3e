/*
 * Starts the options with metric units and finds the program's record through programContext().
 */
#include "editor/base/EditorOptions.h"

#include "editor/base/EditorContext.h"

EditorOptions::EditorOptions() : unitSystem(std::make_unique<MetricUnitSystem>()) {}

EditorOptions& editorOptions() { return programContext().getOptions(); }
