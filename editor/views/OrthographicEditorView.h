#pragma once
#include "editor/views/EditorView.h"

// A view along one world axis. Its table row gives the world axis shown to the window's right
// and up (with their signs), the view axis with the eye's and eye plane's coordinate, the depth
// range, and the world extents that make the scroll range.
class OrthographicEditorView : public EditorView {
public:
    struct Layout {
        const char* prefix;
        int rightAxis;     // 0 x, 1 y, 2 z
        float rightSign;   // +1: the window's right shows growing coordinates
        int upAxis;
        float upSign;      // +1: the window's up shows growing coordinates
        int viewAxis;
        float eye;         // eye coordinate along the view axis
        float eyePlane;    // what setEyeDepth writes
        float nearDistance;
        float farDistance;
        float rightExtent;  // world length along the right axis (440)
        float upExtent;     // 440 top, 150 sides
        float upTop;        // world value at the top of the scroll range (-220 top, 150 sides)
        float fixedRight;   // centres when the content fits the window
        float fixedUp;
        float middleDepth;  // grid depth along the view axis
    };

    explicit OrthographicEditorView(const Layout& layout) : layout(layout) {}

    float planeDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const override;
    const char* getPrefix() const override { return layout.prefix; }
    void setEyeDepth(vx3d::Vector3& point) const override;
    void drawGrid(int width, int height) override;
    void setupProjection(int width, int height, int scrollX, int scrollY, bool pick, int pickX1, int pickY1,
                         int pickX2, int pickY2) override;
    void updateScrollBars(int width, int height) override;
    void screenToWorld(int pixelX, int pixelY, vx3d::Vector3& point, int width, int height) override;
    void worldToScreen(int pixel[2], const vx3d::Vector3& point, int width, int height) override;
    void drawTerrain(const TerrainMap* map, const vx3d::Texture* ground, const vx3d::Texture* detail,
                     const vx3d::Texture* water, DisplayListCache* lists = nullptr) override;
    bool areShadowsShown() const override { return false; }
    bool offersShadows() const override { return false; }

    // Scroll ranges in pixels along the window's two axes.
    float scrollRangeX() const { return scale * layout.rightExtent + 100.0f; }
    float scrollRangeY() const { return scale * layout.upExtent + 100.0f; }
    // The world modelview of the last setupProjection.
    const vx3d::Matrix4& modelview() const { return viewMatrix; }

protected:
    Layout layout;
    vx3d::Matrix4 viewMatrix;
};

class TopEditorView : public OrthographicEditorView {
public:
    TopEditorView();
};

class FrontEditorView : public OrthographicEditorView {
public:
    FrontEditorView();

protected:
    explicit FrontEditorView(const Layout& layout) : OrthographicEditorView(layout) {}
};

class BackEditorView : public FrontEditorView {
public:
    BackEditorView();
};

class LeftEditorView : public OrthographicEditorView {
public:
    LeftEditorView();

protected:
    explicit LeftEditorView(const Layout& layout) : OrthographicEditorView(layout) {}
};

class RightEditorView : public LeftEditorView {
public:
    RightEditorView();
};
