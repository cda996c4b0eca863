// The marked thread's identity, kept in one lock-free value that any thread may compare with
// its own (no thread-local storage, which some hosts' threads and leak checkers handle badly).
#include "UiThread.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace {
std::atomic<size_t> uiThread{0};  // 0 until the first editor request
static_assert(std::atomic<size_t>::is_always_lock_free, "the thread identity crosses threads");

size_t CurrentThread() { return std::hash<std::thread::id>{}(std::this_thread::get_id()); }
}  // namespace

void MarkUiThread() { uiThread.store(CurrentThread(), std::memory_order_relaxed); }
bool OnUiThread() { return uiThread.load(std::memory_order_relaxed) == CurrentThread(); }
