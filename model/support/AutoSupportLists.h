#pragma once
#include <vector>

#include "model/support/AutoSupportData.h"

// The four lists a support plug-in fills through the editor's host for its preview, before
// they are turned into supports: future footers (nodes), free nodes (points), tubes (beams) and
// catwalks (faces). A setter whose index is not below its list's size is ignored (false), and
// so is a position or value that is not finite (the tube value read as a float): the supports
// made from it are saved with the track, and the track reader refuses such a number.
class AutoSupportLists {
public:
    // A negative count leaves its list alone; new records are zeroed.
    void resize(int nodeCount, int pointCount, int beamCount, int faceCount);
    bool setNode(int index, int32_t type, const vx3d::Vector3& position, bool firstValueApplies, float firstValue,
                 bool secondValueApplies, float secondValue);
    bool setPoint(int index, const vx3d::Vector3& position);
    bool setBeam(int index, const AutoSupportBeam& beam);
    bool setFace(int index, const AutoSupportFace& face);
    void clear();
    void swap(AutoSupportLists& other);

    const std::vector<AutoSupportNode>& getNodes() const { return nodes; }
    const std::vector<vx3d::Vector3>& getPoints() const { return points; }
    const std::vector<AutoSupportBeam>& getBeams() const { return beams; }
    const std::vector<AutoSupportFace>& getFaces() const { return faces; }

private:
    std::vector<AutoSupportNode> nodes;
    std::vector<vx3d::Vector3> points;
    std::vector<AutoSupportBeam> beams;
    std::vector<AutoSupportFace> faces;
};
