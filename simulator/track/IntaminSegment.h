#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// The Intamin tracks: two rails at x = +-0.4572 and, by variant, a spine tube, two lower tubes
// or nothing below them, in five detail sets of tubes and six distance levels, with ties made
// in code every 0.55 m (0.063 m clear of the piece ends), frames at even and braces at odd
// indices. The inverted track keeps its rails at y = 0, puts the lower tubes above them and
// turns every tie over (y and z negated).
class IntaminSegment : public RenderSegment {
public:
    static constexpr int kSetCount = 5;
    static constexpr int kMaxLowerTubes = 2;
    using TieBuilder = void (*)(TriMeshCreationObject& builder, int tieLevel, int tieIndex);

    ~IntaminSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    // The ring step of set 1..5 for the piece's ring step argument, with set 1's cut.
    static double setRingStep(int set, double ringStep, double largestFirstStep);

    bool inverted;
    // Set k (1..5): rails[2k - 2] at x > 0, rails[2k - 1] at x < 0; lowerTubes[2k - 2 ..] the
    // spine or the lower tubes at x > 0 then x < 0 (lowerTubeCount of them).
    RenderTube rails[2 * kSetCount];
    RenderTube lowerTubes[kMaxLowerTubes * kSetCount];
    int lowerTubeCount;
    // Lists of tie levels 1, 3 and 4 (the two-tube track builds only the first); 0 when not built.
    uint32_t tieLists[3] = {0, 0, 0};
    // How many tie levels the track has lists for: 1 for the two-tube track, else 3.
    int tieListCount;

protected:
    // lowerX: the x of each lower tube (none, one or two), at y = -lowerDepth (+lowerDepth when
    // inverted); capVariant: the neighbour variant for which they run on uncapped.
    IntaminSegment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                   uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                   MeshExporter* exporter, TieBuilder tieBuilder, int lowerTubeCount, const double* lowerX,
                   double lowerDepth, int capVariant, int tieListCount);

private:
    TieBuilder tieBuilder;
};
