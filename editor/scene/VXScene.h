#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/plugins/PlugInRegistry.h"
#include "editor/scene/EditSession.h"
#include "editor/scene/InsidePreview.h"
#include "editor/scene/ScenePicker.h"
#include "editor/scene/SceneResources.h"
#include "editor/scene/SelectionDrag.h"
#include "editor/views/ViewWindow.h"
#include "model/document/TrackDocument.h"

class DDDEditorView;
class EditorView;

// The document the scene owns, made before the session that observes it and gone after it.
struct SceneDocument {
    TrackDocument document;
};

// The editor's one scene: the track document with its history and edit session (the scene is
// that session), and the parts that work on it, each owned here:
//
//   PlugInRegistry  the converter and plug-in records, the current auto-support plug-in;
//   ScenePicker     the pick-name table, the selection buffer, the hits under the mouse;
//   SelectionDrag   the mouse editing: edit modes, selection moves, rubber band, brush;
//   InsidePreview   the in-editor ride, the 3D camera and the frame times.
//
// The scene itself keeps the six views with the window's size, and the drawing with its GL
// resources. Callers that need one part ask for that part. The end of a session of the user
// interface tells the current auto-support plug-in of the change.
class VXScene : private SceneDocument, public EditSession, public ViewWindow, private PickPass {
public:
    VXScene();
    ~VXScene() override;

    PlugInRegistry& getPlugInRegistry() { return plugInRegistry; }
    const PlugInRegistry& getPlugInRegistry() const { return plugInRegistry; }
    ScenePicker& getPicker() { return picker; }
    const ScenePicker& getPicker() const { return picker; }
    SelectionDrag& getSelectionDrag() { return selectionDrag; }
    const SelectionDrag& getSelectionDrag() const { return selectionDrag; }
    InsidePreview& getInsidePreview() { return insidePreview; }
    const InsidePreview& getInsidePreview() const { return insidePreview; }

    // After a load, a new track or an import. Before the drawing context exists this only
    // remembers the load; OnInitGL finishes it.
    void onTrackLoaded();
    bool isLoadDeferred() const { return deferredLoad; }
    // The editing view's drawing context was made or is about to go.
    void OnInitGL();
    void deinitGL();
    bool isGLInitialized() const { return glInitialized; }
    // Loads the ground, detail and water textures of the document's terrain.
    void loadTerrainTextures(TrackDocument& document, bool makeCurrent);

    // The six views, made at construction in this order; the top view is current at first.
    enum ViewIndex { kTopView = 0, kFrontView, kBackView, kLeftView, kRightView, k3DView, kViewCount };
    EditorView* getView(int index) const;  // null out of range
    EditorView* getCurrentView() const override { return currentView; }
    // A view of the six; anything else is ignored.
    void setCurrentView(EditorView* view);
    DDDEditorView* get3DView() const override;
    bool isCurrentView3D() const override;

    // The editing window's client size (the viewport follows when both are positive).
    void setViewportSize(int width, int height);
    int getViewportWidth() const override { return viewportWidth; }
    int getViewportHeight() const override { return viewportHeight; }

    // Drawing (SceneDrawing.cpp). One frame of the current view into the editing window,
    // with the inside-3D picture when it is shown.
    void drawFrame();
    // The document into the current view in a fixed order. While picking, every pickable item
    // first appends its entry to the pick-name table and loads the name that is the table's new
    // size; display-only items are left out.
    void drawScene(bool picking, int width, int height);
    // The rubber band of a tube drag (mode 1) or a rectangle selection (mode 2).
    void drawOverlay();
    // Whether a selected pick object passes the current view's pick filter.
    bool hasVisibleSelection() const;

    // The current view's grid spacings (vertical, horizontal) and snap (step, radius in
    // pixels). The setters change every view with allViews, else the current one; values that
    // are not finite and positive are ignored.
    void getGridSize(float& vertical, float& horizontal) const;
    void getSnapSettings(float& step, int32_t& radius) const;
    void setGridSize(float vertical, float horizontal, bool allViews);
    void setSnapSettings(float step, int32_t radius, bool allViews);

    const SceneResources& getResources() const { return resources; }
    SceneResources& getResources() { return resources; }

private:
    // The GL selection pass of the picker (VXScenePicking.cpp).
    void beginPicking() override;
    void endPicking() override;
    int select(std::vector<uint32_t>& buffer, int x1, int y1, int x2, int y2) override;
    // The part of a load that needs the drawing context.
    void finishTrackLoad();
    // Unregisters the scene light and frees the quadric (neither needs the context).
    void releaseLightAndQuadric();

    PlugInRegistry plugInRegistry;
    std::unique_ptr<EditorView> views[kViewCount];
    EditorView* currentView = nullptr;
    int viewportWidth = 0;
    int viewportHeight = 0;
    int scrollX = 0;
    int scrollY = 0;
    SceneResources resources;
    GLuint savedSpheres[2] = {0, 0};  // the marker lists while picking swaps them out
    ScenePicker picker;
    InsidePreview insidePreview;
    SelectionDrag selectionDrag;

    bool glInitialized = false;
    bool deferredLoad = false;
};

// The one scene of the program, made at start-up and deleted at exit; it is the program
// context's scene and history.
void createScene();
void deleteScene();
// The program context's scene: null outside createScene .. deleteScene.
VXScene* getScene();
