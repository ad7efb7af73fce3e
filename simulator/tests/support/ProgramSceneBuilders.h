#pragma once
// The ride scene's builders as the program installs them at start-up (track scene and its
// equipment, supports, wooden brackets, terrain and shadows), for as long as this lives; the
// builders installed before come back afterwards.
#include "engine/import/ModelImporters.h"
#include "model/file/TarvelonFile.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/WoodySegmentBrackets.h"

class ProgramSceneBuilders {
public:
    explicit ProgramSceneBuilders(bool trains = false) : scene(simSceneBuilders()), equipment(trackEquipmentBuilders()) {
        installTrackFileFormat();
        vx3d::registerModelImporters();
        installTrackSceneBuilder();
        installSupportContainerBuilder();
        installTrackEquipmentBuilders();
        installWoodySegmentBrackets();
        installTerrainBuilders();
        if (trains) {
            installTrainContainerBuilder();
        }
    }
    ~ProgramSceneBuilders() {
        simSceneBuilders() = scene;
        trackEquipmentBuilders() = equipment;
    }
    ProgramSceneBuilders(const ProgramSceneBuilders&) = delete;
    ProgramSceneBuilders& operator=(const ProgramSceneBuilders&) = delete;

private:
    SimSceneBuilders scene;
    TrackEquipmentBuilders equipment;
};
