// The fxswirl library's entry.
#include "SwirlonEditor.h"
#include "PluginEntry.h"

FX_PLUGIN_ENTRY(ASwirlon)
