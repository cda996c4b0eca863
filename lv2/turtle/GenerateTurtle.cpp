// Writes each plug-in's bundle data from its parameter table, port map and presets, so the
// Turtle and the code cannot drift apart: <root>/<name>.lv2/manifest.ttl, <name>.ttl and
// presets.ttl. Usage: generate_turtle <root>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "PluginDescription.h"

namespace {

using turtle::PluginDescription;

// Builds three Turtle texts per plug-in in memory, then writes them into that plug-in's bundle.
// main walks the plug-in table and hands each row to the three writers, which share the URI,
// number and quoting helpers so that a name is spelled alike wherever it recurs. The port
// functions emit one bracketed block each, and WritePluginData puts the commas between them. This
// base must agree with the kUri strings in the dsp and ui sources, because a host matches a
// descriptor to its Turtle by URI.
constexpr const char* kUriBase = "urn:fx-plugin-family:";
// Who hosts name as the plug-ins' maker, beside each plug-in's title.
constexpr const char* kMaintainer = "fx plug-in family";

// Each generated file starts with this block. A writer that uses a new prefix needs it declared
// here, or the Turtle does not parse.
const char* const kPrefixes =
    "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix time:  <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n\n";

// The angle brackets are part of the result: fxjet with ":ui" gives
// <urn:fx-plugin-family:fxjet:ui>, the URI that the fxjet UI's descriptor carries.
std::string Uri(const PluginDescription& p, const std::string& suffix = "") {
  return "<" + std::string(kUriBase) + p.name + suffix + ">";
}
// Numbers follow the preset's position, so inserting one in the middle changes the URIs of those
// after it.
std::string PresetUri(const PluginDescription& p, size_t n) { return Uri(p, ":preset:" + std::to_string(n)); }

// The shortest decimal that reads back as the same single-precision value, always with a point.
std::string Number(float v) {
  char text[64];
  // Precision rises until the text reads back as v: 0.1f already stops at one digit. Nine
  // significant digits are enough for any finite float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  std::string s = text;
  // %g may choose an exponent: 100 at one digit prints as 1e+02 and reads back equal. Fixed
  // notation gives 100.000000000000000, and the trimming stops at 100.0, keeping one digit after
  // the point.
  if (s.find('e') != std::string::npos) {
    std::snprintf(text, sizeof text, "%.15f", static_cast<double>(v));
    s = text;
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  }
  // A whole number such as 5 prints without a point; 5.0 makes it a Turtle decimal instead of an
  // integer.
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

// The text is not escaped, so names, symbols and labels in the tables must hold no quote,
// backslash or line break.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// nullptr tells ControlInput to leave the unit line out; a new enumerator gets the same until it
// has a case.
const char* UnitOf(ParameterUnit unit) {
  switch (unit) {
    case ParameterUnit::Decibel: return "units:db";
    case ParameterUnit::Millisecond: return "units:ms";
    case ParameterUnit::Hertz: return "units:hz";
    case ParameterUnit::Percent: return "units:pc";
    case ParameterUnit::None:
    default: return nullptr;
  }
}

// The block ends without a separator, because only the caller knows whether another port follows.
void AudioPort(std::ostream& out, uint32_t index, bool input, const char* symbol, const char* name) {
  out << "    [\n        a lv2:AudioPort , " << (input ? "lv2:InputPort" : "lv2:OutputPort") << " ;\n"
      << "        lv2:index " << index << " ;\n        lv2:symbol " << Quoted(symbol) << " ;\n"
      << "        lv2:name " << Quoted(name) << " ;\n    ]";
}

// The default is stored normalised and goes through PrintedValue, while minimum and maximum are
// written as they stand, so the table must hold those two in printed units.
void ControlInput(std::ostream& out, uint32_t index, const Parameter& p) {
  out << "    [\n        a lv2:ControlPort , lv2:InputPort ;\n"
      << "        lv2:index " << index << " ;\n        lv2:symbol " << Quoted(p.symbol) << " ;\n"
      << "        lv2:name " << Quoted(p.name) << " ;\n"
      << "        lv2:default " << Number(PrintedValue(p, p.defaultValue)) << " ;\n"
      << "        lv2:minimum " << Number(p.minimum) << " ;\n        lv2:maximum " << Number(p.maximum) << " ;\n";
  if (const char* unit = UnitOf(p.unit)) out << "        units:unit " << unit << " ;\n";
  if (p.kind == ParameterKind::Switch) out << "        lv2:portProperty lv2:toggled ;\n";
  if (p.kind == ParameterKind::Enumeration) {
    out << "        lv2:portProperty lv2:integer , lv2:enumeration ;\n        lv2:scalePoint";
    // State s gets the value s, so three states become 0.0, 1.0 and 2.0. An enumeration needs at
    // least one state, or lv2:scalePoint would have no object.
    for (int32_t s = 0; s < p.stateCount; ++s)
      out << (s ? " ,\n            " : " ") << "[ rdfs:label " << Quoted(p.states[s]) << " ; rdf:value "
          << Number(static_cast<float>(s)) << " ]";
    out << " ;\n";
  }
  out << "    ]";
}

// The range comes from the MeterPort table, the same kind of row whose limits PortUi clamps
// incoming meter values to.
void ControlOutput(std::ostream& out, uint32_t index, const lv2port::MeterPort& m) {
  out << "    [\n        a lv2:ControlPort , lv2:OutputPort ;\n"
      << "        lv2:index " << index << " ;\n        lv2:symbol " << Quoted(m.symbol) << " ;\n"
      << "        lv2:name " << Quoted(m.name) << " ;\n"
      << "        lv2:minimum " << Number(m.minimum) << " ;\n        lv2:maximum " << Number(m.maximum) << " ;\n";
  if (m.integer) out << "        lv2:portProperty lv2:integer ;\n";
  out << "    ]";
}

// The delay is declared as the port's maximum, in whole frames, so it bypasses Number and carries
// no decimal point.
void LatencyOutput(std::ostream& out, uint32_t index, int32_t frames) {
  out << "    [\n        a lv2:ControlPort , lv2:OutputPort ;\n"
      << "        lv2:index " << index << " ;\n        lv2:symbol \"latency\" ;\n        lv2:name \"Latency\" ;\n"
      << "        lv2:minimum 0 ;\n        lv2:maximum " << frames << " ;\n"
      << "        lv2:designation lv2:latency ;\n"
      << "        lv2:portProperty lv2:reportsLatency , lv2:integer ;\n"
      << "        units:unit units:frame ;\n    ]";
}

// connectionOptional lets a host without a transport leave this port unconnected.
void TimeInput(std::ostream& out, uint32_t index) {
  out << "    [\n        a atom:AtomPort , lv2:InputPort ;\n"
      << "        atom:bufferType atom:Sequence ;\n        atom:supports time:Position ;\n"
      << "        lv2:index " << index << " ;\n        lv2:symbol \"time\" ;\n        lv2:name \"Transport\" ;\n"
      << "        lv2:portProperty lv2:connectionOptional ;\n    ]";
}

// Writes the plug-in's subject first and the UI's second, each closed by its own full stop.
// urid:map is listed only with a time port, whose atom events identify their types by mapped
// numbers.
void WritePluginData(std::ostream& out, const PluginDescription& p) {
  out << kPrefixes << Uri(p) << "\n    a lv2:Plugin , " << p.lv2Class << " , doap:Project ;\n"
      << "    doap:name " << Quoted(p.title) << " ;\n"
      << "    doap:maintainer [ foaf:name " << Quoted(kMaintainer) << " ] ;\n"
      << "    lv2:minorVersion 0 ;\n    lv2:microVersion 0 ;\n"
      << "    lv2:optionalFeature lv2:hardRTCapable" << (p.timePort != lv2port::kNoPort ? " , urid:map" : "")
      << " ;\n"
      << "    ui:ui " << Uri(p, ":ui") << " ;\n    lv2:port\n";
  AudioPort(out, lv2port::kAudioInL, true, "in_l", "Left In");
  out << " ,\n";
  AudioPort(out, lv2port::kAudioInR, true, "in_r", "Right In");
  out << " ,\n";
  AudioPort(out, lv2port::kAudioOutL, false, "out_l", "Left Out");
  out << " ,\n";
  AudioPort(out, lv2port::kAudioOutR, false, "out_r", "Right Out");
  // From here on the comma comes before each block, so an absent group leaves no dangling comma
  // ahead of the closing full stop.
  for (size_t i = 0; i < p.parameterCount; ++i) {
    out << " ,\n";
    // Row i becomes port kFirstControl + i, the rule UiPorts uses in both directions. Reordering
    // the table therefore renumbers the ports.
    ControlInput(out, lv2port::kFirstControl + static_cast<uint32_t>(i), p.parameters[i]);
  }
  for (size_t i = 0; i < p.meterCount; ++i) {
    out << " ,\n";
    ControlOutput(out, p.firstMeter + static_cast<uint32_t>(i), p.meters[i]);
  }
  if (p.latencyPort != lv2port::kNoPort) {
    out << " ,\n";
    LatencyOutput(out, p.latencyPort, p.latencyFrames);
  }
  if (p.timePort != lv2port::kNoPort) {
    out << " ,\n";
    TimeInput(out, p.timePort);
  }
  out << " .\n\n";

  // The panel as an X11 UI inside the host's window; it hears every control port.
  out << Uri(p, ":ui") << "\n    a ui:X11UI ;\n    ui:binary <" << p.name << "_ui.so> ;\n"
      << "    lv2:requiredFeature ui:idleInterface ;\n    lv2:optionalFeature ui:resize , ui:parent ;\n"
      << "    lv2:extensionData ui:idleInterface ;\n    ui:portNotification";
  // One past the last meter: a first meter of 20 with three meters gives 23, so port 22 is the
  // last listed. The single loop relies on the meters following the controls without a gap.
  const uint32_t controlEnd = p.firstMeter + static_cast<uint32_t>(p.meterCount);
  for (uint32_t port = lv2port::kFirstControl; port < controlEnd; ++port)
    out << (port == lv2port::kFirstControl ? " " : " ,\n        ") << "[ ui:plugin " << Uri(p) << " ; ui:portIndex "
        << port << " ; ui:protocol ui:floatProtocol ]";
  out << " .\n";
}

// The defaults as preset 0, then the built-in presets 1 to 9.
void WritePresets(std::ostream& out, const PluginDescription& p) {
  out << kPrefixes;
  // The bound is inclusive because the defaults take number 0; a plug-in with a presetCount of 0
  // still gets its Default preset.
  for (size_t n = 0; n <= p.presetCount; ++n) {
    out << PresetUri(p, n) << "\n    a pset:Preset ;\n    lv2:appliesTo " << Uri(p) << " ;\n"
        << "    rdfs:label " << Quoted(n == 0 ? "Default" : p.presetNames[n - 1]) << " ;\n    lv2:port";
    for (size_t i = 0; i < p.parameterCount; ++i) {
      const Parameter& param = p.parameters[i];
      // Preset rows are ordered by parameter index, not table row, hence param.index and not i.
      // Preset 2 with a stride of 12 and index 5 reads element (2 - 1) * 12 + 5 = 17. Preset 0
      // never touches p.presets, which may be null.
      const float x = n == 0 ? param.defaultValue : p.presets[(n - 1) * p.presetStride + param.index];
      out << (i ? " ,\n        " : " ") << "[ lv2:symbol " << Quoted(param.symbol) << " ; pset:value "
          << Number(PrintedValue(param, x)) << " ]";
    }
    out << " .\n\n";
  }
}

// Holds just enough for a host to discover the plug-in, its UI and its presets; rdfs:seeAlso
// points to the files with the rest.
void WriteManifest(std::ostream& out, const PluginDescription& p) {
  out << kPrefixes << Uri(p) << "\n    a lv2:Plugin ;\n    lv2:binary <" << p.name << "_dsp.so> ;\n"
      << "    rdfs:seeAlso <" << p.name << ".ttl> .\n\n"
      << Uri(p, ":ui") << "\n    a ui:X11UI ;\n    ui:binary <" << p.name << "_ui.so> ;\n"
      << "    rdfs:seeAlso <" << p.name << ".ttl> .\n";
  // Same bound as in WritePresets, so each preset announced here has its body in presets.ttl.
  for (size_t n = 0; n <= p.presetCount; ++n)
    out << "\n" << PresetUri(p, n) << "\n    a pset:Preset ;\n    lv2:appliesTo " << Uri(p) << " ;\n"
        << "    rdfs:seeAlso <presets.ttl> .\n";
}

bool WriteFile(const std::filesystem::path& path, const std::string& content) {
  // Truncation replaces a file left by an earlier run, and binary mode keeps line ends the same on
  // every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

}  // namespace

// Exit code 2 means wrong usage and 1 a failed write. The first failure ends the run, leaving
// bundles already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_turtle <root>\n";
    return 2;
  }
  for (size_t i = 0; i < turtle::kPluginCount; ++i) {
    const PluginDescription& p = turtle::kPlugins[i];
    const std::filesystem::path bundle = std::filesystem::path(argv[1]) / (std::string(p.name) + ".lv2");
    std::error_code error;
    // The overload with an error code does not throw, and an existing directory is no error. If
    // the directory cannot be made, the first WriteFile below fails and reports it.
    std::filesystem::create_directories(bundle, error);
    std::ostringstream manifest, data, presets;
    WriteManifest(manifest, p);
    WritePluginData(data, p);
    WritePresets(presets, p);
    if (!WriteFile(bundle / "manifest.ttl", manifest.str()) ||
        !WriteFile(bundle / (std::string(p.name) + ".ttl"), data.str()) ||
        !WriteFile(bundle / "presets.ttl", presets.str())) {
      std::cerr << "generate_turtle: cannot write " << bundle << "\n";
      return 1;
    }
  }
  return 0;
}
