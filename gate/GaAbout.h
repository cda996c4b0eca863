// TGateAboutForm: the noise gate's about box.
#pragma once

#include "AboutBox.h"
#include "ArtPictures.h"

class TGateAboutForm : public TAboutForm {
 public:
  TGateAboutForm() : TAboutForm(ArtBitmap(art::gate_about)) {}
};
