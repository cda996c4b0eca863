// Our embedded artwork as the drawing layer's bitmaps and image lists.
#pragma once

#include "ArtImages.h"
#include "Bitmap.h"
#include "ImageList.h"

inline TBitmap ArtBitmap(const art::ArtImage& image) {
  TBitmap bitmap;
  bitmap.LoadFromBmp(image.data, image.size);
  return bitmap;
}

// Fills the list with the strip's images; the strip knows their size and count.
inline void LoadArtImageList(TImageList& list, const art::ArtImage& image, TMaskSource mask) {
  list.SetSize(image.imageWidth, image.imageHeight);
  list.AddStrip(ArtBitmap(image), image.imageCount, mask);
}
