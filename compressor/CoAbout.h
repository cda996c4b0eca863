// TCompressorAboutForm: the compressor's about box.
#pragma once

#include "AboutBox.h"
#include "ArtPictures.h"

class TCompressorAboutForm : public TAboutForm {
 public:
  TCompressorAboutForm() : TAboutForm(ArtBitmap(art::compressor_about)) {}
};
