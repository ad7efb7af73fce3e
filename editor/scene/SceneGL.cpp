// The scene's part of the drawing context's life: set-up, release, size and textures.
#include <algorithm>
#include <memory>

#include "editor/base/EditorOptions.h"
#include "editor/base/EditorProgram.h"
#include "editor/scene/SceneTextures.h"
#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/EditorView.h"
#include "engine/core/Properties.h"
#include "engine/platform/Settings.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/scene/VX3DLight.h"
#include "model/services/GlobalServices.h"
#include "model/support/BeamGeometry.h"
#include "model/terrain/TerrainMap.h"

namespace {

// Red goes into the lowest byte: rgb(0, 64, 255) gives 0xFF4000. Each part must stay within 0 to
// 255, or it spills into the next one.
constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | (green << 8) | (blue << 16); }

// The one count serves for slices and stacks alike. The list holds the finished geometry, so the
// quadric's style and normals must be set before this call.
GLuint makeSphereList(GLUquadric* quadric, int slices) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    gluSphere(quadric, SceneResources::kSphereRadius, slices, slices);
    glEndList();
    return list;
}

// The slot holds a reference of its own, so the one that came with the loaded texture is given up
// here; otherwise the texture would outlive the slot.
void setTexture(vx3d::VX3DRef<vx3d::Texture>& slot, vx3d::Texture* texture) {
    slot.assign(texture);
    if (texture != nullptr) texture->release();
}

} // namespace

// Needs a current GL context. Settings come first, then GL state, spheres and light; a waiting
// track load runs last, when all of these are in place.
void VXScene::OnInitGL() {
    if (vx3d::system::Settings* store = openSettingsStore()) {
        // A stored size outside the range would overflow the inside view's corner arithmetic.
        int32_t size = editorOptions().inside3DSize;
        store->getInt("inside3dsize", size);
        editorOptions().inside3DSize = std::clamp(size, kMinInside3DSize, kMaxInside3DSize);
        for (auto& view : views) {
            view->loadSettings(*store);
        }
        vx3d::system::destroySettings(store);
    }

    // Light 0 comes from elevation 50 and heading 135 degrees, a direction (w 0).
    const vx3d::Vector4 direction = directionFromAngles(50.0f, 135.0f);
    const float lightPosition[4] = {direction.x, direction.y, direction.z, 0.0f};
    const float ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthRange(0.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    // Fragments at an equal depth pass, so geometry drawn again at the same place still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_LIGHT0);
    // Only a starting value: drawScene sets the position again for each display picture.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glFogfv(GL_FOG_COLOR, white);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 0.01f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);

    resources.blue.setShiny(rgb(0, 64, 255));
    resources.red.setShiny(rgb(144, 0, 0));
    resources.grey.setSatin(rgb(128, 128, 128));

    resources.quadric = gluNewQuadric();
    if (resources.quadric != nullptr) {
        gluQuadricDrawStyle(resources.quadric, GLU_FILL);
        gluQuadricNormals(resources.quadric, GLU_SMOOTH);
        resources.fineSphere = makeSphereList(resources.quadric, 12);
        resources.coarseSphere = makeSphereList(resources.quadric, 7);
    }

    // Two references keep the light, the registry's and the scene's; releaseLightAndQuadric gives
    // both up.
    auto* light = new VX3DLight();
    light->isOn = true;
    light->setAmbientColour(0xFF006600u);  // 0xAABBGGRR: green 0.4
    light->setDiffuseColour(0xFF008000u);  // green 0.5
    light->setSpecularColour(0x00000000u);
    light->setDirectional(vx3d::Vector3(direction.x, direction.y, direction.z));
    vx3d::registerLight(light);  // the registry's reference
    resources.light = light;     // and the scene's
    glInitialized = true;

    if (const Properties* properties = getGlobalProperties()) {
        resources.trees = readTreeTypes(*properties);
    }

    // The flag is cleared before the call, so the load runs once even if this method is entered
    // again.
    if (deferredLoad) {
        deferredLoad = false;
        finishTrackLoad();
    }
}

// Needs the GL context still current, since lists are deleted here. View settings and the inset's
// size are written back under the key that OnInitGL reads.
void VXScene::deinitGL() {
    glInitialized = false;
    releaseLightAndQuadric();
    resources.lists.release();
    for (GLuint* list : {&resources.fineSphere, &resources.coarseSphere}) {
        if (*list != 0) glDeleteLists(*list, 1);
        *list = 0;
    }
    resources.ground.reset();
    resources.detail.reset();
    resources.water.reset();
    resources.trees.clear();
    if (vx3d::system::Settings* store = openSettingsStore()) {
        store->setInt("inside3dsize", editorOptions().inside3DSize);
        for (auto& view : views) {
            view->saveSettings(*store);
        }
        store->flush();
        vx3d::system::destroySettings(store);
    }
}

// The light leaves the registry while the scene's reference still holds it. Both pointers are
// nulled, so a repeated call does nothing.
void VXScene::releaseLightAndQuadric() {
    if (resources.light != nullptr) {
        vx3d::unregisterLight(resources.light);
        resources.light->release();
        resources.light = nullptr;
    }
    if (resources.quadric != nullptr) {
        gluDeleteQuadric(resources.quadric);
        resources.quadric = nullptr;
    }
}

// The size is stored even when it is zero or negative, but GL gets only positive sizes, as
// glViewport rejects negative ones.
void VXScene::setViewportSize(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
    if (width > 0 && height > 0) {
        glViewport(0, 0, width, height);
    }
}

// Creating textures needs a current context: pass makeCurrent when the caller has none. The
// context is then released again at the end, so no path may return in between.
void VXScene::loadTerrainTextures(TrackDocument& target, bool makeCurrent) {
    if (makeCurrent) {
        userInterface().makeViewGLCurrent();
    }
    if (const TerrainMap* map = target.getTerrainMap()) {
        setTexture(resources.ground, loadSceneTexture(map->groundTexture, false));
        setTexture(resources.detail, loadSceneTexture(map->detailTexture, false));
        setTexture(resources.water, loadSceneTexture(map->waterTexture, false));
    } else {
        const Properties* properties = getGlobalProperties();
        const char* path = properties != nullptr ? properties->getString("sim.ground.texture.path") : nullptr;
        setTexture(resources.ground, loadSceneTexture(path != nullptr ? path : "", false));
        // Without a terrain map only the ground has a texture; the other two are dropped so that
        // those of an earlier map do not stay on.
        resources.detail.reset();
        resources.water.reset();
    }
    if (makeCurrent) {
        userInterface().releaseViewGL();
    }
}
