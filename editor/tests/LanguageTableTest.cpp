/*
 * Checks the editor's texts and the warnings worded from them. loadLanguage puts the English or
 * German set into the global properties, where addTip also numbers its tips and keeps their count;
 * a lookup reads from there and answers the key itself when there is no text. The properties
 * belong to the global services, so the fixture creates these before a test and destroys them
 * after it, and a test starts with no set loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/base/LanguageTable.h"
#include "editor/base/LanguageTexts.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/TrackWarnings.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/core/Properties.h"
#include "model/services/GlobalServices.h"

namespace {

class LanguageTable : public ::testing::Test {
protected:
    void SetUp() override { createGlobalServices(); }
    void TearDown() override { destroyGlobalServices(); }
    Properties& properties() { return *getGlobalProperties(); }
    int tipCount() {
        // Starts at -1, so a count that getInt does not fill in cannot pass for a real one.
        int count = -1;
        properties().getInt("edit.tips.count", count);
        return count;
    }
    std::string text(const std::string& key) { return getLocalizedText(key.c_str()); }
};

TEST(UnescapeText, TurnsTheThreeEscapesAndKeepsOthers) {
    struct Case {
        std::string text;
        std::string result;
    };
    // The pairs are read after C++ has taken its own escapes out. A lone backslash at the end is
    // dropped, and an escaped backslash is used up before the n behind it, so that n stays a
    // letter and makes no line break.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\\\\b", "a\\b"},
        {"line\\nnext", "line\nnext"},
        {"&Undo\\tCtrl+Z", "&Undo\tCtrl+Z"},
        {"keep \\q", "keep \\q"},
        {"end\\", "end"},
        {"\\\\n", "\\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Holds old text first, so the empty case also shows that the result is replaced and not
        // appended to.
        std::string result = "old";
        unescapeText(c.text, result);
        EXPECT_EQ(result, c.result) << c.text;
    }
}

TEST_F(LanguageTable, TheEnglishSetHasItsKeysAndThirtyOneTips) {
    loadLanguage(false);
    EXPECT_EQ(kLanguageTextCount, 121u);
    // The English set has no text for this key, so the lookup answers the key.
    EXPECT_EQ(text("edit.tips.didyouknow"), "edit.tips.didyouknow");
    EXPECT_EQ(text("edit.menu.undo1"), "&Undo\tCtrl+Z");
    EXPECT_EQ(text("edit.error.mustberunningwith16"),
              "This application must be running with 16 (recommended), 24 or 32 bit color depth");
    // Tips are numbered from 0: with 31 of them the last is edit.tips.30, and number 31 falls back
    // to its key.
    EXPECT_EQ(tipCount(), 31);
    EXPECT_NE(text("edit.tips.30").find("lock-handles"), std::string::npos);
    EXPECT_EQ(text("edit.tips.31"), "edit.tips.31");
    for (const char* style : {"95drop", "bobsled", "spinner", "motorbike", "maurerspinning"}) {
        EXPECT_EQ(text(std::string("tarvelon.styles.") + style + ".comment").find("permission"), std::string::npos);
    }
}

TEST_F(LanguageTable, TheGermanSetHasTheTipDialogAndThirtyTwoTips) {
    loadLanguage(true);
    EXPECT_EQ(text("edit.tips.didyouknow"), "Wussten Sie schon...");
    EXPECT_EQ(text("edit.menu.redo2"), "Wi&ederherstellen %s\tCtrl+Y");
    EXPECT_EQ(text("edit.title.error"), "Fehler");
    EXPECT_EQ(tipCount(), 32);
    EXPECT_NE(text("edit.tips.31").find("Griffe sperren"), std::string::npos);
    for (size_t i = 0; i < kLanguageTextCount; ++i) {
        EXPECT_NE(kLanguageTexts[i].german, nullptr) << kLanguageTexts[i].key;
    }
}

TEST_F(LanguageTable, ATipCountThatIsNoNumberAddsNoTip) {
    addTip("lost");  // no count at all
    EXPECT_EQ(text("edit.tips.0"), "edit.tips.0");
    properties().set("edit.tips.count", "many");
    addTip("lost");
    EXPECT_EQ(text("edit.tips.0"), "edit.tips.0");
    // The count is also the next free number: at 2 the tip is stored as edit.tips.2 and the count
    // goes to 3. With a missing or unreadable count there is no such number, and the tip is
    // dropped.
    properties().set("edit.tips.count", "2");
    addTip("kept");
    EXPECT_EQ(text("edit.tips.2"), "kept");
    EXPECT_EQ(tipCount(), 3);
}

TEST_F(LanguageTable, TranslateToStringUnescapesOnAskAndFallsBackToTheKey) {
    properties().set("edit.menu.undo", "a\\tb");
    EXPECT_EQ(translateToString("edit.menu.undo", false), "a\\tb");
    EXPECT_EQ(translateToString("edit.menu.undo", true), "a\tb");
    // The fallback is unescaped like a stored text, so the \n in the unknown key becomes a line
    // break.
    EXPECT_EQ(translateToString("no.such\\n.key", true), "no.such\n.key");
}

TEST_F(LanguageTable, EachValidationResultShowsItsWarningAndZeroIsSilent) {
    loadLanguage(false);
    const char* const keys[] = {"edit.warning.notclosed",     "edit.warning.notenoughtrains",
                                "edit.warning.not1station",   "edit.warning.tracktooshort",
                                "edit.warning.notenoughblocks", "edit.warning.toomanytrains",
                                "edit.warning.trackclosed",   "edit.warning.toomanytrainsforshuttle"};
    for (int result = 1; result <= 8; ++result) {
        // A new recorder for each result, so that exactly one call is expected every time.
        RecordingUserInterface ui;
        EXPECT_TRUE(showTrackWarningFor(result));
        ASSERT_EQ(ui.calls.size(), 1u);
        EXPECT_NE(ui.calls[0].find(" | Warning | 0 1"), std::string::npos) << ui.calls[0];
        // A missing text would be shown as its key, so the key's absence proves that the warning
        // has words. Results start at 1 and the array at 0.
        EXPECT_EQ(ui.calls[0].find(keys[result - 1]), std::string::npos) << "text, not key, for " << result;
    }
    RecordingUserInterface ui;
    EXPECT_FALSE(showTrackWarningFor(0));
    // Numbers outside 1 to 8 have no warning and must be as silent as 0.
    EXPECT_FALSE(showTrackWarningFor(9));
    EXPECT_FALSE(showTrackWarningFor(-1));
    EXPECT_FALSE(showTrackWarnings());  // no scene
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(LanguageTable, ShowTrackWarningsChecksTheScenesDocument) {
    loadLanguage(false);
    createScene();
    RecordingUserInterface ui;
    const int result = getScene()->getDocument()->validateForSimulation();
    // The answer says whether a warning was due, so it must agree with the validation of the same
    // document, whatever result a new scene gives.
    EXPECT_EQ(showTrackWarnings(), result != 0);
    deleteScene();
}

} // namespace
