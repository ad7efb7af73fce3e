/*
 * Takes one generation from the re-entry guard to the hand-over. The editor's lists are emptied
 * first, the track data is collected into one SupportBuild, the passes fill its output, and the
 * result is delivered only when the deadline was kept. A final run then has the host make supports
 * from those lists and empties them again. The overBudget flag in the build's track data is what
 * the steps share to stop early.
 */
#include "plugins/woodsupports/GenerationPipeline.h"

#include <memory>
#include <string>

#include "plugins/woodsupports/BuildStyles.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/TrackSampling.h"
#include "plugins/woodsupports/Walkways.h"

namespace woodsupports {
namespace {

// Clears the re-entry guard and restores the cursor however the generation ends.
class GenerationScope {
public:
    // The caller must have found generating false: the destructor clears it unconditionally, so a
    // nested scope would release the outer run's guard.
    explicit GenerationScope(ModuleState& state) : state(state) { state.generating = true; }
    ~GenerationScope() {
        if (waiting) {
            userInterface().setWaitCursor(false);
        }
        state.generating = false;
    }
    void showWaitCursor() {
        waiting = true; // restored even when showing it fails
        userInterface().setWaitCursor(true);
    }

private:
    ModuleState& state;
    bool waiting = false;
};

void runGeneration(ModuleState& state, GenerationScope& scope, const HostTrack& host) {
    const bool final = state.settings.buildMode >= kBuildGenerateFinal;
    // Tested before the lists are resized, so a refused run leaves the present preview as it is.
    if (final && !host.canEditTrack()) {
        // Saying nothing here would look as if the supports had been made.
        userInterface().showMessage(plugInTexts().trackNotEditable);
        return;
    }
    GenerationContext context;
    context.host = host;
    context.coaster = host.coasterInfo();
    context.start = GenerationClock::now();
    context.budget = state.generationBudget;
    context.deadline = context.start + context.budget;
    // Lets setDeadlineForSamples extend the deadline once the sample count is known; until then
    // the base budget applies.
    context.growsWithSamples = final;
    if (final) {
        scope.showWaitCursor();
    }
    // Emptying up front means that a disabled build mode, a track without segments or a run over
    // budget leaves no earlier preview behind.
    host.resizeAutoSupportData(0, 0, 0, 0);
    if (state.settings.buildMode > kBuildDisabled && host.segmentCount(context.coaster) > 0) {
        const auto build = std::make_unique<SupportBuild>();
        const int32_t simpleQuality = state.settings.buildMode == kBuildPreviewSimple ? 1 : 0;
        collectTrackData(*build, simpleQuality, state.settings.buildStyle, context, state.settings);
        generateStructure(*build);
        if (build->track.overBudget) {
            // Half a structure would look like a whole one: nothing is delivered.
            const std::string text = "Building the supports took longer than " +
                                     std::to_string(build->track.context.budget.count()) + " ms; none were delivered.";
            userInterface().logLine(text.c_str());
            if (final) {
                userInterface().showMessage(plugInTexts().overBudget);
            }
            // Leaves before generateAutoSupports as well, so a final run over budget does not ask
            // the host to replace anything.
            return;
        }
        deliverStructure(build->out, host);
    }
    // Also reached when the track has no segments; the host is then asked to generate from empty
    // lists.
    if (final) {
        host.generateAutoSupports(state.settings.clearPreviousStructure);
        host.resizeAutoSupportData(0, 0, 0, 0);
    }
}

} // namespace

void generateSupports() {
    ModuleState& state = moduleState();
    if (state.generating) {
        return;
    }
    // Declared outside the try block, so the guard and the cursor are restored only after the
    // catch block has emptied the lists.
    GenerationScope scope(state);
    const HostTrack host(&state.hostTable, state.pluginHandle);
    try {
        runGeneration(state, scope, host);
    } catch (...) {
        // Out of memory in the working lists: the run ends with the preview emptied rather
        // than half delivered.
        host.resizeAutoSupportData(0, 0, 0, 0);
    }
}

void generateStructure(SupportBuild& build) {
    prepareTrackSamples(build);
    // The deadline can pass during sampling already; the walkway and bent passes are then skipped.
    if (build.track.overBudget) {
        return;
    }
    buildWalkways(build);
    switch (build.track.buildStyle) {
    case kStyleSteeple:
        generateSteeple(build);
        break;
    case kStyleCathedral:
        generateCathedral(build);
        break;
    case kStyleChapel:
        generateChapel(build);
        break;
    // Any style value without a case of its own is built as Simple.
    default:
        generateSimple(build);
        break;
    }
    // Output of a run over budget is thrown away by runGeneration, so compacting it would be
    // wasted time.
    if (build.track.overBudget) {
        return;
    }
    compactNodes(build.out);
    compactPoints(build.out);
}

void deliverStructure(const SupportOutput& output, const HostTrack& host) {
    // The lists get their final sizes first, because the setters below address entries 0 to size -
    // 1. Positions in the vectors serve directly as host indexes, so compaction has to be finished
    // by now.
    host.resizeAutoSupportData(int32_t(output.nodes.size()), int32_t(output.points.size()),
                               int32_t(output.links.size()), int32_t(output.faces.size()));
    for (size_t i = 0; i < output.points.size(); ++i) {
        const Vector3& p = output.points[i];
        const float position[3] = {p.x, p.y, p.z};
        host.setAutoSupportPoint(int32_t(i), position);
    }
    for (size_t i = 0; i < output.nodes.size(); ++i) {
        const SupportNode& node = output.nodes[i];
        const float position[3] = {node.position.x, node.position.y, node.position.z};
        // B goes before A, in the values and in the flags alike; the 0 after the index is the node
        // type.
        host.setAutoSupportNode(int32_t(i), 0, position, node.valueB, node.valueA, node.hasValueB ? 1 : 0,
                                node.hasValueA ? 1 : 0);
    }
    for (size_t i = 0; i < output.links.size(); ++i) {
        const SupportLink& link = output.links[i];
        host.setAutoSupportBeam(int32_t(i), link.kindA, link.indexA, link.kindB, link.indexB, link.tubeType, link.tag,
                                link.angle);
    }
    for (size_t i = 0; i < output.faces.size(); ++i) {
        const int32_t* c = output.faces[i].corners;
        host.setAutoSupportFace(int32_t(i), c[0], c[1], c[2], c[3]);
    }
}

} // namespace woodsupports
