// The scene drawn by a real driver: vertices at their projected pixels in their colours, the
// origin star only where the view shows it, and the compiled drawings showing every edit.
#include <gtest/gtest.h>

#include <vector>

#include "editor/scene/VXScene.h"
#include "editor/tests/support/EditedPark.h"
#include "engine/tests/support/ScopedEnvironment.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/EditorView.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/TempFolder.h"
#include "model/track/BezrVertex.h"

namespace {

using vx3d::testing::Pixel;

class SceneDrawingPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        scene.getDocument()->clear();
        scene.OnInitGL();
        scene.setViewportSize(kWidth, kHeight);
    }
    void TearDown() override {
        scene.deinitGL();
        resetState();
    }

    // The view current at the scale with the world origin in the window's middle; grid and
    // origin off unless a test wants them.
    EditorView& useView(int index, float scale) {
        EditorView& view = *scene.getView(index);
        scene.setCurrentView(&view);
        view.scale = scale;
        view.showGrid = false;
        view.showOrigin = false;
        view.showFirstVertex = false;
        const float up = index == VXScene::kTopView ? 220.0f : 150.0f;
        ui.scrollX = static_cast<int>(220.0f * scale + 50.0f - kWidth * 0.5f);
        ui.scrollY = static_cast<int>(up * scale + 50.0f - kHeight * 0.5f);
        return view;
    }

    static std::vector<uint8_t> readImage() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static int countChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int changed = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        }
        return changed;
    }

    // The pixel (y up) a world point projects to in the current view.
    Pixel pixelAt(const vx3d::Vector3& point) {
        int pixel[2] = {0, 0};
        scene.getCurrentView()->worldToScreen(pixel, point, kWidth, kHeight);
        return readPixel(pixel[0], kHeight - 1 - pixel[1]);
    }

    TempFolder config{"scene_pixels_config"};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", config.path.c_str()};
    FakeSettingsDialogs ui;
    VXScene scene;
};

TEST_F(SceneDrawingPixels, AVertexIsBlueAtItsPixelAndWhiteWhenSelected) {
    TrackDocument& document = *scene.getDocument();
    const vx3d::Vector3 at(1.5f, 5.0f, -1.0f);
    ASSERT_TRUE(document.addVertex(at, 0, false));
    useView(VXScene::kTopView, 10.0f);
    scene.drawFrame();
    const Pixel blue = pixelAt(at);
    EXPECT_GT(blue[2], 100) << int(blue[0]) << " " << int(blue[1]) << " " << int(blue[2]);
    EXPECT_LT(blue[0], 40);
    EXPECT_LT(blue[1], blue[2] / 2);
    // Away from the vertex the ground shows.
    EXPECT_NE(readPixel(2, 2), blue);

    document.spline().getVertex(0)->selected = true;
    scene.drawFrame();
    EXPECT_EQ(pixelAt(at), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDrawingPixels, TheOriginStarShowsInTheOrthographicViewsOnly) {
    for (int index = 0; index < VXScene::kViewCount; ++index) {
        EditorView& view = useView(index, 10.0f);
        scene.drawFrame();
        const std::vector<uint8_t> without = readImage();
        view.showOrigin = true;
        scene.drawFrame();
        const int changed = countChangedPixels(without, readImage());
        if (index == VXScene::k3DView) {
            EXPECT_EQ(changed, 0);
        } else {
            EXPECT_GT(changed, 10) << index;
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << index;
    }
}

TEST_F(SceneDrawingPixels, AfterEveryEditEachViewShowsWhatAFrameWithoutCachesShows) {
    buildEditedPark(*scene.getDocument());
    DisplayListCache& lists = scene.getResources().lists;
    // The view at half a pixel per metre (the 3D camera above the park looking down on it),
    // drawn through the caches or around them.
    auto frame = [&](int index, bool cached) {
        useView(index, 0.5f);
        if (index == VXScene::k3DView) {
            DDDEditorView& camera = *scene.get3DView();
            camera.position = vx3d::Vector3(0.0f, 40.0f, 90.0f);
            camera.yaw = 0.0f;
            camera.pitch = 20.0f;
        }
        lists.setEnabled(cached);
        scene.drawFrame();
        lists.setEnabled(true);
        return readImage();
    };
    for (int index = 0; index < VXScene::kViewCount; ++index) frame(index, true);
    for (const ParkEdit& edit : parkEdits()) {
        const std::vector<uint8_t> before = frame(VXScene::kTopView, false);
        edit.apply(scene, ui);
        for (int index = 0; index < VXScene::kViewCount; ++index) {
            const std::vector<uint8_t> cached = frame(index, true);
            EXPECT_EQ(countChangedPixels(cached, frame(index, false)), 0) << edit.name << " in view " << index;
            if (index == VXScene::kTopView) {
                EXPECT_GT(countChangedPixels(before, cached), 0) << edit.name << " shows";
            }
        }
    }
    EXPECT_GT(lists.size(), 10u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
