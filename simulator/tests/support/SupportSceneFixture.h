#pragma once
// What the support scene tests stand on: a recording support container on the recording
// renderer, the engine's sphere container made and dropped around each test, and connectors
// whose rail node, shape points and footer nodes a test places directly.
#include <utility>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderWalk.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "simulator/tests/support/RecordingSupportContainer.h"

template <class Kind>
struct PlacedConnector : Kind {
    PlacedConnector(const vx3d::Vector3& rail, std::vector<vx3d::Vector3> points,
                    const std::vector<vx3d::Vector3>& footerNodes)
        : Kind(0.5f) {
        this->railNode.position = rail;
        this->shapePoints = std::move(points);
        for (size_t i = 0; i < footerNodes.size(); ++i) {
            this->footers[i]->position = footerNodes[i];
        }
    }
};

class SupportSceneFixture : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        vx3d::createSphereContainer();
    }
    void TearDown() override {
        container->release();
        vx3d::clearCachedObjects();
        vx3d::deleteSphereContainer();
        RendererFixture::TearDown();
    }

    RecordingSupportContainer* container = new RecordingSupportContainer;
};
