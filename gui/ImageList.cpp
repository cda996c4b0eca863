// TImageList: storage of the images side by side with one mask byte a pixel, and drawing.
#include "ImageList.h"

#include <algorithm>

// Keeps equal-sized pictures in one wide bitmap with a parallel byte mask, image i starting at
// column i times the image width. Strips are added through Append, which widens both stores
// together. Draw, GetBitmap and MaskAt find an image by the same column arithmetic and refuse an
// index outside the count. A new size empties the list, because the stored columns are laid out by
// the old width.
void TImageList::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Clear();
}

void TImageList::Clear() {
  count_ = 0;
  images_ = TBitmap();
  mask_.clear();
}

int TImageList::AddStrip(const TBitmap& strip, int count, TMaskSource mask) {
  return Append(strip, count, mask, strip.TransparentColor());
}

bool TImageList::LoadStrip(const uint8_t* bmp, size_t size, int width, int height, int count,
                           TMaskSource mask) {
  // The size is set and the old images dropped before the bytes are read, so a failed read leaves
  // an empty list of the new size.
  width_ = width;
  height_ = height;
  Clear();
  TBitmap strip;
  if (!strip.LoadFromBmp(bmp, size)) return false;
  AddStrip(strip, count, mask);
  return true;
}

int TImageList::AddMasked(const TBitmap& strip, int count, TColor maskColour) {
  return Append(strip, count, TMaskSource::BottomLeft, maskColour & 0xFFFFFFu);
}

int TImageList::Append(const TBitmap& strip, int count, TMaskSource source, TColor key) {
  const int first = count_;
  if (count <= 0 || width_ <= 0 || height_ <= 0) return first;
  const int oldWidth = images_.Width();
  const int total = count_ + count;
  // Longer rows move every row but the first, so rows are copied one by one: going from 2 to 3
  // images of width 16, row 1 moves from offset 32 to 48.
  TBitmap next(total * width_, height_, pf32bit);
  std::vector<uint8_t> nextMask(static_cast<size_t>(next.Width()) * height_, 0);
  for (int y = 0; y < height_; ++y) {
    std::copy(images_.ScanLine(y), images_.ScanLine(y) + oldWidth, next.ScanLine(y));
    std::copy(mask_.begin() + static_cast<ptrdiff_t>(y) * oldWidth,
              mask_.begin() + static_cast<ptrdiff_t>(y + 1) * oldWidth,
              nextMask.begin() + static_cast<ptrdiff_t>(y) * next.Width());
  }
  const bool alphaStrip = strip.PixelFormat() == pf32bit;
  for (int i = 0; i < count; ++i) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const int sx = i * width_ + x;
        const int dx = (count_ + i) * width_ + x;
        // These zeros stand for pixels the strip does not cover.
        uint8_t m = 0;
        uint32_t p = 0;
        if (sx < strip.Width() && y < strip.Height()) {
          p = strip.Pixel(sx, y);
          switch (source) {
            case TMaskSource::Opaque: m = 0xFF; break;
            // A strip without an alpha channel counts as fully opaque.
            case TMaskSource::Alpha: m = alphaStrip ? static_cast<uint8_t>(p >> 24) : 0xFF; break;
            case TMaskSource::BottomLeft: m = (p & 0xFFFFFFu) == key ? 0 : 0xFF; break;
          }
        }
        // The stored alpha byte is always 255; transparency lives in the mask alone, and fully
        // masked pixels lose their colour to black.
        next.ScanLine(y)[dx] = 0xFF000000u | (m ? p : 0u);
        nextMask[static_cast<size_t>(y) * next.Width() + dx] = m;
      }
    }
  }
  images_ = next;
  mask_.swap(nextMask);
  count_ = total;
  return first;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, TDrawingStyle style) const {
  if (index < 0 || index >= count_) return;
  const TRect from = TRect::FromSize(index * width_, 0, width_, height_);
  if (style == dsNormal && bkColor_ != clNone) {
    // The caller's brush colour is put back after the fill.
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = bkColor_;
    canvas.FillRect(TRect::FromSize(x, y, width_, height_));
    canvas.Brush.Color = brush;
  }
  canvas.DrawMasked(x, y, images_, from, mask_.data());
}

bool TImageList::GetBitmap(int index, TBitmap& out) const {
  if (index < 0 || index >= count_) return false;
  TBitmap image(width_, height_, pf24bit);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* src = images_.ScanLine(y) + index * width_;
    const uint8_t* m = mask_.data() + static_cast<size_t>(y) * images_.Width() + index * width_;
    // Any nonzero mask keeps the full colour, so a pixel with mask 128 is copied unblended.
    for (int x = 0; x < width_; ++x) image.ScanLine(y)[x] = 0xFF000000u | (m[x] ? src[x] : 0u);
  }
  out.Assign(image);
  return true;
}

uint8_t TImageList::MaskAt(int index, int x, int y) const {
  if (index < 0 || index >= count_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return mask_[static_cast<size_t>(y) * images_.Width() + index * width_ + x];
}
