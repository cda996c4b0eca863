// The fxswirl library's entry.
#include "PluginEntry.h"
#include "uSwirlon.h"

FX_PLUGIN_ENTRY(ASwirlon)
