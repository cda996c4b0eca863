// The info page as JSON, for scripts: every field always present, texts escaped, values that
// are not finite numbers written as null.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ChannelLayout.h"
#include "EffectReport.h"

namespace fxhost {
namespace {

// Length of the well-formed UTF-8 sequence starting at `i` (no overlong forms, surrogates or
// code points past U+10FFFF), or 0.
size_t Utf8Length(const std::string& text, size_t i) {
  // Plain char may be signed, which would make bytes from 0x80 negative and break the comparisons
  // below.
  const auto at = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  // The lead byte gives the length: C3 means 2, E2 means 3, F0 means 4. C0, C1, F5 and above, and
  // stray continuation bytes give 0.
  const size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  // A sequence cut off by the end of the text is refused here, which also keeps the reads below
  // within it.
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  const unsigned char second = at(i + 1);
  // These leads allow only part of the continuation range: E0 80 and F0 80 would be overlong, ED
  // A0 begins a surrogate, and F4 90 passes the last code point.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return n;
}

// A JSON string. Plug-ins' texts are bytes of any encoding: what is not UTF-8 is taken as
// Latin-1, so the document stays valid.
std::string Json(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7f) {
      const size_t n = u >= 0x80 ? Utf8Length(text, i) : 0;
      if (n > 0) {
        out.append(text, i, n);
        // The loop's own ++i takes the last step, so a 3-byte sequence adds 2 here.
        i += n - 1;
        continue;
      }
      char escape[8];
      // Latin-1 values equal their Unicode code points, so a stray byte E9 becomes the escape for
      // U+00E9. Six characters and the terminator fit the buffer.
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(float value) {
  // JSON has no way to write infinity or NaN as a number.
  if (!std::isfinite(value)) return "null";
  char text[32];
  // Nine significant digits are enough for a reader to get the same float back.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string JsonString(const std::string& text) { return Json(text); }

void PrintEffectJson(std::FILE* out, const EffectSummary& s) {
  std::string j = "{\n";
  j += "  \"plugin\": " + Json(s.path) + ",\n";
  j += "  \"entry\": " + Json(s.entry) + ",\n";
  j += "  \"name\": " + Json(s.name) + ",\n";
  j += "  \"vendor\": " + Json(s.vendor) + ",\n";
  j += "  \"product\": " + Json(s.product) + ",\n";
  j += "  \"uniqueId\": " + std::to_string(s.uniqueId) + ",\n";
  j += "  \"uniqueIdText\": " + Json(DescribeUniqueId(s.uniqueId)) + ",\n";
  j += "  \"version\": " + std::to_string(s.version) + ",\n";
  // The same split as in PlanChannels: 4 inputs give 2 main and 2 sidechain.
  const int main = std::min(s.inputs, kMaxMainPins);
  j += "  \"inputs\": " + std::to_string(s.inputs) + ",\n";
  j += "  \"mainInputs\": " + std::to_string(main) + ",\n";
  j += "  \"sidechainInputs\": " + std::to_string(s.inputs - main) + ",\n";
  j += "  \"outputs\": " + std::to_string(s.outputs) + ",\n";
  j += "  \"flags\": [";
  // The text ends in '[' only before the first name, since each name written ends in a quote; that
  // decides the comma.
  for (const std::string& name : FlagNames(s.flags)) j += std::string(j.back() == '[' ? "" : ", ") + Json(name);
  j += "],\n";
  j += "  \"flagBits\": " + std::to_string(s.flags) + ",\n";
  j += "  \"hasEditor\": " + std::string(s.hasEditor ? "true" : "false") + ",\n";
  j += "  \"editorSize\": " +
       (s.editor ? "{\"width\": " + std::to_string(s.editor->width) + ", \"height\": " + std::to_string(s.editor->height) + "}"
                 : std::string("null")) + ",\n";
  j += "  \"latency\": " + std::to_string(s.latency) + ",\n";
  // With no programs listed, a current program number would point at nothing.
  j += "  \"program\": " + (s.programs.empty() ? std::string("null") : std::to_string(s.program)) + ",\n";
  j += "  \"programs\": [";
  for (size_t i = 0; i < s.programs.size(); ++i)
    j += std::string(i ? ", " : "") + "{\"index\": " + std::to_string(i) + ", \"name\": " + Json(s.programs[i]) + "}";
  j += "],\n";
  j += "  \"parameters\": [";
  for (size_t i = 0; i < s.params.size(); ++i) {
    const ParameterState& p = s.params[i];
    j += std::string(i ? "," : "") + "\n    {\"index\": " + std::to_string(p.index) + ", \"name\": " + Json(p.name) +
         ", \"value\": " + JsonNumber(p.value) + ", \"display\": " + Json(p.display) + ", \"label\": " + Json(p.label) + "}";
  }
  // Each entry begins with its own line break, so the bracket needs a new line only after entries;
  // an empty list stays on one line.
  j += s.params.empty() ? "]\n" : "\n  ]\n";
  j += "}\n";
  // fputs stops at a zero byte, but Json escapes those, so one inside a plug-in's text cannot cut
  // the document short.
  std::fputs(j.c_str(), out);
}

}  // namespace fxhost
