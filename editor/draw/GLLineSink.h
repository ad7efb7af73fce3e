#pragma once
#include <cstdint>
#include <vector>

#include "model/LineSink.h"
#include "model/catalogue/DebugLines.h"

// The model's line previews drawn with GL: each line is a coloured pair of vertices, so the
// caller wraps the calls in glBegin(GL_LINES) .. glEnd.
class GLLineSink : public LineSink {
public:
    void addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) override;
};

// Line previews kept to be drawn later, as GLLineSink draws them, and fingerprinted, so that a
// compiled drawing of them is found again while they stay the same.
class LineList : public LineSink {
public:
    void addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) override;
    // The lines as GLLineSink sends them, without glBegin .. glEnd.
    void send() const;
    uint64_t fingerprint(uint64_t kind) const;
    void clear() { lines.clear(); }
    bool empty() const { return lines.empty(); }

private:
    struct Line {
        vx3d::Vector3 from;
        vx3d::Vector3 to;
        LineColor color;
    };
    std::vector<Line> lines;
};

// The lines in the current colour and frame, in one glBegin(GL_LINES) .. glEnd.
void drawDebugLines(const DebugLines& lines);
