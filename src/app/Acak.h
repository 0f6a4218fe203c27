#pragma once

// The process-wide random source: uniform numbers in [0, 1), single precision.
// It starts from the same seed on every run, so every run draws the same
// sequence; all windows draw from this one generator.
namespace app {

float acak();

// Starts the sequence again from its fixed seed.
void resetAcak();

} // namespace app
