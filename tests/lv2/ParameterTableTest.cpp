// The parameter tables against the effects they describe: each table lists exactly the indices
// that do something, with the defaults a new instance holds, and a knob printed in a unit
// prints the quantity the signal path uses. The effects here come from the signal-path
// libraries alone, which link no drawing layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "CompressorParameters.h"
#include "FlangerParameters.h"
#include "GateParameters.h"
#include "MockHost.h"
#include "PluginEntry.h"
#include "RotaryParameters.h"
#include "uCompres.h"
#include "uFlanger2.h"
#include "uGate.h"
#include "uSwirlon.h"

namespace {

template <class Effect, size_t N>
void ExpectTableCoversTheEffect(const Parameter (&table)[N], int32_t numParams) {
  MockHost host;
  AEffect* e = CreatePluginEffect<Effect>(MockHost::Callback);
  ASSERT_NE(e, nullptr);
  std::map<int32_t, const Parameter*> listed;
  for (const Parameter& p : table) {
    listed[p.index] = &p;
    EXPECT_EQ(e->getParameter(e, p.index), p.defaultValue) << p.symbol;
  }
  EXPECT_EQ(listed.size(), N) << "an index listed twice";
  for (int32_t index = 0; index < numParams; ++index) {
    e->setParameter(e, index, 0.7f);
    const auto row = listed.find(index);
    // An unlisted index stores nothing; a switch reads back 1.0 for a value above 0.5.
    const float expected = row == listed.end() ? 0.0f : row->second->kind == ParameterKind::Switch ? 1.0f : 0.7f;
    EXPECT_EQ(e->getParameter(e, index), expected) << "index " << index;
  }
  Dispatch(e, effClose);
}

TEST(ParameterTables, ListExactlyTheIndicesThatDoSomethingWithTheirDefaults) {
  ExpectTableCoversTheEffect<AFlanger>(flanger::kParameters, AFlanger::kNumParams);
  ExpectTableCoversTheEffect<ASwirlon>(rotary::kParameters, ASwirlon::kNumParams);
  ExpectTableCoversTheEffect<ACompressor>(compressor::kParameters, ACompressor::kNumParams);
  ExpectTableCoversTheEffect<AGate>(gate::kParameters, AGate::kNumParams);
}

// A knob's printed value against what the effect derives from the same normalised value.
struct PrintedQuantity {
  const Parameter& parameter;
  std::function<float(void* effect)> derived;
};

template <class Effect>
void ExpectPrintedValuesAreTheQuantities(const std::vector<PrintedQuantity>& cases) {
  MockHost host;
  AEffect* e = CreatePluginEffect<Effect>(MockHost::Callback);
  ASSERT_NE(e, nullptr);
  for (const PrintedQuantity& c : cases)
    for (float x : {0.0f, 0.005f, 0.123f, 0.5f, 0.666f, 0.97f, 1.0f}) {
      e->setParameter(e, c.parameter.index, x);
      const float printed = PrintedValue(c.parameter, x);
      EXPECT_NEAR(printed, c.derived(e->object), 1e-5 * std::fmax(1.0, std::fabs(printed)))
          << c.parameter.symbol << " at " << x;
    }
  Dispatch(e, effClose);
}

TEST(ParameterTables, KnobsWithAUnitPrintTheQuantityTheSignalPathUses) {
  const auto flangerOf = [](void* o) -> AFlanger& { return *static_cast<AFlanger*>(o); };
  ExpectPrintedValuesAreTheQuantities<AFlanger>({
      {flanger::kRate, [&](void* o) -> float { return flangerOf(o).FLfoRate / 256.0f; }},
      {flanger::kStereo, [&](void* o) -> float { return flangerOf(o).FStereoOffset * 100.0f; }},
      {flanger::kWetVolume, [&](void* o) -> float { return flangerOf(o).FWetMix * 100.0f; }},
  });
  const auto rotaryOf = [](void* o) -> ASwirlon& { return *static_cast<ASwirlon*>(o); };
  ExpectPrintedValuesAreTheQuantities<ASwirlon>({
      {rotary::kRate, [&](void* o) -> float { return rotaryOf(o).FLfoRate / 256.0f; }},
      {rotary::kTremolo, [&](void* o) -> float { return rotaryOf(o).FTremolo * 100.0f; }},
      {rotary::kWetVolume, [&](void* o) -> float { return rotaryOf(o).FWetMix * 100.0f; }},
  });
  const auto compressorOf = [](void* o) -> ACompressor& { return *static_cast<ACompressor*>(o); };
  ExpectPrintedValuesAreTheQuantities<ACompressor>({
      {compressor::kRatio, [&](void* o) -> float { return compressorOf(o).FRatioFactor; }},
      {compressor::kAttack, [&](void* o) -> float { return compressorOf(o).FAttackMs; }},
      {compressor::kRelease, [&](void* o) -> float { return compressorOf(o).FReleaseMs; }},
      {compressor::kThreshold, [&](void* o) -> float { return compressorOf(o).FThresholdDB; }},
      {compressor::kGain, [&](void* o) -> float { return compressorOf(o).FGainDB; }},
  });
  const auto gateOf = [](void* o) -> AGate& { return *static_cast<AGate*>(o); };
  ExpectPrintedValuesAreTheQuantities<AGate>({
      {gate::kGain, [&](void* o) -> float { return gateOf(o).FGainDB; }},
      {gate::kHold, [&](void* o) -> float { return gateOf(o).FHoldMs; }},
      {gate::kAttack, [&](void* o) -> float { return gateOf(o).FAttackMs; }},
      {gate::kRelease, [&](void* o) -> float { return gateOf(o).FReleaseMs; }},
      {gate::kThreshold, [&](void* o) -> float { return gateOf(o).FThresholdDB; }},
  });
}

// Printed and normalised values convert both ways; what lies off a knob's scale lands on its
// nearer end, a toggle is on above 0 and an enumeration takes its nearest state.
TEST(ParameterTables, PrintedAndNormalisedValuesConvertBothWays) {
  const std::vector<const Parameter*> all = [] {
    std::vector<const Parameter*> v;
    for (const Parameter& p : flanger::kParameters) v.push_back(&p);
    for (const Parameter& p : rotary::kParameters) v.push_back(&p);
    for (const Parameter& p : compressor::kParameters) v.push_back(&p);
    for (const Parameter& p : gate::kParameters) v.push_back(&p);
    return v;
  }();
  for (const Parameter* p : all) {
    EXPECT_EQ(PrintedValue(*p, 0.0f), p->minimum) << p->symbol;
    EXPECT_EQ(PrintedValue(*p, 1.0f), p->maximum) << p->symbol;
    EXPECT_EQ(NormalisedValue(*p, p->minimum), 0.0f) << p->symbol;
    EXPECT_EQ(NormalisedValue(*p, p->maximum), 1.0f) << p->symbol;
    EXPECT_EQ(NormalisedValue(*p, p->minimum - 50.0f), 0.0f) << p->symbol;
    EXPECT_EQ(NormalisedValue(*p, p->maximum + 50.0f), 1.0f) << p->symbol;
    EXPECT_EQ(NormalisedValue(*p, std::nanf("")), 0.0f) << p->symbol;
    if (p->kind == ParameterKind::Knob) {
      // Every knob position of the panel comes back exactly, so a host's value is the panel's.
      for (int step = 0; step <= 200; ++step) {
        const float x = static_cast<float>(step) / 200.0f;
        EXPECT_EQ(NormalisedValue(*p, PrintedValue(*p, x)), x) << p->symbol << " at " << step << "/200";
      }
      for (float x : {0.37f, 0.81f, 0.666f})
        EXPECT_NEAR(NormalisedValue(*p, PrintedValue(*p, x)), x, 1e-7f) << p->symbol << " at " << x;
    } else {
      EXPECT_EQ(p->stateCount, 2) << p->symbol;
      EXPECT_EQ(PrintedValue(*p, 0.5f), 0.0f) << p->symbol;
      EXPECT_EQ(PrintedValue(*p, 0.51f), 1.0f) << p->symbol;
    }
  }
  // A host's value between two knob positions stays where the host put it.
  EXPECT_FLOAT_EQ(NormalisedValue(compressor::kRatio, 4.3f), 3.3f / 19.0f);
  EXPECT_FLOAT_EQ(NormalisedValue(gate::kAttack, 0.026f), std::sqrt(0.026f / 1000.0f));
  EXPECT_EQ(NormalisedValue(flanger::kSync, 0.01f), 1.0f);
  EXPECT_EQ(NormalisedValue(compressor::kMode, 0.4f), 0.0f);
  EXPECT_EQ(NormalisedValue(compressor::kMode, 0.6f), 1.0f);
}

}  // namespace
