#pragma once
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

struct RecordedMessage {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
};

// A port for tests: installed while it lives, it records every message box and answers from
// a script (the neutral answer once the script is used up).
class RecordingPort : public TerraformerPort {
public:
    RecordingPort() { setTerraformerPort(this); }
    ~RecordingPort() override { setTerraformerPort(nullptr); }
    RecordingPort(const RecordingPort&) = delete;
    RecordingPort& operator=(const RecordingPort&) = delete;

    MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) override {
        messages.push_back({text, title, buttons, icon});
        if (answers.empty()) {
            return neutralAnswer(buttons);
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void setUndoEnabled(bool enabled) override { undoStates.push_back(enabled); }
    void setStatusText(int part, const std::string& text) override {
        if (part >= 0 && part < 3) {
            statusTexts[static_cast<size_t>(part)] = text;
        }
    }
    void repaint() override { ++repaints; }
    void startCameraTimer(int periodMilliseconds) override {
        timerRunning = true;
        timerPeriod = periodMilliseconds;
        ++timerStarts;
    }
    void stopCameraTimer() override { timerRunning = false; }
    void setCursorVisible(bool visible) override { cursorVisible = visible; }
    void centreCursor() override { ++cursorCentrings; }

    // Answers with savePath (false when it is empty) and records what the dialog was shown.
    bool showSaveFileDialog(std::string& path, const std::string& title, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialFolder) override {
        saveDialogs.push_back({path, title, filter, defaultExtension, initialFolder});
        if (savePath.empty()) {
            return false;
        }
        path = savePath;
        return true;
    }

    // Answers with openPath (false when it is empty), recording the dialog like the save dialog.
    bool showOpenFileDialog(std::string& path, const std::string& title, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialFolder) override {
        openDialogs.push_back({path, title, filter, defaultExtension, initialFolder});
        if (openPath.empty()) {
            return false;
        }
        path = openPath;
        return true;
    }

    // Answers with the next of chosenColours (false once they are used up), recording the colour shown.
    bool chooseColour(RgbColour& colour) override {
        shownColours.push_back(colour);
        if (chosenColours.empty()) {
            return false;
        }
        colour = chosenColours.front();
        chosenColours.pop_front();
        return true;
    }

    // The terrain editor's dialogs: each opening is recorded by name ("ApplyFilter",
    // "AdjustHeight", "MarkerArea", "SmoothStrength", "TerrainSettings", "Generator",
    // "CreateTexture", "About") and answered with dialogsAnswerOk, changing nothing.
    bool openApplyFilterDialog() override { return recordDialog("ApplyFilter"); }
    bool openAdjustHeightDialog() override { return recordDialog("AdjustHeight"); }
    bool openMarkerAreaDialog() override { return recordDialog("MarkerArea"); }
    bool openSmoothStrengthDialog() override { return recordDialog("SmoothStrength"); }
    bool openTerrainSettingsDialog() override { return recordDialog("TerrainSettings"); }
    bool openGeneratorDialog() override { return recordDialog("Generator"); }
    bool openCreateTextureDialog() override { return recordDialog("CreateTexture"); }
    void openAboutDialog() override { recordDialog("About"); }

    std::string lastText() const { return messages.empty() ? std::string() : messages.back().text; }

    bool recordDialog(const char* name) {
        openedDialogs.emplace_back(name);
        return dialogsAnswerOk;
    }

    std::vector<RecordedMessage> messages;
    std::deque<MessageAnswer> answers;
    std::vector<bool> undoStates;

    struct SaveDialog {
        std::string path, title, filter, defaultExtension, initialFolder;
    };
    std::vector<SaveDialog> saveDialogs;
    std::string savePath;
    std::vector<SaveDialog> openDialogs;
    std::string openPath;
    std::vector<RgbColour> shownColours;
    std::deque<RgbColour> chosenColours;

    std::vector<std::string> openedDialogs;
    bool dialogsAnswerOk = false;

    std::array<std::string, 3> statusTexts;
    int repaints = 0;
    bool timerRunning = false;
    int timerPeriod = 0;
    int timerStarts = 0;
    bool cursorVisible = true;
    int cursorCentrings = 0;

    // The main window's items by command id, as the shell last set them, and its close requests.
    void setCommandEnabled(int commandId, bool enabled) override { enabledCommands[commandId] = enabled; }
    void setCommandChecked(int commandId, bool checked) override { checkedCommands[commandId] = checked; }
    void setCommandText(int commandId, const std::string& text) override { commandTexts[commandId] = text; }
    void closeMainWindow() override { ++closeRequests; }

    std::map<int, bool> enabledCommands;
    std::map<int, bool> checkedCommands;
    std::map<int, std::string> commandTexts;
    int closeRequests = 0;

    // Every program start asked for, in order; the program is started as the default port does.
    bool launchProcess(const std::vector<std::string>& arguments) override {
        launches.push_back(arguments);
        return TerraformerPort::launchProcess(arguments);
    }
    std::vector<std::vector<std::string>> launches;
};

} // namespace terraformer
