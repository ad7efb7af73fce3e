#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "model/catalogue/TrackTypeSegment.h"
#include "model/pick/PickObject.h"
#include "model/section/TrackSection.h"
#include "model/support/SupportContainer.h"
#include "model/support/SupportListener.h"
#include "model/track/BezrSegment.h"

class CoasterStyle;
class RailSCon;
class TerrainMap;

// Bits of a segment's flag word. Bits 2-3 hold the track variant (kTrackVariantMask); bits
// 16-24 belong to plug-ins and are kept unchanged.
inline constexpr int32_t kSegmentTunnel = 0x01;
inline constexpr int32_t kSegmentIndividualColors = 0x02;  // the three colour members apply
inline constexpr int32_t kSegmentLeftCatwalk = 0x10;
inline constexpr int32_t kSegmentRightCatwalk = 0x20;
inline constexpr int32_t kSegmentLockSeats = 0x40;    // gears passing lock their seats
inline constexpr int32_t kSegmentUnlockSeats = 0x80;  // gears passing unlock them

// The piece of track between two spline vertices as the document keeps it: the Bezier
// geometry plus its own section, the flag word, colour overrides, its distances along the
// whole track and the rail connectors of the supports that sit on it. It is pickable in the
// editor and re-places a rail connector when the user drags one.
class TrackSegment : public BezrSegment,
                     public PickObject,
                     public SupportListener,
                     public TrackTypeSegment {
public:
    static constexpr float kPickPointSpacing = 0.1f;  // metres
    static constexpr float kSlideStep = 0.1f;         // metres between connector samples

    // Takes the section (a plain track section when null).
    explicit TrackSegment(std::unique_ptr<TrackSection> section);
    ~TrackSegment() override;

    TrackSection* getSection() const { return section.get(); }
    // Replaces the section (plain track when null); the old one is deleted.
    void setSection(std::unique_ptr<TrackSection> newSection);
    // A new segment with a copy of this one's section, its colours and flag word, and no rail
    // connectors; it is not linked into any ring.
    std::unique_ptr<TrackSegment> cloneEmpty() const;

    bool usesFirstTrackVariant() const { return (flags & static_cast<int32_t>(kTrackVariantMask)) == 0; }
    bool usesSecondTrackVariant() const { return (flags & static_cast<int32_t>(kTrackVariantMask)) == 4; }
    void setCatwalkFlags(bool left, bool right);

    // The frame and position at distance metres from the segment start.
    vx3d::Matrix4 getFrameAt(float distance) const;
    vx3d::Vector3 getPositionAt(float distance) const;

    // Places the connector at its relative position, takes it over and returns its index.
    int addRailConnector(RailSCon* connector);
    void removeRailConnector(int index);
    // Empties the list without deleting the connectors: their new owner takes them.
    void clearRailConnectors();
    int getRailConnectorCount() const { return railConnectors.getCount(); }
    RailSCon* getRailConnector(int index) const;
    // Offsets and mirroring from the style's track type, then each connector re-placed.
    void updateRailConnectors(const CoasterStyle* style);
    void applyStyle(const CoasterStyle* style);

    // A dragged rail connector (flag 0) slides to the sample of the segment nearest its target.
    void supportChanged(Support* support, int flag) override;

    // PickObject: points every 0.1 m, at the middle of each step.
    int getPickPointCount() const override;
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override;
    const char* getClassName() const override;

    // TrackTypeSegment
    uint32_t getFlags() const override { return static_cast<uint32_t>(flags); }
    int getSectionKind() const override;
    bool sectionHasBrakeDevice() const override;
    bool sectionHasTransportDevice() const override;
    bool sectionHasTyreTransport() const override;

    TrackSection* effectiveSection = nullptr;  // the simulation's section here, not owned
    // The section the simulation runs here: a run's shared section (merged lifts or block
    // brakes), else the segment's own.
    TrackSection* getSimulationSection() const { return effectiveSection != nullptr ? effectiveSection : getSection(); }
    int32_t mainRailColor = -1;                // RGBA; -1 takes the coaster's colour
    int32_t runningRailColor = -1;
    int32_t crossTieColor = -1;
    int32_t flags = 0;
    float startDistance = 0.0f;  // metres from the start of the track
    float endDistance = 0.0f;
    SupportContainer railConnectors;

private:
    // The terrain of the document that holds this segment's section; null outside a document.
    const TerrainMap* getTerrainMap() const;
    void placeRailConnector(RailSCon& connector) const;

    std::unique_ptr<TrackSection> section;
};
