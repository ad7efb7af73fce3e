/*
 * Builds the equipment along a track: connector pieces and supports, tunnels, LIM fins, drive
 * wheels, brakes, stations, lift chains and walkways. Most builders walk the spline's segments,
 * ask the track type how many elements a segment has and where, and turn each distance into a
 * frame for a model file or a built-in scene. Device models are shared through the object cache,
 * keyed by builder, path and colours. Finished objects go either into the caller's container or
 * into the global sphere container, and the creating reference is released afterwards. Wheels and
 * brakes also get a controller registered as a game object.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "engine/core/GameObjects.h"
#include "engine/core/TypedObjectCache.h"
#include "engine/files/DataFile.h"
#include "engine/files/ModelLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/support/RailSCon.h"
#include "model/track/TrackSegment.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/DeviceControllers.h"
#include "simulator/scenery/RenderChain.h"
#include "simulator/scenery/RenderPlatforms.h"
#include "simulator/scenery/RenderStation.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/track/ColorSchemeKey.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/geometry/ModelHelpers.h"
#include "simulator/track/CachedProgMesh.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/TrackPieces.h"

namespace {

// Bits of TrackSegment::getFlags. The two railing bits are passed on to the platforms as separate
// bools, and a transport segment gets a platform only when at least one of them is set.
constexpr uint32_t kSegmentTunnel = 0x1;
constexpr uint32_t kRailingA = 0x10;
constexpr uint32_t kRailingB = 0x20;

bool isTunnel(const TrackSegment& segment) { return (segment.getFlags() & kSegmentTunnel) != 0; }

void addLight(vx3d::SphereTree& drawable, bool tunnel) {
    // A light that has not been created is null, and the drawable is then left without one.
    if (const VX3DLight* light = tunnel ? tunnelLight : sunLight) {
        drawable.addLight(light->lightIndex);
    }
}

// Takes over the caller's reference: the drawable is inserted first and released after, so the
// caller must finish placing and lighting it before this call.
void addToWorld(vx3d::SphereTree* drawable) {
    vx3d::addToSphereContainer(drawable);
    drawable->release();
}

// The object must not be null. The container holds it from here on, as the creating reference is
// dropped.
void addAndRelease(SimObjectContainer& container, SimObject* object) {
    container.addObject(object);
    object->release();
}

// The document's colours with the segment's own main, rail and tie colours where it has them.
ColorScheme segmentScheme(const TrackDocument& document, const TrackSegment& segment) {
    ColorScheme scheme;
    document.properties().getTrackColors(scheme.colors);
    const SegmentColours own = getSegmentColours(document, segment);
    // These must follow getTrackColors, which fills the whole array; the tunnel and support
    // entries, for example, remain the document's.
    scheme.colors[kColorMainRail] = own.main;
    scheme.colors[kColorRunningRails] = own.rail;
    scheme.colors[kColorCrossTies] = own.tie;
    return scheme;
}

// The segment step places away, or null past the end of an open track. On a closed one the index
// wraps: with 5 segments, index 0 and step -1 give (-1 + 5) % 5 = 4, and index 4 and step 1 give
// (5 + 5) % 5 = 0. Adding count first keeps the remainder from being negative, which holds for
// steps no larger than count.
TrackSegment* neighbour(const TrackDocument& document, int index, int step) {
    const int count = document.spline().getSegmentCount();
    int other = index + step;
    if (other < 0 || other >= count) {
        if (!document.spline().isClosed() || count == 0) {
            return nullptr;
        }
        other = (other + count) % count;
    }
    return document.spline().getSegment(other);
}

vx3d::Matrix4 elementFrame(const TrackDocument& document, double distance) {
    vx3d::Matrix4 frame;
    document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr);
    return frame;
}

// The shared, coloured mesh object of a device model and a new drawable over it (one
// reference, the caller's), or null when the model does not load. operation names the
// builder in the cache key.
VX3DMovingObject* loadDevice(const char* operation, const std::string& path, const ColorScheme& scheme) {
    std::string extension;
    vx3d::system::getExtension(path, extension);
    vx3d::system::toLowerCaseAscii(extension);
    std::string suffix = path + ">>";
    appendColorSchemeKey(scheme, suffix);
    // The extension was lower-cased above, so ".VXPM" takes this branch too. Progressive meshes
    // and ordinary models become different classes, which is why the class name is also part of
    // each key.
    if (extension == ".vxpm") {
        const std::string key = std::string(">>VX3DProgMeshObject>RenderTrack::") + operation + ">>" + suffix;
        return createCachedProgMeshInstance(key, path, colourDeviceScene, const_cast<ColorScheme*>(&scheme));
    }
    // For a LIM fin the key reads ">>VX3DRenderMovingObject>RenderTrack::createLIM>>", then the
    // path, ">>" and the colours. The same model in other colours, or asked for by another
    // builder, is therefore a separate cache entry.
    const std::string key = std::string(">>VX3DRenderMovingObject>RenderTrack::") + operation + ">>" + suffix;
    auto* shared = vx3d::findCachedObjectOf<VX3DRenderMovingObject>(key);
    if (shared == nullptr) {
        VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
        if (scene == nullptr) {
            return nullptr;
        }
        // Colours go into the scene before the shared object is built from it, so every instance
        // of that object has them. This is why the scheme has to be in the key.
        colourDeviceScene(scene, const_cast<ColorScheme*>(&scheme));
        shared = new VX3DRenderMovingObject(1, scene);
        scene->release();
        vx3d::addCachedObject(key, shared);
    }
    // The instance is made while the shared object is still held here; only then is this
    // function's reference dropped, for a found object and a new one alike.
    VX3DMovingObject* drawable = shared->createInstance();
    shared->release();
    return drawable;
}

// A built-in device mesh as an animated object placed at the element frame.
VX3DMovingObject* builtInDevice(VX3DScene* scene, const ColorScheme& scheme, const vx3d::Matrix4& frame, bool tunnel) {
    // Takes over the caller's reference to the scene, which must not be null and must not be used
    // after this call. Nothing is cached: each element gets an object of its own.
    colourDeviceScene(scene, const_cast<ColorScheme*>(&scheme));
    auto* drawable = new VX3DRenderMovingObject(1, scene);
    scene->release();
    drawable->setMatrix(frame);
    // The bounds depend on the matrix, so they are refreshed after it is set and before the caller
    // inserts the drawable into the sphere container.
    drawable->refreshBounds();
    addLight(*drawable, tunnel);
    return drawable;
}

// Puts the model's local offset, given by the track type, inside the element's track frame. The
// order matters: the local matrix applies first, then the frame.
vx3d::Matrix4 placementOf(const vx3d::Matrix4& frame, const vx3d::Matrix4& local) {
    vx3d::Matrix4 out;
    frame.multiply(local, out);
    return out;
}

void placeDrawable(VX3DMovingObject& drawable, const vx3d::Matrix4& placement, bool tunnel) {
    drawable.setMatrix(placement);
    drawable.refreshBounds();
    addLight(drawable, tunnel);
}

// Lifts and brakes have separate walkway settings in the style; the caller must check present
// before using the rest.
PlatformParameters platformOf(const CoasterStyle& style, bool lift) {
    PlatformParameters platform;
    if (lift) {
        style.getLiftPlatform(platform);
    } else {
        style.getBrakePlatform(platform);
    }
    return platform;
}

// Also used for transport segments. The walkway spans the whole segment as one object, unlike a
// lift's, which is cut into pieces.
void addBrakePlatform(TrackDocument& document, SimObjectContainer& container, const TrackSegment& segment,
                      const ColorScheme& scheme) {
    const PlatformParameters platform = platformOf(*document.getStyle(), false);
    if (!platform.present) {
        return;
    }
    const uint32_t flags = segment.getFlags();
    addAndRelease(container, new RenderBrakePlatform(&document, segment.startDistance, segment.endDistance,
                                                     platform.lateral, platform.height,
                                                     scheme.colors[kColorRunningRails], (flags & kRailingA) != 0,
                                                     (flags & kRailingB) != 0, platform.floorPlate,
                                                     scheme.colors[kColorSupports], platform.innerRailing));
}

// Adds the chain, if the section has a chain device, and then the walkway pieces. The two are
// independent: a lift without a chain can still have a walkway, and one in a tunnel has a chain
// but no walkway.
void addLift(TrackDocument& document, SimObjectContainer& container, int index, const TrackSection& section,
             const ColorScheme& scheme) {
    const TrackSegment& segment = *document.spline().getSegment(index);
    const bool tunnel = isTunnel(segment);
    if (ChainDevice* chain = section.getChainDevice()) {
        LiftChainParameters values;
        document.getStyle()->getTrackType()->getRailConnectorOffsets(values);
        uint32_t flags = 0;
        const TrackSegment* previous = neighbour(document, index, -1);
        const TrackSegment* next = neighbour(document, index, 1);
        // A lift may cover several segments, each with its own chain object. Comparing sections by
        // address finds its ends: in a lift over segments 3 to 5, segment 3 gets only the first
        // flag, 4 neither and 5 only the last. The end of an open track counts as an end of the
        // lift.
        if (previous == nullptr || getSimulationSection(*previous) != &section) {
            flags |= chain_flags::kFirstOfLift;
        }
        if (next == nullptr || getSimulationSection(*next) != &section) {
            flags |= chain_flags::kLastOfLift;
        }
        if (document.getStyle()->getTrackType()->isInverted()) {
            flags |= chain_flags::kInverted;
        }
        if (tunnel) {
            flags |= chain_flags::kTunnel;
        }
        const auto* lift = dynamic_cast<const LiftSection*>(&section);
        // The racks need both sides to agree: the section must have them, and bit 0 of the track
        // type's flags must be clear.
        if (lift != nullptr && lift->hasAntiRollRacks() && (values.flags & 1) == 0) {
            flags |= chain_flags::kAntiRollRacks;
        }
        // RenderChain reads these by position: width, lateral and height of the chain, then the
        // same three for the rack.
        const float six[6] = {values.chainWidth, values.chainLateral, values.chainHeight,
                              values.rackWidth,  values.rackLateral,  values.rackHeight};
        addAndRelease(container, new RenderChain(&document, chain, segment.startDistance, segment.endDistance, six,
                                                 scheme.colors[kColorMainRail], flags));
    }
    if (tunnel) {
        return;
    }
    const double start = segment.startDistance;
    const double length = segment.endDistance - segment.startDistance;
    const int n = countPieces(length);
    const uint32_t flags = segment.getFlags();
    for (int j = 0; j < n; ++j) {
        const PlatformParameters platform = platformOf(*document.getStyle(), true);
        if (!platform.present) {
            continue;
        }
        // Each bound is worked out from the segment's start, so neighbouring pieces share the same
        // value. With start 100, length 30 and n = 3 the pieces are 100 to 110, 110 to 120 and 120
        // to 130.
        addAndRelease(container,
                      new RenderLiftPlatform(&document, start + length * j / n, start + length * (j + 1) / n,
                                             platform.lateral, platform.height, scheme.colors[kColorRunningRails],
                                             platform.floorPlate, scheme.colors[kColorSupports],
                                             (flags & kRailingA) != 0, (flags & kRailingB) != 0,
                                             platform.innerRailing));
    }
}

} // namespace

namespace RenderTrack {

void createRailSupports(const CoasterStyle& style, TrackSegment& segment,
                        const std::array<uint32_t, kTrackColorCount>& colours, SceneSupports& supports) {
    // Null when the supports are of another class. The loop still runs then, because the connector
    // pieces go to the world and need no support container.
    auto* container = dynamic_cast<RenderSupportContainer*>(&supports);
    const TrackType* type = style.getTrackType();
    for (int i = 0; i < segment.getRailConnectorCount(); ++i) {
        RailSCon* connector = segment.getRailConnector(i);
        if (type != nullptr) {
            SegmentExtrasContext context;
            context.frame = connector->frame;
            // The makes' posts and ties read the whole record (supports, cross-ties, ...).
            static_assert(kTrackColorCount == sizeof(SegmentExtrasContext::colours) / sizeof(uint32_t));
            // The context array and the colour array must have the same number of entries; the
            // assertion above stops the build if one of them changes alone.
            std::copy(colours.begin(), colours.end(), std::begin(context.colours));
            // Null means the type has no extra piece for this connector; its support is still
            // added below.
            if (VX3DRenderObject* extras = type->buildSegmentExtras(segment, context)) {
                addLight(*extras, isTunnel(segment));
                addToWorld(extras);
            }
        }
        if (container == nullptr) {
            continue;
        }
        // The connector's type number picks the support. Only the box tube takes a colour here,
        // the segment's main rail colour, and a type outside 2 to 8 adds no support.
        switch (connector->getType()) {
        case 2: container->addSingleSupport(connector); break;
        case 3: container->addStructSupport(connector); break;
        case 4: container->addArcSupport(connector); break;
        case 5: container->addSup90Support(connector); break;
        case 6: container->addSup180Support(connector); break;
        case 7: container->addDoubleSupport(connector); break;
        case 8: container->addBoxTubeSupport(connector, colours[kColorMainRail]); break;
        default: break;
        }
    }
}

void createTunnels(TrackDocument* document, SimObjectContainer* container) {
    const int count = document->spline().getSegmentCount();
    std::array<uint32_t, kTrackColorCount> colours{};
    document->properties().getTrackColors(colours);
    int i = 0;
    while (i < count) {
        if (!isTunnel(*document->spline().getSegment(i))) {
            ++i;
            continue;
        }
        const int first = i;
        // Extends the run to its last tunnel segment, so that pieces are cut from the whole run
        // and not from each segment. The run stops at the last index even on a closed circuit; a
        // tunnel across the seam becomes two runs.
        while (i + 1 < count && isTunnel(*document->spline().getSegment(i + 1))) {
            ++i;
        }
        const int last = i++;
        // The neighbours wrap on a closed circuit, so a tunnel across the seam gets no entrance or
        // exit there. The end of an open track counts as open air.
        const TrackSegment* before = neighbour(*document, first, -1);
        const TrackSegment* after = neighbour(*document, last, 1);
        // A circuit that is tunnel all round has no way in or out.
        const bool entrance = before == nullptr || !isTunnel(*before);
        const bool exit = after == nullptr || !isTunnel(*after);
        const double start = document->spline().getSegment(first)->startDistance;
        const double end = document->spline().getSegment(last)->endDistance;
        const int pieces = countPieces(end - start);
        const double pieceLength = (end - start) / pieces;

        bool steep = false;
        hasSteepSpot(*document, start, end, steep);
        bool upsideDown = false;
        // Only an entrance in a steep run needs this test. An up axis pointing below the horizon
        // at the start means the track enters upside down.
        if (entrance && steep) {
            const vx3d::Matrix4 frame = elementFrame(*document, start);
            upsideDown = frame.m[5] < 0.0f;  // the frame's up axis, y component
        }
        for (int j = 0; j < pieces; ++j) {
            TunnelParameters tunnel;
            // Despite its name, this call fills the tunnel settings used below: the kind, the
            // sizes and the offsets.
            document->getStyle()->getCarSpacing(tunnel);
            uint32_t flags = 0;
            // Only the first piece can carry the entrance and only the last the exit; a run of one
            // piece can have both. The steep and upside-down flags describe the run and are set on
            // each of its pieces.
            flags |= entrance && j == 0 ? tunnel_flags::kEntrance : 0;
            flags |= exit && j == pieces - 1 ? tunnel_flags::kExit : 0;
            flags |= upsideDown ? tunnel_flags::kUpsideDownEntrance : 0;
            flags |= steep ? 0 : tunnel_flags::kNotSteep;
            const double a = start + pieceLength * j;
            // The last piece ends exactly at the run's end, so rounding in the sums leaves no gap.
            // A run from 10 to 46 in 3 pieces gives 10 to 22, 22 to 34 and 34 to 46.
            const double b = j == pieces - 1 ? end : a + pieceLength;
            // A nonzero kind makes a wooden tunnel object that the container holds. Otherwise the
            // model is built without the container, in the document's tunnel colour.
            if (tunnel.kind != 0) {
                addAndRelease(*container, new RenderWoodyTunnel(document, a, b, tunnel.woodenSizeA, tunnel.woodenSizeB,
                                                                tunnel.lateralOffset, tunnel.verticalOffset, flags));
            } else {
                buildTunnelModel(document, a, b, colours[kColorTunnel], tunnel.modelSize, tunnel.lateralOffset,
                                 tunnel.verticalOffset, flags);
            }
        }
    }
}

void createLIM(const std::string& path, const vx3d::Matrix4& placement, bool tunnel, const ColorScheme& scheme) {
    // A model that does not load leaves this element out and the others go on.
    if (VX3DMovingObject* drawable = loadDevice("createLIM", path, scheme)) {
        placeDrawable(*drawable, placement, tunnel);
        addToWorld(drawable);
    }
}

void createLIMs(TrackDocument* document) {
    const TrackType& type = *document->getStyle()->getTrackType();
    for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
        const TrackSegment& segment = *document->spline().getSegment(i);
        const ColorScheme scheme = segmentScheme(*document, segment);
        const int n = type.getLIMCount(segment);
        for (int j = 0; j < n; ++j) {
            const vx3d::Matrix4 frame = elementFrame(*document, type.getLIMPosition(j, n, segment));
            vx3d::Matrix4 local;
            const char* path = type.getFinModel(local);
            // A model path from the type wins; the built-in scene is used only when the path is
            // null or empty. Wheels and brakes choose in the same way.
            if (path != nullptr && path[0] != '\0') {
                createLIM(path, placementOf(frame, local), isTunnel(segment), scheme);
                continue;
            }
            VX3DScene* scene = type.createLIMScene();
            if (scene == nullptr) {
                continue;
            }
            // A fin does not move, so its vertices are moved to the element's place in the scene
            // itself and no matrix is set on the object. This must happen before build reads the
            // scene.
            scene->transformMeshes(frame);
            colourDeviceScene(scene, const_cast<ColorScheme*>(&scheme));
            auto* object = new VX3DRenderObject(false);
            object->build(1, *scene, nullptr, false, FLT_MAX);
            scene->release();
            addLight(*object, isTunnel(segment));
            addToWorld(object);
        }
    }
}

// Loads and places one tyre and adds it to the segment's controller. The controller is left in the
// holder with a reference that the caller must release after its last wheel.
void createWheel(TransportDevice* tyres, const std::string& path, const vx3d::Matrix4& placement, bool tunnel,
                 const ColorScheme& scheme, WheelElementHolder& holder) {
    VX3DMovingObject* drawable = loadDevice("createWheel", path, scheme);
    if (drawable == nullptr) {
        return;
    }
    placeDrawable(*drawable, placement, tunnel);
    // Made with the first wheel that really loads, so a segment where none does registers no
    // controller.
    if (holder.controller == nullptr) {
        holder.controller = new RenderWheelController(tyres);
        vx3d::registerGameObject(holder.controller);
    }
    // The controller gets the drawable before addToWorld gives up the local reference.
    holder.controller->addWheelParts(drawable);
    addToWorld(drawable);
}

void createWheels(TrackDocument* document) {
    const TrackType& type = *document->getStyle()->getTrackType();
    for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
        const TrackSegment& segment = *document->spline().getSegment(i);
        const int n = type.getWheelCount(segment);
        if (n <= 0) {
            continue;
        }
        const ColorScheme scheme = segmentScheme(*document, segment);
        const TrackSection* section = getSimulationSection(segment);
        // A new holder for each segment, so wheels of different segments never share a controller.
        // The tyres stay null when the segment has no section; the wheels are still built.
        WheelElementHolder holder;
        holder.tyres = section != nullptr ? section->getTransportDevice() : nullptr;
        for (int j = 0; j < n; ++j) {
            const vx3d::Matrix4 frame = elementFrame(*document, type.getWheelPosition(j, n, segment));
            vx3d::Matrix4 local;
            const char* path = type.getTyreModel(local);
            if (path != nullptr && path[0] != '\0') {
                createWheel(holder.tyres, path, placementOf(frame, local), isTunnel(segment), scheme,
                            holder);
                continue;
            }
            VX3DScene* scene = type.createWheelScene();
            if (scene == nullptr) {
                continue;
            }
            // The same late creation as in createWheel, needed here because built-in wheels do not
            // pass through it; both paths fill the same holder.
            if (holder.controller == nullptr) {
                holder.controller = new RenderWheelController(holder.tyres);
                vx3d::registerGameObject(holder.controller);
            }
            VX3DMovingObject* drawable = builtInDevice(scene, scheme, frame, isTunnel(segment));
            holder.controller->addWheelParts(drawable);
            addToWorld(drawable);
        }
        // Drops the creating reference once all wheels of the segment have been added; releasing
        // it inside the loop would be too early, as later wheels still use it.
        if (holder.controller != nullptr) {
            holder.controller->release();
        }
    }
}

void createBrake(BrakeDevice* device, const std::string& path, const vx3d::Matrix4& placement, bool tunnel,
                 const ColorScheme& scheme) {
    VX3DMovingObject* drawable = loadDevice("createBrake", path, scheme);
    if (drawable == nullptr) {
        return;
    }
    placeDrawable(*drawable, placement, tunnel);
    // Unlike wheels, each brake has a controller of its own, tied to this one drawable, so it can
    // be released as soon as it is registered. All brakes of a segment share the section's device.
    auto* controller = new RenderBrakeController(device, drawable);
    vx3d::registerGameObject(controller);
    controller->release();
    addToWorld(drawable);
}

void createBrakes(TrackDocument* document) {
    const TrackType& type = *document->getStyle()->getTrackType();
    for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
        const TrackSegment& segment = *document->spline().getSegment(i);
        const int n = type.getBrakeCount(segment);
        if (n <= 0) {
            continue;
        }
        const ColorScheme scheme = segmentScheme(*document, segment);
        const TrackSection* section = getSimulationSection(segment);
        // Null when the segment has no section; the brake is still drawn and its controller is
        // given the null device.
        BrakeDevice* device = section != nullptr ? section->getBrakeDevice() : nullptr;
        for (int j = 0; j < n; ++j) {
            const vx3d::Matrix4 frame = elementFrame(*document, type.getBrakePosition(j, n, segment));
            vx3d::Matrix4 local;
            const char* path = type.getBrakeModel(local);
            if (path != nullptr && path[0] != '\0') {
                createBrake(device, path, placementOf(frame, local), isTunnel(segment), scheme);
                continue;
            }
            VX3DScene* scene = type.createBrakeScene();
            if (scene == nullptr) {
                continue;
            }
            VX3DMovingObject* drawable = builtInDevice(scene, scheme, frame, isTunnel(segment));
            auto* controller = new RenderBrakeController(device, drawable);
            vx3d::registerGameObject(controller);
            controller->release();
            addToWorld(drawable);
        }
    }
}

// Chooses by the kind of the segment's section; segments without a section, and kinds not listed,
// get nothing. A section that covers several segments is met once for each, so its objects are
// built segment by segment.
void createStations(TrackDocument* document, SimObjectContainer* container) {
    for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
        const TrackSegment& segment = *document->spline().getSegment(i);
        const TrackSection* section = getSimulationSection(segment);
        if (section == nullptr) {
            continue;
        }
        const ColorScheme scheme = segmentScheme(*document, segment);
        const uint32_t flags = segment.getFlags();
        switch (section->getKind()) {
        case kSectionStation: {
            // The cast is needed because RenderStation takes a station that is not const. A
            // station with flag 0x4 set is not drawn.
            auto* station = dynamic_cast<StationSection*>(const_cast<TrackSection*>(section));
            if (station == nullptr || (station->getFlags() & 0x4) != 0) {
                break;
            }
            CarGeometry geometry;
            document->getStyle()->getCarGeometry(geometry);
            addAndRelease(*container,
                          new RenderStation(document, station, segment.startDistance, segment.endDistance, geometry));
            break;
        }
        case kSectionLift:
            addLift(*document, *container, i, *section, scheme);
            break;
        case kSectionTransport:
            // A transport segment gets a walkway only if it asks for a railing, whereas a brake
            // segment gets one with or without railings. Neither has one in a tunnel.
            if (!isTunnel(segment) && (flags & (kRailingA | kRailingB)) != 0) {
                addBrakePlatform(*document, *container, segment, scheme);
            }
            break;
        case kSectionBrake:
            if (!isTunnel(segment)) {
                addBrakePlatform(*document, *container, segment, scheme);
            }
            break;
        default:
            break;
        }
    }
}

} // namespace RenderTrack

// Has to run before createTrackScene, which skips every builder that is not set. The lambdas only
// turn the references of the builder table into the pointers these functions take;
// createRailSupports already has a matching signature.
void installTrackEquipmentBuilders() {
    TrackEquipmentBuilders& builders = trackEquipmentBuilders();
    builders.createRailSupports = RenderTrack::createRailSupports;
    builders.createTunnels = [](TrackDocument& d, SimObjectContainer& c) { RenderTrack::createTunnels(&d, &c); };
    builders.createLIMs = [](TrackDocument& d) { RenderTrack::createLIMs(&d); };
    builders.createStations = [](TrackDocument& d, SimObjectContainer& c) { RenderTrack::createStations(&d, &c); };
    builders.createWheels = [](TrackDocument& d) { RenderTrack::createWheels(&d); };
    builders.createBrakes = [](TrackDocument& d) { RenderTrack::createBrakes(&d); };
}
