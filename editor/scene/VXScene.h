#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/history/CommandReceiver.h"
#include "editor/scene/PickName.h"
#include "editor/scene/PickState.h"
#include "editor/scene/SceneResources.h"
#include "model/document/ObservedObject.h"
#include "model/document/TrackDocument.h"

class Command;
class DDDEditorView;
class EditorView;
class PickObject;
class RCTPlugIn;
class VXModifySelectedPickObjectsCommand;
class VXPlugIn;

// The editor's one model-and-controller object: the undo history, the observer of the one
// track document it embeds, the owner of the plug-in records, the pick and brush state and
// the drawing resources. Every edit, from the user interface or from a plug-in, runs inside an
// edit session:
//
//   beginSession(owner); if (isEditable()) { execute(command); resetPickState(); } endSession(owner);
//
// The end of the session is where plug-ins hear of changes: a session of the user interface
// (owner null) tells the current auto-support plug-in; a session that a plug-in opened tells
// nobody, so no plug-in ever hears of its own edits.
class VXScene : public CommandReceiver, public Observer {
public:
    VXScene();
    ~VXScene() override;

    void beginSession(VXPlugIn* owner);
    void endSession(VXPlugIn* owner);
    bool isSessionOpen() const { return sessionOpen; }

    // Not editable while the in-editor simulation runs or a selection move is open.
    bool isEditable() const { return editable; }
    // Enabling is refused (false) when already editable; disabling when not editable or when
    // owner is not the one that enabled it.
    bool setEditable(bool enable, int32_t owner);

    TrackDocument* getDocument() const { return currentDocument; }

    // Sends the last change code to the current auto-support plug-in (after a load).
    void notifyPlugIns();
    // The document changed: remembers the code for the session's end and marks the
    // framework's document modified.
    void onObservedChanged(ObservedObject& subject, uint32_t changes) override;
    bool hasChanged() const { return changed; }
    int32_t getChangeCode() const { return changeCode; }

    // Loads the converter "RCT2VX.so" of programFolder and every "*.so" of pluginsFolder, in
    // name order; both are absolute folders. Each step is logged; a library that fails is
    // dropped and the rest go on.
    void installPlugIns(const std::string& programFolder, const std::string& pluginsFolder);
    // Validates and initialises the plug-in and keeps it, or drops it with a log line.
    void addPlugIn(std::unique_ptr<VXPlugIn> plugIn);
    // Keeps a record as it is (no validation, no initialisation).
    void keepPlugIn(std::unique_ptr<VXPlugIn> plugIn);
    // The plug-in records, owned; the current auto-support one is one of them, or null.
    const std::vector<std::unique_ptr<VXPlugIn>>& getPlugIns() const { return plugIns; }
    void setCurrentAutoSupportPlugIn(VXPlugIn* plugIn);
    VXPlugIn* getCurrentAutoSupportPlugIn() const { return currentAutoSupportPlugIn; }
    // Deinitialises and deletes every plug-in record in list order, then resets and releases
    // the converter.
    void removePlugIns();
    // The converter, or null when it was not found or not whole.
    RCTPlugIn* getRCTPlugIn() const { return rctPlugIn.get(); }
    // Takes a converter that was made elsewhere (a test's); null drops the one there is.
    void setRCTPlugIn(std::unique_ptr<RCTPlugIn> converter);
    int32_t getAutoSupportPlugInCount() const { return autoSupportPlugInCount; }

    // Forgets the dragged object, an open move and the button state: called after commands
    // that delete, replace or reorder objects, and after loading.
    void resetPickState();
    const PickState& getPickState() const { return pickState; }
    PickState& getPickState() { return pickState; }
    // Hides a shown terraform brush and redraws the editing view.
    void hideTerraformBrush();
    TerraformBrush& getTerraformBrush() { return terraformBrush; }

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
    EditorView* getCurrentView() const { return currentView; }
    // A view of the six; anything else is ignored.
    void setCurrentView(EditorView* view);
    DDDEditorView* get3DView() const;
    bool isCurrentView3D() const;

    // The editing window's client size (the viewport follows when both are positive).
    void setViewportSize(int width, int height);
    int getViewportWidth() const { return viewportWidth; }
    int getViewportHeight() const { return viewportHeight; }

    // Drawing (SceneDrawing.cpp). One frame of the current view into the editing window,
    // with the inside-3D picture when it is shown.
    void drawFrame();
    // The document into the current view in a fixed order. While picking, every pickable item
    // first appends its entry to the pick-name table and loads the name that is the table's new
    // size; display-only items are left out.
    void drawScene(bool picking, int width, int height);
    // The rubber band of a tube drag (mode 1) or a rectangle selection (mode 2).
    void drawOverlay();
    const std::vector<PickName>& getPickNames() const { return pickNames; }
    // The pick object behind an OpenGL name, null for 0 or a name past the table.
    const PickName* findPickName(uint32_t name) const;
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

    // The 3D camera moves by mouse-look or keys. A change resets the frame timer (unless the
    // simulation runs it) and, when the motion stops, redraws the view.
    void setCameraMoving(bool moving);
    bool isCameraMoving() const { return cameraMoving; }
    uint32_t getLastFrameTime() const { return lastFrameTime; }

    static constexpr size_t kSelectionBufferSize = 51200;  // GL selection entries

    // Picking (VXScenePicking.cpp): the object under the window rectangle (y from the top) by
    // GL selection over drawScene; with markAll every hit object gets selected.
    PickObject* pick(int x1, int y1, int x2, int y2, int& pointIndex, bool markAll);
    // The chosen entry of a selection buffer's hit records (one name deep) over the scene's
    // pick-name table.
    PickObject* evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize, int& pointIndex,
                             bool markAll);
    // The same over any table: a higher pick kind wins over a nearer hit, a nearer hit over one
    // listed before; name 0, names past the table and records cut off by the buffer's end are
    // ignored.
    static PickObject* evaluateHits(int hitCount, const uint32_t* buffer, size_t bufferSize,
                                    const std::vector<PickName>& table, int& pointIndex, bool markAll);
    // The nearest pick point to a world position as the current view measures it, within its
    // picking area; null when none is that near.
    PickObject* findPickObjectAt(const vx3d::Vector3& position, int& pointIndex);
    // Clears every pick object's selected flag; answers whether one was set.
    bool deselectAll();

    // Mouse editing (VXSceneMouse.cpp): window coordinates, y from the top.
    void onLeftButtonDown(int x, int y, bool control);
    void onLeftButtonUp(int x, int y);
    void onLeftButtonDoubleClick(int x, int y);
    void onRightButtonDown(int x, int y);
    void onRightButtonUp(int x, int y);
    void onMouseMove(int x, int y);
    vx3d::Vector3 dragTo(const vx3d::Vector3& position, int x, int y, int dx, int dy);
    // The move of the selection, by the mouse or the arrow keys: one history step from the
    // first move to the end, the scene not editable meanwhile.
    void beginMoveSelection(TrackDocument& document, const vx3d::Vector3& delta, bool singlePoint, int pointIndex,
                            float dragA, float dragB);
    void moveSelection(const vx3d::Vector3& delta, bool singlePoint, int pointIndex, float dragA, float dragB);
    void endMoveSelection();
    bool isMoveOpen() const { return openMoveCommand != nullptr; }
    void addRailSupportAt(TrackDocument& document, const vx3d::Vector3& position, int32_t connectorKind);
    void onViewChanged();
    // The position rounded to the current view's move snap when its snap is on.
    vx3d::Vector3 snapPosition(const vx3d::Vector3& position) const;
    MouseState& getMouseState() { return mouse; }

    // The inside-3D preview (VXScenePreview.cpp).
    // Starts the ride when the scene is editable (editing off while it runs); stopping gives
    // editing back, also when the document's simulation already stopped by itself.
    void setSimulationRunning(bool run);
    void stepInsidePreview();
    void stepCamera();
    // Set while the crash message shows, and by the shell around its own modal work.
    bool previewGuard = false;

    // The move-selection command recorded when a mouse or arrow-key move ends; the scene
    // holds its reference until then (released when the scene dies first).
    VXModifySelectedPickObjectsCommand* openMoveCommand = nullptr;
    float rideDistance = 0.0f;      // metres along the track, of the inside-3D camera
    vx3d::Vector3 cameraVelocity;   // metres per second
    uint32_t lastFrameTime = 0;     // milliseconds; 0 = no frame yet
    uint32_t elapsedTime = 0;       // milliseconds since the previous frame
    RubberBand rubberBand;

private:
    // Raises (or, with level, first levels) the cells under the terraform brush.
    void raiseBrushCells(float amount, bool level);
    // The part of a load that needs the drawing context.
    void finishTrackLoad();
    // Unregisters the scene light and frees the quadric (neither needs the context).
    void releaseLightAndQuadric();

    // The document is destroyed after the scene has left its observers.
    TrackDocument document;
    TrackDocument* currentDocument = nullptr;

    bool changed = false;
    int32_t changeCode = 0;
    bool editable = true;
    int32_t editableOwner = 0;
    bool sessionOpen = false;

    std::vector<std::unique_ptr<VXPlugIn>> plugIns;
    VXPlugIn* currentAutoSupportPlugIn = nullptr;
    std::unique_ptr<RCTPlugIn> rctPlugIn;
    int32_t autoSupportPlugInCount = 0;

    bool cameraMoving = false;
    PickState pickState;
    MouseState mouse;
    std::vector<uint32_t> selectionBuffer;
    TerraformBrush terraformBrush;

    std::unique_ptr<EditorView> views[kViewCount];
    EditorView* currentView = nullptr;
    int viewportWidth = 0;
    int viewportHeight = 0;
    int scrollX = 0;
    int scrollY = 0;
    std::vector<PickName> pickNames;
    SceneResources resources;

    bool glInitialized = false;
    bool deferredLoad = false;
};

// The one scene of the program, made at start-up and deleted at exit.
void createScene();
void deleteScene();
// Null outside createScene .. deleteScene.
VXScene* getScene();
