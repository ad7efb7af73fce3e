#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Inserts an element file at the end of the track, mirrored and scaled. A circuit or a file
// that cannot be read is reported in a message box and leaves no step.
class VXInsertElementCommand : public VXWorkaroundCommand {
public:
    VXInsertElementCommand(TrackDocument& document, std::string caption, std::string path, bool mirror, double scale)
        : VXWorkaroundCommand(document, std::move(caption)), path(std::move(path)), mirror(mirror), scale(scale) {}

protected:
    bool perform() override;

private:
    std::string path;
    bool mirror;
    double scale;
};
