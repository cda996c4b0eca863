// The hosts that hear no begin-edit and end-edit: Ardour 7 only, known by its product string
// and the version in its program's name.
#include <gtest/gtest.h>

#include "HostQuirks.h"

namespace {

TEST(HostQuirks, OnlyArdourSevenGoesWithoutEditBrackets) {
  const struct {
    const char* product;
    const char* executable;
    bool fails;
  } cases[] = {
      {"Ardour", "/usr/lib/ardour7/ardour-7.3.0~ds0", true},
      {"Ardour", "/opt/Ardour-7.5.0/lib/ardour-7.5.0", true},
      {"Ardour", "/opt/Ardour-8.4.0/lib/ardour-8.4.0", false},
      {"Ardour", "/usr/lib/ardour6/ardour-6.9.0", false},
      {"Ardour", "", false},  // where the system does not tell
      {"REAPER", "/opt/REAPER/ardour-7.3.0", false},
      {"", "/usr/bin/fxhost", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HostFailsOnEditBrackets(c.product, c.executable), c.fails) << c.product << " " << c.executable;
}

}  // namespace
