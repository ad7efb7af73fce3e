#pragma once
#include <deque>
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

    std::string lastText() const { return messages.empty() ? std::string() : messages.back().text; }

    std::vector<RecordedMessage> messages;
    std::deque<MessageAnswer> answers;
    std::vector<bool> undoStates;
};

} // namespace terraformer
