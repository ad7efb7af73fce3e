#pragma once
#include <filesystem>
#include <string>

#include "engine/render/RecordingBackend.h"
#include "engine/tests/TestFiles.h"
#include "terraformer/shell/TerraformerShell.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {

// The shell started as the program starts it, on a driver that records instead of drawing,
// with the test's folder as the program folder and the settings store's root.
class ShellFixture : public TerraformerFixture {
protected:
    ShellFixture() {
        recording.setExtensions("GL_ARB_multitexture");
        setProgramFolder(folder.path.string() + "/");
        std::filesystem::create_directories(folder.path / "settings");
        terraformerState().shell.settingsRoot = (folder.path / "settings").string();
        initializeTerraformer(terraformerState());
    }
    ~ShellFixture() override { shutdownTerraformer(terraformerState()); }

    // A copy of a file in the test's folder; its path.
    std::string copyFile(const std::string& source, const std::string& name) const {
        const std::string path = file(name);
        std::filesystem::copy_file(source, path);
        return path;
    }

    static TerraformerState& state() { return terraformerState(); }

    vx3d::gl::RecordingBackend recording;
};

} // namespace terraformer
