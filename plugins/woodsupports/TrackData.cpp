/*
 * Prepares a build for a new generation: it empties the working lists and the output, stores the
 * context and parameters, and works out the options of each segment. These come from the segment's
 * own flags or from the global settings, and are then cut back for tunnels and stations. Samples,
 * cap ends and the grid are left empty here for later steps to fill.
 */
#include "plugins/woodsupports/TrackData.h"

#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/SegmentFlags.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/TrackParameters.h"

namespace woodsupports {
namespace {

bool bitSet(uint32_t flags, int bit) {
    return ((flags >> bit) & 1u) != 0;
}

SegmentOptions optionsOf(const SegmentRecord& segment, const PlugInSettings& globals) {
    SegmentOptions options;
    options.sectionKind = segment.sectionKind;
    const uint32_t flags = segment.flags;
    // The choice is all or nothing: a segment with its own settings takes every switch from its
    // flags, and a cleared bit means off, not a return to the global value.
    if (bitSet(flags, kIndividualSettingsBit)) {
        options.leftHandrails = bitSet(flags, kLeftHandrailsBit);
        options.rightHandrails = bitSet(flags, kRightHandrailsBit);
        options.leftCatwalks = bitSet(flags, kLeftCatwalksBit);
        options.rightCatwalks = bitSet(flags, kRightCatwalksBit);
        options.leftWideSupports = bitSet(flags, kLeftWideSupportsBit);
        options.rightWideSupports = bitSet(flags, kRightWideSupportsBit);
        options.enableSupports = bitSet(flags, kEnableSupportsBit);
        options.collisionDetection = bitSet(flags, kCollisionDetectionBit);
    } else {
        options.leftHandrails = globals.leftHandrails;
        options.rightHandrails = globals.rightHandrails;
        options.leftCatwalks = globals.leftCatwalks;
        options.rightCatwalks = globals.rightCatwalks;
        options.leftWideSupports = globals.leftWideSupports;
        options.rightWideSupports = globals.rightWideSupports;
        options.enableSupports = globals.enableSupports;
        options.collisionDetection = globals.collisionDetection;
    }
    // kTunnelFlag is a mask, unlike the bit numbers above, and it is read even when the global
    // settings apply. Tunnels lose handrails and catwalks but keep their support switches.
    options.inTunnel = (flags & kTunnelFlag) != 0;
    if (options.inTunnel) {
        options.leftHandrails = options.rightHandrails = false;
        options.leftCatwalks = options.rightCatwalks = false;
    }
    // This comes last so that it overrides both sources of the settings; inTunnel and
    // collisionDetection keep their values.
    if (options.sectionKind == VX_SECTION_STATION) {
        // A station has its own platform: only the collision clearance is kept.
        options.leftHandrails = options.rightHandrails = false;
        options.leftCatwalks = options.rightCatwalks = false;
        options.leftWideSupports = options.rightWideSupports = false;
        options.enableSupports = false;
    }
    return options;
}

} // namespace

void collectTrackData(SupportBuild& build, int32_t simpleQuality, int32_t buildStyle,
                      const GenerationContext& context, const PlugInSettings& settings) {
    TrackData& data = build.track;
    data.simpleQuality = simpleQuality;
    data.buildStyle = buildStyle;
    // Any other quality returns with just the two values above stored; the lists and the output
    // keep what the last generation left in them.
    if (simpleQuality != 0 && simpleQuality != 1) {
        return;
    }
    data.segmentOptions.clear();
    data.trackSamples.clear();
    data.firstSampleOfSegment.clear();
    data.vertexSamples.clear();
    data.leftSteep.clear();
    data.rightSteep.clear();
    data.grid.clear();
    data.clearancesExamined = 0;
    data.overBudget = false;
    data.leftCapEnd.clear();
    data.rightCapEnd.clear();
    clearSupportOutput(build.out);

    data.context = context;
    data.sampleStep = simpleQuality != 0 ? kSampleStepSimple : kSampleStepFinal;
    data.closedCircuit = context.coaster.closedCircuit != 0;
    data.segmentCollisionDetection = true;

    const int32_t count = context.host.segmentCount(context.coaster);
    // One entry per segment, in the host's order, so a segment's index also finds its options. The
    // count must not be negative, as the conversion to size_t would make it huge.
    data.segmentOptions.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        data.segmentOptions[size_t(i)] = optionsOf(context.host.segment(i), settings);
    }
}

} // namespace woodsupports
