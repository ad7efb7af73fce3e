#pragma once
#include <string>
#include <vector>

#include "editor/history/Command.h"

// Several commands as one undo step under one caption: what a plug-in does in one action, or
// any group the history opened with beginCompound. The compound owns one reference of each
// member.
class CompoundCommand : public Command {
public:
    explicit CompoundCommand(std::string caption) : caption(std::move(caption)) {}
    ~CompoundCommand() override;

    // Takes over the caller's reference; null is ignored.
    void add(Command* member);
    int getMemberCount() const { return static_cast<int>(members.size()); }

    // Every member in order, also after one answered false; true when any answered true.
    bool execute() override;
    // Every member in reverse order.
    void undo() override;
    std::string getCaption() const override { return caption; }

private:
    std::vector<Command*> members;
    std::string caption;
};
