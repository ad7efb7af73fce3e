#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/math/ViewFrustum.h"
#include "model/pick/PickProjector.h"

class DisplayListCache;
class TerrainMap;
namespace vx3d {
class Texture;
}
namespace vx3d::system {
class Settings;
}

// One of the editor's six views: it owns the projection and camera, maps window pixels to world
// points and back, draws its grid and keeps its zoom, grid, snap and display options, stored
// under its own key prefix. The edited world is the box x -220 .. 220, y 0 .. 150, z -220 .. 220.
class EditorView : public PickProjector {
public:
    static constexpr float kWorldHalfWidth = 220.0f;  // x and z
    static constexpr float kWorldHeight = 150.0f;     // y
    static constexpr float kZoomStep = 1.2f;
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 60000.0f / (440.0f + 99.0f);

    // A small per-view record for the window layer to keep what it needs between frames.
    struct ViewState {
        int32_t lastScrollX = 0;
        int32_t lastScrollY = 0;
    };

    float getDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const override { return planeDistance(a, b); }

    virtual float planeDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const = 0;
    virtual void loadSettings(vx3d::system::Settings& settings);
    virtual void saveSettings(vx3d::system::Settings& settings) const;
    virtual const char* getPrefix() const = 0;
    virtual ViewState* getViewState() { return &viewState; }
    virtual float getScale() const { return scale; }
    // Moves the point along the view axis onto the view's eye plane.
    virtual void setEyeDepth(vx3d::Vector3& point) const { (void)point; }
    virtual void drawGrid(int width, int height) = 0;
    // The editable cells of the map (or a flat ground without one) and its water; textures may
    // be null. Side views draw only the ground line. With a cache the cells replay its lists.
    virtual void drawTerrain(const TerrainMap* map, const vx3d::Texture* ground, const vx3d::Texture* detail,
                             const vx3d::Texture* water, DisplayListCache* lists = nullptr);
    virtual void setupProjection(int width, int height, int scrollX, int scrollY, bool pick, int pickX1, int pickY1,
                                 int pickX2, int pickY2) = 0;
    virtual void updateScrollBars(int width, int height) = 0;
    virtual void screenToWorld(int pixelX, int pixelY, vx3d::Vector3& point, int width, int height) = 0;
    virtual void worldToScreen(int pixel[2], const vx3d::Vector3& point, int width, int height) = 0;

    // Display options: whether each is on and whether the view offers it at all.
    virtual bool isFirstVertexShown() const { return showFirstVertex; }
    virtual bool offersFirstVertex() const { return true; }
    virtual bool isGridShown() const { return showGrid; }
    virtual bool offersGrid() const { return true; }
    virtual bool areVerticesShown() const { return showVertices; }
    virtual bool offersVertices() const { return true; }
    virtual bool isSceneryShown() const { return showScenery; }
    virtual bool offersScenery() const { return true; }
    virtual bool areSupportsShown() const { return showSupports; }
    virtual bool offersSupports() const { return true; }
    virtual bool areFreeNodesShown() const { return showFreeNodes; }
    virtual bool offersFreeNodes() const { return true; }
    virtual bool areTiesShown() const { return showTies; }
    virtual bool offersTies() const { return true; }
    virtual bool isOriginShown() const { return showOrigin; }
    virtual bool offersOrigin() const { return true; }
    virtual bool areBlockBordersShown() const { return showBlockBorders; }
    virtual bool offersBlockBorders() const { return true; }
    virtual bool areShadowsShown() const { return showShadows; }
    virtual bool offersShadows() const { return true; }
    virtual bool areTexturesDisplayed() const { return displayTextures; }

    void zoomIn();
    void zoomOut();
    // Spacings and steps that are not finite and positive are ignored: a NaN spacing would
    // make the grid loop without end.
    void setGridSpacing(float vertical, float horizontal);
    void setSnap(float step, int32_t radius);
    // A pick matrix over the rectangle (window pixels, y down) in the current viewport; a side
    // without extent gets the snap radius.
    void setPickMatrix(int x1, int y1, int x2, int y2) const;
    // 2 vertices shown, + 4 supports shown, + 8 scenery shown.
    uint32_t getPickMask() const;

    float scale = 10.0f;
    float gridVertical = 1.0f;
    float gridHorizontal = 1.0f;
    float snapStep = 0.1f;
    int32_t snapRadius = 10;
    bool snap = true;
    bool showGrid = true;
    bool showVertices = true;
    bool showScenery = true;
    bool showSupports = true;
    bool showFreeNodes = true;
    bool showTies = true;
    bool showOrigin = true;
    bool showFirstVertex = true;
    bool showBlockBorders = false;
    bool showHeartline = false;
    bool showShadows = false;
    bool displayTextures = true;
    vx3d::ViewFrustum frustum;
    float centre[2] = {0.0f, 0.0f};  // horizontal, vertical world coordinate at the window centre

protected:
    ViewState viewState;
};
