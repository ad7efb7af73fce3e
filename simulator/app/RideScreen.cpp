/*
 * Three helpers for the ride's screen. ScreenshotTaker reads the back buffer and writes it as a
 * bitmap under a name built from track, time and counter. GForceMeter turns raw per-frame readings
 * into steady texts and colours, using formatSignedTenths for the g values.
 */
#include "simulator/app/RideScreen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>

#include "engine/core/VX3DEngine.h"
#include "engine/files/NormalFile.h"
#include "engine/image/BMPBitmap.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/GL.h"

namespace {

constexpr size_t kMaxTrackNameLength = 127;
constexpr double kShownAsZero = 0.04;  // g values closer to 0 show as 0

} // namespace

std::string screenshotFileName(const std::string& lastTrack, const vx3d::system::LocalTime& time, uint32_t counter) {
    // A copy: the setting itself keeps its separators.
    std::string name = lastTrack;
    // Accepts both kinds of slash, whatever the platform.
    const size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos) {
        name.erase(0, separator + 1);
    }
    if (name.size() > kMaxTrackNameLength) {
        name.resize(kMaxTrackNameLength);
    }
    // Cuts at the last dot only: "tracks/Loop.v2.trk" becomes "Loop.v2". A name without a dot
    // stays whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    char stamp[64];
    // Two-digit fields from year to second, then a three-digit counter that tells shots within one
    // second apart. The remainder keeps its width: 1000 prints as 000.
    std::snprintf(stamp, sizeof stamp, "-%02d%02d%02d%02d%02d%02d%03u.%s", (time.yearsSince1900 + 1900) % 100,
                  time.month + 1, time.dayOfMonth, time.hours, time.minutes, time.seconds, counter % 1000u, "bmp");
    return name + stamp;
}

bool ScreenshotTaker::take(int width, int height, const std::string& lastTrack) {
    lastPath.clear();
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Widened before multiplying, so a large size cannot overflow int. The buffer only grows and
    // is reused by later shots.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3u;
    if (pixels.size() < bytes) {
        try {
            pixels.resize(static_cast<size_t>(bytes));
        } catch (const std::bad_alloc&) {
            vx3d::logPrintf("Screenshot: no memory for %llu bytes\n", static_cast<unsigned long long>(bytes));
            return false;
        }
    }
    glFinish();
    // Rows must be packed tightly to match the size above. With the default alignment of 4, a
    // 641-pixel row of 1923 bytes would be padded to 1924 and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The frame has to be read before the buffers are swapped, as the back buffer's content is
    // undefined afterwards.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    vx3d::system::LocalTime time;
    if (localTime) {
        localTime(time);
    }
    const std::string folder = this->folder.empty() ? vx3d::system::getUserPicturesFolder() : this->folder;
    std::string path = folder;
    vx3d::system::appendPath(path, screenshotFileName(lastTrack, time, counter));
    // Counter and lastPath are set before the file is written, so they change even if writing
    // fails.
    ++counter;
    lastPath = path;

    vx3d::BMPBitmap bitmap;
    bitmap.setFromRGB(pixels.data(), width, height);
    vx3d::logPrintf("Screenshot: %s\n", vx3d::system::toOsPath(path).c_str());
    if (!vx3d::system::directoryExists(folder)) {
        // The error code keeps a failure from throwing and is not looked at; opening the file
        // below then fails and reports it.
        std::error_code error;
        std::filesystem::create_directories(vx3d::system::toOsPath(folder), error);
    }
    std::unique_ptr<vx3d::File> file = vx3d::createNormalFile(path);
    if (file == nullptr || !file->openWrite()) {
        return false;
    }
    const bool written = bitmap.encode(file.get(), 0, 0) >= 0;
    // The file is closed even when encoding failed, and a failed close also counts as a failed
    // shot.
    return file->close() && written;
}

std::string formatSignedTenths(double value) {
    // to_chars rounds as printf does and never reads the locale; "%+" adds the plus sign.
    char text[32];
    // Writes from the second character on, leaving the first free for a plus sign: 1.0 gives
    // "+1.0", -0.5 gives "-0.5".
    char* end = std::to_chars(text + 1, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    if (text[1] == '-') {
        return std::string(text + 1, end);
    }
    text[0] = '+';
    return std::string(text, end);
}

GForceDisplay GForceMeter::update(uint32_t now, int fps, float speed, const std::array<float, 3>& g, bool imperial,
                                  const GForceLimits& limits) {
    double perHour = static_cast<double>(speed) * 3.6;
    if (imperial) {
        perHour *= 0.62138;
    }
    const int speedValue = static_cast<int>(std::lround(perHour));
    for (size_t i = 0; i < 3; ++i) {
        const double x = g[i];
        // Between refreshes a new extreme is shown at once and held. From 1.0 a rise to 1.8 shows
        // 1.8, a fall back to 1.2 changes nothing, and a drop to 0.7 shows 0.7.
        if (x > highest[i]) {
            highest[i] = shown[i] = x;
        } else if (x < lowest[i]) {
            lowest[i] = shown[i] = x;
        }
    }
    // Unsigned subtraction stays right when the millisecond clock wraps. Speed and fps change only
    // here, and the extremes restart from the current reading.
    if (now - lastRefresh > kRefreshMs) {
        shownSpeed = speedValue;
        shownFps = fps;
        for (size_t i = 0; i < 3; ++i) {
            shown[i] = highest[i] = lowest[i] = g[i];
        }
        lastRefresh = now;
    }

    GForceDisplay display;
    display.fps = std::to_string(shownFps);
    display.speed = std::to_string(shownSpeed);
    const std::array<float, 8>& l = limits.values;
    for (size_t i = 0; i < 3; ++i) {
        double value = shown[i];
        // Without this, -0.03 would read as "-0.0".
        if (value > -kShownAsZero && value < kShownAsZero) {
            value = 0.0;
        }
        display.g[i] = formatSignedTenths(value);
        bool red = false;
        bool yellow = false;
        // Vertical g has separate upper limits (0 yellow, 1 red) and lower ones (2 yellow, 3 red).
        // The other two axes compare their size alone, with 4 and 5 for lateral, 6 and 7 for
        // longitudinal. Red wins over yellow.
        if (i == 0) {
            red = value > l[1] || value < l[3];
            yellow = value > l[0] || value < l[2];
        } else {
            const double size = std::fabs(value);
            red = size > l[i == 1 ? 5 : 7];
            yellow = size > l[i == 1 ? 4 : 6];
        }
        display.colours[i] = red ? kRed : (yellow ? kYellow : kGreen);
    }
    return display;
}
