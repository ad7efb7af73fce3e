#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CoasterStyle;

// One train's entry of the coaster settings.
struct TrainSettings {
    std::string carTextures;  // one or more names; the chooser joins several with " ; "
    uint32_t carColor = 0xFF0000FFu;  // red, alpha 255
    uint8_t individualCarColor = 0;
};

// The settings of the whole coaster that the coaster settings sheet edits. Colours are 32-bit
// words whose bytes, lowest first, are red, green, blue and alpha.
struct CoasterSettings {
    static constexpr int kMaxTrains = 32;

    uint32_t styleIndex = 0;         // the chosen style's position in styles, written on OK
    uint32_t currentStyleIndex = 0;  // follows every selection at once (the trains page reads it)
    uint8_t improvedFriction = 0;
    std::vector<const CoasterStyle*> styles;  // every style the user may choose; the caller's
    uint32_t operatingMode = 0;               // 0 continuous, 1 shuttle
    int32_t trainCount = 1;                   // 1 to 32
    int32_t carsPerTrain = 1;                 // 1 to 32
    std::array<TrainSettings, kMaxTrains> trains;  // entries beyond trainCount keep their values
    // Main track, rail, tie, support, car, seat, gear, restraint, tunnel.
    std::array<uint32_t, 9> colors{};
};
