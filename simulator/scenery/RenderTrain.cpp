#include "simulator/scenery/RenderTrain.h"

#include "simulator/scenery/RenderCarObject.h"

RenderTrain::~RenderTrain() {
    for (std::vector<RenderCarObject*>* list : {&cars, &bogies}) {
        for (RenderCarObject* car : *list) {
            if (car != nullptr) {
                car->release();
            }
        }
        list->clear();
    }
}
