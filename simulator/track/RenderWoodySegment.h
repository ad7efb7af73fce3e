#pragma once
#include <cstdint>
#include <memory>

#include "simulator/track/RenderSegment.h"
#include "simulator/track/WoodyRailStrip.h"

namespace vx3d {
class Texture;
}

// One piece of wooden track: two built-up rails of an L-shaped section and flat cross-ties,
// both textured, drawn without GL lighting: every vertex carries the light of the moment the
// piece was built (the tunnel light inside a tunnel), modulating the texture. The bracket
// objects around all wooden pieces set that state up (WoodySegmentBrackets.h). Four rail
// detail sets and three tie lists; a station piece has no ties.
class RenderWoodySegment : public RenderSegment {
public:
    static constexpr int kRailSets = 4;
    static constexpr double kTieSpacing = 0.6096;
    static constexpr float kTieMargin = 0.3048f;

    RenderWoodySegment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
                       uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags);
    ~RenderWoodySegment() override;

    void draw(SimCamera* camera) override;
    // The tie box levelled to the track's heading, bank and slope (the raw frame on steep or
    // strongly banked track), its colours lit by the shared material. Level 4 leaves out every
    // tie with an even index; levels 1 and 2 add the end faces.
    void placeTie(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, int tieLevel, int tieIndex,
                  int tieCount, double distance, double rangeLength, uint32_t tieFlags) override;

    // The ring step of rail set 1..4 for the piece's ring step argument.
    static double railSetStep(int set, double ringStep);
    // The frame a tie is built in, from the track frame at the tie.
    static vx3d::Matrix4 tieFrame(const vx3d::Matrix4& trackFrame);
    // The lighting material every wooden piece bakes with (matte white, remade by each piece).
    static VX3DColourMaterial& lightingMaterial();

    // What a draw at the weighted squared distance e uses.
    struct DrawChoice {
        int tieList;   // 0..2
        int railSet;   // 1..4
        int faces;     // 6 near, 5 far (no underside of the cap)
    };
    static DrawChoice chooseDetail(float e);

    uint32_t tieLists[3] = {0, 0, 0};  // tie levels 1, 3, 4
    vx3d::Texture* railTexture = nullptr;
    vx3d::Texture* tieTexture = nullptr;
    // Set k (1..4) is strips[2k - 2] (left rail) and strips[2k - 1] (right rail).
    std::unique_ptr<WoodyRailStrip> strips[2 * kRailSets];
};
