// The rotary effect's nine built-in presets, one value per parameter index (0, 1 and 2 are 0,
// so loading a preset always switches bypass off).
#pragma once

namespace rotary {

// clang-format off
inline constexpr float kPresets[9][9] = {
  // -, -, bypass, tremolo, vibrato, low pass, rate, stereo, wet volume
  {0, 0, 0, 0.3f, 0,     0.2f,  0.2f,  0.2f, 1},     // slow tremolo
  {0, 0, 0, 0.3f, 0,     0.1f,  0.8f,  0.2f, 1},     // fast tremolo
  {0, 0, 0, 0,    0.1f,  0.5f,  0.5f,  0.2f, 1},     // soft tremolo
  {0, 0, 0, 0.3f, 0.15f, 0.4f,  0.7f,  0.4f, 1},     // wild west
  {0, 0, 0, 0,    0.2f,  0.05f, 0.35f, 0.1f, 1},     // slow vibrato
  {0, 0, 0, 0,    0.1f,  0.05f, 0.6f,  0.2f, 1},     // fast vibrato
  {0, 0, 0, 0.7f, 0.1f,  0.5f,  0.35f, 0.4f, 0.8f},  // echo tremolo
  {0, 0, 0, 0.2f, 0.1f,  0.1f,  0.5f,  0.6f, 1},     // wide swirlon
  {0, 0, 0, 0.2f, 0.3f,  0.4f,  0.5f,  0.5f, 0.5f},  // chorusness
};
// clang-format on

}  // namespace rotary
