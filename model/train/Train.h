#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/train/Car.h"
#include "model/train/Gear.h"

class TrackSection;

// A train: its wheel gears (what the simulation moves), its cars (which follow the gears), the
// restraint animation stations drive, and the flags and motion values sections and the
// simulation set. Built only by CoasterStyle::buildTrain; the train owns its gears and cars.
// Distances are metres along the track, speeds m/s, times milliseconds or seconds as named.
class Train {
public:
    Train() = default;
    // Deletes every gear, then every car.
    virtual ~Train();
    Train(const Train&) = delete;
    Train& operator=(const Train&) = delete;

    // Placed on the track: motion values, seat locks, section pointers and restraints back to
    // their start, every gear and then every car reset.
    virtual void start();
    // One simulation step after the gears moved: restraints, gear contacts cleared, every car
    // follows its gears front to back. timeMs is the simulation clock.
    virtual void update(uint32_t timeMs, float dt);
    virtual void stop();

    // Appends gears front to back and keeps them centred on the train's middle: each gear's
    // offset lies spacing behind the previous one; the first call's spacing is unused, and
    // length spans half the first and half the last call's gearLength beyond the end gears.
    void addGear(Gear* gear, float spacing, float gearLength);
    // Appends a car after its gears; a spinning seat unit after its carrier.
    void addCar(Car* car);

    void startOpeningHarness();
    void startClosingHarness();
    void setGearContact(int kind);
    bool hasGearContact() const;
    void randomizeCarMassOffsets();
    void setName(const std::string& newName) { name = newName; }
    const char* getName() const { return name.c_str(); }

    int getGearCount() const { return static_cast<int>(gears.size()); }
    int getCarCount() const { return static_cast<int>(cars.size()); }
    Gear* getGear(int index) const { return gears[static_cast<size_t>(index)]; }
    Car* getCar(int index) const { return cars[static_cast<size_t>(index)]; }

    float frontOverhang = 0.0f;  // from the first gear to the train's front
    float length = 0.0f;
    float startPosition = 0.0f;
    std::vector<Gear*> gears;  // owned, front gear first
    std::vector<Car*> cars;    // owned, front car first
    std::string name;          // the train's car texture text
    uint32_t carColor = 0xFF0000FFu;  // 0xAABBGGRR: opaque red
    bool individualColor = false;
    float harnessPosition = 0.0f;  // restraints 0 closed .. 1 open
    bool harnessOpening = false;
    bool harnessClosing = false;
    bool chainSoundOn = false;
    bool onChain = false;  // set by a lift with the train on its chain this step
    float front = 0.0f;
    float position = 0.0f;
    float back = 0.0f;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float driveSpeed = 0.0f;
    bool driveRequested = false;
    bool driveBackward = false;
    bool seatLocksApply = true;
    bool stationFlag = false;
    int32_t stationStops = 0;  // raised each time a station brings the train to rest
    uint32_t blockBit = 0;     // the train's bit in the blocks' masks, given at placement
    int32_t harnessOpenMs = 1500;
    int32_t harnessCloseMs = 1200;
    int32_t harnessAnimationOffset = 0;
    int32_t harnessAnimationLimit = -1;  // -1: no limit
    TrackSection* homeSection = nullptr;
    TrackSection* frontSection = nullptr;
    TrackSection* rearSection = nullptr;
    // The station whose brakes are stopping or hold the train, from the moment they engage to
    // stop it until they let it go: no other station or lift acts on it meanwhile.
    const TrackSection* stationHolding = nullptr;
    // The last block section (block brake or station) the train's front came onto moving
    // forward, and its speed then (m/s): what a crash report says the train came in at.
    const TrackSection* lastBlockSection = nullptr;
    float blockEntrySpeed = 0.0f;
};
