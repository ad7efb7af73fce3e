#include "model/support/STube.h"

STube::STube(int32_t type, SNode* nodeA, SNode* nodeB, int32_t flags, float value, vx3d::ColorRGBA8 colour)
    : type(type), nodeA(nodeA), nodeB(nodeB), value(value) {
    this->flags = flags;
    this->colour = colour;
}

bool STube::joins(const SNode* a, const SNode* b) const {
    return (nodeA == a && nodeB == b) || (nodeA == b && nodeB == a);
}
