#include "simulator/geometry/RenderTube.h"

#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"

RenderTube::~RenderTube() {
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
}

void RenderTube::init(int sideCount, int flags) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
    vertexArray = vx3d::createVertexArray(format, VX3DVertexArray::kStatic);
    indices.clear();
    ringCount = 0;
    stripCount = 0;
    stripLength = 0;
    compiled = false;
    closedRing = true;
    ringMode = (flags & kRingModeTwo) != 0 ? 2 : 1;
    sides = sideCount;
    startCap = (flags & kStartCap) != 0;
    endCap = (flags & kEndCap) != 0;
}

void RenderTube::addRing(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, float radius) {
    builder.addRing(frame, 1.5707964f, radius, 0.0f, 0.0f, ringMode, sides, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                    vx3d::Vector3(0.0f, 0.0f, 1.0f));
    ++ringCount;
}

void RenderTube::buildStrips() {
    const int r = ringCount;
    const int s = sides;
    if (r == 0 || s < 1) {
        return;
    }
    if (r > s) {
        // One strip per side, running along the tube.
        stripCount = s;
        stripLength = 2 * r;
        for (int k = 0; k < s; ++k) {
            for (int i = 0; i < r; ++i) {
                const int32_t pair[2] = {i * s + (k + 1) % s, i * s + k};
                indices.append(pair, 2);
            }
        }
    } else {
        // One strip per gap between two rings, running around the tube.
        stripCount = r - 1;
        stripLength = 2 * s + 2;
        for (int i = 0; i + 1 < r; ++i) {
            for (int j = 0; j < s; ++j) {
                const int32_t pair[2] = {i * s + j, (i + 1) * s + j};
                indices.append(pair, 2);
            }
            const int32_t close[2] = {i * s, (i + 1) * s};
            indices.append(close, 2);
        }
    }
}

void RenderTube::addCap(TriMeshCreationObject& builder, int lastVertex, bool mirrored) {
    const auto& v = builder.vertices;
    if (!mirrored) {
        builder.setNormalFromTriangle(v[0].position, v[1].position, v[2].position);
    } else {
        // (w2 - w1) x (w2 - w3) of the last three vertices w1, w2, w3: out of the far end.
        builder.setNormalFromTriangle(v[lastVertex].position, v[lastVertex - 1].position, v[lastVertex - 2].position);
    }
    for (int i = 0; i < sides; ++i) {
        const int ringVertex = mirrored ? lastVertex - zigZagIndex(i, sides) : zigZagIndex(i, sides);
        const vx3d::Vector3 position = builder.vertices[static_cast<size_t>(ringVertex)].position;
        indices.append(builder.addVertexAt(position));
    }
}

void RenderTube::compile(TriMeshCreationObject& builder) {
    if (compiled || ringCount == 0 || sides < 1 || vertexArray == nullptr) {
        return;
    }
    buildStrips();
    // A cap needs a ring with a plane: three vertices at least.
    const int ringVertices = sides * ringCount;
    if (sides >= 3 && static_cast<int>(builder.vertices.size()) >= ringVertices) {
        if (startCap) {
            addCap(builder, 0, false);
        }
        if (endCap) {
            addCap(builder, ringVertices - 1, true);
        }
    }
    builder.copyToVertexArray(*vertexArray);
    vertexArray->compile();
    compiled = true;
}

void RenderTube::draw() const {
    if (!compiled || ringCount == 0) {
        return;
    }
    const uint8_t noSets[8] = {};
    // Positions and normals are client arrays at rest, but only once the program or a world
    // walk turned them on; a scene's first frame must not depend on that.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    vertexArray->bind(VX3DVertexArray::kBindNormal, 0, noSets, true, 0, vertexArray->getCount());
    const int32_t* strip = indices.data();
    for (int k = 0; k < stripCount; ++k) {
        glDrawElements(GL_TRIANGLE_STRIP, stripLength, GL_UNSIGNED_INT, strip);
        strip += stripLength;
    }
    // The caps follow the body; a tube too thin for caps built none.
    const int capIndices = indices.getCount() - stripCount * stripLength;
    for (int cap = 0; sides > 0 && cap < capIndices / sides; ++cap) {
        glDrawElements(GL_TRIANGLE_STRIP, sides, GL_UNSIGNED_INT, strip);
        strip += sides;
    }
    vertexArray->unbind(VX3DVertexArray::kBindNormal, 0, noSets);
}
