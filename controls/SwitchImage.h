// Which image of its list a glyph switch shows, by the number of images in the list, its
// kind, whether it is held down and whether it shows on.
#pragma once

namespace glyph {

enum class SwitchKind { Switch, Button };

// A three-image list reads off, pressed, on; a four-image list adds pressing a switch that is
// on; other lists show the state even while pressed; a button shows only the press.
inline int SwitchImageIndex(int imageCount, SwitchKind kind, bool down, bool on) {
  if (kind == SwitchKind::Button) return down ? 1 : 0;
  if (imageCount == 3) return down ? 1 : (on ? 2 : 0);
  if (imageCount == 4) return down ? (on ? 3 : 1) : (on ? 2 : 0);
  return on ? 1 : 0;
}

}  // namespace glyph
