/*
 * Checks how log text is collected in memory, handed to a file and dropped while logging is off.
 * The fixture makes a folder and opens the log before a test, then closes the log before it
 * deletes the folder. The tests read the text back from the file or through getCollectedLogText.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time in separate folders.
        dir = std::filesystem::temp_directory_path() / ("vx3d_log_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        vx3d::logOpen();
    }
    void TearDown() override {
        vx3d::logClose();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(LogTest, KeepsTheLast10000CharactersUntilAFileIsSet) {
    std::string all;
    for (int i = 0; i < 120; ++i) {
        // A line is 100 characters with its newline, so 120 lines make 12000 and the oldest 2000
        // are lost.
        std::string line(99, static_cast<char>('a' + i % 26));
        line += '\n';
        vx3d::logPrintf("%s", line.c_str());
        all += line;
    }
    const auto file = dir / "log.txt";
    vx3d::setLogFile(file.string());
    EXPECT_EQ(readAll(file), all.substr(all.size() - 10000));
    vx3d::logPrintf("next %d\n", 7);
    // The log is still open here, so a write has to reach the file at once.
    EXPECT_EQ(readAll(file), all.substr(all.size() - 10000) + "next 7\n");
}

TEST_F(LogTest, OneCallIsCutAt4095Characters) {
    const std::string big(5000, 'x');
    vx3d::logPrintf("%s", big.c_str());
    EXPECT_EQ(vx3d::getCollectedLogText(), std::string(4095, 'x'));
}

TEST_F(LogTest, AFileInAMissingFolderKeepsCollecting) {
    vx3d::logPrintf("before\n");
    vx3d::setLogFile((dir / "missing" / "log.txt").string());
    vx3d::logPrintf("after\n");
    EXPECT_EQ(vx3d::getCollectedLogText(), "before\nafter\n");
}

TEST_F(LogTest, DisabledLoggingDropsLinesAndResumes) {
    vx3d::logPrintf("a\n");
    vx3d::setLogEnabled(false);
    vx3d::logPrintf("dropped\n");
    vx3d::setLogEnabled(true);
    vx3d::logPrintf("b\n");
    EXPECT_EQ(vx3d::getCollectedLogText(), "a\nb\n");
}

} // namespace
