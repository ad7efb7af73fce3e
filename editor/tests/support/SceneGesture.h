#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/views/EditorView.h"
#include "engine/render/RecordingBackend.h"

// An auto-support plug-in that writes down every change code it is told.
class ChangeRecordingPlugIn : public VXPlugIn {
public:
    void notifyChange(int32_t changeCode) override { codes.push_back(changeCode); }
    std::vector<int32_t> codes;
};

// Press, move and release at the pixel a world point shows at in the scene's current view of a
// 400 x 300 window.
struct SceneGestures {
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    explicit SceneGestures(VXScene& scene) : scene(scene) {}

    // The pixel the current view shows the point at.
    std::pair<int, int> pixelOf(const vx3d::Vector3& world) {
        int pixel[2] = {0, 0};
        scene.getCurrentView()->worldToScreen(pixel, world, kWidth, kHeight);
        return {pixel[0], pixel[1]};
    }
    void moveTo(const vx3d::Vector3& world) {
        const auto [x, y] = pixelOf(world);
        scene.getSelectionDrag().onMouseMove(x, y);
    }
    void press(const vx3d::Vector3& world, bool control = false) {
        moveTo(world);
        const auto [x, y] = pixelOf(world);
        scene.getSelectionDrag().onLeftButtonDown(x, y, control);
    }
    void release(const vx3d::Vector3& world) {
        moveTo(world);
        const auto [x, y] = pixelOf(world);
        scene.getSelectionDrag().onLeftButtonUp(x, y);
    }
    void click(const vx3d::Vector3& world, bool control = false) {
        press(world, control);
        release(world);
    }

    VXScene& scene;
};

// A scene in a 400 x 300 window with the top view at 20 pixels per metre, the recording port
// and GL backend, a listening plug-in, and the edit state as the program starts. Gestures go
// through the real views: press, move and release at the pixel a world point shows at.
struct SceneGestureFixture : ::testing::Test, SceneGestures {
    SceneGestureFixture() : SceneGestures(ownScene) {
        resetEditState();
        auto owned = std::make_unique<ChangeRecordingPlugIn>();
        plugIn = owned.get();
        scene.getPlugInRegistry().keepPlugIn(std::move(owned));
        scene.getPlugInRegistry().setCurrentAutoSupportPlugIn(plugIn);
        scene.setViewportSize(kWidth, kHeight);
        scene.getCurrentView()->scale = 20.0f;
    }
    ~SceneGestureFixture() override { resetEditState(); }

    static void resetEditState() {
        EditorOptions& options = editorOptions();
        options.editMode = EditMode::kSelectModify;
        options.SupportKind = kSupportKindSingle;
        options.BeamKind = 0;
        options.SceneryKind = 1;
        options.SectionType = kSectionTrack;
        options.terraformBrushSize = 1;
        options.currentSceneObjectName.clear();
        options.autoScale = true;
        options.autoCenter = true;
        setMouseLook(false);
        setFastMode(false);
        setModalActive(false);
    }

    vx3d::gl::RecordingBackend recording;
    RecordingUserInterface ui;
    VXScene ownScene;
    ChangeRecordingPlugIn* plugIn = nullptr;
};
