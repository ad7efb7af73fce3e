#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

// Screenshots of the ride and the values of the statistics strip.

// "<track name>-YYMMDDhhmmssccc.bmp": the file-name part of lastTrack (split at '/' or '\'),
// cut to 127 characters, without its extension (from the last '.'), then the local time and
// the screenshot counter modulo 1000.
std::string screenshotFileName(const std::string& lastTrack, const vx3d::system::LocalTime& time, uint32_t counter);

// Saves frames as 24-bit BMP files in the user's picture folder (getUserPicturesFolder), which
// it creates when missing. The pixel buffer is kept for later screenshots.
class ScreenshotTaker {
public:
    // Reads the window's back buffer (width x height) and writes the file; false when the size
    // is empty, the buffer cannot be had, or the file cannot be written.
    bool take(int width, int height, const std::string& lastTrack);

    // The local time of the name; tests fix it.
    std::function<void(vx3d::system::LocalTime&)> localTime = vx3d::system::getLocalTime;
    // Where the files go; empty: the user's picture folder.
    std::string folder;
    uint32_t counter = 0;
    std::string lastPath;  // of the last attempt

private:
    std::vector<uint8_t> pixels;
};

// The statistics strip's values. update keeps the extremes of the g values within each
// 200 ms window of the ride clock; speed and fps change at most once per window.
struct GForceLimits {
    // Vertical positive yellow, red; vertical negative yellow, red; lateral yellow, red;
    // longitudinal yellow, red.
    std::array<float, 8> values{};
};

struct GForceDisplay {
    std::string fps;
    std::string speed;
    std::array<std::string, 3> g;      // vertical, lateral, longitudinal
    std::array<uint32_t, 3> colours{}; // 0xAABBGGRR: red, yellow or green, alpha 153
};

class GForceMeter {
public:
    static constexpr uint32_t kRed = 0x990000FFu;
    static constexpr uint32_t kYellow = 0x9900FFFFu;
    static constexpr uint32_t kGreen = 0x9900FF00u;
    static constexpr uint32_t kRefreshMs = 200;

    // speed in m/s; g: vertical, lateral, longitudinal; imperial: mph instead of km/h.
    GForceDisplay update(uint32_t now, int fps, float speed, const std::array<float, 3>& g, bool imperial,
                         const GForceLimits& limits);

    int shownFps = 0;
    int shownSpeed = 0;
    std::array<double, 3> shown{1.0, 0.0, 0.0};
    std::array<double, 3> highest{1.0, 0.0, 0.0};
    std::array<double, 3> lowest{1.0, 0.0, 0.0};
    uint32_t lastRefresh = 0;
};

// "%+.1f" of the value, with the C locale's decimal point whatever the process locale.
std::string formatSignedTenths(double value);
