// Texts from plug-ins in info --json: whatever bytes a plug-in gives, the document stays valid.
#include <gtest/gtest.h>

#include "EffectReport.h"

namespace fxhost {
namespace {

TEST(EffectJson, EveryTextBecomesAValidString) {
  struct Case {
    const char* text;
    const char* json;
  };
  const Case cases[] = {
      {"Gain", "\"Gain\""},
      {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
      {"tab\there\x7f", "\"tab\\u0009here\\u007f\""},
      {"\xc2\xb0" "C", "\"\xc2\xb0" "C\""},                  // UTF-8 kept
      {"\xe2\x82\xac \xf0\x9f\x8e\xb8", "\"\xe2\x82\xac \xf0\x9f\x8e\xb8\""},
      {"\xb0" "C", "\"\\u00b0C\""},                          // Latin-1 degree sign
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},         // a surrogate is no UTF-8
      {"\xe0\x80\xaf", "\"\\u00e0\\u0080\\u00af\""},         // nor an overlong slash
      {"cut \xe2\x82", "\"cut \\u00e2\\u0082\""},            // nor half a sequence
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace fxhost
