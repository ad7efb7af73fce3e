#pragma once
#include <string>
#include <vector>

class Command;
class CompoundCommand;

// The editor's undo history: runs commands, keeps those that changed something, and steps back
// and forth through at most kMaxSteps of them. Commands executed while a compound is open join
// it and become one step when it is closed. The editor scene is the one history.
class CommandReceiver {
public:
    static constexpr int kMaxSteps = 20;

    CommandReceiver() = default;
    virtual ~CommandReceiver();
    CommandReceiver(const CommandReceiver&) = delete;
    CommandReceiver& operator=(const CommandReceiver&) = delete;

    // Runs and records the command; takes over the caller's reference in every case. A
    // command that answers false is released and leaves no trace (a pending redo stays); with
    // undo disabled every command is released after it ran.
    void execute(Command* command);

    // Opens a compound step; while one is open the call does nothing (groups do not nest,
    // later commands join the outer group and its caption stays).
    void beginCompound(const std::string& caption);
    // Closes the open compound and records it as one step, also when it has no members.
    void endCompound();
    bool isCompoundOpen() const { return openCompound != nullptr; }
    // Releases an open compound and its members without recording or undoing anything.
    void discardOpenCompound();

    bool canUndo() const { return currentIndex >= 0; }
    bool canRedo() const { return currentIndex < getStepCount() - 1; }
    // Each does nothing, or answers an empty caption, when its test is false.
    void undo();
    void redo();
    std::string getUndoCaption() const;
    std::string getRedoCaption() const;

    // Forgets every step, oldest first; an open compound stays open.
    void clear();
    int getStepCount() const { return static_cast<int>(commands.size()); }

    bool undoEnabled = true;  // the "EnableUndo" setting

private:
    void record(Command* command);

    std::vector<Command*> commands;  // oldest first
    int currentIndex = -1;           // the step the next undo reverts; -1 for none
    CompoundCommand* openCompound = nullptr;
};

// The program's one history (the scene's, set in the program's context by createScene), for
// code that must know its settings without knowing the scene; null outside the scene's life
// and in tests that make their own.
CommandReceiver* getProgramHistory();
