#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"

class EditSession;
class ViewWindow;

// The inside-3D preview: the in-editor ride of the document's trains, the 3D view's camera
// moved by keys or mouse-look (free, or riding along the track) and the frame times both step by.
class InsidePreview {
public:
    // moveOpen tells whether a selection move holds editing off (the ride must not give it back).
    InsidePreview(EditSession& session, const ViewWindow& window, std::function<bool()> moveOpen);

    // Starts the ride when the session is editable (editing off while it runs); stopping gives
    // editing back, also when the document's simulation already stopped by itself.
    void setSimulationRunning(bool run);
    // One frame: the frame times, the trains and the riding eye; a crash stops the ride with
    // a message.
    void stepInsidePreview();
    // One frame of the camera at its velocity: flying, or riding along the track.
    void stepCamera();

    // The 3D camera moves by mouse-look or keys. A change resets the frame timer (unless the
    // simulation runs it) and, when the motion stops, redraws the view.
    void setCameraMoving(bool moving);
    bool isCameraMoving() const { return cameraMoving; }
    // Metres per second: z forward, x to the left.
    const vx3d::Vector3& getCameraVelocity() const { return cameraVelocity; }
    void setCameraVelocity(const vx3d::Vector3& velocity) { cameraVelocity = velocity; }
    void setForwardSpeed(float metresPerSecond) { cameraVelocity.z = metresPerSecond; }
    void setSidewaysSpeed(float metresPerSecond) { cameraVelocity.x = metresPerSecond; }
    // Metres along the track, of the riding camera.
    float getRideDistance() const { return rideDistance; }
    void setRideDistance(float metres) { rideDistance = metres; }

    // Milliseconds: the clock at the last frame (0 = no frame yet) and the time since the one
    // before it.
    uint32_t getLastFrameTime() const { return lastFrameTime; }
    void setLastFrameTime(uint32_t milliseconds) { lastFrameTime = milliseconds; }
    uint32_t getElapsedTime() const { return elapsedTime; }
    void setElapsedTime(uint32_t milliseconds) { elapsedTime = milliseconds; }

    // Set while the crash message shows, and by the shell around its own modal work: no frame
    // steps meanwhile.
    bool isGuarded() const { return guarded; }
    void setGuarded(bool guard) { guarded = guard; }

private:
    void resetFrameTimes();

    EditSession& session;
    const ViewWindow& window;
    std::function<bool()> moveOpen;
    bool guarded = false;
    bool cameraMoving = false;
    float rideDistance = 0.0f;
    vx3d::Vector3 cameraVelocity;
    uint32_t lastFrameTime = 0;
    uint32_t elapsedTime = 0;
};
