#include "engine/render/GL.h"
#include "engine/render/VX3DRenderObject.h"

namespace {

// Vertices per glBegin/glEnd, so one call never gets an unbounded batch.
constexpr size_t kVerticesPerBatch = 2000;

void vertex(const vx3d::Vector3& p) { glVertex3f(p.x, p.y, p.z); }

} // namespace

void VX3DRenderObject::drawNormals() const {
    for (size_t start = 0; start < vertexRecords.size(); start += kVerticesPerBatch) {
        const size_t end = std::min(vertexRecords.size(), start + kVerticesPerBatch);
        glBegin(GL_LINES);
        for (size_t i = start; i < end; ++i) {
            const vx3d::Vector3& p = vertexRecords[i].position;
            const vx3d::Vector3& n = vertexRecords[i].normal;
            const vx3d::Vector3 tip(p.x + n.x, p.y + n.y, p.z + n.z);
            const vx3d::Vector3 second = p;  // the records keep no vector after the normal
            vertex(p), vertex(tip);
            vertex(tip), vertex(second);
            vertex(second), vertex(p);
        }
        glEnd();
    }
    for (const VX3DRenderObject* child : children) {
        if (child != nullptr) {
            child->drawNormals();
        }
    }
}

void VX3DRenderObject::drawBoundingBox() const {
    const vx3d::Vector3& lo = boundingBox[0];
    const vx3d::Vector3& hi = boundingBox[1];
    auto corner = [&](int i) {
        return vx3d::Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    };
    glBegin(GL_LINES);
    glNormal3f(1.0f, 0.0f, 0.0f);
    // Every pair of corners that differ in one axis bit is an edge.
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if ((a & bit) == 0) {
                vertex(corner(a));
                vertex(corner(a | bit));
            }
        }
    }
    glEnd();
}
