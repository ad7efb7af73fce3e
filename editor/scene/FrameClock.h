#pragma once
#include "engine/platform/FrameClock.h"

// The clock the inside preview's frame timer reads; tests put their own in.
vx3d::system::FrameClock& previewFrameClock();
