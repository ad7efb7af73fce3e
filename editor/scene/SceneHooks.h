#pragma once
#include "editor/base/EditorContext.h"

// Runs the context's worker for a double click (EditorContext::setSceneHook); without one the
// panels open through the context's port and the segment settings do nothing.
void runSceneHook(EditorContext& context, SceneHook hook);
