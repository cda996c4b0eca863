// The fxhush library's entry.
#include "PluginEntry.h"
#include "uGate.h"

FX_PLUGIN_ENTRY(AGate)
