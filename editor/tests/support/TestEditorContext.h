#pragma once
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "model/document/TrackLayout.h"

// A context of the test's own for running workers: its own options, a recording port and a
// scene with a small circuit in a 400 x 300 window, the top view current. None of them is the
// program's, so a worker that reached for the program's state would act on nothing here.
struct TestEditorContext {
    TestEditorContext() {
        context.setScene(&scene);
        scene.setViewportSize(400, 300);
        buildTrackLayout(*scene.getDocument(), circleLayout(4, 20.0f, 2.0f), true);
        scene.endSession(nullptr);
    }
    TestEditorContext(const TestEditorContext&) = delete;
    TestEditorContext& operator=(const TestEditorContext&) = delete;

    EditorOptions options;
    RecordingUserInterface port{RecordingUserInterface::NotInstalled{}};
    EditorContext context{options, port};
    VXScene scene;
};
