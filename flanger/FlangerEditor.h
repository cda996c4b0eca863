// AFlangerEditor, which shows the flanger's panel inside the host's window and keeps it in line
// with the effect.
#pragma once

#include "Flanger2Parm.h"
#include "PanelEditor.h"
#include "uFlanger2.h"

class AFlangerEditor : public PanelEditor<AFlanger, TFlangerParamsForm> {
 public:
  explicit AFlangerEditor(AFlanger* owner);

 protected:
  void CallSetters(TFlangerParamsForm& panel) override;
  void FeedMeters(TFlangerParamsForm& panel) override;
  void PanelCreated(TFlangerParamsForm& panel) override;
};
