/*
 * Checks where a message text is broken into lines and how the message box passes it on. Table
 * cases feed wrapMessageText directly; the other tests call showWrappedMessageBox, once with a
 * recording port alive and once without, and compare the button result.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/shell/ShellServices.h"
#include "editor/tests/support/RecordingUserInterface.h"

namespace {

struct WrapCase {
    const char* name;
    std::string text;
    std::string shown;
};

TEST(ShellServices, AMessageBreaksAtTheFirstBlankAfterThirtyCharactersOfALine) {
    const std::string thirty(30, 'a');
    const std::string forty(40, 'b');
    // In the last case the blank after thirty letters stays, as thirty characters are not enough;
    // the blank after x has thirty-two before it and becomes a line feed.
    const WrapCase cases[] = {
        {"forty letters without a blank", forty, forty},
        {"thirty-one letters, a blank, more", thirty + "a more words", thirty + "a\nmore words"},
        {"thirty letters, a blank, more", thirty + " more", thirty + " more"},
        {"a line feed restarts the count", "ab\n" + thirty + " x " + forty + " y",
         "ab\n" + thirty + " x\n" + forty + "\ny"},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrapMessageText(c.text), c.shown) << c.name;
    }
}

TEST(ShellServices, TheWrappedMessageGoesThroughThePortAndAnswersItsButton) {
    RecordingUserInterface ui;
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    EXPECT_EQ(showWrappedMessageBox(std::string(31, 'w') + " end", "Title", 2, 4), UserInterfacePort::kResultNo);
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0], "showMessageBox " + std::string(31, 'w') + "\nend | Title | 2 4");
}

TEST(ShellServices, WithoutAWindowTheMessageBoxAnswersNothing) {
    EXPECT_EQ(showWrappedMessageBox("text", "title", 0, 3), UserInterfacePort::kResultNone);
}

} // namespace
