// The constructor rows of the segment renderer classes that are built. A make's renderer
// joins the factory by including its header and adding its row to builtClasses; classes
// without a row are drawn by the Schwarzkopf classes (resolveSegmentRenderer).
#include <array>
#include <cstddef>
#include <vector>

#include "simulator/track/RenderBAndMInvSegment.h"
#include "simulator/track/RenderBAndMSegment.h"
#include "simulator/track/RenderGerstlauer1200Segment.h"
#include "simulator/track/RenderGerstlauer800Segment.h"
#include "simulator/track/RenderIntaminHyper2TubeSegment.h"
#include "simulator/track/RenderIntaminHyper3TubeSegment.h"
#include "simulator/track/RenderIntaminHyper4TubeSegment.h"
#include "simulator/track/RenderMaurerSpinningSegment.h"
#include "simulator/track/RenderPremierSegment.h"
#include "simulator/track/RenderSchwarzkopf2TubeSegment.h"
#include "simulator/track/RenderSchwarzkopfLoopingBoxSegment.h"
#include "simulator/track/RenderSchwarzkopfSegment.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/RenderVekomaMK1200Segment.h"
#include "simulator/track/RenderVekomaMK900Segment.h"
#include "simulator/track/RenderWoodySegment.h"
#include "simulator/track/SegmentRendererClasses.h"

namespace {

// Pairs a class with its maker, so the rows may stand in whatever order is handy; the enum value
// decides the place in the finished table.
struct MakerRow {
    SegmentRendererClass rendererClass;
    SegmentRendererMaker maker;
};

// The constructor forms of the table: the common arguments only, with the extra argument in
// front (Vekoma MK1200, Intamin) or behind (Gerstlauer), and without the exporter (wooden).
template <class Renderer>
[[maybe_unused]] RenderSegment* make(const SegmentRendererArgs& a, int) {
    // The unnamed int is ignored but must stay in the signature, because the rows store this
    // function as a SegmentRendererMaker. The caller receives a raw pointer from new.
    return new Renderer(a.document, a.ringStep, a.start, a.end, a.mainColour, a.railColour, a.tieColour, a.pieceFlags,
                        a.exporter);
}
// Leading is named in the row because it cannot be deduced from the arguments.
template <class Renderer, class Leading>
[[maybe_unused]] RenderSegment* makeWithLeading(const SegmentRendererArgs& a, int argument) {
    // With Leading as bool, 0 becomes false and any other value true, kNoArgument (-1) included.
    // The choices for these classes therefore have to carry 0 or 1.
    return new Renderer(static_cast<Leading>(argument), a.document, a.ringStep, a.start, a.end, a.mainColour,
                        a.railColour, a.tieColour, a.pieceFlags, a.exporter);
}
template <class Renderer>
[[maybe_unused]] RenderSegment* makeWithTrailing(const SegmentRendererArgs& a, int argument) {
    // The flag goes last, after the exporter, and is turned into a bool here.
    return new Renderer(a.document, a.ringStep, a.start, a.end, a.mainColour, a.railColour, a.tieColour, a.pieceFlags,
                        a.exporter, argument != 0);
}
template <class Renderer>
[[maybe_unused]] RenderSegment* makeWithoutExporter(const SegmentRendererArgs& a, int) {
    // The exporter in the arguments is dropped, as the wooden constructor has no parameter for it.
    return new Renderer(a.document, a.ringStep, a.start, a.end, a.mainColour, a.railColour, a.tieColour, a.pieceFlags);
}

// One row per built class.
std::vector<MakerRow> builtClasses() {
    // If a class had two rows, the later one would win, since the table is filled from top to
    // bottom.
    return {
        {SegmentRendererClass::BAndM, &make<RenderBAndMSegment>},
        {SegmentRendererClass::BAndMInv, &make<RenderBAndMInvSegment>},
        {SegmentRendererClass::Gerstlauer1200, &makeWithTrailing<RenderGerstlauer1200Segment>},
        {SegmentRendererClass::Gerstlauer800, &makeWithTrailing<RenderGerstlauer800Segment>},
        {SegmentRendererClass::IntaminHyper3Tube, &makeWithLeading<RenderIntaminHyper3TubeSegment, bool>},
        {SegmentRendererClass::IntaminHyper4Tube, &makeWithLeading<RenderIntaminHyper4TubeSegment, bool>},
        {SegmentRendererClass::IntaminHyper2Tube, &makeWithLeading<RenderIntaminHyper2TubeSegment, bool>},
        {SegmentRendererClass::Premier, &make<RenderPremierSegment>},
        {SegmentRendererClass::MaurerSpinning, &make<RenderMaurerSpinningSegment>},
        {SegmentRendererClass::Schwarzkopf, &make<RenderSchwarzkopfSegment>},
        {SegmentRendererClass::Schwarzkopf2Tube, &make<RenderSchwarzkopf2TubeSegment>},
        {SegmentRendererClass::SchwarzkopfLoopingBox, &make<RenderSchwarzkopfLoopingBoxSegment>},
        {SegmentRendererClass::VekomaMK1200, &makeWithLeading<RenderVekomaMK1200Segment, bool>},
        {SegmentRendererClass::VekomaMK1200DoubleSpine, &makeWithLeading<RenderVekomaMK1200DoubleSpineSegment, bool>},
        {SegmentRendererClass::VekomaMK900, &make<RenderVekomaMK900Segment>},
        {SegmentRendererClass::Woody, &makeWithoutExporter<RenderWoodySegment>},
    };
}

} // namespace

// The returned array is shared and writable: a swapped entry stays in force for later callers
// until it is put back. It is indexed by the enum value and has kSegmentRendererClassCount
// entries.
SegmentRendererMaker* segmentRendererMakers() {
    // A static local is initialised once, on the first call, so the rows are not read again
    // afterwards.
    static std::array<SegmentRendererMaker, kSegmentRendererClassCount> makers = [] {
        // The empty braces set the entries to null, which is how resolveSegmentRenderer recognises
        // a class without a row.
        std::array<SegmentRendererMaker, kSegmentRendererClassCount> table{};
        for (const MakerRow& row : builtClasses()) {
            table[static_cast<size_t>(row.rendererClass)] = row.maker;
        }
        return table;
    }();
    // The pointer stays valid after the return because the array is static.
    return makers.data();
}
