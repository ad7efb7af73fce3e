/*
 * Stands in for a real application in shell tests: its overrides append texts to calls in the
 * order the shell makes them, so a test can compare order and arguments as plain strings. step,
 * renderFrame and initGL also run an optional hook, which receives the application and can act in
 * the middle of a pass. The text is pushed before the hook runs, so whatever a hook causes to be
 * recorded follows the call that triggered it.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/app/VX3DApp.h"

namespace vx3d::testing {

// An application that writes down every call the shell makes, as short texts ("key 97 down",
// "button 1 up", "initGL 640x480"), and runs a test's hooks in step and renderFrame.
class RecordingApp : public VX3DApp {
public:
    std::vector<std::string> calls;
    std::function<void(RecordingApp&, int pass)> onStep;
    std::function<void(RecordingApp&)> onRender;
    std::function<void(RecordingApp&, int width, int height)> onInitGL;
    int steps = 0;
    // Clearing this keeps moves and deltas out of calls; buttons and the wheel are still recorded.
    bool recordMoves = true;

    void onChar(int code) override { calls.push_back("char " + std::to_string(code)); }
    void onKey(int code, bool down) override {
        calls.push_back("key " + std::to_string(code) + (down ? " down" : " up"));
    }
    void onMouseButton(int button, bool down) override {
        calls.push_back("button " + std::to_string(button) + (down ? " down" : " up"));
    }
    void onMouseMove(int x, int y) override {
        if (recordMoves) {
            calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        }
    }
    void onMouseDelta(int dx, int dy) override {
        if (recordMoves) {
            calls.push_back("delta " + std::to_string(dx) + "," + std::to_string(dy));
        }
    }
    void onMouseWheel(int delta, int x, int y) override {
        calls.push_back("wheel " + std::to_string(delta) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void beforeWindowRecreate() override { calls.push_back("before"); }
    void afterWindowRecreate() override { calls.push_back("after"); }
    void renderFrame() override {
        calls.push_back("render");
        if (onRender) {
            onRender(*this);
        }
    }
    void resize(int width, int height) override {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void step() override {
        calls.push_back("step");
        if (onStep) {
            onStep(*this, steps);
        }
        // Counted after the hook, so onStep gets pass 0 in the first step.
        ++steps;
    }
    void initGL(int width, int height) override {
        calls.push_back("initGL " + std::to_string(width) + "x" + std::to_string(height));
        // The base class does its own set-up before the hook, so onInitGL sees the application as
        // the base left it.
        VX3DApp::initGL(width, height);
        if (onInitGL) {
            onInitGL(*this, width, height);
        }
    }
    void deinitGL() override { calls.push_back("deinitGL"); }

    // The calls that begin with one of the prefixes, in order.
    std::vector<std::string> only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            for (const char* prefix : prefixes) {
                if (call.rfind(prefix, 0) == 0) {
                    out.push_back(call);
                    // One match is enough: with the prefixes "re" and "render", a render call
                    // would otherwise be listed twice.
                    break;
                }
            }
        }
        return out;
    }
};

} // namespace vx3d::testing
