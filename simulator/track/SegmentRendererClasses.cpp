/*
 * Turns a track type id and a piece variant into a renderer class, and that class into a
 * constructor that can be called. The choice is a pure function of its inputs; resolving it also
 * reads the shared maker table and falls back to Schwarzkopf classes where an entry is null.
 */
#include "simulator/track/SegmentRendererClasses.h"

namespace {

constexpr int kSchwarzkopfTypeId = 0;

} // namespace

SegmentRendererChoice chooseSegmentRenderer(int trackTypeId, int variant) {
    using C = SegmentRendererClass;
    switch (trackTypeId) {
    case 1:
    case 2:
        // Type 2 differs from type 1 just in its argument, so type 2 with variant 1 gives the
        // double spine class with argument 1.
        return {variant == 1 ? C::VekomaMK1200DoubleSpine : C::VekomaMK1200, trackTypeId == 2 ? 1 : 0};
    case 3:
        return {C::BAndM, kNoArgument};
    case 4:
        return {C::BAndMInv, kNoArgument};
    case 5:
    case 6: {
        const C tube = variant == 1 ? C::IntaminHyper4Tube : variant == 2 ? C::IntaminHyper2Tube : C::IntaminHyper3Tube;
        return {tube, trackTypeId == 6 ? 1 : 0};
    }
    case 7:
        return {C::Woody, kNoArgument};
    case 8:
        return {C::Premier, kNoArgument};
    case 9:
        return {C::Gerstlauer1200, variant != 0 ? 1 : 0};
    case 10:
        return {C::Gerstlauer800, variant != 0 ? 1 : 0};
    case 11:
        return {C::VekomaMK900, kNoArgument};
    case 15:
        return {C::MaurerSpinning, kNoArgument};
    default:
        // The Schwarzkopf types (id 0) and every id the catalogue does not know.
        return {variant == 1 ? C::Schwarzkopf2Tube : variant == 2 ? C::SchwarzkopfLoopingBox : C::Schwarzkopf,
                kNoArgument};
    }
}

const char* getSegmentRendererClassName(SegmentRendererClass rendererClass) {
    // The names must stand in the enum's order, because the class value is the index.
    static constexpr const char* kNames[kSegmentRendererClassCount] = {
        "RenderVekomaMK1200Segment",
        "RenderVekomaMK1200DoubleSpineSegment",
        "RenderBAndMSegment",
        "RenderBAndMInvSegment",
        "RenderIntaminHyper4TubeSegment",
        "RenderIntaminHyper2TubeSegment",
        "RenderIntaminHyper3TubeSegment",
        "RenderWoodySegment",
        "RenderPremierSegment",
        "RenderGerstlauer1200Segment",
        "RenderGerstlauer800Segment",
        "RenderVekomaMK900Segment",
        "RenderMaurerSpinningSegment",
        "RenderSchwarzkopfSegment",
        "RenderSchwarzkopf2TubeSegment",
        "RenderSchwarzkopfLoopingBoxSegment",
    };
    const int index = static_cast<int>(rendererClass);
    return index >= 0 && index < kSegmentRendererClassCount ? kNames[index] : "?";
}

ResolvedSegmentRenderer resolveSegmentRenderer(SegmentRendererChoice choice, int variant) {
    SegmentRendererMaker* makers = segmentRendererMakers();
    // Tried in this order, so an unbuilt class with variant 2 goes to the looping box class first
    // and to the plain one last.
    const SegmentRendererChoice fallbacks[] = {
        choice,
        chooseSegmentRenderer(kSchwarzkopfTypeId, variant),
        chooseSegmentRenderer(kSchwarzkopfTypeId, 0),
    };
    for (const SegmentRendererChoice& candidate : fallbacks) {
        if (SegmentRendererMaker maker = makers[static_cast<int>(candidate.rendererClass)]) {
            // The candidate is returned, not the original choice, so that the argument fits the
            // maker it is passed to.
            return {candidate, maker};
        }
    }
    return {choice, nullptr};
}
