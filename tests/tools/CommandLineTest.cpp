// The argument parser: what it accepts, and a one-line usage failure for everything else.
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "Failure.h"

namespace fxhost {
namespace {

// Hands argument lists directly to ParseCommandLine, without starting fxhost, and checks the
// CommandLine it returns or the Failure it throws. The lists begin with the command, not with a
// program name. Accepted lines are checked field by field: positional arguments, option values,
// defaults, and which plug-in of a chain an option lands on. Refused lines run through one table
// that pairs the arguments with a part of the expected message.
TEST(CommandLine, RenderTakesEveryOptionInBothSpellings) {
  // Options stand between the positional arguments on purpose: a.so, in.wav and out.flac must
  // still be found in their order. In --param=6=0.25 the first equals sign ends the option's name
  // and the second parts index 6 from value 0.25.
  const CommandLine cmd = ParseCommandLine({"render", "--block", "256", "a.so", "--param=6=0.25", "in.wav",
                                            "--tempo=93.5", "--timesig", "7/8", "out.flac", "--tail", "1.5",
                                            "--param", "9=1", "--format", "flac:pcm24"});
  EXPECT_EQ(cmd.kind, CommandKind::Render);
  ASSERT_EQ(cmd.plugins.size(), 1u);
  EXPECT_EQ(cmd.plugins[0].path, "a.so");
  EXPECT_EQ(cmd.input, "in.wav");
  EXPECT_EQ(cmd.output, "out.flac");
  EXPECT_EQ(cmd.blockSize, 256);
  // Exact comparison works here because 93.5, like 1.5 and 0.25 below, has an exact binary form.
  EXPECT_EQ(cmd.tempo, 93.5);
  EXPECT_EQ(cmd.timeSignature.numerator, 7);
  EXPECT_EQ(cmd.timeSignature.denominator, 8);
  EXPECT_EQ(cmd.tailSeconds, 1.5);
  ASSERT_EQ(cmd.plugins[0].params.size(), 2u);
  EXPECT_EQ(cmd.plugins[0].params[0].index, 6);
  EXPECT_EQ(cmd.plugins[0].params[0].value, 0.25f);
  EXPECT_EQ(cmd.plugins[0].params[1].index, 9);
  ASSERT_TRUE(cmd.format.has_value());
  // Container and encoding are checked just for being set, so this test doesn't pin which codes
  // flac:pcm24 maps to.
  EXPECT_NE(cmd.format->container, 0);
  EXPECT_NE(cmd.format->encoding, 0);
}

TEST(CommandLine, DefaultsAreAPlayingFourFourBarAtOneTwenty) {
  const CommandLine cmd = ParseCommandLine({"render", "a.so", "in.wav", "out.wav"});
  EXPECT_EQ(cmd.blockSize, 1024);
  EXPECT_EQ(cmd.tempo, 120.0);
  EXPECT_EQ(cmd.timeSignature.numerator, 4);
  EXPECT_EQ(cmd.timeSignature.denominator, 4);
  EXPECT_EQ(cmd.tailSeconds, 0.0);
  EXPECT_FALSE(cmd.format.has_value());
  // The params command's --set fills the same params list that --param fills for render.
  EXPECT_EQ(ParseCommandLine({"params", "a.so", "--set", "2=0"}).plugins[0].params.size(), 1u);
  // A file whose name starts with a dash is reachable after "--".
  EXPECT_EQ(ParseCommandLine({"info", "--", "-odd.so"}).plugins[0].path, "-odd.so");
}

// Each plug-in of a chain takes the options that follow it; those after IN and OUT belong to
// the last plug-in, so a single plug-in's options may stand anywhere.
TEST(CommandLine, PluginOptionsBelongToThePluginNamedBeforeThem) {
  // Of the five positional arguments the last two are IN and OUT, which leaves three plug-ins. The
  // lone dash counts as a positional argument, not as an option. The --param before a.so has no
  // plug-in ahead of it and goes to the first one.
  const CommandLine cmd = ParseCommandLine({"render", "--param", "0=1", "a.so", "--param", "Mix=0.5", "--program", "2",
                                            "b.so", "--sidechain", "key.wav", "c.so", "in.wav", "-", "--set", "3=0",
                                            "-q", "--keep-latency", "--accept-truncated"});
  ASSERT_EQ(cmd.plugins.size(), 3u);
  EXPECT_EQ(cmd.input, "in.wav");
  EXPECT_EQ(cmd.output, "-");
  const PluginChoice& a = cmd.plugins[0];
  ASSERT_EQ(a.params.size(), 2u);
  EXPECT_EQ(a.params[0].index, 0);
  // A parameter given by name has index -1 and keeps its text in name; 0=1 above is taken as an
  // index.
  EXPECT_EQ(a.params[1].index, -1);
  EXPECT_EQ(a.params[1].name, "Mix");
  EXPECT_EQ(a.params[1].value, 0.5f);
  EXPECT_EQ(a.program, 2);
  EXPECT_EQ(cmd.plugins[1].sidechain, "key.wav");
  // Shows that neither a.so's options before b.so nor the --set at the end reach the middle
  // plug-in.
  EXPECT_TRUE(cmd.plugins[1].params.empty());
  ASSERT_EQ(cmd.plugins[2].params.size(), 1u);
  EXPECT_EQ(cmd.plugins[2].params[0].index, 3);
  EXPECT_TRUE(cmd.quiet && cmd.keepLatency && cmd.acceptTruncated);
  EXPECT_TRUE(ParseCommandLine({"info", "a.so", "--json"}).json);
}

TEST(CommandLine, RefusesWhatCannotBeMeant) {
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
  };
  // Several rows sit at the edge of a rule: block sizes 0 and 65537 are both out of range, 12x
  // fails because text follows the number, and nan and inf fail although they can be read as
  // floating-point values. Index -1 is refused when typed, though the parser itself uses it to
  // mark a name. 6=1.5 is well formed but out of range, so it expects a different message from 6
  // alone.
  const Case cases[] = {
      {{}, "no command"},
      {{"mix", "a.so"}, "unknown command 'mix'"},
      {{"info"}, "info needs PLUGIN.so"},
      {{"render", "a.so", "in.wav"}, "render needs PLUGIN.so IN OUT"},
      {{"info", "a.so", "b.so"}, "unexpected argument 'b.so'"},
      {{"info", "a.so", "--block", "64"}, "unknown option '--block' for info"},
      {{"render", "a.so", "i", "o", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"render", "a.so", "i", "o", "--block"}, "--block needs a value"},
      {{"render", "a.so", "i", "o", "--block", "0"}, "bad --block '0'"},
      {{"render", "a.so", "i", "o", "--block", "65537"}, "bad --block '65537'"},
      {{"render", "a.so", "i", "o", "--block", "12x"}, "bad --block '12x'"},
      {{"render", "a.so", "i", "o", "--tempo", "fast"}, "bad --tempo 'fast'"},
      {{"render", "a.so", "i", "o", "--tempo", "0"}, "bad --tempo '0'"},
      {{"render", "a.so", "i", "o", "--tempo", "nan"}, "bad --tempo 'nan'"},
      {{"render", "a.so", "i", "o", "--timesig", "3/5"}, "bad --timesig '3/5'"},
      {{"render", "a.so", "i", "o", "--timesig", "0/4"}, "bad --timesig '0/4'"},
      {{"render", "a.so", "i", "o", "--timesig", "4"}, "bad --timesig '4'"},
      {{"render", "a.so", "i", "o", "--tail", "-1"}, "bad --tail '-1'"},
      {{"render", "a.so", "i", "o", "--tail", "inf"}, "bad --tail 'inf'"},
      {{"render", "a.so", "i", "o", "--param", "6"}, "bad --param '6'"},
      {{"render", "a.so", "i", "o", "--param", "=0.5"}, "bad --param '=0.5'"},
      {{"render", "a.so", "i", "o", "--program", "x"}, "bad --program 'x'"},
      {{"render", "a.so", "i", "o", "-q=1"}, "unknown option '-q=1'"},
      {{"render", "a.so", "i", "o", "--keep-latency=yes"}, "--keep-latency takes no value"},
      {{"params", "a.so", "--json"}, "unknown option '--json' for params"},
      {{"info", "a.so", "--sidechain", "k.wav"}, "unknown option '--sidechain' for info"},
      {{"render", "a.so", "i", "o", "--param", "-1=0.5"}, "bad --param '-1=0.5'"},
      {{"render", "a.so", "i", "o", "--param", "6=1.5"}, "must lie between 0 and 1"},
      {{"params", "a.so", "--set", "x"}, "bad --set 'x'"},
      {{"render", "a.so", "i", "o", "--format", "mp9"}, "unknown --format 'mp9'"},
      {{"render", "a.so", "i", "o", "--format", "wav:loud"}, "unknown --format 'wav:loud'"},
  };
  for (const Case& c : cases) {
    // The joined arguments name the row in a failure message, as the loop gives no other hint
    // which one failed.
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    try {
      ParseCommandLine(c.args);
      // Reached when nothing was thrown. The failure is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "accepted: " << joined;
    } catch (const Failure& f) {
      // A usage failure has its own status, so a refusal for another reason doesn't pass even if
      // its text matches.
      EXPECT_EQ(f.status(), ExitStatus::Usage) << joined;
      // A substring is enough, which leaves the rest of the wording free to change.
      EXPECT_NE(std::string(f.what()).find(c.messagePart), std::string::npos) << joined << "-> " << f.what();
      EXPECT_EQ(std::string(f.what()).find('\n'), std::string::npos) << joined;
    }
  }
}

}  // namespace
}  // namespace fxhost
