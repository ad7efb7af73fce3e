/*
 * Checks how key and mouse button bindings are edited, listed and turned into text. A binding
 * holds up to two key codes, a mask of mouse buttons and flags. Tests of the plain data run
 * without a fixture; those that depend on names use KeyBindingTest, which puts its own texts in
 * the global store and fills the key name table from them. Exclusive assignment works on the whole
 * list, taking a key or button from its old binding before the new one keeps it.
 */
#include <gtest/gtest.h>

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"

namespace {

// English texts for the names the bindings show; restores the global store afterwards.
class KeyBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        texts.set("sim.gui.common.or", "or");
        texts.set("vx3d.buttons.leftmouse", "Left Mouse");
        texts.set("vx3d.buttons.rightmouse", "Right Mouse");
        texts.set("vx3d.buttons.middlemouse", "Middle Mouse");
        texts.set("vx3d.keycode.pageup", "Page Up");
        texts.set("vx3d.keycode.num9", "Num 9");
        previous = catalogueServices().globalProperties;
        catalogueServices().globalProperties = &texts;
        // Has to come after the store is swapped, because the names are looked up while the table
        // is filled.
        fillKeyNames();
    }
    // The store points at a member of the fixture, so it must be put back before the fixture is
    // destroyed.
    void TearDown() override { catalogueServices().globalProperties = previous; }

    Properties texts;
    Properties* previous = nullptr;
};

struct AddKeyCase {
    uint8_t key1, key2, added, expected1, expected2;
};

TEST(KeyBindingKeys, AddKeyKeepsTheTwoNewestKeysWithoutRepeats) {
    // Code 0 is an empty slot. With both slots taken, key2 moves to key1 and the new key goes into
    // key2.
    const AddKeyCase cases[] = {
        {'a', 'b', 'a', 'a', 'b'},  // already bound
        {'a', 'b', 'b', 'a', 'b'},
        {'a', 'b', 'c', 'b', 'c'},  // the older key goes
        {'a', 0, 'c', 'a', 'c'},
        {0, 0, 'c', 'c', 0},
        {0, 'b', 'c', 'c', 'b'},  // key2 alone: the new key becomes key1
    };
    for (const AddKeyCase& c : cases) {
        KeyBinding binding(CmdPause, c.key1, c.key2, 0, false);
        binding.addKey(c.added);
        // The casts print the codes as numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(binding.key1, c.expected1) << int(c.key1) << "," << int(c.key2) << "+" << int(c.added);
        EXPECT_EQ(binding.key2, c.expected2) << int(c.key1) << "," << int(c.key2) << "+" << int(c.added);
    }
}

TEST(KeyBindingKeys, FlagsAreRepeatPlusChangeableAndClearKeepsThem) {
    // The constructor takes just the repeat flag; changeable is set from the start.
    KeyBinding binding(CmdFlyUp, 1, 2, 7, true);
    EXPECT_EQ(binding.flags, KeyBinding::kRepeat | KeyBinding::kChangeable);
    binding.setChangeable(false);
    EXPECT_EQ(binding.flags, KeyBinding::kRepeat);
    binding.clear();
    // The OR is 0 just when the three fields are 0. The binding is marked fixed by now, and
    // clear() empties it all the same.
    EXPECT_EQ(binding.key1 | binding.key2 | binding.mouseButtons, 0);
    EXPECT_EQ(binding.flags, KeyBinding::kRepeat);
}

TEST(KeyBindingDefaults, TheDefaultListHoldsEveryCommandOnceInDisplayOrder) {
    const KeyBindingList list = makeDefaultBindings();
    ASSERT_EQ(list.size(), 33u);
    bool seen[kSimCommandCount] = {};
    for (const KeyBinding& binding : list) {
        // These two checks stop the test, because the command is used as an index into seen.
        ASSERT_GE(binding.command, 0);
        ASSERT_LT(binding.command, kSimCommandCount);
        EXPECT_FALSE(seen[binding.command]) << binding.command;
        seen[binding.command] = true;
        // Relies on the fly commands being numbered in one run: a command placed between
        // CmdFlyForward and CmdFlyDown would have to repeat too.
        EXPECT_EQ(binding.repeats(), binding.command >= CmdFlyForward && binding.command <= CmdFlyDown)
            << binding.command;
        EXPECT_EQ(binding.isChangeable(), binding.command != CmdExit) << binding.command;
    }
    // Positions matter as well as contents, since other tests address entries by index.
    EXPECT_EQ(list[0].command, CmdExit);
    EXPECT_EQ(list[0].key1, 1);
    EXPECT_EQ(list[16].command, CmdFlyForward);
    EXPECT_EQ(list[16].key1, 'w');
    EXPECT_EQ(list[16].mouseButtons, 1);
    EXPECT_EQ(list[17].mouseButtons, 2);
    EXPECT_EQ(list[32].command, CmdMotionBlur);
    EXPECT_EQ(list[32].key1, 158);
    EXPECT_EQ(findBinding(list, CmdDispatch)->key1, 2);
    KeyBindingList empty;
    EXPECT_EQ(findBinding(empty, CmdDispatch), nullptr);
}

TEST_F(KeyBindingTest, AssigningAKeyExclusivelyTakesItFromEveryOtherBinding) {
    KeyBindingList list = makeDefaultBindings();
    const size_t flyLeft = 18;
    ASSERT_EQ(list[flyLeft].command, CmdFlyLeft);
    // W belongs to fly forward by default. That binding loses the key but keeps its mouse button,
    // and fly left, which had A, gets W as its second key.
    assignKeyExclusively(list, flyLeft, 'w');
    const KeyBinding* forward = findBinding(list, CmdFlyForward);
    EXPECT_EQ(forward->key1, 0);
    EXPECT_EQ(forward->mouseButtons, 1);
    EXPECT_EQ(list[flyLeft].key1, 'a');
    EXPECT_EQ(list[flyLeft].key2, 'w');
    std::string text;
    forward->getText(text);
    EXPECT_EQ(text, "Left Mouse");

    // The key moves out of key1 of another binding with two keys; fixed bindings lose it too.
    list[1].addKey('z');                    // help: H, Z
    assignKeyExclusively(list, 2, 'h');     // fly view takes H
    // Z moves up to key1, so no empty slot is left in front of a key.
    EXPECT_EQ(list[1].key1, 'z');
    EXPECT_EQ(list[1].key2, 0);
    assignKeyExclusively(list, 2, 1);       // Esc
    EXPECT_EQ(list[0].key1, 0);
    // A bad position has to be caught before the key is taken away, or ride view would lose Q with
    // no new owner.
    assignKeyExclusively(list, 99, 'q');   // no such position: nothing
    EXPECT_EQ(findBinding(list, CmdRideView)->key1, 'q');
}

TEST_F(KeyBindingTest, AssigningAButtonExclusivelyMovesOnlyItsBits) {
    KeyBindingList list = makeDefaultBindings();
    // The mask 3 is the left and right buttons, 1 + 2, so it takes one bit each from fly forward
    // and fly backward.
    assignMouseButtonExclusively(list, 0, 3);
    EXPECT_EQ(list[0].mouseButtons, 3);
    EXPECT_EQ(findBinding(list, CmdFlyForward)->mouseButtons, 0);
    EXPECT_EQ(findBinding(list, CmdFlyBackward)->mouseButtons, 0);
    // The middle button, bit 4, is not part of mask 3, so the first entry keeps both of its
    // buttons.
    assignMouseButtonExclusively(list, 1, 4);
    EXPECT_EQ(list[0].mouseButtons, 3);
    EXPECT_EQ(list[1].mouseButtons, 4);
}

struct TextCase {
    uint8_t key1, key2, mouse;
    const char* text;
};

TEST_F(KeyBindingTest, TheTextJoinsKeyAndButtonNames) {
    const TextCase cases[] = {
        {'w', 0, 1, "W or Left Mouse"},
        {'w', 135, 0, "W or Page Up"},
        {0, 'w', 0, "W"},                      // key2 alone, no separator
        {0, 0, 7, "Left Mouse or Right Mouse or Middle Mouse"},
        {0, 0, 6, "Right Mouse or Middle Mouse"},
        {158, 0, 0, "Num 9"},
        {164, 0, 0, "???"},                    // a code without a name
        {164, 'x', 0, "X"},
        {164, 0, 2, "Right Mouse"},
        {0, 0, 0, "???"},
        {137, 148, 0, "F1 or F12"},
    };
    for (const TextCase& c : cases) {
        KeyBinding binding(CmdPause, c.key1, c.key2, c.mouse, false);
        // Starts with old text to show that getText replaces it and does not append.
        std::string text = "old";
        binding.getText(text);
        EXPECT_EQ(text, c.text) << int(c.key1) << "," << int(c.key2) << "," << int(c.mouse);
    }
}

TEST_F(KeyBindingTest, KeyNamesCoverTheEngineCodes) {
    const KeyNameTable& names = keyNameTable();
    int filled = 0;
    for (const std::string& name : names) {
        filled += name.empty() ? 0 : 1;
    }
    // The count catches a code added or dropped outside the samples below.
    EXPECT_EQ(filled, 101);
    EXPECT_EQ(names['a'], "A");
    EXPECT_EQ(names['7'], "7");
    EXPECT_EQ(names['\\'], "\\");
    EXPECT_EQ(names['~'], "~");
    EXPECT_EQ(names[137], "F1");
    EXPECT_EQ(names[148], "F12");
    EXPECT_EQ(names[135], "Page Up");
    EXPECT_EQ(names[1], "vx3d.keycode.esc");  // no text registered: the key shows itself
    EXPECT_EQ(names[171], "vx3d.keycode.numequal");
    EXPECT_TRUE(names[164].empty());
    // Letter keys are stored under their lower case codes, though the name shown is a capital.
    EXPECT_TRUE(names['A'].empty());
}

} // namespace
