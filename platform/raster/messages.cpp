// The thread's message queue: a fixed ring, first in first out, and the calls that fill,
// wait on and drain it.
#include <cstddef>

#include "platform/raster/backend_hooks.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"

namespace {

// Far more than the game ever has pending; a full queue drops new posts, as Windows does.
constexpr std::size_t kQueueCapacity = 4096;

struct MessageQueue {
  plat::MSG ring[kQueueCapacity];
  std::size_t head = 0;
  std::size_t count = 0;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

void Push(const plat::MSG& msg) {
  auto& q = Queue();
  if (q.count == kQueueCapacity) return;
  q.ring[(q.head + q.count) % kQueueCapacity] = msg;
  ++q.count;
}

}  // namespace

namespace raster {

void PostMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
  if (window != nullptr && !IsLiveWindow(window)) return;
  Push(plat::MSG{window, message, wParam, lParam, plat::timeGetTime(), plat::POINT{0, 0}});
}

plat::LRESULT SendMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                          plat::LPARAM lParam) {
  if (!IsLiveWindow(window)) return 0;
  return window->proc(window, message, wParam, lParam);
}

bool QueueEmpty() { return Queue().count == 0; }

// Keeps the order of the messages that stay.
void PurgeMessages(plat::HWND window) {
  auto& q = Queue();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < q.count; ++i) {
    const plat::MSG& msg = q.ring[(q.head + i) % kQueueCapacity];
    if (msg.hwnd != window) q.ring[(q.head + kept++) % kQueueCapacity] = msg;
  }
  q.count = kept;
}

}  // namespace raster

namespace plat {

// Filters are ignored: the game has one window and asks for every message.
BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  backend::PumpEvents();
  auto& q = Queue();
  if (q.count == 0 || msg == nullptr) return FALSE;
  *msg = q.ring[q.head];
  if (remove & PM_REMOVE) {
    q.head = (q.head + 1) % kQueueCapacity;
    --q.count;
  }
  return TRUE;
}

BOOL WaitMessage() {
  if (raster::QueueEmpty()) backend::WaitEvents(INFINITE);
  return TRUE;
}

// The loop calls this right after PeekMessageA found nothing, so only a wait of 0 looks again;
// a longer wait looks for events itself.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
  if (milliseconds == 0) {
    backend::PumpEvents();
  } else if (raster::QueueEmpty()) {
    backend::WaitEvents(milliseconds);
  }
  return raster::QueueEmpty() ? WAIT_TIMEOUT : WAIT_OBJECT_0 + count;
}

BOOL TranslateMessage(const MSG*) { return TRUE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || !raster::IsLiveWindow(msg->hwnd)) return 0;
  return raster::SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  raster::PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

}  // namespace plat
