// AGateEditor, which shows the gate's panel inside the host's window and keeps it
// in line with the effect.
#pragma once

#include "GateParm.h"
#include "PanelEditor.h"
#include "uGate.h"

class AGateEditor : public PanelEditor<AGate, TGateParamsForm> {
 public:
  explicit AGateEditor(AGate* owner);

 protected:
  void CallSetters(TGateParamsForm& panel) override;
  void FeedMeters(TGateParamsForm& panel) override;
};
