/*
 * Builds the drawables of a ride's track. The equipment comes first, through the callbacks set in
 * trackEquipmentBuilders, then the running track as one segment renderer per piece from
 * computeTrackPieces. Control runs from createTrackScene to createSegments and on to
 * createSegmentRenderer, which asks the track type for the joints at a piece's ends before it
 * picks the maker for the piece's type and variant. Segment renderers go into the container and
 * joints into the global sphere container; in both cases the creating reference is released once
 * the object has been added.
 */
#include "simulator/track/RenderTrack.h"

#include <array>

#include "engine/math/Matrix4.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/SegmentRendererClasses.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/TrackPieces.h"

namespace {

// Compared with the track type's id; a match adds the two bracket objects around the segment
// renderers.
constexpr int kWoodenTrackTypeId = 7;

// Lights a transition piece for where it stands and hands it to the world, which keeps it.
void addTransitionPiece(VX3DRenderObject* piece, bool tunnel) {
    // Null means the type builds no joint at this place, which is an ordinary result.
    if (piece == nullptr) {
        return;
    }
    const VX3DLight* light = tunnel ? tunnelLight : sunLight;
    // The lights are globals that may be null; the piece is then inserted without one.
    if (light != nullptr) {
        piece->addLight(light->lightIndex);
    }
    vx3d::addToSphereContainer(piece);
    piece->release();
}

// The type's joint piece at one end of a piece; only the end call may build one (the types
// that build them place the joint where the earlier piece ends).
void createTransitionPiece(const TrackDocument& document, const TrackType& type, bool atEnd, double distance,
                           uint32_t colour, uint32_t pieceFlags) {
    vx3d::Matrix4 frame;
    // Without a frame at this distance there is nowhere to place the joint, so the type is not
    // asked.
    if (!document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr)) {
        return;
    }
    // The type takes variants already shifted to their place in the flag word: variant 2 is passed
    // as 2 << kTrackVariantShift. The neighbour's variant is shifted the same way, so the two can
    // be compared directly.
    const uint32_t own = static_cast<uint32_t>(piece_flags::ownVariant(pieceFlags)) << kTrackVariantShift;
    const int side = atEnd ? piece_flags::endVariant(pieceFlags) : piece_flags::startVariant(pieceFlags);
    const uint32_t neighbour = static_cast<uint32_t>(side) << kTrackVariantShift;
    addTransitionPiece(type.buildVariantTransition(atEnd, colour, own, neighbour, frame),
                       (pieceFlags & piece_flags::kTunnel) != 0);
}

void addAndRelease(SimObjectContainer& container, SimObject* object) {
    // A renderer that could not be made arrives here as null and is skipped, so one failed piece
    // does not stop the others.
    if (object != nullptr) {
        container.addObject(object);
        object->release();
    }
}

// Null when the document, its style or the style's track type is missing, so callers need only one
// test.
const TrackType* styleTrackType(const TrackDocument* document) {
    return document != nullptr && document->getStyle() != nullptr ? document->getStyle()->getTrackType() : nullptr;
}

} // namespace

namespace RenderTrack {

SimObjectContainer* createTrackScene(TrackDocument* document, SceneSupports* supports, MeshExporter* exporter) {
    auto* container = new SimObjectContainer();
    // No document still gives a valid, empty container that the caller must release.
    if (document == nullptr) {
        return container;
    }
    const TrackEquipmentBuilders& builders = trackEquipmentBuilders();
    // Each builder is optional: one that was not installed is skipped, and its equipment is simply
    // absent from the scene.
    if (supports != nullptr && builders.createRailSupports && document->getStyle() != nullptr) {
        for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
            TrackSegment& segment = *document->spline().getSegment(i);
            std::array<uint32_t, kTrackColorCount> colours{};
            document->properties().getTrackColors(colours);
            // A segment can have its own main, rail and tie colours; these replace the document's
            // entries, while the other entries stay as the document gives them.
            const SegmentColours own = getSegmentColours(*document, segment);
            colours[kColorMainRail] = own.main;
            colours[kColorRunningRails] = own.rail;
            colours[kColorCrossTies] = own.tie;
            builders.createRailSupports(*document->getStyle(), segment, colours, *supports);
        }
    }
    if (builders.createTunnels) {
        builders.createTunnels(*document, *container);
    }
    if (builders.createLIMs) {
        builders.createLIMs(*document);
    }
    if (builders.createStations) {
        builders.createStations(*document, *container);
    }
    if (builders.createWheels) {
        builders.createWheels(*document);
    }
    if (builders.createBrakes) {
        builders.createBrakes(*document);
    }
    createSegments(document, container, exporter);
    return container;
}

void createSegments(TrackDocument* document, SimObjectContainer* container, MeshExporter* exporter) {
    if (const TrackType* type = styleTrackType(document)) {
        createSegments(document, *type, container, exporter);
    }
}

void createSegments(TrackDocument* document, const TrackType& type, SimObjectContainer* container,
                    MeshExporter* exporter) {
    if (document == nullptr || container == nullptr) {
        return;
    }
    const TrackEquipmentBuilders& builders = trackEquipmentBuilders();
    const bool wooden = type.getTypeId() == kWoodenTrackTypeId;
    // Goes in ahead of the first segment renderer, and its counterpart goes in after the last, so
    // the order of these three steps is what makes them a bracket.
    if (wooden && builders.createWoodyPreSegmentObject) {
        addAndRelease(*container, builders.createWoodyPreSegmentObject());
    }
    for (const TrackPiece& piece : computeTrackPieces(*document, type)) {
        addAndRelease(*container, createSegmentRenderer(document, type, piece.ringStep, piece.start, piece.end,
                                                        piece.colours.main, piece.colours.rail, piece.colours.tie,
                                                        piece.flags, exporter));
    }
    if (wooden && builders.createWoodyPostSegmentObject) {
        addAndRelease(*container, builders.createWoodyPostSegmentObject());
    }
}

RenderSegment* createSegmentRenderer(TrackDocument* document, double ringStep, double start, double end,
                                     uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                     MeshExporter* exporter) {
    const TrackType* type = styleTrackType(document);
    if (type == nullptr) {
        return nullptr;
    }
    return createSegmentRenderer(document, *type, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags,
                                 exporter);
}

RenderSegment* createSegmentRenderer(TrackDocument* document, const TrackType& type, double ringStep, double start,
                                     double end, uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                     uint32_t pieceFlags, MeshExporter* exporter) {
    if (document == nullptr) {
        return nullptr;
    }
    // A piece that does not open the track has a neighbour at its start, and one that does not
    // close it has a neighbour at its end. The joints are asked for before the renderer is
    // resolved, so they stay in the world even when null is returned below.
    if ((pieceFlags & piece_flags::kTrackStart) == 0) {
        createTransitionPiece(*document, type, false, start, mainColour, pieceFlags);
    }
    if ((pieceFlags & piece_flags::kTrackEnd) == 0) {
        createTransitionPiece(*document, type, true, end, mainColour, pieceFlags);
    }
    const int variant = piece_flags::ownVariant(pieceFlags);
    // Two steps: type and variant give a choice, then the choice is resolved to a maker function
    // and the choice that really applies. The argument must therefore come from resolved.choice,
    // as below.
    const ResolvedSegmentRenderer resolved =
        resolveSegmentRenderer(chooseSegmentRenderer(type.getTypeId(), variant), variant);
    if (resolved.maker == nullptr) {
        return nullptr;
    }
    const SegmentRendererArgs args{document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags,
                                   exporter};
    return resolved.maker(args, resolved.choice.argument);
}

} // namespace RenderTrack

void installTrackSceneBuilder() {
    // A ride started this way exports nothing, hence the null exporter. The hook must be installed
    // before a scene is built through simSceneBuilders.
    simSceneBuilders().createTrackScene = [](TrackDocument* document, SceneSupports* supports) {
        return RenderTrack::createTrackScene(document, supports, nullptr);
    };
}
