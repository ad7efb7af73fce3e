#pragma once
#include <string>

class Properties;

// What the tip of the day shows: the caption, the window title, the tip and the start-up flag.
// The tips and their count come from the language texts in the global properties
// ("edit.tips.count", "edit.tips.0", ...); the first tip is drawn from the project's random
// source. Without tips the index is -1, the text empty and "next" does nothing.
class TipOfTheDayModel {
public:
    TipOfTheDayModel(const Properties* texts, bool showAtStartup);

    void nextTip();

    const std::string& getCaption() const { return caption; }
    const std::string& getWindowTitle() const { return windowTitle; }
    const std::string& getTipText() const { return tipText; }
    int getTipIndex() const { return tipIndex; }
    int getTipCount() const { return tipCount; }

    bool showAtStartup;

private:
    void showTip();

    const Properties* texts;
    std::string caption = "Did you know...";
    std::string windowTitle = "Tip of the day";
    std::string tipText;
    int tipCount = 0;
    int tipIndex = -1;
};
