#include "editor/draw/GLLineSink.h"

#include "engine/render/GL.h"

void GLLineSink::addLine(const vx3d::Vector3& from, const vx3d::Vector3& to, const LineColor& color) {
    glColor4f(color.red, color.green, color.blue, color.alpha);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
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
