#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Adds a vertex at a position after the last vertex, or before the first, joined by a new
// segment of a section type. Refused on a closed circuit and while simulating.
class VXAddVertexCommand : public VXTrackCommand {
public:
    VXAddVertexCommand(TrackDocument& document, const vx3d::Vector3& position, int32_t sectionType, bool beforeFirst)
        : VXTrackCommand(document), position(position), sectionType(sectionType), beforeFirst(beforeFirst) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addvertex.caption"); }

private:
    vx3d::Vector3 position;
    int32_t sectionType;
    bool beforeFirst;
    // The former first vertex's relative-roll flag as set: it does not count while the vertex
    // is first, and removing the vertex added before it would otherwise clear it.
    bool formerFirstRelativeRoll = false;
};
