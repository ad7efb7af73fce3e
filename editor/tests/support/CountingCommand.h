#pragma once
#include <string>
#include <vector>

#include "editor/history/Command.h"

// What the counting commands of a test did, in order: "+name" for an execute, "-name" for an
// undo, "~name" for a destruction.
struct CommandLog {
    std::vector<std::string> events;
    int destroyed = 0;
    int value = 0;  // the "document": each command adds its amount on execute

    std::string joined() const {
        std::string text;
        for (const std::string& event : events) {
            text += (text.empty() ? "" : " ") + event;
        }
        return text;
    }
};

// A command that adds an amount to the log's value and writes what happens to it; it refuses
// (false, nothing done) when told to.
class CountingCommand : public Command {
public:
    CountingCommand(CommandLog& log, std::string name, int amount = 1, bool refuses = false)
        : log(log), name(std::move(name)), amount(amount), refuses(refuses) {}
    ~CountingCommand() override {
        log.events.push_back("~" + name);
        ++log.destroyed;
    }

    bool execute() override {
        if (refuses) {
            return false;
        }
        log.value += amount;
        log.events.push_back("+" + name);
        return true;
    }
    void undo() override {
        log.value -= amount;
        log.events.push_back("-" + name);
    }
    std::string getCaption() const override { return name; }

private:
    CommandLog& log;
    std::string name;
    int amount;
    bool refuses;
};
