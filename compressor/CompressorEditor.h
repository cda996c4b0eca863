// ACompressorEditor, which shows the compressor's panel inside the host's window and keeps it
// in line with the effect.
#pragma once

#include "CompParm.h"
#include "PanelEditor.h"
#include "uCompres.h"

class ACompressorEditor : public PanelEditor<ACompressor, TCompressorParamsForm> {
 public:
  explicit ACompressorEditor(ACompressor* owner);

 protected:
  void CallSetters(TCompressorParamsForm& panel) override;
  void FeedMeters(TCompressorParamsForm& panel) override;
};
