// TFlangerAboutForm: the flanger's about box.
#pragma once

#include "AboutBox.h"
#include "ArtPictures.h"

class TFlangerAboutForm : public TAboutForm {
 public:
  TFlangerAboutForm() : TAboutForm(ArtBitmap(art::flanger_about)) {}
};
