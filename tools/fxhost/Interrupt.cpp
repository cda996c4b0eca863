// The signal flag; the handler only sets it, which is all a handler may safely do.
#include "Interrupt.h"

#include <csignal>

namespace fxhost {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void NoteInterrupt(int) { gInterrupted = 1; }

}  // namespace

void InstallInterruptHandlers() {
  std::signal(SIGINT, NoteInterrupt);
  std::signal(SIGTERM, NoteInterrupt);
  std::signal(SIGHUP, NoteInterrupt);
}

bool Interrupted() { return gInterrupted != 0; }

}  // namespace fxhost
