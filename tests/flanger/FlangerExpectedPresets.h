// The flanger's nine presets as published, written out here apart from the effect's own table
// so that a slip in either shows. One row per preset, one value per parameter index 0 to 9.
#pragma once

namespace flanger_test {

inline constexpr float kExpectedPresets[9][10] = {
    // none, none, min delay, range, rate, stereo, wet, feedback, sync, bypass
    {0, 0, 0.05f, 0.37f, 0.35f, 0.1f, 0.5f, 0.7f, 0, 0},
    {0, 0, 0.04f, 0.19f, 0.25f, 0.3f, 0.8f, 0.1f, 0, 0},
    {0, 0, 0.01f, 0.25f, 0.2f, 0.5f, 0.5f, 0.7f, 0, 0},
    {0, 0, 0.02f, 0.11f, 0.9f, 0.5f, 0.5f, 0.7f, 0, 0},
    {0, 0, 0.01f, 0.14f, 0.85f, 0, 1, 0.5f, 0, 0},
    {0, 0, 0.005f, 0.56f, 0, 0, 0.5f, 0.94f, 0, 0},
    {0, 0, 0.005f, 1, 0, 0, 0.5f, 0.81f, 0, 0},
    {0, 0, 0.02f, 0.5f, 0.35f, 0, 1, 0.6f, 0, 0},
    {0, 0, 0.02f, 0.19f, 0.55f, 0.5f, 0.5f, 0.8f, 0, 0},
};

}  // namespace flanger_test
