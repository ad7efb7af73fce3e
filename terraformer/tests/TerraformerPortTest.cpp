/*
 * Pins down what callers of terraformerPort() get with and without an installed port. The default
 * port opens nothing and gives answers under which a caller leaves its data alone, so terrain code
 * can run without a toolkit. Constructing a RecordingPort puts it in the default's place, where it
 * logs messages and hands out queued answers until it is destroyed.
 */
#include <gtest/gtest.h>

#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

TEST(TerraformerPort, TheDefaultPortShowsNothingThatWaitsAndAnswersWhatChangesNothing) {
    // Where a button set offers Cancel it comes before No, so YesNoCancel gives Cancel and only
    // YesNo gives No.
    struct AnswerCase { MessageButtons buttons; MessageAnswer answer; };
    const AnswerCase cases[] = {{MessageButtons::Ok, MessageAnswer::Ok},
                                {MessageButtons::OkCancel, MessageAnswer::Cancel},
                                {MessageButtons::YesNo, MessageAnswer::No},
                                {MessageButtons::YesNoCancel, MessageAnswer::Cancel}};
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(terraformerPort().showMessageBox("Save changes?", "Confirm...", c.buttons, MessageIcon::Question),
                  c.answer);
    }
}

TEST(TerraformerPort, WithoutTheToolkitNoDialogRunsAndNothingChanges) {
    TerraformerPort& port = terraformerPort();
    std::string path = "/kept.vxtrack";
    EXPECT_FALSE(port.showOpenFileDialog(path, "Open Track File...", "Tracks|*.vxtrack", "vxtrack", "/"));
    EXPECT_FALSE(port.showSaveFileDialog(path, "Save Track As...", "Tracks|*.vxtrack", "vxtrack", "/"));
    // Both file dialogs were given this string, so their false result must also mean that the path
    // was not written to.
    EXPECT_EQ(path, "/kept.vxtrack");
    RgbColour colour{1, 2, 3};
    EXPECT_FALSE(port.chooseColour(colour));
    EXPECT_EQ(colour, (RgbColour{1, 2, 3}));
    EXPECT_FALSE(port.openApplyFilterDialog());
    EXPECT_FALSE(port.openAdjustHeightDialog());
    EXPECT_FALSE(port.openMarkerAreaDialog());
    EXPECT_FALSE(port.openSmoothStrengthDialog());
    EXPECT_FALSE(port.openTerrainSettingsDialog());
    EXPECT_FALSE(port.openGeneratorDialog());
    EXPECT_FALSE(port.openCreateTextureDialog());
    port.openAboutDialog();
}

TEST(TerraformerPort, AnInstalledPortTakesEveryMessageUntilItIsRemoved) {
    {
        // The inner block ends this port's life before the last check, which needs the default
        // port back.
        RecordingPort port;
        port.answers.push_back(MessageAnswer::Yes);
        EXPECT_EQ(&terraformerPort(), &port);
        EXPECT_EQ(terraformerPort().showMessageBox("Load terrain from track?", "Confirm...", MessageButtons::YesNo,
                                                   MessageIcon::Question),
                  MessageAnswer::Yes);
        // The one queued answer is used up by now, so this call falls back to No, as the default
        // port would.
        EXPECT_EQ(terraformerPort().showMessageBox("again", "Notice!", MessageButtons::YesNo, MessageIcon::Information),
                  MessageAnswer::No);
        ASSERT_EQ(port.messages.size(), 2u);
        EXPECT_EQ(port.messages[0].title, "Confirm...");
    }
    EXPECT_EQ(dynamic_cast<RecordingPort*>(&terraformerPort()), nullptr);
}

} // namespace terraformer
