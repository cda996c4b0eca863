// The four panels as LV2 UIs, driven through their descriptors by a host that embeds them in
// an X window: the size, knob drags and switch clicks written to the ports, port events moving
// the controls and the meters, and a clean close.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "Lv2UiHost.h"
#include "PortMap.h"

namespace {

struct Area {
  int x, y, width, height;
};

struct PanelCase {
  const char* name;
  int width, height;
  // A parameter knob: its centre, its row of the parameter table and its port.
  int knobX, knobY;
  const Parameter& knob;
  uint32_t knobPort;
  // The bypass switch: its centre and its port.
  int switchX, switchY;
  uint32_t switchPort;
  // A meter (the gate's: its lamp) and the value that lights it.
  uint32_t meterPort;
  float meterValue;
  Area meter;
};

template <size_t N>
uint32_t PortOf(const Parameter (&table)[N], const Parameter& p) {
  return lv2port::ControlPort(table, p.index);
}

const PanelCase kPanels[] = {
    {"fxjet", 567, 198, 319, 41, flanger::kRange, PortOf(flanger::kParameters, flanger::kRange), 36, 39,
     PortOf(flanger::kParameters, flanger::kBypass), flanger::ports::kPeak, 1.0f, {138, 102, 13, 89}},
    {"fxswirl", 567, 198, 319, 41, rotary::kLowPass, PortOf(rotary::kParameters, rotary::kLowPass), 34, 37,
     PortOf(rotary::kParameters, rotary::kBypass), rotary::ports::kPeak, 1.0f, {138, 102, 13, 91}},
    {"fxsqueeze", 567, 198, 247, 41, compressor::kThreshold, PortOf(compressor::kParameters, compressor::kThreshold),
     38, 38, PortOf(compressor::kParameters, compressor::kBypass), compressor::ports::kOutPeak, 1.0f,
     {205, 102, 13, 89}},
    {"fxhush", 567, 99, 245, 42, gate::kThreshold, PortOf(gate::kParameters, gate::kThreshold), 36, 25,
     PortOf(gate::kParameters, gate::kBypass), gate::ports::kGateState, 3.0f, {499, 19, 13, 13}},
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

bool operator==(const TouchNotice& a, const TouchNotice& b) { return a.port == b.port && a.grabbed == b.grabbed; }
void PrintTo(const TouchNotice& t, std::ostream* os) { *os << t.port << (t.grabbed ? " grabbed" : " released"); }

namespace {

class PanelUi : public ::testing::TestWithParam<PanelCase> {
 protected:
  void SetUp() override {
    host_ = std::make_unique<Lv2UiHost>(GetParam().name);
    ASSERT_NE(host_->Descriptor(), nullptr) << "the UI library loads and describes itself";
    if (!host_->HasDisplay()) GTEST_SKIP() << "no X display";
    ASSERT_NE(host_->Ui(), nullptr);
  }
  Lv2UiHost& Host() { return *host_; }

  // The last value written to a port, or NaN when none was.
  float LastWrite(uint32_t port) const {
    float value = std::numeric_limits<float>::quiet_NaN();
    for (const PortWrite& w : host_->writes)
      if (w.port == port) value = w.value;
    return value;
  }

  std::unique_ptr<Lv2UiHost> host_;
};

// The descriptor names the UI the plug-in's data declares, and offers the idle interface.
TEST_P(PanelUi, DescribesItselfUnderItsUri) {
  const std::string uri = std::string("urn:fx-plugin-family:") + GetParam().name + ":ui";
  EXPECT_EQ(Host().Descriptor()->URI, uri);
  EXPECT_NE(Host().Descriptor()->extension_data(LV2_UI__idleInterface), nullptr);
  EXPECT_EQ(Host().Descriptor()->extension_data("urn:nothing"), nullptr);
}

// The panel is a child of the host's window at 0, 0, of its fixed size, and says so.
TEST_P(PanelUi, OpensInTheParentAtItsSize) {
  const PanelCase& c = GetParam();
  EXPECT_EQ(Host().AnnouncedWidth(), c.width);
  EXPECT_EQ(Host().AnnouncedHeight(), c.height);
  int x = -1, y = -1, width = 0, height = 0;
  ASSERT_TRUE(Host().WidgetGeometry(x, y, width, height)) << "a shown child of the parent";
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
}

// A drag writes the knob's port in the units it declares at every step, ending five steps of
// 1/200 up from the middle, all inside one touch of that port.
TEST_P(PanelUi, KnobDragWritesItsPort) {
  const PanelCase& c = GetParam();
  Host().PortEvent(c.knobPort, PrintedValue(c.knob, 0.5f));
  Host().Idle();
  Host().writes.clear();
  Host().DragUp(c.knobX, c.knobY, 10);
  ASSERT_FALSE(Host().writes.empty());
  for (const PortWrite& w : Host().writes) {
    EXPECT_EQ(w.port, c.knobPort) << "no other port moves";
    EXPECT_EQ(w.touchesBefore, 1u) << "inside the touch";
  }
  EXPECT_EQ(LastWrite(c.knobPort), PrintedValue(c.knob, 0.525f));
  EXPECT_EQ(Host().touches, (std::vector<TouchNotice>{{c.knobPort, true}, {c.knobPort, false}}));
}

// A click on the bypass switch writes 1 to its port, and a second click 0.
TEST_P(PanelUi, SwitchClickWritesItsPort) {
  const PanelCase& c = GetParam();
  Host().PortEvent(c.switchPort, 0.0f);
  Host().Idle();
  Host().Click(c.switchX, c.switchY);
  EXPECT_EQ(LastWrite(c.switchPort), 1.0f);
  EXPECT_EQ(Host().writes.back().touchesBefore, 1u) << "written inside the touch";
  Host().Click(c.switchX, c.switchY);
  EXPECT_EQ(LastWrite(c.switchPort), 0.0f);
  const TouchNotice press{c.switchPort, true}, release{c.switchPort, false};
  EXPECT_EQ(Host().touches, (std::vector<TouchNotice>{press, release, press, release}));
}

// A host's value turns the knob on the panel and is not written back.
TEST_P(PanelUi, PortEventMovesTheKnob) {
  const PanelCase& c = GetParam();
  const Area knob{c.knobX - 22, c.knobY - 22, 44, 44};
  Host().PortEvent(c.knobPort, PrintedValue(c.knob, 0.0f));
  Host().Idle();
  const uint64_t atZero = Host().ShownArea(knob.x, knob.y, knob.width, knob.height);
  Host().writes.clear();
  Host().PortEvent(c.knobPort, PrintedValue(c.knob, 0.7f));
  Host().Idle();
  EXPECT_NE(Host().ShownArea(knob.x, knob.y, knob.width, knob.height), atZero);
  EXPECT_TRUE(Host().writes.empty()) << "a port event is never answered by a write";
  Host().PortEvent(c.knobPort, PrintedValue(c.knob, 0.0f));
  Host().Idle();
  EXPECT_EQ(Host().ShownArea(knob.x, knob.y, knob.width, knob.height), atZero);
}

// A meter port's value shows on the next idle, and its fall shows too.
TEST_P(PanelUi, MeterPortMovesTheMeter) {
  const PanelCase& c = GetParam();
  Host().PortEvent(c.meterPort, 0.0f);
  Host().Idle();
  const uint64_t dark = Host().ShownArea(c.meter.x, c.meter.y, c.meter.width, c.meter.height);
  Host().PortEvent(c.meterPort, c.meterValue);
  Host().Idle();
  EXPECT_NE(Host().ShownArea(c.meter.x, c.meter.y, c.meter.width, c.meter.height), dark);
  Host().PortEvent(c.meterPort, 0.0f);
  Host().Idle();
  EXPECT_EQ(Host().ShownArea(c.meter.x, c.meter.y, c.meter.width, c.meter.height), dark);
  EXPECT_TRUE(Host().writes.empty());
}

// Values no port should carry, and ports the plug-in does not have, change nothing the host
// would see and break nothing (the sanitizer build checks the arithmetic).
TEST_P(PanelUi, OddPortEventsAreHarmless) {
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), -1.0f, 1e30f, 0.0f};
  for (float value : odd)
    for (uint32_t port = 0; port < 20; ++port) Host().PortEvent(port, value);
  Host().Idle();
  EXPECT_TRUE(Host().writes.empty());
  const uint32_t other = 7;
  Host().PortEvent(GetParam().knobPort, PrintedValue(GetParam().knob, 0.5f));
  Lv2UiHost& host = Host();
  host.Descriptor()->port_event(host.Ui(), GetParam().knobPort, sizeof other, 1, &other);  // not a float
  host.Descriptor()->port_event(host.Ui(), GetParam().knobPort, 0, 0, nullptr);
  Host().Idle();
  int x = 0, y = 0, width = 0, height = 0;
  EXPECT_TRUE(Host().WidgetGeometry(x, y, width, height)) << "still shown";
}

// A click into the lower left corner opens the about box as its own window; a click on its
// picture closes it, and closing the UI with it open leaves no window behind.
TEST_P(PanelUi, AboutBoxOpensAndCloses) {
  const PanelCase& c = GetParam();
  const size_t before = Host().TopLevelWindows().size();
  Host().Click(10, c.height - 5);
  std::vector<unsigned long> shown = Host().TopLevelWindows();
  ASSERT_EQ(shown.size(), before + 1);
  Host().ClickIn(shown.back(), 170, 170);
  EXPECT_EQ(Host().TopLevelWindows().size(), before);
  Host().Click(10, c.height - 5);
  ASSERT_EQ(Host().TopLevelWindows().size(), before + 1);
  Host().Cleanup();
  EXPECT_EQ(Host().TopLevelWindows().size(), before);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelUi, ::testing::ValuesIn(kPanels),
                         [](const auto& param) { return std::string(param.param.name); });

// Without a window to embed in there is no UI, and nothing is left behind.
TEST(PanelUiHost, NoParentNoUi) {
  Lv2UiHost host("fxjet", Lv2UiHost::Offer{false, true});
  ASSERT_NE(host.Descriptor(), nullptr);
  EXPECT_EQ(host.Ui(), nullptr);
}

// A host without touch notices still has every edit written.
TEST(PanelUiHost, WritesWithoutTouch) {
  Lv2UiHost host("fxjet", Lv2UiHost::Offer{true, false});
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NE(host.Ui(), nullptr);
  const uint32_t port = PortOf(flanger::kParameters, flanger::kRange);
  host.PortEvent(port, PrintedValue(flanger::kRange, 0.5f));
  host.DragUp(319, 41, 10);
  ASSERT_FALSE(host.writes.empty());
  EXPECT_EQ(host.writes.back().port, port);
  EXPECT_EQ(host.writes.back().value, PrintedValue(flanger::kRange, 0.525f));
  EXPECT_TRUE(host.touches.empty());
}

// Closing the UI in the middle of a drag lets go of the port the host was told is held.
TEST(PanelUiHost, CloseDuringADragEndsTheTouch) {
  Lv2UiHost host("fxjet");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NE(host.Ui(), nullptr);
  const uint32_t port = PortOf(flanger::kParameters, flanger::kRange);
  host.Press(319, 41);
  host.DragHeldUp(4);
  ASSERT_EQ(host.touches, (std::vector<TouchNotice>{{port, true}}));
  host.Cleanup();
  EXPECT_EQ(host.touches, (std::vector<TouchNotice>{{port, true}, {port, false}}));
}

// Two UIs of one plug-in in one host each write to their own host only.
TEST(PanelUiHost, TwoInstancesKeepTheirWritesApart) {
  Lv2UiHost first("fxjet");
  Lv2UiHost second("fxjet");
  if (!first.HasDisplay() || !second.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NE(first.Ui(), nullptr);
  ASSERT_NE(second.Ui(), nullptr);
  second.DragUp(319, 41, 10);
  second.Idle();
  first.Idle();
  EXPECT_FALSE(second.writes.empty());
  EXPECT_TRUE(first.writes.empty());
  first.Click(36, 39);
  EXPECT_EQ(first.writes.size(), 1u);
  EXPECT_EQ(first.writes.back().port, PortOf(flanger::kParameters, flanger::kBypass));
}

// Turning the flanger's program knob to its first preset writes every value of the preset.
TEST(PanelUiHost, ProgramKnobWritesThePreset) {
  Lv2UiHost host("fxjet");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NE(host.Ui(), nullptr);
  host.DragUp(432, 145, 30);  // the program knob, 0 to 9 over 400 pixels: to 1
  std::map<uint32_t, float> last;
  for (const PortWrite& w : host.writes) last[w.port] = w.value;
  std::map<uint32_t, float> expected;
  for (const Parameter& p : flanger::kParameters)
    expected[PortOf(flanger::kParameters, p)] = PrintedValue(p, flanger::kPresets[0][p.index]);
  EXPECT_EQ(last, expected);
}

}  // namespace
