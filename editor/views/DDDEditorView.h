#pragma once
#include "editor/views/EditorView.h"
#include "engine/math/Matrix4.h"

// The perspective view: a free camera (position, pitch and yaw in degrees) or, while riding,
// the matrix the inside-3D preview sets. It offers no grid, origin or first-vertex marker.
class DDDEditorView : public EditorView {
public:
    static constexpr float kFieldOfViewY = 0.9599311f;  // 55 degrees
    static constexpr float kNear = 0.5f;
    static constexpr float kFar = 500.0f;

    DDDEditorView();

    float planeDistance(const vx3d::Vector3&, const vx3d::Vector3&) const override { return 1.0f; }
    const char* getPrefix() const override { return "3d"; }
    ViewState* getViewState() override { return nullptr; }
    float getScale() const override { return 1.0f; }
    void drawGrid(int, int) override {}
    void setupProjection(int width, int height, int scrollX, int scrollY, bool pick, int pickX1, int pickY1,
                         int pickX2, int pickY2) override;
    void updateScrollBars(int, int) override {}
    // Unprojects the pixel at the depth the point projects to; the point is written only when
    // that succeeds.
    void screenToWorld(int pixelX, int pixelY, vx3d::Vector3& point, int width, int height) override;
    void worldToScreen(int pixel[2], const vx3d::Vector3& point, int width, int height) override;
    bool isFirstVertexShown() const override { return false; }
    bool offersFirstVertex() const override { return false; }
    bool isGridShown() const override { return false; }
    bool offersGrid() const override { return false; }
    bool isOriginShown() const override { return false; }
    bool offersOrigin() const override { return false; }

    void turnYaw(float degrees);
    void turnPitch(float degrees);
    // The offset is in camera coordinates; the camera stays 1.4 inside the world box.
    void moveCamera(const vx3d::Vector3& offset);
    float getFieldOfViewX() const { return fieldOfViewX; }
    float getFieldOfViewY() const { return fieldOfViewY; }
    // The modelview the camera (or the ride) gives now.
    vx3d::Matrix4 cameraMatrix() const;

    vx3d::Vector3 position{0.0f, 1.7f, 10.0f};
    float pitch = 0.0f;  // degrees
    float yaw = 0.0f;    // degrees
    bool riding = false;
    vx3d::Matrix4 rideMatrix = vx3d::Matrix4::makeTranslation(0.0f, -1.7f, 0.0f);
    float fieldOfViewX = 1.0f;
    float fieldOfViewY = 1.0f;
    // Taken at the last set-up outside picking, for the pixel mapping.
    double modelviewMatrix[16] = {};
    double projectionMatrix[16] = {};
    int32_t viewport[4] = {0, 0, 0, 0};
};
