// Plays a Linux host for a built plug-in's panel: its own X display connection and a top-level
// window of the editor's size that the panel is opened in, the host's idle, and a look at what
// the window shows. Tests skip when no display is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MockHost.h"

class X11PluginHost {
 public:
  // Loads build/vst/<plugin>.so and makes its effect; Ready() tells whether a display, the
  // library and the effect are all there.
  explicit X11PluginHost(const std::string& plugin);
  ~X11PluginHost();
  X11PluginHost(const X11PluginHost&) = delete;
  X11PluginHost& operator=(const X11PluginHost&) = delete;

  bool HasDisplay() const { return display_ != nullptr; }
  AEffect* Effect() const { return effect_; }
  const LoadedPlugin& Plugin() const { return plugin_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  unsigned long ParentWindow() const { return parent_; }

  // The id of a window that existed on the host's connection and is gone.
  unsigned long GoneWindow() const;
  // effEditOpen with the host's window, and effEditClose.
  intptr_t OpenEditor();
  void CloseEditor();
  // The host's idle, a few times, with the X server given time to deliver.
  void Idle();
  // Windows inside the host's window, and top-level windows on the screen.
  unsigned PanelWindows() const;
  unsigned TopLevelWindows() const;
  // A press and release of a button (1 left, 3 right) at a point of the panel, then idle.
  void Click(int x, int y, unsigned button);
  // A real drag with the left button, made by the X server's test extension as a hand on a
  // mouse makes it: a press at a point of the panel, then the pointer moved up by pixelsUp in
  // relative steps of 1 to 3 pixels, the n-th step stepMs[n % size] milliseconds after the one
  // before, while the host idles every idleMs; then the release and idle. Answers false when
  // the server or the build has no test extension.
  bool DragUp(int x, int y, int pixelsUp, const std::vector<int>& stepMs, int idleMs);
  // What the host's window shows at a point, as $RRGGBB.
  uint32_t ShownPixel(int x, int y) const;

 private:
  unsigned ChildCount(unsigned long window) const;
  unsigned long FirstChild(unsigned long window) const;

  MockHost host_;
  LoadedPlugin plugin_;
  void* display_ = nullptr;  // the Xlib Display, kept opaque so tests need not include Xlib
  unsigned long parent_ = 0;
  AEffect* effect_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
