/*
 * Turns the text of a LightWave scene into a Scene_LWS3. The text is first split into lines, and
 * one cursor over them is shared by the header check, the keyword loop and the envelope reader, so
 * each must consume exactly the lines that belong to it. The keyword loop keeps pointers to the
 * item being filled, and later lines apply to that item. Numbers that are not finite only raise a
 * flag while reading; the scene is refused once all lines are read and parents are resolved.
 */
#include "engine/import/ReaderLWS.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/files/FileIO.h"
#include "engine/util/HierarchyDepth.h"

namespace vx3d {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool startsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

class LineReader {
public:
    // Drops one '\r' before each '\n', so "a\r\nb" gives "a" and "b". A final newline adds no
    // empty line, but blank lines inside the text are kept.
    explicit LineReader(const std::string& text) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            size_t stop = end;
            if (stop > start && text[stop - 1] == '\r') --stop;
            lines.emplace_back(text, start, stop - start);
            start = end + 1;
        }
    }

    bool atEnd() const { return next >= lines.size(); }
    // Cannot wrap below zero, because read() stops advancing next at the end.
    size_t remaining() const { return lines.size() - next; }
    // The next line; empty past the end.
    const std::string& read() {
        // Static, so the reference returned past the end stays valid like those into lines, which
        // does not change after construction.
        static const std::string kEmpty;
        return next < lines.size() ? lines[next++] : kEmpty;
    }

private:
    std::vector<std::string> lines;
    size_t next = 0;
};

class ReaderLWS {
public:
    ReaderLWS(LineReader& lines, Scene_LWS3& scene) : lines(lines), scene(scene) {}
    // False, with failure set, when a number is not finite or the parent chains run too deep.
    bool readKeywords();

    const char* failure = "";

private:
    void readEnvelope(Node_LWS3* item);
    // Every number of the scene goes into positions, colours, ranges or angles: one that is
    // not finite (an exponent past the float range) refuses the file.
    float number(const std::string& line, size_t pos) { return finite(parseLWSFloat(line, pos)); }
    // parseLWSFloat moves the local pos past each number, so the three calls take three successive
    // numbers.
    void triple(const std::string& line, size_t pos, float (&out)[3]) {
        for (float& f : out) f = finite(parseLWSFloat(line, pos));
    }
    // Only records the problem and still returns the value, so reading goes on and readKeywords()
    // refuses the scene at its end.
    float finite(double value) {
        const float f = static_cast<float>(value);
        if (!std::isfinite(f)) nonFinite = true;
        return f;
    }

    LineReader& lines;
    Scene_LWS3& scene;
    bool nonFinite = false;
};

bool ReaderLWS::readKeywords() {
    // item is the latest object, light or camera, and takes pivot and parent lines; light and
    // camera also take the lines of their own kind. A null pointer means such lines are passed
    // over.
    Node_LWS3* item = nullptr;
    Light_LWS3* light = nullptr;
    Camera_LWS3* camera = nullptr;
    while (!lines.atEnd()) {
        const std::string& line = lines.read();
        if (line.empty()) continue;
        if (startsWith(line, "FramesPerSecond ")) {
            const float fps = number(line, 16);
            // A rate of zero or below leaves the scene's own default in place.
            if (fps > 0) scene.framesPerSecond = fps;
        } else if (startsWith(line, "AddNullObject ")) {
            item = nullptr;
            light = nullptr;
            camera = nullptr;
            // A null object still takes a slot, so that positions in objectSlots follow the order
            // of the object lines in the file. Its pivot and parent lines are ignored, as item is
            // null.
            scene.objectSlots.push_back(nullptr);
        } else if (startsWith(line, "LoadObjectLayer ")) {
            item = nullptr;
            light = nullptr;
            camera = nullptr;
            size_t pos = 16;
            const int32_t layer = parseLWSInt(line, pos);
            // pos stands on the separator after the layer number and the rest is the file name:
            // "LoadObjectLayer 1 ship.lwo" leaves pos at 17 and takes the name from 18. Without a
            // name, only an empty slot is added.
            if (pos + 1 < line.size()) {
                scene.objects.push_back(std::make_unique<Object_LWS3>(layer, line.substr(pos + 1)));
                item = scene.objects.back().get();
                scene.objectSlots.push_back(scene.objects.back().get());
            } else {
                scene.objectSlots.push_back(nullptr);
            }
        } else if (startsWith(line, "ObjectMotion")) {
            // Called even when item is null, because the envelope's lines must be consumed before
            // the next keyword.
            readEnvelope(item);
        } else if (startsWith(line, "PivotPosition ")) {
            if (item) {
                float p[3];
                triple(line, 14, p);
                item->pivot = Vector3(p[0], p[1], p[2]);
            }
        } else if (startsWith(line, "AmbientColor ")) {
            triple(line, 13, scene.ambientColour);
        } else if (startsWith(line, "AmbientIntensity ")) {
            scene.ambientIntensity = number(line, 17);
        } else if (line == "AddLight") {
            camera = nullptr;
            scene.lights.push_back(std::make_unique<Light_LWS3>());
            light = scene.lights.back().get();
            item = light;
        } else if (startsWith(line, "LightName ")) {
            if (light) light->setName(line.substr(10));
        } else if (startsWith(line, "LightType ")) {
            size_t pos = 10;
            if (light) light->lightType = parseLWSInt(line, pos);
        } else if (startsWith(line, "LightMotion")) {
            readEnvelope(light);
        } else if (startsWith(line, "LightColor ")) {
            if (light) triple(line, 11, light->colour);
        } else if (startsWith(line, "LightIntensity ")) {
            if (light) light->intensity = number(line, 15);
        } else if (startsWith(line, "LightFalloffType ")) {
            size_t pos = 17;
            if (light) light->falloffType = parseLWSInt(line, pos);
        } else if (startsWith(line, "LightRange ")) {
            if (light) light->range = number(line, 11);
        } else if (startsWith(line, "LightConeAngle ")) {
            if (light) light->coneAngle = number(line, 15);
        } else if (startsWith(line, "LightEdgeAngle ")) {
            if (light) light->edgeAngle = number(line, 15);
        } else if (startsWith(line, "AddCamera")) {
            light = nullptr;
            scene.cameras.push_back(std::make_unique<Camera_LWS3>());
            camera = scene.cameras.back().get();
            item = camera;
        } else if (startsWith(line, "CameraName ")) {
            if (camera) camera->setName(line.substr(11));
        } else if (startsWith(line, "CameraMotion")) {
            readEnvelope(camera);
        } else if (startsWith(line, "ParentItem ")) {
            if (item) {
                size_t pos = 11;
                // Only the code is stored here; the item it refers to may come later in the file,
                // so resolving waits until every line is read.
                item->parentCode = parseLWSHex8(line, pos);
                item->hasParent = true;
            }
        }
    }
    scene.resolveParents();
    if (nonFinite) {
        failure = "it holds a number that is not finite";
        return false;
    }
    std::vector<Node_LWS3*> items;
    for (const auto& o : scene.objects) items.push_back(o.get());
    for (const auto& l : scene.lights) items.push_back(l.get());
    for (const auto& c : scene.cameras) items.push_back(c.get());
    // The loop above sets parent codes only, so this check of the parent pointers has to come
    // after resolveParents().
    if (hierarchyDeeperThan(items, [](const Node_LWS3* item) { return static_cast<const Node_LWS3*>(item->parent); })) {
        failure = "its parent chains run too deep";
        return false;
    }
    return true;
}

// Reads the channel count and then one block per channel: "Channel i", "{ Envelope", a key count,
// the keys and two closing lines. With a null item the same lines are consumed but nothing is
// stored.
void ReaderLWS::readEnvelope(Node_LWS3* item) {
    const std::string header = lines.read();
    if (!startsWith(header, "NumChannels ")) return;
    size_t pos = 12;
    const int32_t channels = parseLWSInt(header, pos);
    for (int32_t i = 0; i < channels && !lines.atEnd(); ++i) {
        const std::string channel = lines.read();
        // A line that does not fit uses up this channel's turn, and the next turn goes on from the
        // following line.
        if (!startsWith(channel, "Channel ")) continue;
        pos = 8;
        if (parseLWSInt(channel, pos) != i) continue;
        if (!startsWith(lines.read(), "{ Envelope")) continue;
        ChannelEnvelope_LWS3* envelope = nullptr;
        if (item) {
            item->envelopes.push_back(std::make_unique<ChannelEnvelope_LWS3>(i));
            envelope = item->envelopes.back().get();
        }
        const std::string countLine = lines.read();
        pos = 2;
        // No more keys than lines can follow.
        int64_t count = parseLWSInt(countLine, pos);
        count = std::min<int64_t>(count, static_cast<int64_t>(lines.remaining()));
        // Must run before the loop, which writes to keys by index.
        if (envelope) envelope->setKeyCount(static_cast<int32_t>(count));
        for (int64_t k = 0; k < count; ++k) {
            const std::string& keyLine = lines.read();
            // A line skipped here still counts as key k, so later keys keep their index and this
            // entry keeps its initial values.
            if (!envelope || !startsWith(keyLine, "  Key ")) continue;
            ChannelEnvelope_LWS3::Key& key = envelope->keys[k];
            pos = 6;
            key.value = parseLWSFloat(keyLine, pos);
            key.time = parseLWSFloat(keyLine, pos);
            key.shape = parseLWSInt(keyLine, pos);
            for (double& parameter : key.parameters) parameter = parseLWSFloat(keyLine, pos);
            // Keys are stored as doubles and do not pass through finite(), so they raise the flag
            // here.
            if (!std::isfinite(key.value) || !std::isfinite(key.time)) nonFinite = true;
        }
        // Passes over the two lines after the keys, whatever they hold, so that the next turn
        // starts at the next "Channel" line.
        lines.read();
        lines.read();
    }
}

} // namespace

int32_t parseLWSInt(const std::string& line, size_t& pos) {
    while (pos < line.size() && !isDigit(line[pos]) && line[pos] != '-' && line[pos] != '+') ++pos;
    bool negative = false;
    if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) negative = line[pos++] == '-';
    int64_t value = 0;
    for (; pos < line.size() && isDigit(line[pos]); ++pos) {
        // Capping at 2^32 after each digit keeps a long run of digits from overflowing, yet stays
        // outside the int32_t range, so the clamp below still gives the nearest limit:
        // "99999999999" reads 2147483647.
        value = std::min<int64_t>(value * 10 + (line[pos] - '0'), int64_t(1) << 32);
    }
    if (negative) value = -value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Builds the value digit by digit: "-1.25" goes 1, 1.2, 1.25 and is negated at the end. A second
// '.' or another foreign character ends the number.
double parseLWSFloat(const std::string& line, size_t& pos) {
    while (pos < line.size() && !isDigit(line[pos]) && line[pos] != '-' && line[pos] != '+' && line[pos] != '.') ++pos;
    bool negative = false;
    if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) negative = line[pos++] == '-';
    double value = 0.0, scale = 1.0;
    bool fraction = false, exponentPart = false, exponentNegative = false;
    int exponent = 0;
    for (; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (exponentPart) {
            // A sign counts only while the exponent is still zero: "1.5e-3" gives 1.5 times 10^-3,
            // while in "1.5e3-2" the '-' ends the number.
            if ((c == '+' || c == '-') && exponent == 0) {
                exponentNegative = c == '-';
            } else if (isDigit(c)) {
                // The cap keeps the int from overflowing and is still far past what a double can
                // hold.
                exponent = std::min(exponent * 10 + (c - '0'), 100000);
            } else {
                break;
            }
        } else if (isDigit(c)) {
            if (fraction) {
                scale /= 10.0;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else if ((c == 'e' || c == 'E') && fraction) {
            exponentPart = true;
        } else {
            break;
        }
    }
    if (negative) value = -value;
    if (exponent != 0) value *= std::pow(10.0, exponentNegative ? -exponent : exponent);
    return value;
}

uint32_t parseLWSHex8(const std::string& line, size_t& pos) {
    // The first test keeps the subtraction from wrapping when pos lies past the end. pos does not
    // move in this case.
    if (pos > line.size() || line.size() - pos < 8) return 0;
    uint32_t value = 0;
    // Always moves pos by 8. A skipped character adds no digit, so "1x000002" reads as 0x1000002.
    for (size_t end = pos + 8; pos < end; ++pos) {
        const char c = line[pos];
        if (isDigit(c)) {
            value = value * 16 + uint32_t(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value = value * 16 + uint32_t(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value = value * 16 + uint32_t(c - 'A' + 10);
        }
    }
    return value;
}

std::unique_ptr<Scene_LWS3> readLWSText(const std::string& text, const std::string& path, std::string* reason) {
    LineReader lines(text);
    // The || evaluates left to right, so the first read() gets line one and the second line two.
    // Both must match exactly, and reading then continues at line three.
    if (lines.read() != "LWSC" || lines.read() != "3") {
        if (reason) *reason = "it does not start with the lines \"LWSC\" and \"3\"";
        return nullptr;
    }
    auto scene = std::make_unique<Scene_LWS3>();
    scene->name = path;
    ReaderLWS reader(lines, *scene);
    if (!reader.readKeywords()) {
        if (reason) *reason = reader.failure;
        return nullptr;
    }
    return scene;
}

std::unique_ptr<Scene_LWS3> readLWS(File* file, std::string* reason) {
    if (!file || !file->openRead()) {
        if (reason) *reason = "the file does not open";
        return nullptr;
    }
    // The whole text is copied out before closing, so the file is closed whether or not parsing
    // succeeds.
    const std::string text = readRemainingText(*file);
    file->close();
    return readLWSText(text, file->getPath(), reason);
}

} // namespace vx3d
