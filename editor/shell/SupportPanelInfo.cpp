/*
 * Condenses the document's selection into one record for the support panel. The first selected
 * support of each kind is fetched with a flag for further ones, and a fixed order of kinds decides
 * which support supplies the colour. Rotation comes from a tube or a rail connector only.
 */
#include "editor/shell/SupportPanelInfo.h"

#include <array>

#include "editor/commands/VXModifySupportsCommand.h"
#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"

namespace {

// Red goes into the lowest byte: r 1, g 2, b 3, a 4 gives 0x04030201.
uint32_t colourWord(const vx3d::ColorRGBA8& colour) {
    return uint32_t{colour.r} | uint32_t{colour.g} << 8 | uint32_t{colour.b} << 16 | uint32_t{colour.a} << 24;
}

} // namespace

int32_t panelRotationDegrees(float radians) {
    const float degrees = radians * 57.29578f;
    // The cast cuts towards zero, so about a half is added in the direction of the sign first: 1.5
    // degrees becomes 2.0 and gives 2, while -1.5 stays just short of -2 and gives -1.
    return static_cast<int32_t>(degrees >= 0.0f ? degrees + 0.5f : degrees - 0.49999988f);
}

BeamSelectionInfo makeBeamSelectionInfo(const TrackDocument& document) {
    int severalTubes = 0;
    int severalConnectors = 0;
    int severalCatwalks = 0;
    int severalFooters = 0;
    const STube* tube = document.selection().getSelectedTube(nullptr, &severalTubes);
    const RailSCon* connector = document.selection().getSelectedRailSupport(&severalConnectors);
    const SCatwalk* catwalk = document.selection().getSelectedCatwalk(&severalCatwalks);
    const FundamentSCon* footer = document.selection().getSelectedFundament(&severalFooters);
    // The casts give the branches one common type. The result is null when nothing is selected.
    const Support* first = tube != nullptr        ? static_cast<const Support*>(tube)
                           : connector != nullptr ? static_cast<const Support*>(connector)
                           : catwalk != nullptr   ? static_cast<const Support*>(catwalk)
                                                  : static_cast<const Support*>(footer);
    std::array<uint32_t, kTrackColorCount> trackColours{};
    document.properties().getTrackColors(trackColours);

    // Zeroed here, so the rotation stays 0 for a catwalk, a footer or no selection.
    BeamSelectionInfo info{};
    info.beamSelected = tube != nullptr ? 1 : 0;
    info.beamKind = tube != nullptr ? static_cast<uint32_t>(tube->type) : 0;
    info.rotationApplicable = tube != nullptr || connector != nullptr ? 1 : 0;
    if (tube != nullptr) {
        info.rotation = panelRotationDegrees(tube->value);  // a beam's roll about its axis
    } else if (connector != nullptr) {
        info.rotation = panelRotationDegrees(connector->getYawAngle());
    }
    info.colourApplicable = first != nullptr ? 1 : 0;
    info.individualColour = first != nullptr && (first->flags & kSupportIndividualColour) != 0 ? 1 : 0;
    info.supportColour = trackColours[kColorSupports];
    // individualColour is set only when first is not null, so first can be read here; otherwise
    // the track's support colour is shown.
    info.colour = info.individualColour != 0 ? colourWord(first->colour) : info.supportColour;
    info.severalSelected = severalTubes != 0 || severalConnectors != 0 || severalCatwalks != 0 || severalFooters != 0;
    return info;
}
