// The ride's frame tick: pacing, the smoothed frame time, the simulation step, the timing
// demo's end, held commands; and the ride's mouse input.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/VX3DEngine.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/GL.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/CrashSite.h"
#include "model/sound/RCStaticSound.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

namespace {

// With a minimum of 16 ms and 5 ms gone, 11 ms remain: tickRide sleeps 9 and spins for the rest,
// so an overlong sleep has 2 ms to hide in.
constexpr uint32_t kSleepSlack = 2;  // ms left to the busy wait: the system sleep is coarse
constexpr float kMouseTurn = 0.005f;  // radians per pixel
constexpr int kRightButton = 2;
constexpr int kScreensaverMouseSlack = 3;  // pixels a screensaver ignores

// "FPS: x" with six decimals and a point, whatever the process locale says.
std::string formatFixed(double value) {
    char buffer[64];
    // std::to_chars writes no terminating zero, so the string is built from the range that ends at
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

} // namespace

void SimRide::requestRedraw() {
    if (app != nullptr) {
        app->requestRedraw();
    }
}

// The rate is the frame count times about 1/300, not a measurement: 18000 frames print as "FPS:
// 60.000000". A change of the demo's length has to change this factor as well.
void SimRide::writeTimingDemo() const {
    const std::string folder = vx3d::system::getUserStateFolder();
    const std::string path = folder + "/timedemo.txt";
    const std::string text = "Frames: " + std::to_string(renderedFrames) + "\nFPS: " +
                             formatFixed(static_cast<double>(renderedFrames * 0.0033333334f)) + "\n";
    // Whoever started the demo from a shell sees its result there as well.
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    // A folder that cannot be made and a file that cannot be opened both end as a null pointer, so
    // one message covers both.
    std::FILE* file = vx3d::system::makeFolders(folder) ? std::fopen(path.c_str(), "w") : nullptr;
    if (file == nullptr) {
        vx3d::logPrintf("Could not write \"%s\"\n", path.c_str());
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes the buffer, so a full disk may show up only here.
    if (std::fclose(file) != 0 || !written) {
        vx3d::logPrintf("Could not write \"%s\"\n", path.c_str());
    }
}

// Runs one frame: wait, measure, smooth, simulate, then held commands and the request for the next
// redraw. The clock is read before the simulation, so the time spent simulating counts towards the
// next frame.
void SimRide::tickRide() {
    SimAppState& s = simState();
    // Zero means that there is no earlier frame to measure from. The first tick therefore
    // simulates a step of 0 and does not wait.
    if (previousFrameTime == 0) {
        currentFrameTime = previousFrameTime = simTimeMilliseconds();
        frameElapsedMs = 0;
        simulationStep = 0.0f;
    } else {
        // Waiting for the GPU first makes the measured time include the previous frame's work.
        glFinish();
        uint32_t now = simTimeMilliseconds();
        const uint32_t minimum = static_cast<uint32_t>(s.minFrameTime);
        // The unsigned difference stays right when the counter wraps: from 4294967290 to 10 it
        // gives 16. A minimum of 0 never waits.
        if (now - previousFrameTime < minimum) {
            const uint32_t remaining = minimum - (now - previousFrameTime);
            if (remaining > kSleepSlack) {
                simSleepMilliseconds(remaining - kSleepSlack);
            }
            do {
                now = simTimeMilliseconds();
            } while (now - previousFrameTime < minimum);
        }
        currentFrameTime = now;
        frameElapsedMs = now - previousFrameTime;

        float dt = std::min(static_cast<float>(frameElapsedMs) * 0.001f, kMaxFrameSeconds);
        // The ring keeps the capped but unsmoothed time, so the smoothing below does not feed on
        // its own results.
        stepRing[static_cast<size_t>(stepRingIndex)] = dt;
        stepRingIndex = (stepRingIndex + 1) % 3;
        // The newest frame counts twice: it is both dt and a ring entry.
        const float average = (dt + stepRing[0] + stepRing[1] + stepRing[2]) / 4.0f;
        // Slow and ordinary frames are replaced by the average, clearly quicker ones keep their
        // own time. After two frames of 0.010 s, one of 0.020 gives (0.020 + 0.020 + 0.010 +
        // 0.010) / 4 = 0.015 and is cut to that; 0.010 after two of 0.020 stays 0.010.
        if (dt * 1.05f > average) {
            dt = average;
        }
        // Scaling comes last, which keeps the ring in real seconds when timeScale changes.
        simulationStep = dt * timeScale;
    }

    ++fpsFrames;
    fpsMilliseconds += frameElapsedMs;
    // The first tick adds a frame but 0 ms; the test avoids dividing by zero. 30 frames in 500 ms
    // give 60. Once more than 1000 ms are gathered the sums restart, so the next value comes from
    // a single frame.
    if (fpsMilliseconds != 0) {
        framesPerSecond = static_cast<float>(fpsFrames) / static_cast<float>(fpsMilliseconds) * 1000.0f;
        if (fpsMilliseconds > 1000) {
            fpsFrames = 0;
            fpsMilliseconds = 0;
        }
    }

    if (!simulationCrashed && simulationRunning()) {
        // A false result ends the simulation for this ride state: simulationCrashed keeps later
        // ticks out of this branch, and they only see to it that the report stays up.
        if (!document->trains().simulate(simulationStep, simulationLogger)) {
            simulationCrashed = true;
            static const KeyBindingList noBindings;
            crashReport = makeCrashReport(findCrashSite(*document),
                                          s.settings != nullptr ? s.settings->bindings : noBindings,
                                          s.settings != nullptr && s.settings->units == 1);
            // The last detail line is not logged. Adding 1 to the index, instead of taking 1 from
            // the size, keeps an empty list from wrapping round.
            for (size_t line = 0; line + 1 < crashReport.details.size(); ++line) {
                vx3d::logPrintf("Simulation stopped: %s\n", crashReport.details[line].c_str());
            }
            showCrashReport();
            setWind(false);
        }
    } else if (simulationCrashed && !message.active) {
        // A command's message took the crash report's place and has ended.
        showCrashReport();
    }
    previousFrameTime = currentFrameTime;

    // The result is written before stopRide, which ends the demo. The return skips held commands
    // and the redraw, since the ride is over.
    if (s.timingDemo && currentFrameTime - rideStartTime > timingDemoLength) {
        writeTimingDemo();
        stopRide();  // also ends the demo
        if (app != nullptr) {
            app->enterMenu();
        }
        return;
    }

    if (s.runState == AppState::Riding && s.settings != nullptr) {
        for (const KeyBinding& binding : s.settings->bindings) {
            if (!binding.repeats()) {
                continue;
            }
            // Key code 0 stands for an unassigned key and must not be looked up. A held binding
            // runs once per tick, however many of its keys are down.
            const bool held = (binding.key1 != 0 && s.keyDown[binding.key1] != 0) ||
                              (binding.key2 != 0 && s.keyDown[binding.key2] != 0) ||
                              (binding.mouseButtons & mouseButtonsDown) != 0;
            if (held) {
                executeHeldCommand(binding.command);
            }
        }
    }
    requestRedraw();
}

void SimRide::onRideMouseButton(int bit, bool down) {
    SimAppState& s = simState();
    if (!s.mouseCaptured) {
        // A free mouse's right click only takes the mouse back; it reaches no binding.
        if (down && bit == kRightButton) {
            s.mouseCaptured = true;
            vx3d::showMouseCursor(true);
            vx3d::setMouseCaptured(true);
        }
        return;
    }
    if (down) {
        // The mask is updated before the commands run, and tickRide reads it for held bindings.
        // With 1 down, pressing 2 gives 3; releasing 2 gives 1 again.
        mouseButtonsDown = static_cast<uint8_t>(mouseButtonsDown | bit);
    } else {
        mouseButtonsDown = static_cast<uint8_t>(mouseButtonsDown & ~bit);
    }
    bool exitExecuted = false;
    if (s.settings != nullptr) {
        for (const KeyBinding& binding : s.settings->bindings) {
            if ((binding.mouseButtons & bit) == 0) {
                continue;
            }
            // Press and release both reach the command, which tells them apart by the flag.
            executeCommand(binding.command, down);
            if (binding.command == CmdExit) {
                // Leaving stops the remaining bindings, and the flag keeps the screensaver test
                // below from sending a second exit.
                exitExecuted = true;
                break;
            }
        }
    }
    if (s.screensaverMode && s.settings != nullptr && s.settings->exitmousemove && !exitExecuted) {
        executeCommand(CmdExit, true);
    }
}

void SimRide::onRideMouseDelta(int dx, int dy) {
    const SimAppState& s = simState();
    if (!s.mouseCaptured || (dx == 0 && dy == 0) || currentView == nullptr) {
        return;
    }
    if (s.screensaverMode && s.settings != nullptr && s.settings->exitmousemove) {
        // A movement of 3 pixels is ignored and 4 exits. Either way the view does not turn.
        if (std::abs(dx) > kScreensaverMouseSlack || std::abs(dy) > kScreensaverMouseSlack) {
            executeCommand(CmdExit, true);
        }
        return;
    }
    const bool inverted = s.settings != nullptr && s.settings->toggley;
    // 200 pixels turn the view by 1 radian. The toggley setting flips pitch and leaves yaw alone;
    // the clamp follows once both angles are changed.
    currentView->pitch += (inverted ? -1.0f : 1.0f) * static_cast<float>(dy) * kMouseTurn;
    currentView->yaw += static_cast<float>(dx) * kMouseTurn;
    currentView->clampAngles();
}
