/*
 * Builds the rails and one display list of ties in the constructor, then draws both from draw.
 * Each tie's model file is chosen by where the tie stands in its range.
 */
#include "simulator/track/RenderMaurerSpinningSegment.h"

#include "model/catalogue/TrackType.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailRadius = 0.054;
constexpr double kRailOffset = 0.34;
constexpr double kTieEndZone = 0.1;

} // namespace

RenderMaurerSpinningSegment::RenderMaurerSpinningSegment(TrackDocument* document, double ringStep, double start,
                                                         double end, uint32_t mainColour, uint32_t railColour,
                                                         uint32_t tieColour, uint32_t pieceFlags,
                                                         MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    // Geometry is made in the constructor's body, where a virtual call to buildTie already reaches
    // this class's override; from the base constructor it would not.
    buildRailSets(*this, rails, start, end, ringStep, kRailRadius, kRailOffset, exporter);
    // Without a track type the spacing passed on is 0.0.
    const double spacing = trackType != nullptr ? trackType->getTieSpacing() : 0.0;
    tieList = placeTies(positionNormalFormat(), start, end, spacing, 1, 0, 0.0f, 0, exporter);
}

RenderMaurerSpinningSegment::~RenderMaurerSpinningSegment() { deleteDisplayList(tieList); }

const char* RenderMaurerSpinningSegment::tieFile(double distance, double rangeLength) {
    // The start test comes first and wins in a short range: at 0.08 m in a 0.15 m range both tests
    // hold, and the start model is used.
    if (distance < kTieEndZone) {
        return "update16/maurer_spinner/mspintie_start_best.3DS";
    }
    if (distance > rangeLength - kTieEndZone) {
        return "update16/maurer_spinner/mspintie_end_best.3DS";
    }
    return "update16/maurer_spinner/mspintie_standard_best.3DS";
}

void RenderMaurerSpinningSegment::buildTie(TriMeshCreationObject& builder, int, int, int, double distance,
                                           double rangeLength, uint32_t) {
    addTieFromFile(builder, tieFile(distance, rangeLength));
}

void RenderMaurerSpinningSegment::draw(SimCamera* camera) { drawFlatTiesAndRails(*this, tieList, rails, *camera); }
