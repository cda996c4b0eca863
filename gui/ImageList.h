// TImageList: a count of equal-sized images, each with its mask, drawn by index at a point in
// the normal or the transparent style. Lists know their image size and count; they are built
// from a horizontal strip (image i at x = i x Width) with the count given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "GuiTypes.h"

enum class TDrawingStyle { dsNormal, dsTransparent };
constexpr TDrawingStyle dsNormal = TDrawingStyle::dsNormal;
constexpr TDrawingStyle dsTransparent = TDrawingStyle::dsTransparent;

// Where each image's mask comes from when a strip is added.
enum class TMaskSource {
  Opaque,      // no transparent pixel
  Alpha,       // the strip's alpha channel (a 32-bit strip), blended at the edges
  BottomLeft,  // every pixel of the colour of the strip's bottom-left pixel is transparent
};

class TImageList {
 public:
  TImageList() = default;
  TImageList(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return count_; }
  // Changing the image size empties the list.
  void SetSize(int width, int height);

  // The colour that the normal style fills masked pixels with; clNone (the default) draws
  // them transparently, as the platform's lists without background colour do.
  TColor BkColor() const { return bkColor_; }
  void SetBkColor(TColor colour) { bkColor_ = colour; }

  // Appends `count` images cut from the strip at x = i x Width, y = 0. Images that the strip
  // does not cover are filled with transparent black. Answers the index of the first image.
  int AddStrip(const TBitmap& strip, int count, TMaskSource mask = TMaskSource::Alpha);
  // Sets the image size and replaces the images by `count` cut from a strip held as Windows
  // BMP bytes (as the artwork is embedded). Malformed bytes leave the list empty; answers
  // whether the strip was read.
  bool LoadStrip(const uint8_t* bmp, size_t size, int width, int height, int count,
                 TMaskSource mask = TMaskSource::Alpha);
  // Appends images masked by colour: pixels of maskColour are transparent.
  int AddMasked(const TBitmap& strip, int count, TColor maskColour);
  void Clear();

  // Draws image `index` with its top-left corner at (x, y). The transparent style leaves the
  // masked pixels alone; the normal style does the same without a background colour and fills
  // them with it otherwise. An index the list does not hold draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, TDrawingStyle style = dsNormal) const;
  // Copies image `index` into a 24-bit bitmap of the image size (masked pixels black).
  // Answers false and leaves the bitmap alone for an index the list does not hold.
  bool GetBitmap(int index, TBitmap& out) const;
  // The mask of a pixel of an image: 0 transparent to 255 opaque.
  uint8_t MaskAt(int index, int x, int y) const;

 private:
  int Append(const TBitmap& strip, int count, TMaskSource mask, TColor key);

  int width_ = 0;
  int height_ = 0;
  int count_ = 0;
  TColor bkColor_ = clNone;
  TBitmap images_;             // all images side by side, 32 bits
  std::vector<uint8_t> mask_;  // one byte a pixel of images_
};
