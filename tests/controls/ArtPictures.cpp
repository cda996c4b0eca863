// The controls drawn from the real artwork, placed as on the flanger's panel: a picture to
// look at, and a check that every embedded strip decodes to the size its list expects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArtImages.h"
#include "ExtCtrls.h"
#include "GLevel.h"
#include "GSwitch.h"
#include "GuiTestSupport.h"
#include "Knob.h"
#include "Png.h"

namespace {

// Loads the embedded strips in two ways. The first test decodes each one as a bare bitmap and
// compares its size with the declared cell size and count. The second cuts them into image lists,
// hands those to knobs, switches and a meter on a headless panel, and writes the result as
// pictures for a person to judge.
bool Load(TImageList& list, const art::ArtImage& image, TMaskSource mask) {
  return list.LoadStrip(image.data, image.size, image.imageWidth, image.imageHeight,
                        image.imageCount, mask);
}

}  // namespace

TEST(ArtPictures, StripsDecodeToTheirLists) {
  for (const art::ArtImage* image : {&art::knob_44, &art::bypass_switch, &art::meter_cells,
                                     &art::sync_switch, &art::program_knob_60,
                                     &art::flanger_background}) {
    TBitmap strip;
    ASSERT_TRUE(strip.LoadFromBmp(image->data, image->size));
    // The images of a strip lie side by side, so the count multiplies the width and never the
    // height.
    EXPECT_EQ(strip.Width(), image->imageWidth * image->imageCount);
    EXPECT_EQ(strip.Height(), image->imageHeight);
  }
}

TEST(ArtPictures, WriteFlangerLikePanel) {
  guitest::Panel panel(567, 198);
  TImage background;
  background.SetParent(&panel.form);
  background.SetAlign(alClient);
  background.Picture().LoadFromBmp(art::flanger_background.data, art::flanger_background.size);

  // Declared before the controls that point to them, so the lists are destroyed after those
  // controls.
  TImageList knobFace, programFace, bypass, sync, cells;
  ASSERT_TRUE(Load(knobFace, art::knob_44, TMaskSource::BottomLeft));
  ASSERT_TRUE(Load(programFace, art::program_knob_60, TMaskSource::BottomLeft));
  ASSERT_TRUE(Load(bypass, art::bypass_switch, TMaskSource::Opaque));
  ASSERT_TRUE(Load(sync, art::sync_switch, TMaskSource::Opaque));
  ASSERT_TRUE(Load(cells, art::meter_cells, TMaskSource::Opaque));

  // Held by pointer so that a knob keeps its address when the vector grows.
  std::vector<std::unique_ptr<TKnob>> knobs;
  const int lefts[] = {85, 155, 226, 297, 367, 437};
  const int values[] = {100, 0, 37, 150, 200, 60};
  for (int i = 0; i < 6; ++i) {
    auto k = std::make_unique<TKnob>();
    k->SetParent(&panel.form);
    k->SetBounds(lefts[i], 19, 44, 44);
    k->SetGlyphList(&knobFace);
    k->SetValue(values[i]);
    knobs.push_back(std::move(k));
  }
  TKnob program;
  program.SetParent(&panel.form);
  program.SetBounds(402, 115, 60, 60);
  program.SetGlyphList(&programFace);
  // Ten positions, 0 to 9, in place of the wider range the other knobs use.
  program.SetMax(9);
  program.SetValue(4);
  TGlyphSwitch bypassSwitch, syncSwitch;
  bypassSwitch.SetParent(&panel.form);
  bypassSwitch.SetBounds(22, 17, 28, 44);
  bypassSwitch.SetGlyphList(&bypass);
  bypassSwitch.SetState(true);
  syncSwitch.SetParent(&panel.form);
  syncSwitch.SetBounds(513, 34, 40, 16);
  syncSwitch.SetGlyphList(&sync);
  TGlyphLevelBox meter;
  meter.SetParent(&panel.form);
  meter.SetBounds(138, 102, 13, 89);
  meter.SetGlyphList(&cells);
  panel.Show();
  meter.SetLevel(160);

  EXPECT_TRUE(WritePng(guitest::ArtifactPath("art_flanger_like_panel.png"), panel.form));
  // The crop holds the row of six knobs, which spans 85 to 481 across and 19 to 63 down, with a
  // margin of about five pixels; at four times the size it is 1624 x 216.
  EXPECT_TRUE(WritePng(guitest::ArtifactPath("art_knobs_x4.png"), panel.form,
                       TRect{80, 14, 486, 68}, 4));
}
