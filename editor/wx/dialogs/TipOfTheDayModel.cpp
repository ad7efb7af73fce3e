/*
 * Picks a random first tip from the language texts and steps through the others in order, starting
 * again after the last.
 */
#include "editor/wx/dialogs/TipOfTheDayModel.h"

#include "engine/core/Properties.h"
#include "engine/platform/Random.h"

TipOfTheDayModel::TipOfTheDayModel(const Properties* texts, bool showAtStartup)
    : showAtStartup(showAtStartup), texts(texts) {
    if (texts == nullptr) {
        return;
    }
    if (const char* text = texts->getString("edit.tips.didyouknow")) {
        caption = text;
    }
    if (const char* text = texts->getString("edit.tips.windowtitle")) {
        windowTitle = text;
    }
    texts->getInt("edit.tips.count", tipCount);
    // A count of zero or less leaves the index at -1 and avoids a remainder by zero.
    if (tipCount > 0) {
        tipIndex = vx3d::randomNumber() % tipCount;
    }
    showTip();
}

void TipOfTheDayModel::nextTip() {
    if (tipIndex == -1 || tipCount <= 0) {
        return;
    }
    // With three tips, index 2 goes to 3 % 3 = 0.
    tipIndex = (tipIndex + 1) % tipCount;
    showTip();
}

void TipOfTheDayModel::showTip() {
    tipText.clear();
    if (texts == nullptr || tipIndex < 0) {
        return;
    }
    if (const char* text = texts->getString("edit.tips." + std::to_string(tipIndex))) {
        tipText = text;
    }
}
