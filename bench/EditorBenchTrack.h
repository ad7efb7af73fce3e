/*
 * Lays the track first, then walks its segments and hangs one support column on each, so
 * connector, free node and footer exist before the tubes that join them by node pointer.
 */
#pragma once
// The large circuit the editor benchmarks run on: the helix with one rail connector per
// segment, each carried by two tubes (connector to free node, free node to footer).
#include "bench/HelixLayout.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/document/TrackLayout.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

inline void buildBenchTrack(TrackDocument& document, int segments) {
    // The layout is closed: the last vertex joins back to the first, which gives as many segments
    // as vertices, so the loop can use one index for both.
    buildTrackLayout(document, helixLayout(segments), true);
    UpdateBatch building(document, 0xFFFFFFFFu);
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSegment* segment = document.spline().getSegment(i);
        RailSCon* connector = createRailSCon(0, 0.5f);
        segment->addRailConnector(connector);
        const vx3d::Vector3 at = document.spline().getVertex(i)->getPosition();
        // Five percent further out from the helix axis and at half height: vertex 0 at (150, 5, 0)
        // puts the free node at (157.5, 2.5, 0) and the footer straight below at height 0.
        const int free = document.supports().addFreeNode(vx3d::Vector3(at.x * 1.05f, at.y * 0.5f, at.z * 1.05f), 0);
        const int footer =
            document.supports().addFundament(new FundamentSCon(0, vx3d::Vector3(at.x * 1.05f, 0.0f, at.z * 1.05f)));
        SNode* freeNode = &static_cast<FreeSCon*>(document.supports().freeNodes().get(free))->node;
        document.supports().addTube(0, &connector->railNode, freeNode, false, 0, 0.0f, {255, 255, 255, 255});
        document.supports().addTube(0, freeNode, &document.supports().getFundament(footer)->node, false, 0, 0.0f,
                                    {255, 255, 255, 255});
    }
}

