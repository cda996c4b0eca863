// The fxjet library's entry.
#include "PluginEntry.h"
#include "uFlanger2.h"

FX_PLUGIN_ENTRY(AFlanger)
