#include "simulator/scenery/RenderTunnels.h"

void buildTunnelModel(TrackDocument*, double, double, uint32_t, float, float, float, uint32_t) {}
