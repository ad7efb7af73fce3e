#pragma once
// A scene drawn into the recording backend: a window of 400 x 300, the views' projections set
// up as a frame does, the scroll position that puts the world origin in the middle of an
// orthographic view, and the editor options put back after each test. The recording backend
// replays display lists, so a test sees the calls a frame executes, compiled or not.
#include <gtest/gtest.h>

#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/EditorView.h"
#include "engine/render/RecordingBackend.h"

class SceneDrawingFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    SceneDrawingFixture() {
        // An empty document (a new scene starts with a track of its own) and the drawing
        // resources the scene draws with (OnInitGL would also read the user's view settings).
        document.clear();
        // The log shows what compiled lists execute; the sphere lists' names are kept from
        // the scene's own lists, and never compiled here.
        recording.setListReplay(true);
        glGenLists(2);
        SceneResources& resources = scene.getResources();
        resources.quadric = gluNewQuadric();
        resources.fineSphere = 1;
        resources.coarseSphere = 2;
    }

    ~SceneDrawingFixture() override {
        gluDeleteQuadric(scene.getResources().quadric);
        scene.getResources().quadric = nullptr;
        EditorOptions& options = editorOptions();
        options.inside3DShown = savedOptions.inside3DShown;
        options.inside3DSize = savedOptions.inside3DSize;
        options.DetailLevel = savedOptions.DetailLevel;
        options.editMode = savedOptions.editMode;
    }

    // Makes the view current at the scale, scrolled so that the origin is in the middle.
    EditorView& useView(int index, float scale = 1.0f) {
        EditorView& view = *scene.getView(index);
        scene.setCurrentView(&view);
        view.scale = scale;
        ui.scrollX = static_cast<int>(220.0f * scale + 50.0f - kWidth * 0.5f);
        ui.scrollY = static_cast<int>((index == VXScene::kTopView ? 220.0f : 75.0f) * scale + 50.0f - kHeight * 0.5f);
        scene.setViewportSize(kWidth, kHeight);
        return view;
    }

    // The scene into the current view as a frame draws it, with only its calls recorded.
    void drawCurrentView(bool picking = false) {
        scene.getCurrentView()->setupProjection(kWidth, kHeight, ui.scrollX, ui.scrollY, false, 0, 0, 0, 0);
        recording.clear();
        scene.drawScene(picking, kWidth, kHeight);
    }

    // The 3D camera at the point looking along -z.
    void placeCamera(const vx3d::Vector3& at) {
        DDDEditorView& view = *scene.get3DView();
        view.position = at;
        view.yaw = 0.0f;
        view.pitch = 0.0f;
        useView(VXScene::k3DView);
    }

    size_t countCalls(const char* name, int64_t firstArgument) const {
        size_t n = 0;
        for (const auto& call : recording.callsNamed(name)) {
            n += call.integer(0) == firstArgument ? 1 : 0;
        }
        return n;
    }

    EditorOptions savedOptions = copyOptions();
    FakeSettingsDialogs ui;
    vx3d::gl::RecordingBackend recording;
    VXScene scene;
    TrackDocument& document = *scene.getDocument();

private:
    static EditorOptions copyOptions() {
        const EditorOptions& options = editorOptions();
        EditorOptions copy;
        copy.inside3DShown = options.inside3DShown;
        copy.inside3DSize = options.inside3DSize;
        copy.DetailLevel = options.DetailLevel;
        copy.editMode = options.editMode;
        return copy;
    }
};
