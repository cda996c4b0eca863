// The fxsqueeze library's entry.
#include "CompressorEditor.h"
#include "PluginEntry.h"

FX_PLUGIN_ENTRY(ACompressor)
