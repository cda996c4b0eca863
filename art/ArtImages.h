// The pictures of the four panels, embedded into the libraries at build time: the bytes of
// each committed BMP file with its image-list geometry (image i of a strip at x = i * imageWidth).
#pragma once

#include <cstddef>

namespace art {

struct ArtImage {
  const unsigned char* data;  // a whole Windows BMP file: 24 bits per pixel, rows bottom-up
  std::size_t size;           // bytes in data
  int imageWidth;             // one image of the strip
  int imageHeight;
  int imageCount;             // images side by side in the strip
};

// Backgrounds of the panels.
extern const ArtImage flanger_background;     // 567 x 198
extern const ArtImage rotary_background;      // 567 x 198
extern const ArtImage compressor_background;  // 567 x 198
extern const ArtImage gate_background;        // 567 x 99

// Knob faces, without pointer or grip marks; corners in the transparent key colour.
extern const ArtImage knob_44;          // every parameter knob
extern const ArtImage program_knob_60;  // the flanger's and the rotary's program knob

// Switches: 0 off, 1 pressed, 2 on for the push button; 0 off, 1 on for the lamp switches.
extern const ArtImage bypass_switch;  // 28 x 44, 3 images
extern const ArtImage sync_switch;    // 40 x 16, 2 images
extern const ArtImage mode_switch;    // 40 x 15, 2 images: the compressor's Lin and Exp glyphs

// Meter cells, 13 x 13, 14 images: image j cell j from the base end unlit, 7 + j lit.
extern const ArtImage meter_cells;            // three green, one yellow, three red
extern const ArtImage reduction_meter_cells;  // red throughout

extern const ArtImage gate_lamp;  // 13 x 13, 4 images: dark, dim, lit, bright

// Program captions, one per program knob position.
extern const ArtImage flanger_program_captions;  // 170 x 18, 10 images
extern const ArtImage rotary_program_captions;   // 176 x 20, 10 images

// About pictures, 340 x 340.
extern const ArtImage flanger_about;
extern const ArtImage rotary_about;
extern const ArtImage compressor_about;
extern const ArtImage gate_about;

}  // namespace art
