#pragma once

// A link of the track's vertex ring: a spline vertex or the segment between two vertices.
// The ring (DoubleRingList) sets the two links; neither is owned. update() re-derives
// whatever the component computes from its neighbours and is called after every change of
// a neighbour or of the links.
class IDLRLComponent {
public:
    IDLRLComponent() = default;
    virtual ~IDLRLComponent() = default;

    IDLRLComponent(const IDLRLComponent&) = delete;
    IDLRLComponent& operator=(const IDLRLComponent&) = delete;

    virtual void update() {}

    IDLRLComponent* previous = nullptr;
    IDLRLComponent* next = nullptr;
};
