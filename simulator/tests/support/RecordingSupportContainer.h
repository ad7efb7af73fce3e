/*
 * Overrides the calls that place support pieces so that a test can read back their arguments as
 * plain values. Each override appends to a public list in call order, and nothing here empties
 * those lists, so they cover the container's whole life. The three footer calls share one list,
 * which keeps their order relative to each other; order between different lists is not kept.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/RenderSupportContainer.h"

// A support container that records where its pieces would go instead of building them; wooden
// beams, catwalks and round footers are still made (they stay in the container).
class RecordingSupportContainer : public RenderSupportContainer {
public:
    struct Tube {
        vx3d::Vector3 from, to;
        float radius;
        TubeEnds ends;
    };
    struct Beam {
        SteelBeam kind;
        uint32_t colour;
        vx3d::Vector3 from, to;
        float height, width;
    };
    struct Footer {
        std::string form;  // "round", "block" or "model"
        // Stays 0 for round footers, whose call carries no colour.
        uint32_t colour;
        vx3d::Vector3 position;
        float bottomOffset;
        int sizeClass;  // model footers; -1 otherwise
        float width;    // block footers; 0 otherwise
    };

    explicit RecordingSupportContainer(uint32_t colour = 0x123456u, bool hasWater = false, float waterLevel = 0.0f,
                                       bool shaderWater = false)
        : RenderSupportContainer(colour, hasWater, waterLevel, shaderWater) {}

    void addTubeMesh(const vx3d::Vector3& from, const vx3d::Vector3& to, float radius, const TubeEnds& e) override {
        tubes.push_back({from, to, radius, e});
    }
    void addSteelBeam(SteelBeam kind, uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to,
                      float height, float width) override {
        beams.push_back({kind, colour, from, to, height, width});
    }
    // The entry is recorded either way; the flag is read on each call, so it must be set before
    // the footers that should also reach the base.
    void addRoundFooter(const vx3d::Vector3& position, float bottomOffset) override {
        footers.push_back({"round", 0, position, bottomOffset, -1, 0.0f});
        if (buildRoundFooters) {
            RenderSupportContainer::addRoundFooter(position, bottomOffset);
        }
    }
    // Elements 12 to 14 are the matrix's translation; the rotation is dropped, so tests can't
    // check a footer's heading from the entry.
    void addBlockFooterAt(uint32_t colour, const vx3d::Matrix4& p, float bottomOffset, float width) override {
        footers.push_back({"block", colour, vx3d::Vector3(p[12], p[13], p[14]), bottomOffset, -1, width});
    }
    void addModelFooterAt(uint32_t colour, const vx3d::Matrix4& p, float bottomOffset, int sizeClass) override {
        footers.push_back({"model", colour, vx3d::Vector3(p[12], p[13], p[14]), bottomOffset, sizeClass, 0.0f});
    }
    void addConnectorHead(const vx3d::Matrix4& placement) override { heads.push_back(placement); }
    // Takes over the caller's reference and gives it up at once, so the object isn't kept for
    // drawing. A null object still counts.
    void addStaticObject(vx3d::SphereTree* object) override {
        ++staticObjects;
        if (object != nullptr) {
            object->release();
        }
    }

    std::vector<Tube> tubes;
    std::vector<Beam> beams;
    std::vector<Footer> footers;
    std::vector<vx3d::Matrix4> heads;
    int staticObjects = 0;
    bool buildRoundFooters = false;
};
