// What a host may hand effEditOpen as the parent window: null, an id that names nothing, a
// pixmap, an input-only window, a window already destroyed, or a real window on the display
// (when there is one). The host may also destroy its window before it closes the editor.
#pragma once

#include <cstdint>

#include "FuzzRandom.h"

class ParentWindows {
 public:
  ParentWindows();  // connects to $DISPLAY when there is one
  ~ParentWindows();
  ParentWindows(const ParentWindows&) = delete;
  ParentWindows& operator=(const ParentWindows&) = delete;

  bool HasDisplay() const { return display_ != nullptr; }
  // A parent for effEditOpen, of any of the kinds above.
  void* Pick(FuzzRandom& rng);
  // The host's own window goes away (a later Pick makes a new one).
  void DestroyRealWindow();
  // Lets the server process what is queued, so the plug-in's next idle sees the outcome.
  void Sync();
  // A user at the panels: presses, drags, releases, keys, crossings and exposures at random
  // places, sent to the windows inside the host's and to the other top-level windows (an
  // about box); the plug-in reads them on its next idle.
  void SendInput(FuzzRandom& rng);
  // Whether the process's X error handler is still the one the host had: a plug-in may trap
  // errors around its own requests, but must leave the host's handler in place.
  bool HostErrorHandlerInPlace() const;
  // Top-level windows on the screen beside the host's own.
  unsigned OtherTopLevelWindows() const;
  // Once every instance is closed: no window inside the host's and no other top-level window
  // than before (given a moment, as the plug-in's requests come through a connection of its own).
  bool NoPluginWindowsLeft(unsigned topLevelsBefore) const;

 private:
  void* display_ = nullptr;  // the Xlib Display, kept opaque
  unsigned long real_ = 0;
  unsigned long inputOnly_ = 0;
  unsigned long pixmap_ = 0;
  unsigned long destroyed_ = 0;
  void* hostErrorHandler_ = nullptr;
};

// Runs the editor requests of one step with $DISPLAY as it is, unset, or naming a display that
// does not exist; restores it afterwards.
class DisplayVariable {
 public:
  enum class Kind { AsItIs, Unset, NoSuchDisplay };
  explicit DisplayVariable(Kind kind);
  ~DisplayVariable();
  DisplayVariable(const DisplayVariable&) = delete;
  DisplayVariable& operator=(const DisplayVariable&) = delete;

 private:
  bool had_ = false;
  char saved_[256] = {};
  bool changed_ = false;
};
