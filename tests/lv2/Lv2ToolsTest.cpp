// The LV2 bundles checked by tools nobody here wrote, where they are installed: lv2_validate
// finds no error and warns of nothing, lv2info lists every port, preset and the latency (and
// sordi, reading the same Turtle, every unit), lv2apply renders a file equal sample for sample
// to fxhost's render of the VST 2 build with the same settings, and lv2bench runs all four.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PortMap.h"
#include "TestSignals.h"

namespace {

// Holds the built bundles against the parameter tables by running command-line tools and searching
// what they print. Each test walks kBundles, builds a shell command, passes it to RunTool and
// checks the exit status and the text; a test whose tool is absent is skipped. The render test
// goes further: it writes one noise file, has both plug-in formats process it with matching
// settings and compares the two results. A control or meter added to a table is therefore expected
// in the bundle's data without a change here.
struct Bundle {
  const char* name;
  const Parameter* table;
  size_t count;
  const lv2port::MeterPort* meters;
  size_t meterCount;
  size_t presetCount;  // built-in presets besides the defaults
  const char* const* presetNames;
};
// Table and meter sizes come from the arrays themselves, so they follow any change there. A bundle
// without built-in presets has a count of 0, which keeps the loops off its null name list.
const Bundle kBundles[] = {
    {"fxjet", flanger::kParameters, std::size(flanger::kParameters), flanger::ports::kMeters,
     std::size(flanger::ports::kMeters), std::size(flanger::kPresetNames), flanger::kPresetNames},
    {"fxswirl", rotary::kParameters, std::size(rotary::kParameters), rotary::ports::kMeters,
     std::size(rotary::ports::kMeters), std::size(rotary::kPresetNames), rotary::kPresetNames},
    {"fxsqueeze", compressor::kParameters, std::size(compressor::kParameters), compressor::ports::kMeters,
     std::size(compressor::ports::kMeters), 0, nullptr},
    {"fxhush", gate::kParameters, std::size(gate::kParameters), gate::ports::kMeters, std::size(gate::ports::kMeters),
     0, nullptr},
};

std::string Uri(const Bundle& b) { return std::string("urn:fx-plugin-family:") + b.name; }
std::string BundleDir(const Bundle& b) { return std::string(FX_LV2_BUNDLES) + "/" + b.name + ".lv2"; }

// The status is what pclose returns, a wait status and not a plain exit code: 0 means the command
// exited with 0, while an exit code of 1 shows up as 256 on Linux. It is -1 when the shell could
// not be started.
struct Result {
  int status;
  std::string output;
};
#ifdef FX_TOOL_PRELOAD
// Our libraries carry the sanitizers; the tools that load them do not, and their own leaks are
// none of ours.
const std::string kToolEnvironment = "LD_PRELOAD='" FX_TOOL_PRELOAD "' ASAN_OPTIONS=detect_leaks=0 ";
#else
const std::string kToolEnvironment;
#endif

// Runs a shell command with only our bundles on the LV2 path, its standard error with its output.
Result RunTool(const std::string& command) {
  // The variable assignments stand before the command, so they hold for that one command only. The
  // redirection comes last and sends error messages into the same pipe, where the tests can search
  // and print them.
  const std::string full = kToolEnvironment + "LV2_PATH='" + std::string(FX_LV2_BUNDLES) + "' " + command + " 2>&1";
  Result r{-1, {}};
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  r.status = pclose(pipe);
  return r;
}
// RunTool appends its redirection after this one, so both streams go to /dev/null and only the
// status tells whether the shell found the tool.
bool Installed(const char* tool) { return RunTool(std::string("command -v ") + tool + " >/dev/null").status == 0; }
// A macro because GTEST_SKIP returns from the function it stands in: inside a helper function it
// would leave the helper and the test would carry on.
#define REQUIRE_TOOL(tool) \
  if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-debian.sh installs it)"

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Lv2Tools, ValidatorFindsNoErrorAndNoWarningInAnyBundle) {
  REQUIRE_TOOL("lv2_validate");
  REQUIRE_TOOL("sord_validate");
  for (const Bundle& b : kBundles) {
    const std::string dir = BundleDir(b);
    const Result r = RunTool("lv2_validate " + dir + "/manifest.ttl " + dir + "/" + b.name + ".ttl " + dir + "/presets.ttl");
    EXPECT_EQ(r.status, 0) << r.output;
    // The text is checked besides the status, so a run that exits with 0 but never reports its
    // count of errors still fails.
    EXPECT_TRUE(Contains(r.output, "Found 0 errors")) << r.output;
    EXPECT_FALSE(Contains(r.output, "warning")) << r.output;
    EXPECT_FALSE(Contains(r.output, "error:")) << r.output;
  }
}

TEST(Lv2Tools, InfoListsEveryPortPresetAndTheLatency) {
  REQUIRE_TOOL("lv2info");
  for (const Bundle& b : kBundles) {
    SCOPED_TRACE(b.name);
    const Result r = RunTool("lv2info " + Uri(b));
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* symbol : {"in_l", "in_r", "out_l", "out_r"})
      EXPECT_TRUE(Contains(r.output, std::string("Symbol:      ") + symbol + "\n")) << symbol;
    for (size_t i = 0; i < b.count; ++i) {
      const Parameter& p = b.table[i];
      // The tables hold no port numbers: a control's port is its row plus kFirstControl, so the
      // order of rows has to match the bundle. The colon keeps "Port 1:" from matching "Port 10:".
      const std::string port = "Port " + std::to_string(lv2port::kFirstControl + i) + ":";
      const size_t at = r.output.find(port);
      // This has to stop the test, since substr throws when its start is npos.
      ASSERT_NE(at, std::string::npos) << port;
      // Cuts out this port's entry, so that a name or unit of another port cannot satisfy the
      // checks below. The search starts one character on and ends at the next port's heading. For
      // the last port find returns npos, and substr shortens the huge length to the end of the
      // text.
      const std::string entry = r.output.substr(at, r.output.find("\tPort ", at + 1) - at);
      EXPECT_TRUE(Contains(entry, std::string("Symbol:      ") + p.symbol + "\n")) << entry;
      EXPECT_TRUE(Contains(entry, std::string("Name:        ") + p.name + "\n")) << entry;
      if (p.kind == ParameterKind::Switch) {
        EXPECT_TRUE(Contains(entry, "lv2core#toggled")) << entry;
      }
      if (p.kind == ParameterKind::Enumeration) {
        EXPECT_TRUE(Contains(entry, "lv2core#enumeration")) << entry;
        for (int32_t s = 0; s < p.stateCount; ++s) {
          EXPECT_TRUE(Contains(entry, std::string("\"") + p.states[s] + "\"")) << entry;
        }
      }
    }
    // Meters are looked for in the whole output, not in an entry of their own. The line break
    // after the symbol stops a longer symbol with the same beginning from matching.
    for (size_t i = 0; i < b.meterCount; ++i)
      EXPECT_TRUE(Contains(r.output, std::string("Symbol:      ") + b.meters[i].symbol + "\n")) << b.meters[i].symbol;
    EXPECT_TRUE(Contains(r.output, "         Default\n"));
    for (size_t n = 0; n < b.presetCount; ++n)
      EXPECT_TRUE(Contains(r.output, std::string("         ") + b.presetNames[n] + "\n")) << b.presetNames[n];
    // Only fxsqueeze is expected to report a latency, and then by the very port number its own
    // header names.
    const bool latent = std::string(b.name) == "fxsqueeze";
    EXPECT_TRUE(Contains(r.output, latent ? "Has latency:       yes, reported by port " +
                                                std::to_string(compressor::ports::kLatency)
                                          : "Has latency:       no"));
    EXPECT_TRUE(Contains(r.output, "Binary:            file://" + BundleDir(b) + "/" + b.name + "_dsp.so"));
    EXPECT_TRUE(Contains(r.output, "Class:  http://lv2plug.in/ns/extensions/ui#X11UI"));
  }
}

// The unit of each control port, as an RDF reader finds it in the bundle's data.
std::map<std::string, std::string> UnitsBySymbol(const std::string& turtle) {
  const Result r = RunTool("sordi " + turtle);
  // sordi prints one statement per line, and a port's symbol and unit are separate statements tied
  // by their subject. Both are collected first and joined after the loop, so their order in the
  // output doesn't matter.
  std::map<std::string, std::string> symbolOf, unitOf, bySymbol;
  std::istringstream lines(r.output);
  std::string subject, predicate, object;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    words >> subject >> predicate >> object;
    // A literal arrives with its quotation marks, which are cut off here: "rate" in quotes is six
    // characters, and the four from position 1 remain.
    if (predicate == "<http://lv2plug.in/ns/lv2core#symbol>") symbolOf[subject] = object.substr(1, object.size() - 2);
    if (predicate == "<http://lv2plug.in/ns/extensions/units#unit>") unitOf[subject] = object;
  }
  // A port without a unit statement still gets an entry, with an empty text. That separates a
  // control that has no unit, which the table may ask for, from one that is missing.
  for (const auto& [node, symbol] : symbolOf) bySymbol[symbol] = unitOf.count(node) ? unitOf[node] : "";
  return bySymbol;
}

TEST(Lv2Tools, EveryControlCarriesItsUnit) {
  REQUIRE_TOOL("sordi");
  const std::map<ParameterUnit, std::string> uri = {
      {ParameterUnit::None, ""},
      {ParameterUnit::Decibel, "<http://lv2plug.in/ns/extensions/units#db>"},
      {ParameterUnit::Millisecond, "<http://lv2plug.in/ns/extensions/units#ms>"},
      {ParameterUnit::Hertz, "<http://lv2plug.in/ns/extensions/units#hz>"},
      {ParameterUnit::Percent, "<http://lv2plug.in/ns/extensions/units#pc>"}};
  for (const Bundle& b : kBundles) {
    const auto units = UnitsBySymbol(BundleDir(b) + "/" + b.name + ".ttl");
    for (size_t i = 0; i < b.count; ++i) {
      ASSERT_TRUE(units.count(b.table[i].symbol)) << b.name << " " << b.table[i].symbol;
      EXPECT_EQ(units.at(b.table[i].symbol), uri.at(b.table[i].unit)) << b.name << " " << b.table[i].symbol;
    }
  }
  // The latency port has no row in the parameter table, so the loop above doesn't reach it.
  EXPECT_EQ(UnitsBySymbol(std::string(FX_LV2_BUNDLES) + "/fxsqueeze.lv2/fxsqueeze.ttl").at("latency"),
            "<http://lv2plug.in/ns/extensions/units#frame>");
}

// A stereo file of 32-bit floats.
void WriteFloatWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  // Float samples are stored as they are, with no rounding to integers that could hide or cause a
  // difference between the renders.
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<float> frames;
  // Channels are interleaved: left[0], right[0], left[1], right[1] and so on. Both vectors need
  // the same length, since the left one sets the count.
  for (size_t i = 0; i < left.size(); ++i) frames.insert(frames.end(), {left[i], right[i]});
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(left.size()));
  sf_close(f);
}
// Returns the interleaved samples of all channels, or an empty vector if the file can't be opened,
// which the caller's check of the size then reports.
std::vector<float> ReadSamples(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return {};
  std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(f, samples.data(), info.frames);
  sf_close(f);
  return samples;
}

TEST(Lv2Tools, ApplyRendersWhatTheVst2BuildRenders) {
  REQUIRE_TOOL("lv2apply");
  // The process number in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fx_lv2apply_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string input = (dir / "in.wav").string();
  WriteFloatWav(input, Noise(30000, 5, 0.6f), Noise(30000, 6, 0.6f));
  // Settings as port values; the VST 2 build gets the table's normalised value of each.
  const std::map<std::string, std::map<std::string, float>> settings = {
      {"fxjet", {{"min_delay", 20.0f}, {"range", 600.0f}, {"rate", 4.0f}, {"feedback", 55.0f}, {"mix", 70.0f}}},
      {"fxswirl", {{"tremolo", 45.0f}, {"vibrato", 25.0f}, {"rate", 2.5f}, {"damping", 30.0f}}},
      {"fxsqueeze", {{"threshold", -24.0f}, {"ratio", 6.0f}, {"attack", 3.0f}, {"gain", 4.5f}, {"envelope", 1.0f}}},
      {"fxhush", {{"threshold", -12.0f}, {"hold", 10.0f}, {"release", 40.0f}, {"gain", -3.0f}}},
  };
  for (const Bundle& b : kBundles) {
    SCOPED_TRACE(b.name);
    const std::string lv2Out = (dir / (std::string(b.name) + "_lv2.wav")).string();
    const std::string vstOut = (dir / (std::string(b.name) + "_vst.wav")).string();
    std::string lv2Command = "lv2apply -i " + input + " -o " + lv2Out;
    // lv2apply writes the output as the plug-in makes it, its delay included; so does fxhost,
    // asked to keep it.
    std::string vstCommand = std::string(FXHOST_PATH) + " render " + FX_VST_DIR + "/" + b.name + ".so " + input +
                             " " + vstOut + " --keep-latency";
    for (const auto& [symbol, value] : settings.at(b.name)) {
      const Parameter* p = nullptr;
      for (size_t i = 0; i < b.count; ++i)
        if (b.table[i].symbol == symbol) p = &b.table[i];
      // Catches a symbol in the settings that the table doesn't have, before p is used for its
      // index and its scale.
      ASSERT_NE(p, nullptr) << symbol;
      char text[64];
      // Nine significant digits are enough to bring a 32-bit float back exactly, so neither
      // command line changes the value it carries.
      std::snprintf(text, sizeof text, " -c %s %.9g", symbol.c_str(), static_cast<double>(value));
      lv2Command += text;
      std::snprintf(text, sizeof text, " --param %d=%.9g", p->index, static_cast<double>(NormalisedValue(*p, value)));
      vstCommand += text;
    }
    const Result lv2 = RunTool(lv2Command + " " + Uri(b));
    ASSERT_EQ(lv2.status, 0) << lv2Command << "\n" << lv2.output;
    const Result vst = RunTool(vstCommand);
    ASSERT_EQ(vst.status, 0) << vstCommand << "\n" << vst.output;
    const std::vector<float> a = ReadSamples(lv2Out), v = ReadSamples(vstOut);
    // 30000 frames of two channels make 60000 samples. With the next check it also keeps the loop
    // below within both vectors.
    ASSERT_EQ(a.size(), 60000u);
    ASSERT_EQ(a.size(), v.size());
    size_t differing = 0;
    // Each unequal pair adds 1, so a mismatch gives one failure with a total instead of thousands
    // of lines. The comparison is exact, with no tolerance.
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != v[i];
    EXPECT_EQ(differing, 0u);
  }
  std::filesystem::remove_all(dir);
}

TEST(Lv2Tools, BenchRunsAllFour) {
  REQUIRE_TOOL("lv2bench");
  const Result r = RunTool("lv2bench -n 44100");
  EXPECT_EQ(r.status, 0) << r.output;
  for (const Bundle& b : kBundles) {
    // One line per plug-in: the seconds it took, then its URI.
    std::istringstream lines(r.output);
    bool ran = false;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      double seconds = -1.0;
      std::string uri;
      // Lines that don't begin with a number fail to parse and are passed over. A plug-in counts
      // as run only if its line shows a time above zero.
      if (words >> seconds >> uri && uri == Uri(b)) ran = seconds > 0.0;
    }
    EXPECT_TRUE(ran) << b.name << "\n" << r.output;
  }
}

}  // namespace
