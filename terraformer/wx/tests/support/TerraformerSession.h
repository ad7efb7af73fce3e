#pragma once
#include <string>
#include <vector>

#include "engine/tests/TempFolder.h"
#include "terraformer/wx/TerraformerApp.h"
#include "terraformer/wx/WxTerraformerPort.h"

namespace terraformer {

class TerraformerCanvas;

// The wx port with its message boxes recorded as "title: text" and answered messageBoxAnswer;
// everything else is the program's.
class RecordingWxPort : public WxTerraformerPort {
public:
    MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) override;

    struct Shown {
        std::string title;
        std::string text;
        MessageIcon icon;
    };
    std::vector<Shown> messageBoxes;
    MessageAnswer messageBoxAnswer = MessageAnswer::No;
};

// The terrain editor run in process as a user runs it, for end-to-end tests: a program folder
// of the test's own that links the built one, with a copy of its "tracks" (a save must not
// touch the build's demo) and a stub "TarvelonSimulator" that writes the arguments it was
// started with, one a line, into "simulator-arguments.txt" beside itself; an empty settings
// store; the real frame and canvas with a recording port.
class TerraformerSession {
public:
    // name keeps the folders of concurrent tests apart.
    explicit TerraformerSession(const std::string& name);
    ~TerraformerSession();
    TerraformerSession(const TerraformerSession&) = delete;
    TerraformerSession& operator=(const TerraformerSession&) = delete;

    // Starts the editor with these arguments after the program's name and the rest of how
    // (its arguments are set here, its port when how names none); false when it failed.
    bool start(const std::vector<std::string>& arguments = {}, TerraformerStart how = {});
    // Closes the main window as its close box does and waits until it is gone.
    void exit();

    TerraformerFrame& frame() const;
    TerraformerCanvas& canvas() const;
    RecordingWxPort& port() { return recording; }
    std::string file(const std::string& name) const { return install.file(name); }

    // Sends the command (its table id) to the frame as the menu does.
    void sendCommand(int commandId);
    // Waits until the canvas drew a frame (the frame rate replaced "FPS: Idle"); false when none
    // came within kLoadedMachineWait.
    bool waitForFrame();
    // The stub simulator's arguments, waiting up to kLoadedMachineWait for them; empty when it never ran.
    std::vector<std::string> simulatorArguments() const;

private:
    TempFolder install;
    TempFolder settings;
    std::string oldConfig;
    RecordingWxPort recording;
    bool running = false;
};

} // namespace terraformer
