#pragma once
#include <cstdint>

#include "model/document/ObservedObject.h"

// Counts the notifications an observed object sends and keeps the last change bits.
class RecordingObserver : public Observer {
public:
    void onObservedChanged(ObservedObject&, uint32_t changes) override {
        ++calls;
        lastChanges = changes;
    }
    int calls = 0;
    uint32_t lastChanges = 0;
};
