// A processing call without frames, as hosts send while they stop or flush: the channel arrays
// may be null then. All four effects read and write nothing of them, in and out of bypass,
// and still ask the host about the pins as every call does.
#include <gtest/gtest.h>

#include <cstdint>

#include "EffectFixture.h"
#include "TestSignals.h"
#include "uCompres.h"
#include "uFlanger2.h"
#include "uGate.h"
#include "uSwirlon.h"

namespace {

// The bypass switch's index, and how many pin questions one call puts to the host (the
// flanger also asks whether its second output is connected).
template <class Effect> struct Traits;
template <> struct Traits<AFlanger> { static constexpr int32_t bypass = 9, pinsAsked = 2; };
template <> struct Traits<ASwirlon> { static constexpr int32_t bypass = 2, pinsAsked = 1; };
template <> struct Traits<ACompressor> { static constexpr int32_t bypass = 2, pinsAsked = 1; };
template <> struct Traits<AGate> { static constexpr int32_t bypass = 2, pinsAsked = 1; };

template <class Effect>
class EmptyBlockTest : public EffectFixture<Effect> {};

using Effects = ::testing::Types<AFlanger, ASwirlon, ACompressor, AGate>;
TYPED_TEST_SUITE(EmptyBlockTest, Effects);

TYPED_TEST(EmptyBlockTest, NullArraysAreNeverReadAndThePinsAreStillAsked) {
  AEffect* effect = this->effect;
  for (float bypass : {0.0f, 1.0f}) {
    this->Set(Traits<TypeParam>::bypass, bypass);
    for (int32_t frames : {0, -1, INT32_MIN}) {
      this->host.Clear();
      effect->processReplacing(effect, nullptr, nullptr, frames);
      effect->process(effect, nullptr, nullptr, frames);
      EXPECT_EQ(this->host.CallsOf(audioMasterPinConnected).size(), 2u * Traits<TypeParam>::pinsAsked)
          << bypass << " " << frames;
    }
  }
  // A block with frames is processed as ever afterwards: bypassed, the input comes out after
  // the delay the effect declares.
  this->Set(Traits<TypeParam>::bypass, 1.0f);
  StereoBlock block = NoiseBlock(100, 1, 2);
  block.Replace(effect);
  const auto delay = static_cast<size_t>(effect->initialDelay);
  for (size_t k = delay; k < 100; ++k) {
    ASSERT_EQ(block.outL[k], block.inL[k - delay]) << k;
    ASSERT_EQ(block.outR[k], block.inR[k - delay]) << k;
  }
}

}  // namespace
