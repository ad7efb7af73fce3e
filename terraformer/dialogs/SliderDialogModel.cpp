#include "terraformer/dialogs/SliderDialogModel.h"

#include <algorithm>

namespace terraformer {

SliderDialogModel::SliderDialogModel(const SliderDialogSpec& spec, int current)
    : dialog(spec), position(std::clamp(current, spec.minimum, spec.maximum)) {}

void SliderDialogModel::setValue(int value) {
    position = std::clamp(value, dialog.minimum, dialog.maximum);
}

} // namespace terraformer
