#pragma once
#include <cstdint>
#include <vector>

#include "simulator/scenery/SceneMembers.h"

class RailSCon;

// The support objects of one track. The supports that hang on rail connectors come through
// the add operations, one per connector support type. Building them is still to come: the
// container keeps the connectors it is given and draws nothing yet.
class RenderSupportContainer : public SceneSupports {
public:
    struct Added {
        int type;  // the connector's support type, 2-8
        RailSCon* connector;
        uint32_t mainColour;  // box tubes only
    };

    void addTube(STube*) override {}
    void addWoodenCatwalk(const vx3d::Vector3 (&)[4], int32_t) override {}
    void addFooter(uint32_t, FundamentSNode*, int, bool) override {}
    void finishBuild() override {}

    void addSingleSupport(RailSCon* c) { added.push_back({2, c, 0}); }
    void addStructSupport(RailSCon* c) { added.push_back({3, c, 0}); }
    void addArcSupport(RailSCon* c) { added.push_back({4, c, 0}); }
    void addSup90Support(RailSCon* c) { added.push_back({5, c, 0}); }
    void addSup180Support(RailSCon* c) { added.push_back({6, c, 0}); }
    void addDoubleSupport(RailSCon* c) { added.push_back({7, c, 0}); }
    void addBoxTubeSupport(RailSCon* c, uint32_t mainColour) { added.push_back({8, c, mainColour}); }

    std::vector<Added> added;
};
