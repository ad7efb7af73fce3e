/*
 * Checks when a command line counts as a request for help, and that the usage text names the track
 * argument and both spellings of the option. Each case passes a whole argument vector, the
 * program's name first, with the expected answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terraformer/shell/TerraformerCommandLine.h"

namespace {

TEST(TerraformerCommandLine, OnlyDashHAndDashDashHelpAfterTheProgramAskForTheOptions) {
    struct Case {
        std::vector<std::string> arguments;
        bool help;
    };
    const Case cases[] = {
        {{"terraformer"}, false},
        {{"terraformer", "--help"}, true},
        {{"terraformer", "-h"}, true},
        {{"terraformer", "track.vxtrack", "--help"}, true},
        {{"terraformer", "track.vxtrack"}, false},
        {{"terraformer", "-help"}, false},  // a file of that name, as before
        {{"terraformer", "--HELP"}, false},
        {{"--help"}, false},  // the program's own name is no argument
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terraformer::terraformerHelpRequested(c.arguments), c.help) << c.arguments.back();
    }
    // The second entry must appear in one piece, so the two spellings stay listed side by side.
    for (const char* option : {"TRACK", "-h, --help"}) {
        EXPECT_NE(terraformer::terraformerUsageText().find(option), std::string::npos) << option;
    }
}

} // namespace
