#pragma once
#include <cstdint>
#include <span>

class EditorContext;

// Which worker carries out each command: the frame's handlers are one-line forwarders through
// this table, so the same worker also serves the context menu, the panels and the tests.
struct CommandRoute {
    int32_t first;       // a range of ids, first to last
    int32_t last;
    const char* worker;  // the worker's name, for the log and the tests
    // Runs the worker on the context with the command's id; null for the commands the window
    // layer handles itself (tool-bar toggles, recent files, Exit).
    void (*run)(EditorContext& context, int32_t id);
};

// Every route, sorted by first id; the ranges do not overlap.
std::span<const CommandRoute> commandRoutes();
// The route of id, or null.
const CommandRoute* findCommandRoute(int32_t id);
// Runs id's worker on the context; false when id has no route or the window layer handles it.
bool routeCommand(EditorContext& context, int32_t id);
