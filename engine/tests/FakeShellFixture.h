#pragma once
#include <gtest/gtest.h>

#include "engine/app/VX3DApp.h"
#include "engine/tests/support/FakeWindowSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/tests/RecordingApp.h"

namespace vx3d::testing {

// The shell on a scripted window layer: the tests queue window messages and read what the
// application was told.
class FakeShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        system::setWindowSystem(&fake);
        system::setMessageBoxHandler([this](int, const std::string&, const std::string& text) {
            messageBoxes.push_back(text);
        });
    }
    void TearDown() override {
        system::setMessageBoxHandler(nullptr);
        system::setWindowSystem(nullptr);
        logClose();
    }

    // Starts the shell, runs the loop for the request and stops the shell again.
    int run(DisplayModeRequest request = DisplayModeRequest{640, 480, 32, false, 8, 0}) {
        app.createDisplayModeList();
        const int result = app.mainLoop(request);
        app.clearWindowState();
        return result;
    }

    // Queues a close request once the loop waits for the count-th time.
    void closeOnWait(int count) {
        fake.onWait = [this, count] {
            if (fake.waitCount >= count) {
                fake.queue(system::WM_CLOSE);
            } else {
                fake.queue(system::WM_MOUSEMOVE);
            }
        };
    }

    system::FakeWindowSystem fake;
    RecordingApp app;
    std::vector<std::string> messageBoxes;
};

} // namespace vx3d::testing
