#pragma once
#include <string>

#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Adds an instance of a scene object (a model file relative to the objects folder) named
// "dummy", placed, offset and scaled, and binds it to the scene-object library; an instance
// whose object is unknown stays in the track, marked missing.
class VXAddSceneObjectCommand : public VXTrackCommand {
public:
    VXAddSceneObjectCommand(TrackDocument& document, const vx3d::Vector3& position, const vx3d::Vector3& offset,
                            float scale, std::string objectFile)
        : VXTrackCommand(document), position(position), offset(offset), scale(scale),
          objectFile(std::move(objectFile)) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addsceneobject.caption"); }

private:
    vx3d::Vector3 position;
    vx3d::Vector3 offset;
    float scale;
    std::string objectFile;
    int index = -1;
};
