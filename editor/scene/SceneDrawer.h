#pragma once
#include <cstdint>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/scene/PickName.h"
#include "editor/scene/SceneResources.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/catalogue/DebugLines.h"

class EditorView;
class LineList;
class PickObject;
class TrackDocument;
class TrackSegment;
class TrackType;
struct TerraformBrush;

// One pass of the scene over the document into a view, for display or for picking. Each
// item kind has its own step; VXScene::drawScene calls them in order. While picking, an item
// first appends its pick-name entry and loads the name that is the table's new size.
//
// Sizes: in the orthographic views spheres and markers keep their size on the screen (scaled
// by k / the view's scale); in the 3D view they keep their world size, are left out beyond
// 80 m and use the fine sphere within 25 m when not picking. Every item is first tested with
// its bounding sphere against the view's frustum.
class SceneDrawer {
public:
    static constexpr float kVertexMarkerSize = 30.0f;
    static constexpr float kSupportNodeMarkerSize = 25.0f;
    static constexpr float kArrowMarkerSize = 10.0f;
    static constexpr float kSphereCutoffSquared = 6400.0f;  // 80 m
    static constexpr float kFineSphereSquared = 625.0f;     // 25 m
    static constexpr int kBeamsPerBatch = 1025;
    static constexpr int kFacesPerBatch = 257;
    static constexpr int kTubesPerBatch = 2000;

    // lists: where the drawing's compiled lists are kept and found (normally resources.lists).
    SceneDrawer(const TrackDocument& document, EditorView& view, bool is3D, bool isTopView,
                const SceneResources& resources, DisplayListCache& lists, const EditorOptions& options,
                std::vector<PickName>* pickNames);

    void drawShadows();
    void drawHeartline();
    void drawScenery();
    void drawSupports();
    void drawTrack();
    void drawBlockBorders();
    void drawOrigin();
    void drawSupportNodes();
    void drawVertices();
    void drawFirstVertexArrows();
    void drawTrains();
    void drawMarkerPoints();
    void drawTerraformBrush(const TerraformBrush& brush, int brushSize);

    bool isPicking() const { return pickNames != nullptr; }
    // The radius of a vertex's marker sphere in world units as this view draws it.
    static float vertexMarkerRadius(const EditorView& view, bool is3D);

private:
    void addPickName(PickObject* object, int32_t point);
    // Whether the sphere is in the view; squaredDistance gets the squared distance from the
    // camera (0 in the orthographic views).
    bool isVisible(const vx3d::Vector3& centre, float radius, float* squaredDistance = nullptr) const;
    // A marker sphere at the point; k is its on-screen size factor in orthographic views.
    void drawSphere(const vx3d::Vector3& at, float k);
    // The frame of each sampled node of the segment, turned by the node's roll.
    void rolledNodeFrames(const TrackSegment& segment, std::vector<vx3d::Matrix4>& frames) const;
    // A segment's rail lines and its n ties, as its compiled lists hold them.
    void drawRails(const TrackSegment& segment, const TrackType& type, int rails);
    void drawTies(const TrackSegment& segment, const DebugLines& tie, int n);
    // A footer's flat box at its place, compiled.
    void drawFooter(const vx3d::Vector3& at, float yaw, float halfHeight);
    // The lines in one glBegin(GL_LINES) .. glEnd, compiled under their fingerprint.
    void drawLineBatch(const LineList& lines, uint64_t kind);
    void drawAutoSupportLines();
    void drawCatwalks();
    void drawSupportBoxes();
    void drawRailConnectors();
    void drawTubes();
    void drawSceneObjects();
    void setColour(const EditorColour& colour) const;

    const TrackDocument& document;
    EditorView& view;
    bool is3D;
    bool isTopView;
    float markerScale;  // 1 / the view's scale in orthographic views
    const SceneResources& resources;
    DisplayListCache& lists;
    const EditorOptions& options;
    std::vector<PickName>* pickNames;  // null when drawing for display
    std::vector<vx3d::Matrix4> frameScratch;
};
