#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereContainer.h"
#include "engine/math/Vector3.h"
#include "engine/render/VX3DColourMaterial.h"
#include "simulator/scenery/SceneMembers.h"

class FundamentSNode;
class RailSCon;
class RenderWoodenCatwalk;

namespace vx3d {
class SphereTree;
class Texture;
} // namespace vx3d

// The drawable supports of one track. Steel tubes, beams, connector heads, block and model
// footers are compiled into render objects and handed to the engine's world, which owns them
// from then on; round concrete footers, wooden beams and wooden catwalks need their own render
// state and stay here, in two sphere hierarchies and a list the container draws itself.
//
// Every piece leaves through one of the virtual "where it goes" operations below. The defaults
// build the geometry and place it; a test derives a recording container from them to see what
// a support turned into without building anything.
class RenderSupportContainer : public SceneSupports {
public:
    // How a tube end is finished: a cap closes it; a cut lays its ring into the plane through
    // the end point with that normal.
    struct TubeEnds {
        bool capStart = false;
        bool capEnd = false;
        bool cutStart = false;
        bool cutEnd = false;
        vx3d::Vector3 startNormal;
        vx3d::Vector3 endNormal;
    };
    enum class SteelBeam { H, L };

    // supportColour 0xBBGGRR; the water values come from the terrain (none without a map).
    explicit RenderSupportContainer(uint32_t supportColour = 0, bool hasWater = false, float waterLevel = 0.0f,
                                    bool shaderWater = false);
    ~RenderSupportContainer() override;

    // --- Building, from the scene and the track renderer.
    void addTube(STube* tube) override;
    // The flags are not used.
    void addWoodenCatwalk(const vx3d::Vector3 (&corners)[4], int32_t flags) override;
    // The wooden mark of the style does not change the footer: its type does.
    void addFooter(uint32_t colour, FundamentSNode* node, int sizeClass, bool wooden) override;
    void addFooter(uint32_t colour, const FundamentSNode& node, int sizeClass);
    void finishBuild() override;

    // The supports the track renderer hands over, by connector type (2-8). A connector whose
    // shape points were never placed builds nothing.
    virtual void addSingleSupport(RailSCon* connector);
    virtual void addStructSupport(RailSCon* connector);
    virtual void addArcSupport(RailSCon* connector);
    virtual void addSup90Support(RailSCon* connector);
    virtual void addSup180Support(RailSCon* connector);
    virtual void addDoubleSupport(RailSCon* connector);
    virtual void addBoxTubeSupport(RailSCon* connector, uint32_t mainColour);

    // Helpers of the connector supports, in the support colour.
    void addPlainTube(const vx3d::Vector3& from, const vx3d::Vector3& to, float radius, bool capStart, bool capEnd);
    void addHBeam(const vx3d::Vector3& from, const vx3d::Vector3& to, float height, float width);
    void addLBeam(const vx3d::Vector3& from, const vx3d::Vector3& to, float height, float width);
    // Tube kinds 7, 8 and 9.
    void addWoodenBeam(STube* tube);

    // --- Where the pieces go.
    virtual void addTubeMesh(const vx3d::Vector3& from, const vx3d::Vector3& to, float radius, const TubeEnds& ends);
    virtual void addSteelBeam(SteelBeam kind, uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to,
                              float height, float width);
    virtual void addRoundFooter(const vx3d::Vector3& position, float bottomOffset);
    virtual void addBlockFooterAt(uint32_t colour, const vx3d::Matrix4& placement, float bottomOffset, float width);
    virtual void addModelFooterAt(uint32_t colour, const vx3d::Matrix4& placement, float bottomOffset, int sizeClass);
    // A connector head in the support colour (the shared head mesh of that colour).
    virtual void addConnectorHead(const vx3d::Matrix4& placement);
    // A compiled steel piece: lit by the sun and handed to the world, which takes over the
    // caller's reference.
    virtual void addStaticObject(vx3d::SphereTree* object);

    // --- Drawing: round footers, then catwalks and beams in one quad batch each, then the
    // container's children. With the camera's drawAll (static shadow generation) both
    // hierarchies are drawn at the finest level, without plane tests (the planes are stale in
    // that projective pass and the shadow would miss pieces) unless the camera holds a shadow
    // tile's reach, which the frustum's planes then bound.
    void drawIfVisible(SimCamera* camera) override;

    uint32_t getSupportColour() const { return supportColour; }
    int getWoodenBeamCount() const { return beamCount; }
    int getRoundFooterCount() const { return roundFooterCount; }
    const std::vector<RenderWoodenCatwalk*>& getCatwalks() const { return catwalks; }

    VX3DColourMaterial supportMaterial;
    VX3DColourMaterial footerMaterial;
    vx3d::SphereContainer footerTree;
    vx3d::SphereContainer beamTree;
    vx3d::Texture* roundFooterTexture = nullptr;
    vx3d::Texture* beamTexture = nullptr;
    vx3d::Texture* catwalkTexture = nullptr;

private:
    void drawHierarchy(vx3d::SphereContainer& tree, SimCamera* camera);

    uint32_t supportColour;
    std::vector<RenderWoodenCatwalk*> catwalks;  // one reference each, in insertion order
    float waterLevel;
    bool hasWater;
    bool shaderWater;
    int beamCount = 0;
    int roundFooterCount = 0;
};

// Makes the ride scene build its supports with this container (at start-up).
void installSupportContainerBuilder();
