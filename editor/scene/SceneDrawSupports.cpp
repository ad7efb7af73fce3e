// The supports of the scene pass: auto-support previews, catwalks, footers, rail connectors,
// tubes and the support nodes.
#include "editor/draw/Fingerprint.h"
#include "editor/draw/GLLineSink.h"
#include "editor/scene/SceneDrawer.h"
#include "editor/views/EditorView.h"
#include "engine/render/FrontBackMaterial.h"
#include "engine/render/GL.h"
#include "model/document/TrackDocument.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Yaw is kept in radians but glRotatef takes degrees: 1.5708 becomes 90.
constexpr float kRadiansToDegrees = 57.29578f;
// Fingerprint seeds, one for each sort of list, so that a connector and a tube batch with equal
// lines still get separate prints.
constexpr uint64_t kConnectorKind = 0x636f6e6eull;
constexpr uint64_t kTubesKind = 0x7475626573ull;
constexpr uint64_t kFooterKind = 0x666f6f74ull;

void vertex(const Vector3& p) { glVertex3f(p.x, p.y, p.z); }

// A flat box standing on the point, raised by 0.05, turned about the vertical by yaw.
void drawFooterBox(const Vector3& at, float yaw, float halfHeight) {
    glPushMatrix();
    glTranslatef(at.x, at.y + 0.05f, at.z);
    if (yaw != 0.0f) glRotatef(yaw * kRadiansToDegrees, 0.0f, 1.0f, 0.0f);
    vx3d::drawBox(0.5f, halfHeight, 0.5f, 0.0f, 0.0f, 0.0f);
    glPopMatrix();
}

} // namespace

// Each step sets the lighting it needs before it draws, so none leans on the state the one before
// it left. The node spheres are not part of this; drawSupportNodes draws them.
void SceneDrawer::drawSupports() {
    drawAutoSupportLines();
    drawCatwalks();
    drawSupportBoxes();
    drawRailConnectors();
    drawTubes();
}

// Draws the generated supports as a wire preview, sent directly and not through the list cache:
// one line for a beam, four edges for a face. Both go through endOf, so a stale index drops that
// one beam or face and nothing else.
void SceneDrawer::drawAutoSupportLines() {
    const auto& nodes = document.supports().getAutoSupports().getNodes();
    const auto& points = document.supports().getAutoSupports().getPoints();
    // A beam end names a node (kind 1) or a point (kind 2), as the generator reads them; any
    // other kind, or a bad index, ends nowhere and the beam is not drawn.
    auto endOf = [&](int32_t kind, int32_t index, Vector3& out) {
        if (kind == kAutoSupportNodeEnd) {
            if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return false;
            out = nodes[static_cast<size_t>(index)].position;
        } else if (kind == kAutoSupportPointEnd) {
            if (index < 0 || static_cast<size_t>(index) >= points.size()) return false;
            out = points[static_cast<size_t>(index)];
        } else {
            return false;
        }
        return true;
    };
    // Leaves before touching any OpenGL state when there is nothing to draw.
    if (document.supports().getAutoSupports().getBeams().empty() &&
        document.supports().getAutoSupports().getFaces().empty())
        return;
    glDisable(GL_LIGHTING);
    setColour(options.autoSupportLineColour);
    int inBatch = 0;
    glBegin(GL_LINES);
    for (const AutoSupportBeam& beam : document.supports().getAutoSupports().getBeams()) {
        Vector3 a, b;
        if (!endOf(beam.nodeKind1, beam.nodeIndex1, a) || !endOf(beam.nodeKind2, beam.nodeIndex2, b)) continue;
        vertex(a);
        vertex(b);
        // Closes the batch and opens a new one to limit how many lines go between one glBegin and
        // glEnd. Skipped beams do not count. If the last beam fills a batch, the pair left open is
        // empty and draws nothing.
        if (++inBatch == kBeamsPerBatch) {
            glEnd();
            glBegin(GL_LINES);
            inBatch = 0;
        }
    }
    glEnd();
    inBatch = 0;
    glBegin(GL_LINES);
    for (const AutoSupportFace& face : document.supports().getAutoSupports().getFaces()) {
        Vector3 corners[4];
        bool whole = true;
        for (int i = 0; i < 4; ++i) {
            // After the first bad corner the remaining ones are not looked up and keep no useful
            // value, which is why the face is dropped as a whole below.
            whole = whole && endOf(kAutoSupportPointEnd, face.points[static_cast<size_t>(i)], corners[i]);
        }
        if (!whole) continue;
        for (int i = 0; i < 4; ++i) {
            vertex(corners[i]);
            // The remainder closes the outline: the edges run 0-1, 1-2, 2-3 and, for i = 3, back
            // to corner 0.
            vertex(corners[(i + 1) % 4]);
        }
        if (++inBatch == kFacesPerBatch) {
            glEnd();
            glBegin(GL_LINES);
            inBatch = 0;
        }
    }
    glEnd();
}

void SceneDrawer::drawCatwalks() {
    glDisable(GL_LIGHTING);
    for (int i = 0; i < document.supports().getCatwalkCount(); ++i) {
        SCatwalk& catwalk = *document.supports().getCatwalk(i);
        // The name is loaded before glBegin because OpenGL does not accept glLoadName between
        // glBegin and glEnd.
        addPickName(&catwalk, -1);
        setColour(catwalk.selected ? options.selectedColour : options.catwalkColour);
        glBegin(GL_LINE_LOOP);
        for (int corner = 0; corner < 4; ++corner) {
            // A corner without a node is skipped and the loop closes over the others, so three
            // nodes give a triangle.
            if (const SNode* node = catwalk.getNode(corner)) vertex(node->getPosition());
        }
        glEnd();
    }
}

// Draws the boxes under the previewed auto-support nodes and under the placed fundaments, with
// grey as the standing material. The previewed boxes are given twice the half height of the placed
// ones, 0.1 against 0.05.
void SceneDrawer::drawSupportBoxes() {
    glEnable(GL_LIGHTING);
    resources.grey.apply();
    for (const AutoSupportNode& node : document.supports().getAutoSupports().getNodes()) {
        if (!isVisible(node.position, 5.0f)) continue;
        // The second value is the footer's yaw, as the generated footer takes it.
        drawFooter(node.position, node.secondValueApplies != 0 ? node.secondValue : 0.0f, 0.1f);
    }
    for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
        FundamentSCon& fundament = *document.supports().getFundament(i);
        addPickName(&fundament, 0);
        if (fundament.selected) {
            glDisable(GL_LIGHTING);
            setColour(options.selectedColour);
        }
        drawFooter(fundament.node.position, fundament.node.yaw, 0.05f);
        // Puts lighting and the grey material back, since the next fundament may be unselected and
        // relies on them.
        if (fundament.selected) {
            glEnable(GL_LIGHTING);
            resources.grey.apply();
        }
    }
}

// Place, yaw and height are compiled into the list, so they make up its print and a moved footer
// gets a new one. Colour and material are set by the caller outside the list, so a selected footer
// shares it with an unselected one.
void SceneDrawer::drawFooter(const Vector3& at, float yaw, float halfHeight) {
    Fingerprint print(kFooterKind);
    const float place[5] = {at.x, at.y, at.z, yaw, halfHeight};
    print.add(place);
    lists.draw(print.value(), [&] { drawFooterBox(at, yaw, halfHeight); });
}

// Gives each connector its own name and its own list, so a hit leads to a single connector. The
// line list is reused, and has to be cleared before each connector or it would carry the earlier
// ones along.
void SceneDrawer::drawRailConnectors() {
    glDisable(GL_LIGHTING);
    LineList lines;
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        const TrackSegment& segment = *document.spline().getSegment(s);
        for (int c = 0; c < segment.getRailConnectorCount(); ++c) {
            RailSCon& connector = *segment.getRailConnector(c);
            addPickName(&connector, -1);
            lines.clear();
            connector.drawLines(lines);
            drawLineBatch(lines, kConnectorKind);
        }
    }
}

// The print is taken from the lines themselves, so unchanged lines find their list again and any
// moved end point leads to a new one. The pick name must be loaded beforehand; it is not part of
// the list.
void SceneDrawer::drawLineBatch(const LineList& lines, uint64_t kind) {
    lists.draw(lines.fingerprint(kind), [&] {
        glBegin(GL_LINES);
        lines.send();
        glEnd();
    });
}

// Works in two ways. When picking, each tube is sent at once under its own name; otherwise the
// lines of the visible tubes are gathered and drawn as lists of up to kTubesPerBatch tubes.
void SceneDrawer::drawTubes() {
    glDisable(GL_LIGHTING);
    GLLineSink sink;
    LineList batch;
    int inBatch = 0;
    for (int i = 0; i < document.supports().getTubeCount(); ++i) {
        STube& tube = *document.supports().getTube(i);
        const Vector3 a = tube.getNodeA()->getPosition();
        const Vector3 b = tube.getNodeB()->getPosition();
        const Vector3 middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
        // Half the tube as a vector; its length is the radius of the sphere around the middle.
        // Nodes at heights 0 and 10 on one vertical give a centre at 5 and a radius of 5.
        const Vector3 half(b.x - middle.x, b.y - middle.y, b.z - middle.z);
        // Tubes out of view never enter a batch, so turning the view can shift which tubes share
        // one and thereby change the prints of the batches.
        if (!isVisible(middle, static_cast<float>(half.length()))) continue;
        if (isPicking()) {
            // Each tube its own batch: a name cannot change inside one.
            addPickName(&tube, -1);
            glBegin(GL_LINES);
            tube.drawLines(sink);
            glEnd();
            continue;
        }
        tube.drawLines(batch);
        if (++inBatch == kTubesPerBatch) {
            drawLineBatch(batch, kTubesKind);
            batch.clear();
            inBatch = 0;
        }
    }
    // Sends the last, partly filled batch. When picking, the count stays 0 and nothing is left to
    // send.
    if (inBatch > 0) drawLineBatch(batch, kTubesKind);
}

// Draws spheres on the nodes of rail connectors, fundaments and, if shown, free nodes. The spheres
// of one owner share the name with point 0, so a hit tells the owner but not which of its nodes
// was met.
void SceneDrawer::drawSupportNodes() {
    glEnable(GL_LIGHTING);
    resources.red.apply();
    // Each owner's node points, unlit in its selected colour when selected.
    auto drawOwner = [&](SCon& owner, const EditorColour* selectedColour) {
        addPickName(&owner, 0);
        if (owner.selected) {
            glDisable(GL_LIGHTING);
            setColour(*selectedColour);
        }
        for (int p = 0; p < owner.getPickPointCount(); ++p) {
            drawSphere(owner.getPickPoint(p), kSupportNodeMarkerSize);
        }
        // Brings back the lit red that the next unselected owner expects.
        if (owner.selected) {
            glEnable(GL_LIGHTING);
            resources.red.apply();
        }
    };
    static const EditorColour white{255, 255, 255};
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        const TrackSegment& segment = *document.spline().getSegment(s);
        for (int c = 0; c < segment.getRailConnectorCount(); ++c) {
            drawOwner(*segment.getRailConnector(c), &white);
        }
    }
    for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
        drawOwner(*document.supports().getFundament(i), &options.selectedColour);
    }
    // Ends the method, not just a block: anything added below is hidden together with the free
    // nodes.
    if (!view.areFreeNodesShown()) return;
    for (int i = 0; i < document.supports().getFreeNodeCount(); ++i) {
        // The cast is unchecked, so this list must hold nothing but FreeSCon objects.
        drawOwner(*static_cast<FreeSCon*>(document.supports().freeNodes().get(i)), &options.selectedColour);
    }
}
