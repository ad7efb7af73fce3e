#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/catalogue/DebugLines.h"
#include "model/catalogue/LiftChainParameters.h"
#include "model/catalogue/TrackTypeSegment.h"

class BrakeDevice;
class TrackDocument;
class TrackSegment;
class VX3DRenderObject;
class VX3DScene;

// The rails of one coaster make: rail reference points in the segment's local frame (metres;
// x right of the direction of travel, y up, the track running toward -z), variants, device
// spacings and gaps. One object is embedded by value in every style; it never changes after
// construction. The operations are declared in the catalogue's slot order; a make overrides
// only its differences from these defaults.
class TrackType {
public:
    TrackType() = default;
    virtual ~TrackType() = default;

    virtual int getTypeId() const = 0;
    virtual int getRailCount(const TrackTypeSegment& segment) const = 0;
    virtual const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const = 0;
    // Editor aid: the rail reference points joined by lines, in the rail frame.
    virtual void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const;
    virtual float getTieSpacing() const = 0;
    // Null past the last variant; a type with one unnamed variant answers null for every index.
    virtual const char* getVariantName(int index) const;
    // Where the segment's rail connectors sit relative to the track frame.
    virtual vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const = 0;
    virtual bool isInverted() const;
    // Procedural device meshes, null where the make has none (built by the rendering side).
    virtual VX3DScene* createLIMScene() const;
    virtual VX3DScene* createBrakeScene() const;
    virtual VX3DScene* createWheelScene() const;
    virtual VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment, const SegmentExtrasContext& context) const;
    virtual VX3DRenderObject* buildVariantTransition(bool enabled, uint32_t color, uint32_t flags, uint32_t nextFlags,
                                                     const vx3d::Matrix4& endFrame) const;
    // Model files of device elements; each may turn the matrix that places the model.
    virtual const char* getFinModel(vx3d::Matrix4& placement) const;
    virtual const char* getBrakeModel(vx3d::Matrix4& placement) const;
    virtual const char* getTyreModel(vx3d::Matrix4& placement) const;
    virtual bool hasLinearMotorLift() const;
    virtual bool hasSilentTransport() const;
    virtual bool hasLiftMotorSound() const;
    virtual bool hasBrakesOnChainLift() const;
    // Spacings and lengths of device elements along the track, metres.
    virtual float getBrakeSpacing() const;
    virtual float getLIMSpacing() const;
    virtual float getWheelSpacing(const TrackTypeSegment& segment) const;
    virtual float getWheelSpacingWithBrakes() const;
    virtual float getLIMSpacingWithBrakes() const;
    // The segment's flag word with its variant bits corrected for this track type and the
    // segment's section.
    virtual uint32_t adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const;
    virtual bool hasBrakeGap() const;
    virtual float getBrakeLength() const;
    virtual bool hasWheelGap() const;
    virtual float getWheelLength() const;
    virtual bool hasLIMGap() const;
    virtual float getLIMLength() const;
    virtual bool hasConnectorGap(const TrackTypeSegment& segment) const;
    virtual float getConnectorLength(const TrackTypeSegment& segment) const;
    // Overwrites only the fields a make names; the default writes the record's own defaults
    // into fields 2, 3, 5-9.
    virtual void getRailConnectorOffsets(LiftChainParameters& parameters) const;
    // The brake device of brake sections and stations; the caller owns it. Normal brakes by
    // default.
    virtual BrakeDevice* createBrakeDevice() const;

    // The variant the segment is drawn, counted and tied as, after adjustVariantFlags.
    int getEffectiveVariant(const TrackTypeSegment& segment) const;

    // Device elements of a segment as the simulator lays them out, from the spacings above:
    // counts, and positions in metres along the whole track (element index of count).
    int getBrakeCount(const TrackSegment& segment) const;
    double getBrakePosition(int index, int count, const TrackSegment& segment) const;
    int getWheelCount(const TrackSegment& segment) const;
    double getWheelPosition(int index, int count, const TrackSegment& segment) const;
    int getLIMCount(const TrackSegment& segment) const;
    double getLIMPosition(int index, int count, const TrackSegment& segment) const;
    // Whether a cross-tie at distance would meet a device element or a rail connector whose
    // gap the make asks for (has...Gap); false on an empty track.
    bool isDeviceAt(const TrackDocument& document, double distance) const;
};
