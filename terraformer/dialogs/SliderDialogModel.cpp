/*
 * Keeps the chosen number within the setup's range: the Marker Area slider turns 25 into 20.
 */
#include "terraformer/dialogs/SliderDialogModel.h"

#include <algorithm>

namespace terraformer {

SliderDialogModel::SliderDialogModel(const SliderDialogSetup& setup, int current)
    : dialog(setup), position(std::clamp(current, setup.minimum, setup.maximum)) {}

void SliderDialogModel::setValue(int value) {
    position = std::clamp(value, dialog.minimum, dialog.maximum);
}

} // namespace terraformer
