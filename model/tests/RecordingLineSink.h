#pragma once
#include <vector>

#include "model/LineSink.h"

// Keeps every line it is given, for tests of line previews.
class RecordingLineSink : public LineSink {
public:
    struct Line {
        vx3d::Vector3 from;
        vx3d::Vector3 to;
        LineColor color;
    };

    void addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) override {
        lines.push_back({from, to, color});
    }

    std::vector<Line> lines;
};
