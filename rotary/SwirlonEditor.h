// ASwirlonEditor, which shows the rotary effect's panel inside the host's window and keeps it
// in line with the effect.
#pragma once

#include "PanelEditor.h"
#include "SwirlonParm.h"
#include "uSwirlon.h"

class ASwirlonEditor : public PanelEditor<ASwirlon, TSwirlonParamsForm> {
 public:
  explicit ASwirlonEditor(ASwirlon* owner);

 protected:
  void CallSetters(TSwirlonParamsForm& panel) override;
  void FeedMeters(TSwirlonParamsForm& panel) override;
  void PanelCreated(TSwirlonParamsForm& panel) override;
};
