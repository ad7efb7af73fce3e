// The scene's frame: the current view's picture of the document, the inside-3D picture and
// the rubber band, and the grid and snap values of the views.
#include "editor/base/EditorOptions.h"
#include "editor/scene/SceneDrawer.h"
#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/EditorView.h"
#include "engine/render/GL.h"
#include "engine/scene/VX3DLight.h"
#include "model/pick/PickObject.h"

namespace {

// A projection of window pixels (y up) for 2D drawing, without depth test.
void setPixelProjection(int width, int height) {
    // Replaces both matrices and turns depth test and lighting off without putting anything back:
    // drawOverlay saves the matrices around the call, and drawFrame sets up a new projection after
    // it.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

} // namespace

// Draws the current view, then the rubber band, then the inset, whose black background covers
// whatever of the two lies beneath it.
void VXScene::drawFrame() {
    beginSession(nullptr);
    insidePreview.stepInsidePreview();
    const int width = viewportWidth;
    const int height = viewportHeight;
    userInterface().getViewScrollPosition(scrollX, scrollY);
    currentView->setupProjection(width, height, scrollX, scrollY, false, 0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const EditorOptions& options = editorOptions();
    // The camera moves on only in frames that show a 3D picture, as the current view or as the
    // inset.
    if (insidePreview.isCameraMoving() && (isCurrentView3D() || options.inside3DShown)) {
        insidePreview.stepCamera();
    }
    drawScene(false, width, height);
    drawOverlay();

    if (options.inside3DShown && !isCurrentView3D()) {
        // Held as a float and truncated, as the size has always been computed.
        const float f = static_cast<float>(100 - options.inside3DSize) * 0.01f;
        const int x0 = static_cast<int>(static_cast<float>(width) * f);
        const int y0 = static_cast<int>(static_cast<float>(height) * f);
        const int w = width - x0 - 2;
        const int h = height - y0 - 2;
        // With w and h at least 4, the scene's own viewport, two pixels smaller each way, is never
        // empty.
        if (w > 3 && h > 3) {
            glViewport(x0, y0, w, h);
            // Without this the main picture's depths would hide parts of the inset. glClear
            // ignores the viewport, so it must not clear the colours here; a rectangle paints the
            // background instead.
            glClear(GL_DEPTH_BUFFER_BIT);
            setPixelProjection(w, h);
            glColor3f(0.0f, 0.0f, 0.0f);
            glRectf(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
            glColor3f(0.7f, 0.7f, 0.7f);
            glBegin(GL_LINE_LOOP);
            glVertex2f(0.375f, 0.375f);
            glVertex2f(w - 1 + 0.375f, 0.375f);
            glVertex2f(w - 1 + 0.375f, h - 1 + 0.375f);
            glVertex2f(0.375f, h - 1 + 0.375f);
            glEnd();
            // One pixel stays free on each side for the grey frame.
            glViewport(x0 + 1, y0 + 1, w - 2, h - 2);
            glEnable(GL_DEPTH_TEST);
            // drawScene takes its view from currentView, so the 3D view stands in for this one
            // call. The previous view must come back afterwards, or the next frame would draw the
            // 3D view as the main picture.
            EditorView* previous = currentView;
            currentView = views[k3DView].get();
            currentView->setupProjection(w - 2, h - 2, 0, 0, false, 0, 0, 0, 0);
            drawScene(false, w - 2, h - 2);
            currentView = previous;
            glViewport(0, 0, width, height);
        }
    }
    resources.lists.endFrame();
    endSession(nullptr);
}

// Picking runs only the scenery, support, track, support node and vertex steps, under the same
// visibility switches as display, so an item kind that is switched off cannot be hit.
void VXScene::drawScene(bool picking, int width, int height) {
    std::vector<PickName>* pickNames = picking ? &picker.startPickNames() : nullptr;
    if (!picking && resources.light != nullptr) {
        // GL transforms the position by the modelview matrix in force at the call, so it is given
        // again for each picture.
        glLightfv(GL_LIGHT0, GL_POSITION, resources.light->position);
    }
    EditorView& view = *currentView;
    const bool display = !picking;
    const EditorOptions& options = editorOptions();
    SceneDrawer drawer(document, view, isCurrentView3D(), currentView == views[kTopView].get(), resources,
                       resources.lists, options, pickNames);
    if (display) {
        view.drawTerrain(document.getTerrainMap(), resources.ground.get(), resources.detail.get(),
                         resources.water.get(), &resources.lists);
        if (view.areShadowsShown()) drawer.drawShadows();
        if (view.showHeartline) drawer.drawHeartline();
    }
    // Orthographic views keep markers their screen size; the scaled spheres need their normals
    // made unit again.
    if (!isCurrentView3D()) glEnable(GL_NORMALIZE);
    if (view.isSceneryShown()) drawer.drawScenery();
    if (view.areSupportsShown()) drawer.drawSupports();
    drawer.drawTrack();
    if (display && view.areBlockBordersShown()) drawer.drawBlockBorders();
    if (display && view.isOriginShown()) drawer.drawOrigin();
    if (view.areSupportsShown()) drawer.drawSupportNodes();
    if (view.areVerticesShown()) drawer.drawVertices();
    if (display && view.isFirstVertexShown()) drawer.drawFirstVertexArrows();
    if (display) {
        if (document.trains().simulation().running != 0) drawer.drawTrains();
        drawer.drawMarkerPoints();
        const TerraformBrush& brush = selectionDrag.getTerraformBrush();
        if (options.editMode == EditMode::kTerraform && brush.shown) {
            drawer.drawTerraformBrush(brush, options.terraformBrushSize);
        }
    }
    // Turned off for the 3D view too, so that the grid and the next picture start from the same
    // state whichever view was drawn.
    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
    if (display && view.isGridShown()) {
        view.drawGrid(width, height);
    }
}

void VXScene::drawOverlay() {
    const RubberBand& rubberBand = selectionDrag.getRubberBand();
    if (rubberBand.mode == RubberBandMode::None) return;
    const int width = viewportWidth;
    const int height = viewportHeight;
    // setPixelProjection overwrites both matrices, so each is saved first. Pushing and popping act
    // on the stack of the mode selected last, which is why the mode is set before each.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    setPixelProjection(width, height);
    glColor3f(1.0f, 1.0f, 0.0f);
    // Window rows count down, GL's up.
    const float x1 = static_cast<float>(rubberBand.startX);
    // A start row of 50 in a window 600 high becomes y 550.
    const float y1 = static_cast<float>(height - rubberBand.startY);
    const float x2 = static_cast<float>(rubberBand.currentX);
    const float y2 = static_cast<float>(height - rubberBand.currentY);
    if (rubberBand.mode == RubberBandMode::Line) {
        glBegin(GL_LINES);
        glVertex2f(x1, y1);
        glVertex2f(x2, y2);
        glEnd();
    } else {
        // The offset keeps the corners off the pixel borders, where rounding could shift an edge
        // by a pixel.
        constexpr float o = 0.375f;
        glBegin(GL_LINE_LOOP);
        glVertex2f(x1 + o, y1 + o);
        glVertex2f(x2 + o, y1 + o);
        glVertex2f(x2 + o, y2 + o);
        glVertex2f(x1 + o, y2 + o);
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Counts only objects that the current view's pick mask reports as visible; a selected object
// hidden in this view does not make the answer true.
bool VXScene::hasVisibleSelection() const {
    const int mask = static_cast<int>(currentView->getPickMask());
    const int count = document.selection().getPickObjectCount();
    for (int i = 0; i < count; ++i) {
        bool visible = false;
        const PickObject* object = document.selection().getPickObject(i, &visible, mask);
        if (object != nullptr && visible && object->selected) return true;
    }
    return false;
}

void VXScene::getGridSize(float& vertical, float& horizontal) const {
    vertical = currentView->gridVertical;
    horizontal = currentView->gridHorizontal;
}

void VXScene::getSnapSettings(float& step, int32_t& radius) const {
    step = currentView->snapStep;
    radius = currentView->snapRadius;
}

// Each view holds its own spacing, so without allViews only the current view changes and the
// others keep theirs.
void VXScene::setGridSize(float vertical, float horizontal, bool allViews) {
    for (auto& view : views) {
        if (allViews || view.get() == currentView) view->setGridSpacing(vertical, horizontal);
    }
}

void VXScene::setSnapSettings(float step, int32_t radius, bool allViews) {
    for (auto& view : views) {
        if (allViews || view.get() == currentView) view->setSnap(step, radius);
    }
}
