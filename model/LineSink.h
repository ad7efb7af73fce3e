#pragma once
#include "engine/math/Vector3.h"

// Red, green, blue and alpha in 0..1.
struct LineColor {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

// Where model objects draw their editor line previews. The model library draws nothing
// itself: the editor's views implement this with GL between the begin and end of a line
// list, and tests record the lines.
class LineSink {
public:
    virtual ~LineSink() = default;

    // One line from 'from' to 'to' in world coordinates (metres).
    virtual void addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) = 0;
};
