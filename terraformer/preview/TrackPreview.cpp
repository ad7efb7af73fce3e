/*
 * Turns a track's Bezier segments into oriented frames and then into rail points for drawing. For
 * each section the curve is walked in small steps, the orientation is carried along and turned
 * towards each new direction, and the roll is spread over the finished frames afterwards. A
 * section starts from the last frame of the one before, so sections have to be evaluated in
 * ascending order. All sections draw on one frame budget kept in the preview. Points are sized by
 * the frames, so the geometry has to be built again after a section is evaluated.
 */
#include "terraformer/preview/TrackPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MatrixTranspose.h"

namespace terraformer {

namespace {

constexpr int kCurveSteps = 1000;
constexpr float kFrameSpacing = 1.0f;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRollWindow = 4.71238898038469;  // 3 pi / 2

// Elements 12 to 14 are the translation. Building transform from orientation here keeps the two in
// agreement.
PreviewFrame makeFrame(const Matrix4& orientation, const Vector3& position, float distance) {
    PreviewFrame frame;
    frame.orientation = orientation;
    frame.transform = orientation;
    frame.transform[12] = position.x;
    frame.transform[13] = position.y;
    frame.transform[14] = position.z;
    frame.distance = distance;
    return frame;
}

// Turns the orientation towards a direction given in its own frame: yaw about y, then pitch
// about x. A step with no horizontal part turns no yaw: atan2 of two zeros would flip the frame
// half a turn whenever a zero came out negative.
void turnTowards(Matrix4& orientation, const Vector3& local) {
    // Forward is -z, hence the negated x and z below: a local direction of (1, 0, 0) gives a yaw
    // of -90 degrees. As horizontal is never negative, the pitch stays within 90 degrees either
    // way.
    const double horizontal = std::sqrt(double{local.x} * local.x + double{local.z} * local.z);
    const double yaw = horizontal == 0.0 ? 0.0 : std::atan2(-double{local.x}, -double{local.z});
    const double pitch = std::atan2(double{local.y}, horizontal);
    orientation.rotateY(static_cast<float>(yaw));
    orientation.rotateX(static_cast<float>(pitch));
}

// The roll still to turn, in -3 pi / 2 .. 3 pi / 2 by whole turns.
double rollDifferenceInWindow(double difference) {
    // In degrees, 350 is above 270 and becomes -10, while 200 stays 200 and is not shortened to
    // -160. After fmod the value is within one turn, so one correction is enough.
    double w = std::fmod(difference, kTwoPi);
    while (w > kRollWindow) {
        w -= kTwoPi;
    }
    while (w < -kRollWindow) {
        w += kTwoPi;
    }
    return w;
}

// Spreads a roll over the frames: frame k turns by step x k about its own z axis.
void rollFrames(std::vector<PreviewFrame>& frames, double step) {
    // Frame 0 gets no roll and so still joins the section before; the last frame gets the full
    // amount. With 5 frames and a step of roll / 4, the turns are 0, 1/4, 1/2, 3/4 and all of it.
    // Orientation keeps the roll, which the next section then starts from.
    for (size_t k = 0; k < frames.size(); ++k) {
        PreviewFrame& frame = frames[k];
        frame.orientation.rotateZ(static_cast<float>(step * static_cast<double>(k)));
        frame = makeFrame(frame.orientation, Vector3(frame.transform[12], frame.transform[13], frame.transform[14]),
                          frame.distance);
    }
}

size_t nextVertexIndex(const TrackImage& image, int section) {
    size_t next = static_cast<size_t>(section) + 1;
    // On a closed track of 4 segments, section 3 ends at vertex 0. An open track with 5 vertices
    // ends it at vertex 4.
    if (image.closed && next >= static_cast<size_t>(image.segmentCount)) {
        next = 0;
    }
    return next < image.vertices.size() ? next : 0;
}

// The start of a track: level with its first handle, turned by the vertex's roll.
Matrix4 startOrientation(const Vector3& p0, const Vector3& p1, float roll) {
    const Vector3 d = Vector3::difference(p1, p0);
    const double pitch = std::atan2(double{d.y}, std::sqrt(double{d.x} * d.x + double{d.z} * d.z));
    const double yaw = std::atan2(-double{d.x}, -double{d.z});
    Matrix4 orientation;
    orientation.rotateY(static_cast<float>(yaw));
    orientation.rotateX(static_cast<float>(pitch));
    orientation.rotateZ(roll);
    return orientation;
}

bool isSection(const TrackPreview& preview, int section) {
    return section >= 0 && static_cast<size_t>(section) < preview.sections.size();
}

} // namespace

void rebuildTrackPreview(TrackPreview& preview, const TrackImage& image) {
    // Without vertices there is nothing to index, and a negative segment count would turn into a
    // huge size.
    const int count = image.vertices.empty() ? 0 : std::max(image.segmentCount, 0);
    // The old sections are dropped here, so their frames are not handed back a second time when
    // the budget is reset.
    preview.sections.assign(static_cast<size_t>(count), {});
    preview.framesLeft = preview.frameBudget;
    for (int i = 0; i < count; ++i) {
        evaluateSectionSpline(preview, image, i);
    }
    for (int i = 0; i < count; ++i) {
        buildSectionGeometry(preview, image, i);
    }
    preview.ready = true;
}

// Evaluating one section alone leaves the later ones as they are, although they began from its old
// last frame.
void evaluateSectionSpline(TrackPreview& preview, const TrackImage& image, int section) {
    if (!isSection(preview, section) || image.vertices.empty()) {
        return;
    }
    const TrackVertex& from = image.vertices[static_cast<size_t>(section) % image.vertices.size()];
    const TrackVertex& to = image.vertices[nextVertexIndex(image, section)];
    const Vector3& p0 = from.position;
    const Vector3& p1 = from.handleAfter;
    const Vector3& p2 = to.handleBefore;
    const Vector3& p3 = to.position;

    PreviewSection& current = preview.sections[static_cast<size_t>(section)];
    const PreviewSection* previous = section > 0 ? &preview.sections[static_cast<size_t>(section) - 1] : nullptr;
    Matrix4 orientation = previous != nullptr && !previous->frames.empty() ? previous->frames.back().orientation
                                                                           : startOrientation(p0, p1, from.roll);
    std::vector<PreviewFrame>& frames = current.frames;
    // Frames this section held before go back to the budget.
    preview.framesLeft += frames.size() > 2 ? frames.size() - 2 : 0;
    frames.clear();
    frames.push_back(makeFrame(orientation, p0, 0.0f));

    Vector3 before = p0;
    float sinceFrame = 0.0f;
    float length = 0.0f;
    // The samples lie 0.001 apart in t, so a section has at most 1001 frames. On one 2000 units
    // long the steps average 2 units, and the frames there lie further apart than kFrameSpacing.
    for (int k = 0; k <= kCurveSteps; ++k) {
        const Vector3 point = bezierPoint(p0, p1, p2, p3, static_cast<float>(k) * 0.001f);
        const float step = distanceBetween(before, point);
        sinceFrame += step;
        length += step;
        const bool last = k == kCurveSteps;
        // The end point gets a frame even when the budget is used up, and that frame is not
        // charged to it.
        if (last || (sinceFrame >= kFrameSpacing && preview.framesLeft > 0)) {
            preview.framesLeft -= last ? 0 : 1;
            sinceFrame = 0.0f;
            // The transpose of a rotation is its inverse, so this brings the latest curve step
            // into the frame's own axes, as turnTowards expects.
            turnTowards(orientation, vx3d::transposed(orientation).transformVector(Vector3::difference(point, before)));
            frames.push_back(makeFrame(orientation, point, length));
        }
        before = point;
    }
    current.frameCount = static_cast<int>(frames.size());
    current.length = length;

    // At least 1, because the start and end frames are always there; the divisions below depend on
    // it.
    const double steps = static_cast<double>(frames.size() - 1);
    // With this flag the vertex's roll is added to the orientation the curve led to, without
    // reduction, so whole turns survive. Otherwise it is the roll to end at, and only the
    // difference is turned: at 0.2 now and 0.5 wanted, 0.3 is spread.
    if (to.flags[2]) {
        rollFrames(frames, to.roll / steps);
        return;
    }
    const Matrix4& last = frames.back().transform;
    // These are the heights of the frame's x and y axes in world space, whose ratio gives the roll
    // whatever the yaw is.
    const double currentRoll = std::atan2(double{last[1]}, double{last[5]});  // M10, M11
    const double difference = rollDifferenceInWindow(to.roll - currentRoll);
    if (difference != 0.0) {
        rollFrames(frames, difference / steps);
    }
}

void buildSectionGeometry(TrackPreview& preview, const TrackImage& image, int section) {
    if (!isSection(preview, section)) {
        return;
    }
    const PreviewLayout& layout = previewLayoutForStyle(image.styleId);
    PreviewSection& current = preview.sections[static_cast<size_t>(section)];
    // Every slot starts at zero, so those beyond the layout's pointCount stay defined.
    current.points.assign(current.frames.size(), {});
    for (size_t f = 0; f < current.frames.size(); ++f) {
        for (int p = 0; p < layout.pointCount; ++p) {
            const auto& local = layout.points[static_cast<size_t>(p)];
            current.points[f][static_cast<size_t>(p)] =
                current.frames[f].transform.transformPoint(Vector3(local[0], local[1], 0.0f));
        }
    }
}

} // namespace terraformer
