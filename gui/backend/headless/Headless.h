// The headless backend's side for tests and tools: find the windows the core made, inject
// mouse, key and focus input at pixel coordinates, and read what a window shows. Every
// injection is delivered at once and followed by Application::ProcessMessages, as an event
// loop paints after input.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiTypes.h"
#include "backend/headless/HeadlessWindow.h"

namespace headless {

using Window = gui::platform::Window;

// Every window alive, in the order of creation.
std::vector<Window*> Windows();
// The newest window made as a child of the host handle, or nullptr.
Window* ChildOf(void* parentHandle);
// The newest popup window alive, or nullptr.
Window* LastPopup();

// The pointer: one for the whole screen, kept in the client coordinates of the window that
// last received input. A warp by the core moves it, so relative moves start from there.
TPoint PointerPos();
bool PointerHidden();

void Press(Window* window, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void MoveTo(Window* window, int x, int y, TShiftState shift = 0);
void MoveBy(Window* window, int dx, int dy, TShiftState shift = 0);
// Releases the button at the pointer's current position.
void Release(Window* window, TMouseButton button = mbLeft, TShiftState shift = 0);
void ReleaseAt(Window* window, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void Click(Window* window, int x, int y, TMouseButton button = mbLeft);
// Press, release, the second press marked as a double click, release: the platform's order.
void DoubleClick(Window* window, int x, int y);
void KeyDown(Window* window, Word key, TShiftState shift = 0);
void FocusIn(Window* window);
void FocusOut(Window* window);
// The window system asks a popup to close.
void RequestClose(Window* window);

// A pixel that the window shows, as $RRGGBB; 0 outside the window.
TColor Pixel(const Window* window, int x, int y);

}  // namespace headless
