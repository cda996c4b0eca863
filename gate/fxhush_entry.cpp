// The fxhush library's entry.
#include "GateEditor.h"
#include "PluginEntry.h"

FX_PLUGIN_ENTRY(AGate)
