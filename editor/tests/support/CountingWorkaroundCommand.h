#pragma once
#include "editor/commands/VXWorkaroundCommand.h"
#include "engine/math/Vector3.h"
#include "model/document/TrackDocument.h"

// A snapshot command whose edit adds a free node at a height that grows with each perform,
// and counts how often it was asked to perform. With refuse set it changes nothing and
// answers false.
class CountingWorkaroundCommand : public VXWorkaroundCommand {
public:
    CountingWorkaroundCommand(TrackDocument& document, int& performs, bool refuse = false)
        : VXWorkaroundCommand(document, "counting"), performs(performs), refuse(refuse) {}

protected:
    bool perform() override {
        ++performs;
        if (refuse) {
            return false;
        }
        document.supports().addFreeNode(vx3d::Vector3(0.0f, 10.0f + static_cast<float>(performs), 0.0f), 0);
        document.update(0xFFFFFFFFu);
        return true;
    }

private:
    int& performs;
    bool refuse;
};
