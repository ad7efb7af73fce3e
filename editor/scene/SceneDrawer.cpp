// The track, its vertices and the markers of the scene pass.
#include "editor/scene/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/draw/Fingerprint.h"
#include "editor/draw/GLLineSink.h"
#include "editor/scene/PickState.h"
#include "editor/views/EditorView.h"
#include "engine/render/FrontBackMaterial.h"
#include "engine/render/GL.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/simulation/Block.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"
#include "model/train/Car.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Tie spacing factor of the drawing detail levels 0 .. 3.
constexpr float kTieSpacingFactor[4] = {1.0f, 1.5f, 2.0f, 3.0f};
// Fingerprint seeds for the three sorts of list made here. Rails and ties of a segment both hash
// the same shape first, and the seed keeps their prints apart from the start.
constexpr uint64_t kRailsKind = 0x7261696c73ull;
constexpr uint64_t kTiesKind = 0x74696573ull;
constexpr uint64_t kShadowKind = 0x736861646f77ull;

// Padding inside these types would put undefined bytes into the prints, and equal nodes could then
// hash differently and be compiled again. A field added to SplineNode has to keep this check true.
static_assert(sizeof(SplineNode) == 21 * sizeof(float), "nodes are fingerprinted byte by byte");
static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are fingerprinted byte by byte");

// What a segment's rails and ties are made from: its sampled nodes and its length.
void addSegmentShape(Fingerprint& print, const TrackSegment& segment) {
    print.add(segment.length);
    print.addBytes(segment.nodes.data(), segment.nodes.size() * sizeof(SplineNode));
}

void vertex(const Vector3& p) { glVertex3f(p.x, p.y, p.z); }

// The debug lines are in the thing's own space; its frame places them in the world. They are sent
// directly, so a moving train leaves no lists behind in the cache.
void drawThing(const RollThing& thing) {
    DebugLines lines;
    thing.drawDebug(lines);
    glPushMatrix();
    glMultMatrixf(thing.frame.m);
    drawDebugLines(lines);
    glPopMatrix();
}

// A cross of two lines in the frame: (-1, -1, z0) to (1, 1, -z0) and (-1, 1, z0) to (1, -1, -z0).
void drawBlockCross(const Matrix4& frame, float z0) {
    glPushMatrix();
    glMultMatrixf(frame.m);
    glBegin(GL_LINES);
    glVertex3f(-1.0f, -1.0f, z0);
    glVertex3f(1.0f, 1.0f, -z0);
    glVertex3f(-1.0f, 1.0f, z0);
    glVertex3f(1.0f, -1.0f, -z0);
    glEnd();
    glPopMatrix();
}

} // namespace

// In flat views the marker scale is the inverse of the view's scale, so markers keep their size on
// screen while zooming: a scale of 4 gives 0.25. It is worked out once here, so a drawer does not
// follow a later zoom, and the scale must not be zero in a flat view. A null pickNames means names
// are not recorded.
SceneDrawer::SceneDrawer(const TrackDocument& document, EditorView& view, bool is3D, bool isTopView,
                         const SceneResources& resources, DisplayListCache& lists, const EditorOptions& options,
                         std::vector<PickName>* pickNames)
    : document(document), view(view), is3D(is3D), isTopView(isTopView),
      markerScale(is3D ? 1.0f : 1.0f / view.getScale()), resources(resources), lists(lists), options(options),
      pickNames(pickNames) {}

// Appends the entry first and then loads the new count as the name, so the first entry gets name 1
// and 0 stays free for no object. The name holds for whatever is drawn until the next call. Call
// it outside glBegin and glEnd, and with a name already on OpenGL's name stack, since glLoadName
// replaces the top one.
void SceneDrawer::addPickName(PickObject* object, int32_t point) {
    if (pickNames == nullptr) return;
    pickNames->push_back(PickName{object, point});
    glLoadName(static_cast<GLuint>(pickNames->size()));
}

// Tests a sphere against the view frustum. Flat views report a squared distance of 0, so limits on
// distance do not drop anything there. When the sphere is out of view, squaredDistance is left
// unwritten.
bool SceneDrawer::isVisible(const Vector3& centre, float radius, float* squaredDistance) const {
    float distance = 0.0f;
    if (!view.frustum.intersectsSphere(centre, radius, is3D ? &distance : nullptr)) {
        return false;
    }
    if (squaredDistance != nullptr) *squaredDistance = is3D ? distance : 0.0f;
    return true;
}

// World radius of a vertex marker. It has to match what drawSphere makes of kVertexMarkerSize: the
// plain sphere in 3D, the size divided by the view's scale in flat views.
float SceneDrawer::vertexMarkerRadius(const EditorView& view, bool is3D) {
    return SceneResources::kSphereRadius * (is3D ? 1.0f : kVertexMarkerSize / view.getScale());
}

// Draws a marker sphere from one of two ready-made lists. The factor k counts in flat views only;
// in 3D spheres keep their world size and shrink with distance. With k = 3 and a view scale of 6
// the sphere is scaled by 0.5.
void SceneDrawer::drawSphere(const Vector3& at, float k) {
    const float size = is3D ? 1.0f : k * markerScale;
    float distance = 0.0f;
    // The distance is read only after isVisible has succeeded and so has filled it in. Both limits
    // here are squared distances and have to be compared as such.
    if (!isVisible(at, SceneResources::kSphereRadius * size, &distance) || distance >= kSphereCutoffSquared) {
        return;
    }
    // The fine sphere is kept for near markers in 3D; picking makes do with the coarse one.
    const bool fine = is3D && !isPicking() && distance <= kFineSphereSquared;
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    if (!is3D) glScalef(size, size, size);
    glCallList(fine ? resources.fineSphere : resources.coarseSphere);
    glPopMatrix();
}

void SceneDrawer::setColour(const EditorColour& colour) const { glColor3ub(colour.red, colour.green, colour.blue); }

// Fills frames with one matrix per node, the node's roll applied about the frame's own z axis. The
// vector is resized to fit and each entry overwritten, so one scratch vector can serve segment
// after segment.
void SceneDrawer::rolledNodeFrames(const TrackSegment& segment, std::vector<Matrix4>& frames) const {
    frames.resize(static_cast<size_t>(segment.getNodeCount()));
    for (int i = 0; i < segment.getNodeCount(); ++i) {
        const SplineNode& node = segment.getNode(i);
        Matrix4& frame = frames[static_cast<size_t>(i)];
        frame = node.frame;
        frame.rotateZ(node.roll);
    }
}

// Projects the track straight down. With a terrain map each point sits 0.1 above the ground, so
// ground at 3.0 gives 3.1. Without one the line lies at height 0, with the depth test off so that
// a surface at that height cannot hide it.
void SceneDrawer::drawShadows() {
    const TerrainMap* map = document.getTerrainMap();
    if (map == nullptr) glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    // Each segment's shadow is compiled under the points it runs through, which follow the
    // track and the ground beneath it.
    std::vector<Vector3> points;
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        const TrackSegment& segment = *document.spline().getSegment(s);
        points.clear();
        for (const SplineNode& node : segment.nodes) {
            // Elements 12 and 14 are the x and z of the frame's origin, as the matrices are laid
            // out column by column for OpenGL.
            const float x = node.frame.m[12];
            const float z = node.frame.m[14];
            points.emplace_back(x, map != nullptr ? map->getHeight(x, z, nullptr) + 0.1f : 0.0f, z);
        }
        Fingerprint print(kShadowKind);
        print.addBytes(points.data(), points.size() * sizeof(Vector3));
        lists.draw(print.value(), [&] {
            glBegin(GL_LINE_STRIP);
            for (const Vector3& p : points) vertex(p);
            glEnd();
        });
    }
    // Switched on whether or not it was switched off above; the method leaves the depth test on in
    // any case.
    glEnable(GL_DEPTH_TEST);
}

// Lifts each node by the style's heartline height along its rolled up axis, so the line leans with
// the banking. Without a style the height is 0 and the line runs through the nodes themselves. It
// is sent anew in each pass, using the scratch frames drawRails also fills.
void SceneDrawer::drawHeartline() {
    const CoasterStyle* style = document.getStyle();
    const float height = style != nullptr ? style->getHeartlineHeight() : 0.0f;
    glDisable(GL_LIGHTING);
    glColor3f(0.7f, 1.0f, 0.2f);
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        rolledNodeFrames(*document.spline().getSegment(s), frameScratch);
        glBegin(GL_LINE_STRIP);
        for (const Matrix4& frame : frameScratch) {
            vertex(frame.transformPoint(Vector3(0.0f, height, 0.0f)));
        }
        glEnd();
    }
}

// For each visible segment it sets name and colour, then draws the rails and, if wanted, the ties,
// each from a list of its own. Name and colour stay outside the lists, so selecting a segment or
// recolouring its section does not rebuild them.
void SceneDrawer::drawTrack() {
    const CoasterStyle* style = document.getStyle();
    const TrackType* type = style != nullptr ? style->getTrackType() : nullptr;
    // A higher detail level spreads the ties further apart: level 2 doubles the type's spacing.
    // The clamp keeps the table index valid for any option value, so 7 reads as 3. Without a track
    // type the spacing is 0, which turns ties off and keeps the later division from dividing by
    // zero.
    const float tieSpacing =
        type != nullptr ? type->getTieSpacing() * kTieSpacingFactor[std::clamp(options.DetailLevel, 0, 3)] : 0.0f;
    const bool ties = view.areTiesShown() && tieSpacing > 0.0f;
    glDisable(GL_LIGHTING);
    DebugLines tie;
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        TrackSegment& segment = *document.spline().getSegment(s);
        const Matrix4 middle = segment.getFrameAt(segment.length * 0.5f);
        // No point of a curve is further from its halfway point than half its length, so 0.5 would
        // hold the centre line and the extra 0.1 leaves room for the rails. A segment 20 long
        // reaches 10 and is tested with 12.
        if (!isVisible(Vector3(middle.m[12], middle.m[13], middle.m[14]), segment.length * 0.6f)) {
            continue;
        }
        addPickName(&segment, -1);
        if (segment.selected) {
            setColour(options.selectedColour);
        } else {
            const SectionColor colour = segment.getSection()->getEditorColor();
            glColor3ub(colour[0], colour[1], colour[2]);
        }
        if (type == nullptr) continue;
        const int rails = type->getRailCount(segment);
        Fingerprint railsPrint(kRailsKind);
        addSegmentShape(railsPrint, segment);
        for (int r = 0; r < rails; ++r) {
            const Vector3* point = type->getRailPoint(r, segment);
            // A missing rail still adds a value, so a print with the second rail absent differs
            // from one with the third absent.
            railsPrint.add(point != nullptr ? *point : Vector3(NAN, NAN, NAN));
        }
        lists.draw(railsPrint.value(), [&] { drawRails(segment, *type, rails); });
        if (!ties) continue;
        // Rounds down: a length of 10 with a spacing of 1.5 gives 6 ties, which drawTies then
        // spreads evenly. A segment shorter than one spacing gets none.
        const int n = static_cast<int>(segment.length / tieSpacing);
        if (n < 1) continue;
        tie.clear();
        // The lines of one tie, asked for once and repeated by drawTies. They are part of the
        // print, so a change in their shape makes a new list.
        type->drawRailPoints(segment, tie);
        Fingerprint tiesPrint(kTiesKind);
        addSegmentShape(tiesPrint, segment);
        tiesPrint.add(n);
        tiesPrint.addBytes(tie.data(), tie.size() * sizeof(DebugLine));
        lists.draw(tiesPrint.value(), [&] { drawTies(segment, tie, n); });
    }
}

// Runs while the list is being compiled, so whatever it reads must be covered by the rails print:
// the nodes and the rail points. Each gap between neighbouring nodes gives one line per rail, so 4
// nodes make 3; with fewer than two nodes nothing is drawn.
void SceneDrawer::drawRails(const TrackSegment& segment, const TrackType& type, int rails) {
    rolledNodeFrames(segment, frameScratch);
    glBegin(GL_LINES);
    for (int r = 0; r < rails; ++r) {
        const Vector3* point = type.getRailPoint(r, segment);
        if (point == nullptr) continue;
        for (size_t i = 1; i < frameScratch.size(); ++i) {
            vertex(frameScratch[i - 1].transformPoint(*point));
            vertex(frameScratch[i].transformPoint(*point));
        }
    }
    glEnd();
}

void SceneDrawer::drawTies(const TrackSegment& segment, const DebugLines& tie, int n) {
    for (int i = 0; i < n; ++i) {
        // Places ties at the middle of n equal parts, so none falls on a joint between segments:
        // length 8 with 4 ties gives 1, 3, 5 and 7.
        const Matrix4 frame = segment.getFrameAt((static_cast<float>(i) + 0.5f) * segment.length / n);
        glPushMatrix();
        glMultMatrixf(frame.m);
        drawDebugLines(tie);
        glPopMatrix();
    }
}

// Marks both ends of each block with a cross on the track, yellow at the end and magenta at the
// start. The two lean opposite ways, so they can be told apart where one block ends and the next
// begins. Flat views draw them without the depth test, which is on again afterwards.
void SceneDrawer::drawBlockBorders() {
    if (document.trains().getBlockCount() == 0) return;
    if (!is3D) glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    for (int b = 0; b < document.trains().getBlockCount(); ++b) {
        const Block& block = *document.trains().getBlock(b);
        Matrix4 frame;
        // A distance for which the track gives no frame gets no cross; the other border is still
        // tried.
        if (document.spline().getFrameAtDistance(block.end, &frame, nullptr)) {
            glColor3ub(255, 255, 0);
            drawBlockCross(frame, -0.2f);
        }
        if (document.spline().getFrameAtDistance(block.start, &frame, nullptr)) {
            glColor3ub(255, 0, 255);
            drawBlockCross(frame, 0.2f);
        }
    }
    glEnable(GL_DEPTH_TEST);
}

// Draws a four-armed star around the world origin from eight triangles. It grows with markerScale,
// so flat views show it at a steady size, and it ignores depth so that nothing drawn earlier
// covers it.
void SceneDrawer::drawOrigin() {
    static const Vector3 tips[4] = {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 0, -1)};
    static const Vector3 inner[4] = {Vector3(0.2f, 0, 0.2f), Vector3(-0.2f, 0, 0.2f), Vector3(-0.2f, 0, -0.2f),
                                     Vector3(0.2f, 0, -0.2f)};
    const float size = 20.0f * markerScale;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);  // seen from above or below
    // The shading from black rim to white apex needs colours blended across each triangle; flat
    // shading is set again at the end.
    glShadeModel(GL_SMOOTH);
    glPushMatrix();
    glScalef(size, size, size);
    glBegin(GL_TRIANGLES);
    // Each tip with the inner corners on either side, meeting at the white apex above.
    for (int i = 0; i < 4; ++i) {
        // Picks the inner corners on both sides of a tip. For tip 0 at (1, 0, 0) these are
        // inner[3] at (0.2, 0, -0.2) and inner[0] at (0.2, 0, 0.2); adding 3 instead of
        // subtracting 1 keeps the index from going negative.
        const Vector3* corners[2] = {&inner[(i + 3) % 4], &inner[i]};
        for (const Vector3* corner : corners) {
            glColor3f(0.0f, 0.0f, 0.0f);
            vertex(tips[i]);
            vertex(*corner);
            glColor3f(1.0f, 1.0f, 1.0f);
            glVertex3f(0.0f, 0.3f, 0.0f);
        }
    }
    glEnd();
    glPopMatrix();
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

// Draws a sphere on each vertex, and for selected ones also the control points with the line
// joining them. Handles of unselected vertices are not drawn and so cannot be picked. Colour and
// lighting are set per vertex, so the state left behind depends on the last one; later steps must
// set their own.
void SceneDrawer::drawVertices() {
    const float handleSize = kVertexMarkerSize;
    for (int v = 0; v < document.spline().getVertexCount(); ++v) {
        BezrVertex& vertexObject = *document.spline().getVertex(v);
        if (vertexObject.selected) {
            glDisable(GL_LIGHTING);
            setColour(options.selectedColour);
        } else {
            glEnable(GL_LIGHTING);
            resources.blue.apply();
        }
        addPickName(&vertexObject, 0);
        drawSphere(vertexObject.getPosition(), handleSize);
        if (!vertexObject.selected) continue;
        addPickName(&vertexObject, 1);
        drawSphere(vertexObject.getControlPoint1(), handleSize);
        addPickName(&vertexObject, 2);
        drawSphere(vertexObject.getControlPoint2(), handleSize);
        glBegin(GL_LINE_STRIP);
        vertex(vertexObject.getControlPoint1());
        vertex(vertexObject.getPosition());
        vertex(vertexObject.getControlPoint2());
        glEnd();
    }
}

// Marks the vertices that are first with a cone lying along their frame. Without the GLU quadric
// there is nothing to draw with, and the method does nothing.
void SceneDrawer::drawFirstVertexArrows() {
    if (resources.quadric == nullptr) return;
    const float size = kArrowMarkerSize * markerScale;
    glEnable(GL_LIGHTING);
    vx3d::setMaterialColorRGB(200, 0, 200);
    for (int v = 0; v < document.spline().getVertexCount(); ++v) {
        const BezrVertex& vertexObject = *document.spline().getVertex(v);
        if (!vertexObject.isFirst()) continue;
        Matrix4 frame;
        vertexObject.getFrame(frame);
        glPushMatrix();
        glMultMatrixf(frame.m);
        glScalef(size, size, size);
        // Comes after the scaling, so the shift is in marker units and the cone keeps its shape at
        // any zoom. The disk closes the cone's base, since gluCylinder leaves its ends open.
        glTranslatef(0.0f, 0.0f, 1.0f);
        gluDisk(resources.quadric, 0.0, 1.0, 32, 1);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);  // the cone runs from z 1 down to its apex at z -2
        gluCylinder(resources.quadric, 1.0, 0.0, 3.0, 32, 1);
        glPopMatrix();
    }
}

void SceneDrawer::drawTrains() {
    glDisable(GL_LIGHTING);
    setColour(options.trainColour);
    for (int t = 0; t < document.trains().getTrainCount(); ++t) {
        const Train& train = *document.trains().getTrain(t);
        for (int c = 0; c < train.getCarCount(); ++c) drawThing(*train.getCar(c));
        for (int g = 0; g < train.getGearCount(); ++g) drawThing(*train.getGear(g));
    }
}

// Draws each custom vertex as the four diagonals of a cube with edges of 0.4. The size is in world
// units, so unlike the other markers it does not adapt to the zoom.
void SceneDrawer::drawMarkerPoints() {
    if (document.scenery().customVertices().empty()) return;
    constexpr float h = 0.2f;
    glDisable(GL_LIGHTING);
    glColor3ub(255, 255, 0);
    glBegin(GL_LINES);
    for (const Vector3& p : document.scenery().customVertices()) {
        for (const float sy : {-h, h}) {
            for (const float sz : {-h, h}) {
                // Flipping the signs of sy and sz on the far end makes each line pass through the
                // point: for -h, -h it runs from corner (-h, -h, -h) to (h, h, h).
                glVertex3f(p.x - h, p.y + sy, p.z + sz);
                glVertex3f(p.x + h, p.y - sy, p.z - sz);
            }
        }
    }
    glEnd();
}

// Lays a translucent sheet over the cells the brush covers. It does not look at brush.shown, so
// the caller decides whether to draw it.
void SceneDrawer::drawTerraformBrush(const TerraformBrush& brush, int brushSize) {
    const TerrainMap* map = document.getTerrainMap();
    if (map == nullptr || map->columns < 1 || map->rows < 1) return;
    const int h = (brushSize + 1) / 2;
    const int firstColumn = std::max(0, brush.column - h + 1);
    const int lastColumn = std::min(map->columns - 1, brush.column + h);
    const int firstRow = std::max(0, brush.row - h + 1);
    const int lastRow = std::min(map->rows - 1, brush.row + h);
    // The limits are cut to the map, and a brush beyond its edge leaves no cell between them: size
    // 1 at column -1 gives 0 and 0.
    if (firstColumn >= lastColumn || firstRow >= lastRow) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the sheet slightly towards the viewer, because it uses the terrain's own points and
    // would otherwise flicker against the ground.
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 0, 255, 80);
    // One strip per column of cells, joining grid lines column and column + 1. Stopping before
    // lastColumn keeps column + 1 inside the map, while the rows run up to and including lastRow
    // because they count points, not cells.
    for (int column = firstColumn; column < lastColumn; ++column) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int row = firstRow; row <= lastRow; ++row) {
            vertex(map->cells[static_cast<size_t>(map->cellIndex(column, row))].position);
            vertex(map->cells[static_cast<size_t>(map->cellIndex(column + 1, row))].position);
        }
        glEnd();
    }
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}
