// A crash or a sanitizer report ends the process before the test can say anything; this keeps
// the line that reproduces the current round and the call in progress, and prints both when the
// process dies.
#pragma once

namespace crash_report {

// Installs the handlers once (the sanitizers' death callback where they are built in, else the
// fatal signals).
void Install();
// What reproduces the current round, e.g. the environment to run it with.
void SetRound(const char* line);
// The request the host is making right now.
void SetCall(const char* line);
const char* Call();

}  // namespace crash_report
