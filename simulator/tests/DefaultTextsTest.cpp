#include <gtest/gtest.h>

#include <string>

#include "engine/core/Properties.h"
#include "engine/files/MemCopiedFile.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

namespace {

// The global property store of one test, with the default texts registered.
class DefaultTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = catalogueServices();
        catalogueServices().globalProperties = &store;
        registerDefaultTexts();
    }
    void TearDown() override { catalogueServices() = saved; }

    void readLanguageFile(const std::string& text) {
        auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(text.data(), uint32_t(text.size()),
                                                                        "language.txt", "language.txt");
        store.loadFromFile(*file);
    }

    Properties store;
    CatalogueServices saved;
};

struct TextCase {
    const char* key;
    const char* text;
};

TEST_F(DefaultTextsTest, EveryFamilyHasItsEnglishDefault) {
    EXPECT_EQ(store.size(), 243u) << "every key distinct";
    const TextCase cases[] = {
        {"environmentpath", "environments"},
        {"sim.vertg.negredlimit", "-2.0"},
        {"sim.gui.msg.screenshotfailed", "Screenshot failed"},
        {"sim.accg.redlimit", "5.5"},
        {"sim.gui.quitbutton.caption", "quit"},
        {"sim.gui.fsaabutton.caption", "Fullscene Antialising"},
        {"sim.gui.controls.pressnew.caption", "Press new key/mouse...(ESC to cancel, BACKSPACE to delete)"},
        {"sim.gui.shadowlevel4label.caption", "very sharp"},
        {"sim.gui.reflectmode2.caption", "sky, track and terrain"},
        {"sim.gui.motionblurqualitylabel3.caption", "very high"},
        {"sim.gui.common.or", "or"},
        {"sim.gui.env.defaultname.caption", "<Tarvelon Default (Sunny Day)>"},
        {"sim.cmd.onboardview.caption", "onboard/fly-by/pursuit view"},
        {"sim.gui.timescale.caption", "Time scale"},
        {"sim.gui.loading.startsim", "Starting simulation"},
        {"sim.gui.mgs.pursuitview", "Pursuit Fly-by view"},
        {"sim.gui.msg.motionblurauto", "Automatic motion-blur"},
        {"vx3d.keycode.numequal", "NUMPAD ="},
        {"vx3d.buttons.middlemouse", "Middle Mouse"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(getLocalizedText(c.key), c.text) << c.key;
    }
    float limit = 0.0f;
    EXPECT_TRUE(store.getFloat("sim.vertg.posyellowlimit", limit));
    EXPECT_FLOAT_EQ(limit, 4.5f);
    for (int i = 1; i <= 8; ++i) {
        const std::string key = "sim.gui.info.info" + std::to_string(i) + ".caption";
        const char* text = store.getString(key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_NE(std::string(text), "") << key;
    }
}

TEST_F(DefaultTextsTest, EveryCommandCaptionAndKeyNameHasAText) {
    for (int command = 0; command < kSimCommandCount; ++command) {
        EXPECT_NE(store.getString(getCommandCaptionKey(command)), nullptr) << command;
    }
    fillKeyNames();
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(keyNameTable()[code].find("vx3d."), std::string::npos) << code;
    }
    KeyBinding flyForward(CmdFlyForward, 'w', 0, 1, true);
    std::string text;
    flyForward.getText(text);
    EXPECT_EQ(text, "W or Left Mouse");
}

TEST_F(DefaultTextsTest, ALanguageFileReplacesOnlyTheKeysItHolds) {
    readLanguageFile("sim.gui.common.or = oder\nsim.cmd.pause.caption = Pause an/aus\n");
    EXPECT_STREQ(getLocalizedText("sim.gui.common.or"), "oder");
    EXPECT_EQ(getCommandCaption(CmdPause), "Pause an/aus");
    EXPECT_EQ(getCommandCaption(CmdHelp), "toggle helpscreens");
    EXPECT_STREQ(getLocalizedText("sim.gui.no.such.key"), "sim.gui.no.such.key");
}

TEST(DefaultTextsWithoutStore, RegisteringWithoutAStoreChangesNothing) {
    const CatalogueServices saved = catalogueServices();
    catalogueServices().globalProperties = nullptr;
    registerDefaultTexts();
    EXPECT_STREQ(getLocalizedText("sim.gui.common.ok"), "sim.gui.common.ok");
    catalogueServices() = saved;
}

} // namespace
