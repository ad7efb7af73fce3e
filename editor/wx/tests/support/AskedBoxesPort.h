#pragma once
#include <string>
#include <vector>

#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/dialogs/WxMessageBox.h"

// The program's own port that notes the text of every message box it is asked to show in asked,
// which outlives the port (the application deletes it at exit). Shown, its boxes open even in a
// test run, where the port would answer them without a window and no modal loop would run.
class AskedBoxesPort : public WxUserInterfacePort {
public:
    enum class Boxes { AnsweredWithoutWindow, Shown };
    AskedBoxesPort(std::vector<std::string>& asked, Boxes boxes) : asked(asked), boxes(boxes) {}

    int showMessageBox(const std::string& text, const std::string& title, int type, int icon) override {
        asked.push_back(text);
        return boxes == Boxes::Shown ? runWxMessageDialog(text, title, type, icon)
                                     : WxUserInterfacePort::showMessageBox(text, title, type, icon);
    }

private:
    std::vector<std::string>& asked;
    Boxes boxes;
};
