/*
 * Sends line previews to GL, at once or from a kept list. LineList::send goes through GLLineSink,
 * so kept and direct lines come out alike. Only drawDebugLines opens its own glBegin.
 */
#include "editor/draw/GLLineSink.h"

#include "editor/draw/Fingerprint.h"
#include "engine/render/GL.h"

void GLLineSink::addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) {
    glColor4f(color.red, color.green, color.blue, color.alpha);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
}

void LineList::addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) {
    lines.push_back(Line{from, to, color});
}

void LineList::send() const {
    GLLineSink sink;
    for (const Line& line : lines) sink.addLine(line.from, line.to, line.color);
}

uint64_t LineList::fingerprint(uint64_t kind) const {
    // Three floats for each end and four for the colour make 10. Padding would add undefined
    // bytes, and equal lines could then get different fingerprints.
    static_assert(sizeof(Line) == 10 * sizeof(float), "lines are fingerprinted byte by byte");
    Fingerprint print(kind);
    // An empty list adds no bytes but still gives a valid value that depends on the kind.
    print.addBytes(lines.data(), lines.size() * sizeof(Line));
    return print.value();
}

void drawDebugLines(const DebugLines& lines) {
    if (lines.empty()) return;
    glBegin(GL_LINES);
    for (const DebugLine& line : lines) {
        glVertex3f(line.from.x, line.from.y, line.from.z);
        glVertex3f(line.to.x, line.to.y, line.to.z);
    }
    glEnd();
}
