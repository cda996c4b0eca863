// A rotary effect opened through its entry with the recording mock host, closed after each test.
#pragma once

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "MockHost.h"
#include "TestSignals.h"
#include "uSwirlon.h"

class RotaryTest : public EffectFixture<ASwirlon> {
 protected:
  // Tremolo, vibrato, low pass and spread off, wet only: the path is a plain two-frame delay.
  void PlainDelay(float rate) {
    Set(3, 0.0f);
    Set(4, 0.0f);
    Set(5, 0.0f);
    Set(6, rate);
    Set(7, 0.0f);
    Set(8, 1.0f);
  }
};
