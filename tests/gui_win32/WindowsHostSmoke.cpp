// A small Windows host for our plug-in libraries: it loads them with LoadLibrary, plays audio
// through them, opens their editors in windows of its own and drives them with its own message
// loop, as a Windows host does, then checks what the panels show and what they leave behind.
// Usage: WindowsHostSmoke.exe <reference dir> <fxjet.dll> [<other plug-in.dll> ...]
// The reference directory holds the Linux build's render of each plug-in, <name>.f32.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "SmokeHost.h"

using namespace smoke;

namespace {

constexpr COLORREF kHostColour = RGB(255, 0, 255);  // what the host shows where no panel draws

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeHostWindow(int x, int y, int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(kHostColour);
    wc.lpszClassName = L"SmokeHost";
    registered = RegisterClassExW(&wc) != 0;
  }
  RECT r{0, 0, width, height};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRect(&r, style, FALSE);
  HWND hwnd = CreateWindowExW(0, L"SmokeHost", L"host", style, x, y, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

ERect EditorRect(Plugin* p) {
  ERect* rect = nullptr;
  p->Dispatch(effEditGetRect, 0, 0, &rect);
  return rect ? *rect : ERect{};
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

// The visible top-level popups of our thread with the panel's class: the about boxes.
struct PopupSearch {
  std::wstring className;
  std::vector<HWND> found;
};
BOOL CALLBACK CollectPopup(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<PopupSearch*>(data);
  if (IsWindowVisible(hwnd) && ClassOf(hwnd) == search->className &&
      (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP))
    search->found.push_back(hwnd);
  return TRUE;
}
std::vector<HWND> AboutBoxes(const std::wstring& className) {
  PopupSearch search{className, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectPopup, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What a window shows, read back from the screen: how many sample points differ from the
// host's colour, and how many colours they show.
struct Looks {
  int notHost = 0;
  int colours = 0;
};
Looks LookAt(HWND hwnd, int width, int height) {
  HDC dc = GetDC(hwnd);
  Looks looks;
  std::set<COLORREF> seen;
  for (int j = 1; j <= 6; ++j) {
    for (int i = 1; i <= 12; ++i) {
      const COLORREF c = GetPixel(dc, width * i / 13, height * j / 7);
      if (c == CLR_INVALID) continue;
      if (c != kHostColour) ++looks.notHost;
      seen.insert(c);
    }
  }
  ReleaseDC(hwnd, dc);
  looks.colours = static_cast<int>(seen.size());
  return looks;
}

LPARAM At(int x, int y) {
  return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                             static_cast<uint16_t>(x));
}

void Click(HWND hwnd, int x, int y, UINT down, UINT up, WPARAM held, bool idle = true) {
  PostMessageW(hwnd, down, held, At(x, y));
  PostMessageW(hwnd, up, 0, At(x, y));
  Pump(150, idle);
}

// The system's pointer moved to a point of a window, as a mouse moves it; back once the
// window system has it there.
void PointerAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute positions count 65536 steps across the screen; the pixel is where the step falls.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  in.mi.dx = static_cast<LONG>((p.x * 65536 + width - 1) / width);
  in.mi.dy = static_cast<LONG>((p.y * 65536 + height - 1) / height);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
  POINT at{};
  for (int wait = 0; wait < 50 && (!GetCursorPos(&at) || at.x != p.x || at.y != p.y); ++wait) Pump(10);
}

// A button of the system's pointer pressed or released where the pointer is.
void Button(DWORD flag) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flag;
  SendInput(1, &in, sizeof in);
}

// The pixels of a rectangle of a window as the screen shows them.
std::vector<COLORREF> Area(HWND hwnd, int left, int top, int width, int height) {
  HDC dc = GetDC(hwnd);
  std::vector<COLORREF> pixels;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(hwnd, dc);
  return pixels;
}

// The thread's cursor display count, read without changing it.
int CursorCount() {
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

std::vector<float> Parameters(Plugin* p) {
  std::vector<float> values;
  for (int32_t i = 0; i < p->effect->numParams; ++i)
    values.push_back(p->effect->getParameter(p->effect, i));
  return values;
}

int ChangedCount(const std::vector<float>& a, const std::vector<float>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// The flanger's panel in a host window: what it shows, its input, the about box, the close.
void FlangerPanel(const char* path) {
  Plugin jet;
  Check(Load(path, &jet), "the library loads and its entry answers under both names");
  if (!jet.effect) return;
  const ERect rect = EditorRect(&jet);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  Check(width == 567 && height == 198, "the editor reports 567 by 198");

  HWND host = MakeHostWindow(40, 40, width, height);
  const LONG_PTR hostProc = GetWindowLongPtrW(host, GWLP_WNDPROC);
  const BOOL dpiAware = IsProcessDPIAware();
  OpenEditor(&jet, host);
  // The host's own messages stay in its queue through the editor's idle.
  constexpr UINT kHostMessage = WM_APP + 7;
  PostMessageW(host, kHostMessage, 0, 0);
  jet.Dispatch(effEditIdle);
  MSG mine{};
  Check(PeekMessageW(&mine, host, kHostMessage, kHostMessage, PM_REMOVE) != 0,
        "the editor's idle leaves the host's messages to the host");
  Pump(300);
  Check(GetWindowLongPtrW(host, GWLP_WNDPROC) == hostProc && IsProcessDPIAware() == dpiAware,
        "the host's window procedure and the process's DPI awareness are left as they were");
  HWND panel = GetWindow(host, GW_CHILD);
  Check(panel != nullptr && GetParent(panel) == host, "the panel is a child of the host's window");
  if (!panel) {
    Unload(&jet);
    DestroyWindow(host);
    return;
  }
  const LONG style = GetWindowLongW(panel, GWL_STYLE);
  RECT client{};
  GetClientRect(panel, &client);
  Check((style & WS_CHILD) && (style & WS_VISIBLE) && client.right == width &&
            client.bottom == height,
        "the panel is shown at the reported size");
  const std::wstring className = ClassOf(panel);
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  Check(className.rfind(L"fxWindow", 0) == 0 && GetClassInfoExW(jet.module, className.c_str(), &info),
        "the panel's window class is registered against the plug-in's own module");

  const Looks panelLooks = LookAt(panel, width, height);
  Check(panelLooks.notHost > 60 && panelLooks.colours >= 4, "the panel shows its artwork");
  // Covered and uncovered: the panel shows itself again from its frame buffer.
  InvalidateRect(panel, nullptr, TRUE);
  Pump(100);
  const Looks again = LookAt(panel, width, height);
  Check(again.notHost == panelLooks.notHost && again.colours == panelLooks.colours,
        "a repaint of the panel shows the same picture, the background unerased");

  // A click on the bypass switch changes one parameter, and the switch shows it at once,
  // even in a host that never sends the editor an idle.
  std::vector<float> before = Parameters(&jet);
  const std::vector<COLORREF> bypassShown = Area(panel, 22, 17, 28, 44);
  Click(panel, 36, 39, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false);
  Check(ChangedCount(before, Parameters(&jet)) == 1, "a click on a switch changes its parameter");
  Check(Area(panel, 22, 17, 28, 44) != bypassShown, "the switch shows its new state without an idle");

  // A drag upwards on the wet volume knob raises its value; the pointer hides while it lasts
  // and shows again with the release.
  const int cursor = CursorCount();
  const float wet = jet.effect->getParameter(jet.effect, 6);
  PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(107, 41));
  Pump(60);
  const int hidden = CursorCount();
  // The last move lies above the panel: the captured pointer's coordinates are negative.
  for (int step = 1; step <= 4; ++step) {
    PostMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, At(107, 41 - 2 * step));
    Pump(20);
  }
  PostMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, At(107, -15));
  Pump(20);
  PostMessageW(panel, WM_LBUTTONUP, 0, At(107, -15));
  Pump(100);
  Check(jet.effect->getParameter(jet.effect, 6) > wet,
        "a drag up on a knob, past the panel's top edge, raises its parameter");
  Check(hidden == cursor - 1 && CursorCount() == cursor,
        "the pointer is hidden during the drag and shown after it, the count kept");
  Check(GetCapture() == nullptr, "the capture ends with the release");

  // A capture taken away in the middle of a drag ends the drag: the pointer shows again.
  PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(178, 41));
  Pump(60);
  SetCapture(host);
  ReleaseCapture();
  Pump(60);
  Check(CursorCount() == cursor, "a drag whose capture is taken away shows the pointer again");

  // The same through the system's own pointer, as a person's mouse gives it: the window
  // system finds the panel under the pointer, routes the press to it and keeps the capture.
  SetForegroundWindow(host);
  Pump(50);
  before = Parameters(&jet);
  PointerAt(panel, 36, 39);
  Pump(100);
  Button(MOUSEEVENTF_LEFTDOWN);
  Pump(80);
  Button(MOUSEEVENTF_LEFTUP);
  Pump(150);
  Check(ChangedCount(before, Parameters(&jet)) == 1, "a click of the system's pointer on a switch changes its parameter");
  const float wetBefore = jet.effect->getParameter(jet.effect, 6);
  hostLog.automations = 0;
  PointerAt(panel, 107, 41);
  Pump(100);
  Button(MOUSEEVENTF_LEFTDOWN);
  Pump(80);
  for (int step = 1; step <= 5; ++step) {
    PointerAt(panel, 107, 41 - 2 * step);
    Pump(50);
  }
  Button(MOUSEEVENTF_LEFTUP);
  Pump(100);
  const float wetAfter = jet.effect->getParameter(jet.effect, 6);
  Check(wetAfter > wetBefore, "a drag of the system's pointer up on a knob raises its parameter");
  Check(hostLog.automations > 0 && hostLog.lastAutomatedIndex == 6 && hostLog.lastAutomatedValue == wetAfter,
        "the host is told of each change the panel makes, with the value it stored");
  Check(CursorCount() == cursor && GetCapture() == nullptr,
        "after the system's drag the pointer shows and the capture is free again");

  // The hot corners: a left click at the lower left, a right click at the lower right.
  Check(AboutBoxes(className).empty(), "no about box before the click");
  Click(panel, 10, 140, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  Check(AboutBoxes(className).empty(), "a click above the hot corner opens nothing");
  Click(panel, 10, 190, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  std::vector<HWND> boxes = AboutBoxes(className);
  Check(boxes.size() == 1, "a click into the lower left corner opens the about box");
  if (boxes.size() == 1) {
    HWND box = boxes[0];
    const LONG boxStyle = GetWindowLongW(box, GWL_STYLE);
    RECT boxClient{}, boxWindow{};
    GetClientRect(box, &boxClient);
    GetWindowRect(box, &boxWindow);
    Check(!(boxStyle & (WS_CAPTION | WS_BORDER | WS_THICKFRAME)) && boxClient.right == 340 &&
              boxClient.bottom == 340 && boxWindow.right - boxWindow.left == 340,
          "the about box is a borderless 340 by 340 popup");
    Check(GetWindow(box, GW_OWNER) == host, "the about box is owned by the host's window");
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(panel, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    Check(boxWindow.left == work.left + (work.right - work.left - 340) / 2 &&
              boxWindow.top == work.top + (work.bottom - work.top - 340) / 2,
          "the about box is centred on the work area of the panel's monitor");
    const Looks boxLooks = LookAt(box, 340, 340);
    Check(boxLooks.colours >= 2, "the about box shows its picture");
    // For a person to look at the panel and the box (a screenshot of the display).
    if (const char* hold = std::getenv("FX_SMOKE_HOLD_MS")) Pump(std::atoi(hold));
    // While it is up, the panel takes no input.
    before = Parameters(&jet);
    Click(panel, 36, 39, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    Check(ChangedCount(before, Parameters(&jet)) == 0, "the panel ignores clicks while the box is up");
    Click(box, 170, 170, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    Check(AboutBoxes(className).empty() && !IsWindow(box), "a click on the picture closes the box");
  }
  Click(panel, 560, 190, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
  boxes = AboutBoxes(className);
  Check(boxes.size() == 1, "a right click into the lower right corner opens the about box");
  if (boxes.size() == 1) {
    PostMessageW(boxes[0], WM_CLOSE, 0, 0);
    Pump(150);
    Check(AboutBoxes(className).empty(), "the window system's close request closes the box");
    before = Parameters(&jet);
    Click(panel, 36, 39, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    Check(ChangedCount(before, Parameters(&jet)) == 1, "the panel takes input again after the box");
  }

  // The host gives the panel the keyboard focus; closing the editor hands it back.
  SetFocus(panel);
  Pump(50);
  const bool panelFocused = GetFocus() == panel;
  CloseEditor(&jet);
  Pump(50);
  Check(!IsWindow(panel) && GetWindow(host, GW_CHILD) == nullptr, "closing the editor removes the panel");
  Check(panelFocused && GetFocus() == host, "a focused panel that closes leaves the focus to the host");
  Check(!GetClassInfoExW(jet.module, className.c_str(), &info),
        "the window class goes with the last window");
  Check(CursorCount() == cursor, "the pointer's display count is as the host had it");

  // A host that destroys its window before it closes the editor.
  HWND shortLived = MakeHostWindow(60, 300, width, height);
  OpenEditor(&jet, shortLived);
  Pump(100);
  DestroyWindow(shortLived);
  Pump(50);
  CloseEditor(&jet);
  Pump(50);
  Check(!GetClassInfoExW(jet.module, className.c_str(), &info),
        "a host window destroyed first leaves nothing registered either");

  // Two instances of the library share its class: it stays while either panel is open.
  Plugin second;
  Load(path, &second);
  HWND secondHost = MakeHostWindow(80, 320, width, height);
  OpenEditor(&jet, host);
  OpenEditor(&second, secondHost);
  Pump(200);
  CloseEditor(&jet);
  Pump(50);
  HWND secondPanel = GetWindow(secondHost, GW_CHILD);
  const bool kept = GetClassInfoExW(jet.module, className.c_str(), &info) != 0;
  InvalidateRect(secondPanel, nullptr, TRUE);
  Pump(100);
  Check(kept && secondPanel && LookAt(secondPanel, width, height).colours >= 4,
        "a second instance's panel keeps the class and its picture after the first closes");
  CloseEditor(&second);
  Check(!GetClassInfoExW(jet.module, className.c_str(), &info),
        "the class goes when the second instance's panel closes");
  Unload(&second);
  DestroyWindow(secondHost);

  Unload(&jet);
  DestroyWindow(host);
}

// Several of our libraries in one host at once, their host windows side by side: each panel
// shown at its reported size with its artwork, each of its own window class.
void SeveralLibraries(int count, char** paths) {
  std::vector<Plugin> plugins(static_cast<size_t>(count));
  std::vector<HWND> hosts;
  std::vector<std::string> names;
  std::set<std::wstring> classes;
  int editors = 0;
  for (int i = 0; i < count; ++i) {
    Plugin& p = plugins[static_cast<size_t>(i)];
    if (!Load(paths[i], &p)) {
      Check(false, std::string("loads ") + paths[i]);
      continue;
    }
    if (!(p.effect->flags & effFlagsHasEditor)) continue;
    ++editors;
    const ERect rect = EditorRect(&p);
    HWND host = MakeHostWindow(20 + (i % 2) * 620, 40 + (i / 2) * 260, rect.right - rect.left,
                               rect.bottom - rect.top);
    hosts.push_back(host);
    names.push_back(paths[i]);
    OpenEditor(&p, host);
  }
  Pump(300);
  for (size_t i = 0; i < hosts.size(); ++i) {
    HWND host = hosts[i];
    HWND panel = GetWindow(host, GW_CHILD);
    if (!panel) continue;
    classes.insert(ClassOf(panel));
    RECT wanted{}, shown{};
    GetClientRect(host, &wanted);
    GetClientRect(panel, &shown);
    const Looks looks = LookAt(panel, shown.right, shown.bottom);
    Check(shown.right == wanted.right && shown.bottom == wanted.bottom && looks.notHost > 60 && looks.colours >= 4,
          names[i] + ": the " + std::to_string(shown.right) + " by " + std::to_string(shown.bottom) +
              " panel fills its host window and shows its artwork");
  }
  Check(static_cast<int>(classes.size()) == editors,
        "each of " + std::to_string(editors) + " panels has a window class of its own");
  for (Plugin& p : plugins) Unload(&p);
  for (HWND host : hosts) DestroyWindow(host);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <reference dir> <fxjet.dll> [<plug-in.dll> ...]\n", argv[0]);
    return 2;
  }
  const std::string referenceDir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string library = argv[i];
    AudioChecks(argv[i], referenceDir + "/" + library.substr(0, library.find('.')) + ".f32");
  }
  FlangerPanel(argv[2]);
  if (argc > 3) SeveralLibraries(argc - 2, argv + 2);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
