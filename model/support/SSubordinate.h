#pragma once
#include <cstdint>
#include <vector>

#include "model/support/Support.h"

class LineSink;
class SNode;

// A piece that hangs from nodes: a tube (kind 1) or a catwalk (kind 2). It refers to its
// nodes without owning them; it is owned by the container it was added to.
class SSubordinate : public Support {
public:
    enum SubordinateKind { kTube = 1, kCatwalk = 2 };

    ~SSubordinate() override;

    // Called by a node that is being destroyed. When node is one of this piece's ends, the
    // piece leaves the other nodes' lists and deletes itself; other nodes are ignored.
    void detachNode(SNode* node);
    virtual int getSubordinateKind() const = 0;
    // The beam rotation class in flag bits 0 and 1 (0 to 3), read by the wooden beam renderer.
    int getRotation() const { return flags & 3; }
    // The editor's line preview.
    virtual void drawLines(LineSink& sink) const = 0;

    // The end nodes in order; null entries once detached.
    const std::vector<SNode*>& getNodes() const { return ends; }

    // True when any node repeats or is null: such a piece could not be detached safely.
    static bool hasRepeatedOrMissingNode(const std::vector<SNode*>& nodes);

protected:
    explicit SSubordinate(std::vector<SNode*> nodes);

    std::vector<SNode*> ends;
};
