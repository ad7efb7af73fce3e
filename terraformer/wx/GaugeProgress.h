#pragma once
#include <wx/gauge.h>

#include "terraformer/ui/ProgressCallback.h"

namespace terraformer {

// Moves the gauge as long work reports and shows it at once, while the work still holds the
// event loop. The gauge must outlive the callback.
inline ProgressCallback gaugeProgress(wxGauge* gauge) {
    return [gauge](int percent) {
        gauge->SetValue(percent);
        gauge->Update();
    };
}

} // namespace terraformer
