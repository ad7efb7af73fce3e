#pragma once
#include <cstdint>

#include "engine/core/ColorRGBA8.h"

class SupportContainer;

// The common part of every piece of the support structure: footers, free nodes, rail
// connectors, tubes and catwalks. flags bit 31 marks a piece generated from automatic-support
// data (so such pieces have negative flags); bits 0-1 hold the beam rotation.
class Support {
public:
    Support() = default;
    virtual ~Support() = default;
    Support(const Support&) = delete;
    Support& operator=(const Support&) = delete;

    int32_t flags = 0;
    vx3d::ColorRGBA8 colour{255, 255, 255, 255};  // opaque white until a reader or caller sets it
    SupportContainer* container = nullptr;        // the container that owns the piece
};
