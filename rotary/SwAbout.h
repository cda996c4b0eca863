// TSwirlonAboutForm: the rotary effect's about box.
#pragma once

#include "AboutBox.h"
#include "ArtPictures.h"

class TSwirlonAboutForm : public TAboutForm {
 public:
  TSwirlonAboutForm() : TAboutForm(ArtBitmap(art::rotary_about)) {}
};
