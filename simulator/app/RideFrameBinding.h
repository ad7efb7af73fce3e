#pragma once

class SimRide;

// Draws one frame of the ride: the ride's world, camera and tick values go to the ride
// renderer (the camera again after the frame's camera update), and what the frame changes
// (frame count, screensaver clocks, the screenshot request, the camera-jump flag) comes back.
void renderRideFrame(SimRide& ride);
