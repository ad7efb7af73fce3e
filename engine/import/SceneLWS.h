#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace vx3d {

// One motion channel of a LightWave scene item: keys (value, time in seconds) evaluated
// linearly between them and constant outside.
class ChannelEnvelope_LWS3 {
public:
    struct Key {
        double value = 0.0;
        double time = 0.0;
        int32_t shape = 0;
        double parameters[6] = {0, 0, 0, 0, 0, 0};  // kept, not used
    };

    explicit ChannelEnvelope_LWS3(int32_t channel) : channel(channel) {}
    virtual ~ChannelEnvelope_LWS3() = default;

    void setKeyCount(int32_t count);
    double evaluate(double time) const;
    // The same value found by binary search; only for keys in rising time order.
    double evaluateSorted(double time) const;
    bool keysSorted() const;

    int32_t channel;
    int32_t keyCount = 0;

private:
    double valueBefore(int32_t next, double time) const;

public:
    std::unique_ptr<Key[]> keys;
};

// A scene item. envelopes[i] is channel i in the order X, Y, Z, heading, pitch, bank,
// scale X, Y, Z.
class Node_LWS3 {
public:
    virtual ~Node_LWS3() = default;

    std::vector<std::unique_ptr<ChannelEnvelope_LWS3>> envelopes;
    Node_LWS3* parent = nullptr;
    Vector3 pivot;
    uint32_t parentCode = 0;
    bool hasParent = false;
};

class Object_LWS3 : public Node_LWS3 {
public:
    Object_LWS3(int32_t layer, std::string fileName) : layer(layer), fileName(std::move(fileName)) {}
    const std::string& getFileName() const { return fileName; }

    int32_t layer;
    std::string fileName;
};

class Light_LWS3 : public Node_LWS3 {
public:
    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }

    std::string name;
    int32_t lightType = 0;
    int32_t falloffType = 0;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 1.0f;
    float coneAngle = 30.0f;  // degrees
    float edgeAngle = 5.0f;   // degrees
};

class Camera_LWS3 : public Node_LWS3 {
public:
    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }

    std::string name;
};

class Scene_LWS3 {
public:
    virtual ~Scene_LWS3() = default;

    // Sets every item's parent from its code (kind in the top 4 bits: 1 object, 2 light,
    // 3 camera; index in the low 28). Object indices count null objects as files number their
    // items, and a null object is no parent. Returns the number of items.
    int resolveParents();

    std::string name;
    std::vector<std::unique_ptr<Light_LWS3>> lights;
    std::vector<std::unique_ptr<Camera_LWS3>> cameras;
    std::vector<std::unique_ptr<Object_LWS3>> objects;
    // Every object item in file order, null objects as null: what "ParentItem" indices count.
    std::vector<Object_LWS3*> objectSlots;
    float ambientColour[3] = {1.0f, 1.0f, 1.0f};
    float ambientIntensity = 0.25f;
    float framesPerSecond = 30.0f;
};

} // namespace vx3d
