#pragma once
// Reading back what a make's piece compiled into: the render object keeps a record of every
// vertex it wrote (position and normal after the build), and its render state carries the
// material.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/render/RenderStateProgram.h"
#include "engine/render/RenderStateDesc.h"
#include "engine/render/VX3DRenderList.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/tests/RenderObjectFixtures.h"

// A recording renderer whose render objects keep their vertex records.
class KeptRenderObjectFixture : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        VX3DRenderObject::setKeepVertexRecords(true);
    }
    void TearDown() override {
        VX3DRenderObject::setKeepVertexRecords(false);
        RendererFixture::TearDown();
    }
};

struct RenderObjectReleaser {
    void operator()(VX3DRenderObject* object) const { object->release(); }
};
using RenderObjectPtr = std::unique_ptr<VX3DRenderObject, RenderObjectReleaser>;

struct KeptVertex {
    vx3d::Vector3 position;
    vx3d::Vector3 normal;
};

// The expected vertices that no record of the object matches within tolerance, each record
// matching one vertex at most (so a vertex listed twice needs two records).
inline std::vector<KeptVertex> unmatchedVertices(const VX3DRenderObject& object, const std::vector<KeptVertex>& expected,
                                                 float tolerance = 1e-4f) {
    auto near = [tolerance](const vx3d::Vector3& a, const vx3d::Vector3& b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
               std::fabs(a.z - b.z) <= tolerance;
    };
    std::vector<bool> used(object.vertexRecords.size(), false);
    std::vector<KeptVertex> missing;
    for (const KeptVertex& vertex : expected) {
        bool found = false;
        for (size_t i = 0; i < used.size() && !found; ++i) {
            const auto& record = object.vertexRecords[i];
            if (!used[i] && near(record.position, vertex.position) && near(record.normal, vertex.normal)) {
                used[i] = true;
                found = true;
            }
        }
        if (!found) {
            missing.push_back(vertex);
        }
    }
    return missing;
}

inline std::ostream& operator<<(std::ostream& out, const KeptVertex& vertex) {
    const vx3d::Vector3& p = vertex.position;
    const vx3d::Vector3& n = vertex.normal;
    return out << "(" << p.x << ", " << p.y << ", " << p.z << ") n (" << n.x << ", " << n.y << ", " << n.z << ")";
}

// The diffuse colour (0..1 per channel) of the object's first render state; -1s without one.
inline std::array<float, 4> diffuseOf(const VX3DRenderObject& object) {
    if (object.levels[0].empty()) {
        return {-1.0f, -1.0f, -1.0f, -1.0f};
    }
    const std::vector<int32_t>& program = object.levels[0][0]->state->desc.program;
    const auto at = std::find(program.begin(), program.end(), RS_MATERIAL);
    if (program.end() - at < 5) {
        return {-1.0f, -1.0f, -1.0f, -1.0f};
    }
    return {renderStateFloat(at[1]), renderStateFloat(at[2]), renderStateFloat(at[3]), renderStateFloat(at[4])};
}
