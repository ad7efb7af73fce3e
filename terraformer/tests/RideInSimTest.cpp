/*
 * Runs the Ride In Sim command against a shell script that stands in for the simulator. The
 * command saves the open track first and then starts the program with "-s" and the track path.
 * Tests compare what the port was asked to launch with what the script received, and cover a
 * failed save and a missing program, both of which end in a message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/ExecuteCommand.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/tests/support/ShellFixture.h"

namespace terraformer {
namespace {

// A stand-in simulator beside the program: it writes its argument count and arguments, one a
// line, to "argv.txt" in its own folder (renamed into place, so a reader never sees half).
class RideInSim : public ShellFixture {
protected:
    // The script has to be made executable after it is written, or it could not be started by its
    // path.
    void installStub() {
        writeTestFile(file("TarvelonSimulator"),
                      "#!/bin/sh\n"
                      "out=\"$(dirname \"$0\")/argv.txt\"\n"
                      "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\"\n"
                      "mv \"$out.part\" \"$out\"\n");
        ::chmod(file("TarvelonSimulator").c_str(), 0755);
    }
    // What the stub recorded; empty when it did not run within the time.
    std::string recordedArguments(std::chrono::milliseconds wait) const {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // The program runs on its own, so its file is polled every 10 ms until the deadline.
        while (!std::filesystem::exists(file("argv.txt")) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(file("argv.txt")) ? readTestFile(file("argv.txt")) : std::string();
    }
    std::string openTrack(const std::string& name) {
        const std::string path = file(name);
        // copy_file refuses an existing target, so a test can open a given name only once.
        std::filesystem::copy_file(test_folders::testDataFolder() + "/tracks/makeassets-demo.vxtrack", path);
        openTrackFile(state(), path);
        return path;
    }
};

TEST_F(RideInSim, TheSimulatorGetsDashSAndThePathAsGivenWhateverItHolds) {
    installStub();
    // Were the path passed through a shell, the quotes and spaces would split it and $(touch x)
    // would create a file "x", in the test folder or the working directory; both are checked
    // below.
    const std::string path = openTrack("a b \"c\" $(touch x); d.vxtrack");
    executeCommand(state(), kCmdRideInSim);
    EXPECT_EQ(port.launches, (std::vector<std::vector<std::string>>{{file("TarvelonSimulator"), "-s", path}}));
    EXPECT_EQ(recordedArguments(std::chrono::seconds(10)), "2\n-s\n" + path + "\n");
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    EXPECT_FALSE(std::filesystem::exists(file("x")));
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(RideInSim, ATrackThatCannotBeSavedStartsNothing) {
    installStub();
    openTrack("t.vxtrack");
    // The folder "gone" does not exist, so the save fails although the simulator is installed.
    state().shell.currentTrackPath = file("gone/t.vxtrack");
    executeCommand(state(), kCmdRideInSim);
    EXPECT_EQ(port.lastText(), "Could not save track file!");
    EXPECT_TRUE(port.launches.empty()) << port.launches.size() << " program starts";
}

TEST_F(RideInSim, AMissingSimulatorGetsAMessage) {
    const std::string path = openTrack("t.vxtrack");
    executeCommand(state(), kCmdRideInSim);
    // Exactly one message: the save before the start attempt was silent.
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.lastText(), "Could not start the simulator!\n" + file("TarvelonSimulator"));
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(readTestFile(path).find("TERA"), std::string::npos);  // the save before it stands
}

} // namespace
} // namespace terraformer
