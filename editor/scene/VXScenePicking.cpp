// The scene's GL selection pass for its picker: the current view's pick projection over the
// window rectangle and the scene drawn with pick names.
#include <cmath>

#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/EditorView.h"
#include "engine/render/GL.h"

namespace {

// Mesa's selection mode crashes when it replays a display list compiled from a GLU sphere, so
// while picking the markers come from a list of plain triangles of the same radius: 8 slices
// by 6 stacks, fine enough for a hit test.
GLuint makePickSphereList() {
    constexpr int kSlices = 8;
    constexpr int kStacks = 6;
    constexpr double kPi = 3.14159265358979323846;
    auto point = [](int slice, int stack) {
        const double theta = 2.0 * kPi * slice / kSlices;
        const double phi = kPi * stack / kStacks;
        const double r = SceneResources::kSphereRadius;
        glVertex3d(r * std::sin(phi) * std::cos(theta), r * std::cos(phi), r * std::sin(phi) * std::sin(theta));
    };
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (int stack = 0; stack < kStacks; ++stack) {
        for (int slice = 0; slice < kSlices; ++slice) {
            point(slice, stack);
            point(slice, stack + 1);
            point(slice + 1, stack + 1);
            point(slice, stack);
            point(slice + 1, stack + 1);
            point(slice + 1, stack);
        }
    }
    glEnd();
    glEndList();
    return list;
}

} // namespace

void VXScene::beginPicking() {
    userInterface().makeViewGLCurrent();
    // The markers' display lists give way to the plain-triangle one until endPicking.
    savedSpheres[0] = resources.fineSphere;
    savedSpheres[1] = resources.coarseSphere;
    resources.fineSphere = resources.coarseSphere = makePickSphereList();
}

void VXScene::endPicking() {
    glDeleteLists(resources.fineSphere, 1);
    resources.fineSphere = savedSpheres[0];
    resources.coarseSphere = savedSpheres[1];
    userInterface().releaseViewGL();
}

int VXScene::select(std::vector<uint32_t>& buffer, int x1, int y1, int x2, int y2) {
    int left = 0;
    int top = 0;
    userInterface().getViewScrollPosition(left, top);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    currentView->setupProjection(viewportWidth, viewportHeight, left, top, true, x1, y1, x2, y2);
    drawScene(true, viewportWidth, viewportHeight);
    glPopName();
    return glRenderMode(GL_RENDER);
}
