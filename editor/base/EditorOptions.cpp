#include "editor/base/EditorOptions.h"

EditorOptions::EditorOptions() : unitSystem(std::make_unique<MetricUnitSystem>()) {}

EditorOptions& editorOptions() {
    static EditorOptions options;
    return options;
}
