/*
 * Holds the one editor state, built on first use; a reset assigns over it, so references to it
 * stay valid.
 */
#include "terraformer/shell/TerraformerState.h"

namespace terraformer {

namespace {
TerraformerState& instance() {
    static TerraformerState state;
    return state;
}
} // namespace

TerraformerState& terraformerState() { return instance(); }

void resetTerraformerState() { instance() = TerraformerState(); }

} // namespace terraformer
