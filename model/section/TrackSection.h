#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

class Block;
class BrakeDevice;
class ChainDevice;
class CoasterStyle;
class Gear;
class SynchroDevice;
class TrackDocument;
class TrackSegment;
class TrackSimulation;
class Train;
class TransportDevice;

// What a segment is for. The segment chunk stores the kind.
enum SectionKind { kSectionTrack = 0, kSectionStation = 1, kSectionLift = 2, kSectionTransport = 3, kSectionBrake = 4 };

// Editor colour of a section, R, G, B, A.
using SectionColor = std::array<uint8_t, 4>;

// The part of a segment that acts on the trains: plain track here; stations, lifts, transports
// and brakes derive and own their devices. The simulation calls the operations below (attach
// and detach at start and stop, updateTrain once per gear and step, addTrain and removeTrain
// when a train's first or last gear changes section, the block callbacks, update once per
// step). Distances are metres along the whole track.
class TrackSection {
public:
    explicit TrackSection(TrackDocument* document);
    virtual ~TrackSection() = default;
    TrackSection(const TrackSection&) = delete;
    TrackSection& operator=(const TrackSection&) = delete;

    virtual int getKind() const;
    // A new section of the same class and document with every parameter copied.
    virtual std::unique_ptr<TrackSection> clone() const;
    virtual SectionColor getEditorColor() const;
    virtual bool isBlockSection() const;
    // Sets the section's own bits in the segment's flag word, leaving the others.
    virtual void applySegmentFlags(TrackSegment& segment) const;
    // Remembers the simulation, clears the train count and takes the middle position.
    virtual void attachSimulation(TrackSimulation* newSimulation);
    virtual void onTrainEnter(Train* train);
    // Seat locks: flag 0x40 of the segment locks, 0x80 unlocks (applied second, so it wins).
    virtual void updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment);
    virtual void update(uint32_t timeMs);
    virtual void addTrain(bool backward);
    virtual void removeTrain(bool backward);  // never below 0
    virtual void onBlockOccupied();
    virtual void onBlockReleased();
    virtual void resetControl();
    virtual void holdDrive(bool hold);
    virtual void detachSimulation();
    virtual void applyStyle(const CoasterStyle* style);
    virtual TransportDevice* getTransportDevice() const;
    virtual ChainDevice* getChainDevice() const;
    virtual BrakeDevice* getBrakeDevice() const;
    virtual SynchroDevice* getSynchroDevice() const;
    virtual bool isCircuitLift() const;
    // Present and not hidden: only then are the elements drawn and their sounds made.
    virtual bool hasBrakeDevice() const;
    virtual bool hasTransportDevice() const;

    bool wasEntered() const { return entered != 0; }
    // The distance of the section's middle, on the circuit when it spans the circuit start.
    float getMiddleDistance(bool closedCircuit, float trackLength) const;

    TrackDocument* document = nullptr;
    std::string name = "track";
    TrackSimulation* simulation = nullptr;
    vx3d::Vector3 middlePosition;
    int32_t trainCount = 0;
    float start = 0.0f;
    float end = 0.0f;
    float length = 0.0f;
    Block* block = nullptr;  // the block this section ends, for block sections
    uint8_t attached = 0;
    uint8_t entered = 0;

protected:
    TrackSection(TrackDocument* document, const char* kindName);
};
