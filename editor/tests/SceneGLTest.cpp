// The scene's drawing context: set-up and release in the recording backend, the tree kinds
// read from the properties and the refusal of texture names that leave the data folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/SceneTextures.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/tests/support/ScopedEnvironment.h"
#include "editor/views/EditorView.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Settings.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/VX3DLight.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

namespace {

// Follows the settings through a full cycle: values stored beforehand are read by OnInitGL,
// changed while the scene lives, written by deinitGL and finally read back from a newly opened
// store.
TEST(SceneGL, InitialisesTheContextAndGivesEverythingBack) {
    TempFolder config{"scene_gl_config"};
    // Points the settings at the temporary folder, so the test neither reads nor changes the
    // settings of whoever runs it.
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", config.path.c_str()};
    {
        vx3d::system::Settings* store = openSettingsStore();
        store->setInt("inside3dsize", 30);
        store->setBool("topgrid", false);
        // The store has to be written out and closed before the scene starts, since the scene can
        // only pick up values that have reached the folder.
        store->flush();
        vx3d::system::destroySettings(store);
    }
    RecordingUserInterface ui;
    vx3d::gl::RecordingBackend recording;
    // editorOptions() is shared by the whole process, so the value is kept here and put back at
    // the end for the tests that follow.
    const int savedSize = editorOptions().inside3DSize;
    {
        // The scene lives in an inner scope and so ends before the recording backend that takes
        // its GL calls.
        VXScene scene;
        scene.OnInitGL();
        EXPECT_TRUE(scene.isGLInitialized());
        EXPECT_EQ(editorOptions().inside3DSize, 30);
        EXPECT_FALSE(scene.getView(VXScene::kTopView)->showGrid);
        // Light 0 from elevation 50 and heading 135 degrees, a direction.
        const auto positions = recording.callsNamed("glLightfv");
        ASSERT_FALSE(positions.empty());
        const std::vector<double>& p = positions[0].values(2);
        // With an elevation of 50 degrees the height is sin 50 = 0.7660. The remaining cos 50 =
        // 0.6428 is split evenly by the 135 degree heading: 0.6428 * 0.7071 = 0.4545 for both x
        // and z.
        EXPECT_NEAR(p[0], 0.4545, 1e-3);
        EXPECT_NEAR(p[1], 0.7660, 1e-3);
        EXPECT_NEAR(p[2], 0.4545, 1e-3);
        EXPECT_EQ(p[3], 0.0);
        EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(recording.isEnabled(GL_CULL_FACE));
        EXPECT_TRUE(recording.isEnabled(GL_LIGHT0));
        EXPECT_FALSE(recording.isEnabled(GL_FOG));
        // The two spheres: 12 x 12 and 7 x 7 of radius 0.13.
        const auto spheres = recording.callsNamed("gluSphere");
        ASSERT_EQ(spheres.size(), 2u);
        EXPECT_FLOAT_EQ(static_cast<float>(spheres[0].real(1)), 0.13f);
        EXPECT_EQ(spheres[0].integer(2), 12);
        EXPECT_EQ(spheres[1].integer(3), 7);
        const SceneResources& resources = scene.getResources();
        EXPECT_NE(resources.fineSphere, resources.coarseSphere);
        ASSERT_NE(resources.light, nullptr);
        EXPECT_EQ(resources.light->lightIndex >= 0, true);
        EXPECT_FLOAT_EQ(resources.light->diffuse[1], 128.0f / 255.0f);
        // Red sits in the lowest byte, so 255 << 16 | 64 << 8 | 0 gives 0xFF4000. The mask leaves
        // the fourth byte out of the comparison.
        EXPECT_EQ(resources.blue.key & 0xFFFFFFu, 0xFF4000u);  // red 0, green 64, blue 255

        // A size with a zero side is ignored before it reaches OpenGL, so the first glViewport of
        // the recording is the one for 640 x 480.
        scene.setViewportSize(0, 10);
        EXPECT_EQ(recording.count("glViewport"), 0u);
        scene.setViewportSize(640, 480);
        EXPECT_EQ(recording.callsNamed("glViewport").back().text(), "glViewport(0, 0, 640, 480)");

        // Both values are changed only in memory; finding them in the store further down proves
        // that deinitGL is what saves them.
        editorOptions().inside3DSize = 45;
        scene.getView(VXScene::kFrontView)->gridVertical = 2.5f;
        recording.clear();
        scene.deinitGL();
        EXPECT_FALSE(scene.isGLInitialized());
        // Two lists for the two spheres, but a single quadric.
        EXPECT_EQ(recording.count("glDeleteLists"), 2u);
        EXPECT_EQ(recording.count("gluDeleteQuadric"), 1u);
        EXPECT_EQ(scene.getResources().light, nullptr);
        // The light registry is global, so a light left behind would still be there for the next
        // scene.
        EXPECT_TRUE(vx3d::getRegisteredLights().empty());
    }
    vx3d::system::Settings* store = openSettingsStore();
    int size = 0;
    std::string grid;
    store->getInt("inside3dsize", size);
    store->getString("frontgridv", grid);
    vx3d::system::destroySettings(store);
    EXPECT_EQ(size, 45);
    // Floats are stored as text in exponent form with six decimals, which is what a reader of the
    // store has to expect.
    EXPECT_EQ(grid, "2.500000e+00");
    editorOptions().inside3DSize = savedSize;
}

// readTreeTypes counts up from sim.tree1 and stops at the first number without a texture path; an
// empty path counts as none. A kind that has a path but lacks a size is skipped, and the counting
// goes on.
TEST(SceneGL, TreeKindsStopAtTheFirstMissingPath) {
    vx3d::gl::RecordingBackend recording;
    struct Case {
        std::vector<std::pair<std::string, std::string>> properties;
        std::vector<float> widths;  // of the records read
    };
    const Case cases[] = {
        // Kind 3 is never reached without kind 2.
        {{{"sim.tree1.texture.path", "data/tree0.tex"}, {"sim.tree1.sizex", "4"}, {"sim.tree1.sizey", "8"},
          {"sim.tree3.texture.path", "data/tree2.tex"}, {"sim.tree3.sizex", "5"}, {"sim.tree3.sizey", "9"}},
         {4.0f}},
        // A kind without its sizes is left out; the next is read.
        {{{"sim.tree1.texture.path", "data/tree0.tex"}, {"sim.tree1.sizex", "4"},
          {"sim.tree2.texture.path", "data/tree1.tex"}, {"sim.tree2.sizex", "6"}, {"sim.tree2.sizey", "7"}},
         {6.0f}},
        {{{"sim.tree1.texture.path", ""}, {"sim.tree1.sizex", "4"}, {"sim.tree1.sizey", "8"}}, {}},
    };
    for (const Case& c : cases) {
        Properties properties;
        for (const auto& [key, value] : c.properties) properties.set(key, value);
        const std::vector<TreeType> types = readTreeTypes(properties);
        std::vector<float> widths;
        // The cases give their kinds different widths, so the list of widths tells which records
        // were read and in what order.
        for (const TreeType& type : types) widths.push_back(type.width);
        EXPECT_EQ(widths, c.widths);
        for (const TreeType& type : types) {
            EXPECT_EQ(type.topSize, 1.0f);  // the defaults
            EXPECT_EQ(type.topHeight, 1.0f);
        }
    }
    Properties properties;
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"sim.tree1.texture.path", "x.tex"}, {"sim.tree1.sizex", "1"}, {"sim.tree1.sizey", "2"},
             {"sim.tree1.topsize", "3"}, {"sim.tree1.topheight", "0.5"}}) {
        properties.set(key, value);
    }
    const std::vector<TreeType> types = readTreeTypes(properties);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].topSize, 3.0f);
    EXPECT_EQ(types[0].topHeight, 0.5f);

    // Reading the kinds again (every start of the drawing context does) looks for the same
    // missing textures, and the engine's lists of missing images do not grow.
    const size_t missing = vx3d::missingImageCount();
    for (int i = 0; i < 5; ++i) {
        readTreeTypes(properties);
    }
    EXPECT_EQ(vx3d::missingImageCount(), missing);
}

// A stored size outside 5..95 (an edited or damaged store) is taken to the nearest end, so
// the inside view's corner, computed from 100 less the size, stays within the window.
TEST(SceneGL, TheStoredInsideViewSizeIsTakenIntoItsRange) {
    TempFolder config{"scene_gl_inside_size"};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", config.path.c_str()};
    RecordingUserInterface ui;
    vx3d::gl::RecordingBackend recording;
    const int savedSize = editorOptions().inside3DSize;
    // The cases sit on both sides of each limit and at the ends of the integer range. INT32_MIN
    // matters most: 100 less that value would overflow if it were used before being brought into
    // range.
    const std::pair<int32_t, int32_t> cases[] = {
        {INT32_MIN, 5}, {-1, 5}, {4, 5}, {5, 5}, {30, 30}, {95, 95}, {96, 95}, {INT32_MAX, 95}};
    for (const auto& [stored, used] : cases) {
        vx3d::system::Settings* store = openSettingsStore();
        store->setInt("inside3dsize", stored);
        store->flush();
        vx3d::system::destroySettings(store);
        VXScene scene;
        scene.OnInitGL();
        EXPECT_EQ(editorOptions().inside3DSize, used) << stored;
        scene.deinitGL();
    }
    editorOptions().inside3DSize = savedSize;
}

// Only a dot in the last part of the path starts an extension. In "data.v2/tree" the dot belongs
// to the folder, so _TOP goes at the end; in "a.b.tga" the last dot counts.
TEST(SceneGL, TopTexturesTakeTopBeforeTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"data/tree0.tex", "data/tree0_TOP.tex"},
        {"data/tree.png", "data/tree_TOP.png"},
        {"data.v2/tree", "data.v2/tree_TOP"},
        {"a.b.tga", "a.b_TOP.tga"},
        {"tree", "tree_TOP"},
    };
    for (const auto& [path, top] : cases) {
        EXPECT_EQ(topTexturePath(path), top);
    }
}

// Covers the empty name, absolute paths with either kind of slash, and a step up to the parent
// both at the start and in the middle of a name.
TEST(SceneGL, TextureNamesThatLeaveTheDataFoldersAreRefused) {
    vx3d::gl::RecordingBackend recording;
    for (const char* name : {"", "/etc/passwd", "\\data\\ground.tex", "../ground.tex", "data/../../x.tex"}) {
        EXPECT_EQ(loadSceneTexture(name, false), nullptr) << name;
    }
    EXPECT_EQ(recording.count("glTexImage2D"), 0u);
}

} // namespace

namespace {

// Folder, file name and extension are all written with capitals on disk and asked for in lower
// case, so a file system that tells case apart finds nothing unless the lookup ignores it.
TEST(SceneGL, TextureNamesAreFoundWithoutRegardToCase) {
    TempFolder folder{"scene_textures"};
    vx3d::TargaBitmap source;
    vx3d::test::fillPattern(source, 4, 4, false);
    const std::vector<uint8_t> bytes = vx3d::test::encodeToBytes(source, 1, 0);
    writeTestFile(folder.path / "Data/Tree3.TGA", std::string(bytes.begin(), bytes.end()));
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(folder.path.string()));
    // Texture loading reads through the process-wide file manager, so the temporary folder has to
    // be installed there first.
    vx3d::setFileSystemManager(std::move(files));
    {
        vx3d::gl::RecordingBackend recording;
        vx3d::Texture* texture = loadSceneTexture("data/tree3.tga", true);
        EXPECT_NE(texture, nullptr);
        // The caller holds a reference and has to give it back. The check is needed since
        // EXPECT_NE reports a null pointer but lets the test run on.
        if (texture != nullptr) texture->release();
    }
    // Undoes the global effects: the manager refers to a folder that is about to vanish, and image
    // lists kept from this test could answer lookups made by later ones.
    vx3d::setFileSystemManager(nullptr);
    vx3d::clearMissingImages();
    vx3d::clearLoadedImages();
}

} // namespace
