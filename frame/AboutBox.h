// The about box every panel opens from its lower corners: a borderless 340 by 340 form at the
// screen's centre showing the about picture; a click on the picture closes and frees it. It is
// modal to the panel (the panel ignores input while it is open) but never blocks the host.
#pragma once

#include <memory>

#include "ExtCtrls.h"
#include "Forms.h"

class TAboutForm : public TForm {
 public:
  static constexpr int kSize = 340;

  explicit TAboutForm(const TBitmap& picture);
  void Image1Click(TObject* Sender);

  TImage Image1;
};

// The hot corners: the bottom 55 pixels, within 70 pixels of the left edge or within
// rightMargin pixels of the right edge.
bool InAboutCorner(int x, int y, int width, int height, int rightMargin);

// Opens a new about form modally to the panel that owns it and remembers it in `slot` until it
// closes, when it is freed. A press while one is open does nothing (the panel ignores input
// then anyway); the panels of other instances stay usable.
template <class About>
void ShowAboutBox(std::unique_ptr<About>& slot, const TForm& panel) {
  if (slot) return;
  slot = std::make_unique<About>();
  slot->ShowModal([&slot] { slot.reset(); }, &panel);
}
