// The fxsqueeze library's entry.
#include "PluginEntry.h"
#include "uCompres.h"

FX_PLUGIN_ENTRY(ACompressor)
