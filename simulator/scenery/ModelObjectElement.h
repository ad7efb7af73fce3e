#pragma once
#include <cstdint>

class VX3DMesh;

// One mesh of a model compiled into a display list: its triangles in strip order with
// positions and normals, and texture coordinates when asked. Deleting the element deletes the
// list. Needs a current GL context (or the recording backend) to build and to delete.
class ModelObjectElement {
public:
    ModelObjectElement(const VX3DMesh& mesh, bool withTexCoords);
    virtual ~ModelObjectElement();
    ModelObjectElement(const ModelObjectElement&) = delete;
    ModelObjectElement& operator=(const ModelObjectElement&) = delete;

    uint32_t displayList = 0;
    bool hasTexCoords = false;
};
