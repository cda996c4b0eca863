// A flanger opened through its entry with the recording mock host, closed after each test.
#pragma once

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "MockHost.h"
#include "uFlanger2.h"

class FlangerTest : public EffectFixture<AFlanger> {
 protected:
  // Wet only, no feedback, both LFOs held at phase 0: the output is the delayed input.
  void DelayedSignalOnly(float minDelay, float range) {
    Set(2, minDelay);
    Set(3, range);
    Set(4, 0.0f);
    Set(5, 0.0f);
    Set(6, 1.0f);
    Set(7, 0.5f);
  }
};
