// The fxjet library's entry.
#include "FlangerEditor.h"
#include "PluginEntry.h"

FX_PLUGIN_ENTRY(AFlanger)
