#pragma once
#include <cstdint>

// A machine a section owns (lift motor, chain, drive tyres, brakes, the synchronized-station
// marker). It knows whether it is switched on and runs its own small ramp over simulated time;
// the forces on the trains are applied by the sections.
class Device {
public:
    Device() = default;
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual void switchOn() { active = 1; }
    virtual void switchOff() { active = 0; }
    virtual void setActive(bool on) { active = on ? 1 : 0; }
    virtual void releaseSounds() {}
    // timeMs: the simulation clock.
    virtual void update(uint32_t timeMs) { (void)timeMs; }

    bool isActive() const { return active != 0; }

    uint8_t active = 0;
};

// Marker of a synchronized station: on while the station is registered as ready to dispatch.
class SynchroDevice : public Device {};
