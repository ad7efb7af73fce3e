#pragma once
#include "model/LineSink.h"
#include "model/catalogue/DebugLines.h"

// The model's line previews drawn with GL: each line is a coloured pair of vertices, so the
// caller wraps the calls in glBegin(GL_LINES) .. glEnd.
class GLLineSink : public LineSink {
public:
    void addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) override;
};

// The lines in the current colour and frame, in one glBegin(GL_LINES) .. glEnd.
void drawDebugLines(const DebugLines& lines);
