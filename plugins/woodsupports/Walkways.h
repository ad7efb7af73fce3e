#pragma once

namespace woodsupports {

// Handrails, catwalks and bent caps along the track samples.
void buildWalkways();

} // namespace woodsupports
