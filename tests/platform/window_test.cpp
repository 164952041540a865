// The window's lifetime and the message queue, seen through a recording window procedure.
#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/raster.h"
#include "tests/platform/fake_backend.h"

namespace {

using namespace plat;

// What RecordingProc saw and how it is to answer. SetUp replaces it whole, so an override such as
// createResult lasts for one test at most.
struct ProcLog {
  std::vector<UINT> messages;
  LRESULT createResult = 0;
  bool quitOnDestroy = true;
};
// Global because a window procedure is a plain function pointer and cannot carry a test's own
// state.
ProcLog gProc;

// Records before it acts: the default WM_CLOSE handling destroys the window and re-enters this
// function, so the log reads WM_CLOSE, then WM_DESTROY. Other results are the message plus 1000
// (0x400 gives 2024), which shows a caller's return value came from here.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  gProc.messages.push_back(message);
  if (message == WM_CREATE) return gProc.createResult;
  if (message == WM_DESTROY && gProc.quitOnDestroy) PostQuitMessage(7);
  if (message == WM_CLOSE) return DefWindowProcA(window, message, wParam, lParam);
  return static_cast<LRESULT>(message) + 1000;
}

// Only the name's pointer is stored, so the string must live until the class is registered. The
// rest of the structure is zero.
WNDCLASSEXA ClassNamed(const char* name, WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return wc;
}

// Throws messages away without dispatching them, so the procedure hears of none. It takes WM_QUIT
// too, which would otherwise reach the next test.
void DrainQueue() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class WindowTest : public ::testing::Test {
 protected:
  // Once for the suite, since registering the same name a second time fails.
  static void SetUpTestSuite() {
    WNDCLASSEXA wc = ClassNamed("TestCls", RecordingProc);
    ASSERT_NE(RegisterClassExA(&wc), 0);
  }
  // The order matters: destroying a leftover window calls RecordingProc, which writes to gProc and
  // posts WM_QUIT. The queue and both logs are therefore cleared after it.
  void SetUp() override {
    if (raster::CurrentWindow() != nullptr) DestroyWindow(raster::CurrentWindow());
    DrainQueue();
    gProc = ProcLog{};
    fake::Reset();
  }
  void TearDown() override {
    if (raster::CurrentWindow() != nullptr) DestroyWindow(raster::CurrentWindow());
    DrainQueue();
  }
  HWND Create(const char* caption = "Kobanza", int w = 678, int h = 416) {
    return CreateWindowExA(0, "TestCls", caption, WS_OVERLAPPED, 50, 60, w, h, nullptr, nullptr,
                           nullptr, nullptr);
  }
};

TEST_F(WindowTest, RegisterRejectsIncompleteOrDuplicateClasses) {
  WNDCLASSEXA noProc = ClassNamed("NoProc", nullptr);
  WNDCLASSEXA noName = ClassNamed(nullptr, RecordingProc);
  // Differs from the registered "TestCls" in case alone, so names must be compared without regard
  // to case.
  WNDCLASSEXA duplicate = ClassNamed("testcls", RecordingProc);
  WNDCLASSEXA badSize = ClassNamed("BadSize", RecordingProc);
  badSize.cbSize = 12;
  EXPECT_EQ(RegisterClassExA(&noProc), 0);
  EXPECT_EQ(RegisterClassExA(&noName), 0);
  EXPECT_EQ(RegisterClassExA(&duplicate), 0);
  EXPECT_EQ(RegisterClassExA(&badSize), 0);
  EXPECT_EQ(RegisterClassExA(nullptr), 0);
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

TEST_F(WindowTest, FramelessRectangleStaysAsGiven) {
  RECT rect;
  ASSERT_TRUE(SetRect(&rect, 0, 0, 678, 416));
  EXPECT_TRUE(AdjustWindowRectEx(&rect, 0x00CA0000, FALSE, 0));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 678);
  EXPECT_EQ(rect.bottom, 416);
}

TEST_F(WindowTest, CreateSendsCreateInsideTheCallWithTheOfferedBufferWhite) {
  // "ゲーム" in CP932: the backend gets the caption as UTF-8.
  HWND window = Create("\x83\x51\x81\x5B\x83\x80", 7, 3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(raster::CurrentWindow(), window);
  ASSERT_EQ(fake::Log().calls.size(), 1u);
  EXPECT_EQ(fake::Log().calls[0], "created 7x3 at 50,60 \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0");
  // Nothing has pumped the queue yet, so WM_CREATE was sent directly and not posted.
  EXPECT_EQ(gProc.messages, std::vector<UINT>{WM_CREATE});
  // 7 x 3 = 21 pixels, white before anything is drawn.
  EXPECT_EQ(fake::WindowPicture().pixels, std::vector<std::uint32_t>(21, 0xFFFFFF));
}

TEST_F(WindowTest, CreateFailsForUnknownClassOrRefusedCreate) {
  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  // The class is looked up before the backend is asked for a window.
  EXPECT_TRUE(fake::Log().calls.empty());

  // -1 from WM_CREATE refuses the window: it is taken down again, WM_DESTROY included, and the
  // caller gets null.
  gProc.createResult = -1;
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(raster::CurrentWindow(), nullptr);
  EXPECT_EQ(gProc.messages, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  ASSERT_EQ(fake::Log().calls.size(), 2u);
  EXPECT_EQ(fake::Log().calls[1], "destroyed");

  // A backend with no buffer to offer refuses the window before the game hears of it.
  gProc = ProcLog{};
  fake::Reset();
  fake::WindowPicture().refuse = true;
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(raster::CurrentWindow(), nullptr);
  EXPECT_TRUE(gProc.messages.empty());
  // The refused attempt is itself logged, but no "destroyed" follows, as there was no window to
  // take down.
  EXPECT_EQ(fake::Log().calls.size(), 1u);
  EXPECT_NE(Create(), nullptr) << "the refusal left nothing behind";
}

TEST_F(WindowTest, ShowWindowReportsPreviousVisibility) {
  HWND window = Create();
  EXPECT_FALSE(ShowWindow(window, SW_SHOWNOACTIVATE));
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(UpdateWindow(window));
  // SW_SHOW is 5; UpdateWindow adds no backend call after it.
  EXPECT_EQ(fake::Log().calls.back(), "show 5");
}

TEST_F(WindowTest, QueueIsFifoAndPeekPumpsFirst) {
  HWND window = Create();
  raster::PostMessage(window, 0x400, 1, 0);
  raster::PostMessage(window, 0x401, 2, 0);
  // Delivered during the pump, so it queues behind the two messages already posted.
  fake::Log().pendingOnPump = {0x402};
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, 0));
  EXPECT_EQ(msg.message, 0x400u);  // not removed
  // The backend is pumped even though messages were already waiting.
  EXPECT_EQ(fake::Log().pumps, 1);
  std::vector<UINT> order;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) order.push_back(msg.message);
  EXPECT_EQ(order, (std::vector<UINT>{0x400, 0x401, 0x402}));
  EXPECT_TRUE(raster::QueueEmpty());
}

TEST_F(WindowTest, WaitsBlockOnlyOnAnEmptyQueue) {
  HWND window = Create();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 16, QS_ALLINPUT), WAIT_TIMEOUT);
  EXPECT_EQ(fake::Log().waits, std::vector<DWORD>{16});

  // Arrives during the wait and ends it. With no handles to wait for, WAIT_OBJECT_0 means a
  // message is there. The wait does not remove it, so the next call returns at once.
  fake::Log().pendingOnWait = {0x400};
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT), WAIT_OBJECT_0);
  EXPECT_EQ(fake::Log().waits.size(), 2u);  // a queued message needs no wait

  EXPECT_TRUE(WaitMessage());
  EXPECT_EQ(fake::Log().waits.size(), 2u);
  DrainQueue();
  EXPECT_TRUE(WaitMessage());
  // The fake returns from an endless wait, so this does not hang.
  EXPECT_EQ(fake::Log().waits.back(), INFINITE);
  (void)window;
}

TEST_F(WindowTest, CloseDestroysAndDropsLaterMessagesButKeepsQuit) {
  HWND window = Create();
  raster::PostMessage(window, WM_CLOSE, 0, 0);
  raster::PostMessage(window, 0x400, 0, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(TranslateMessage(&msg));
  // The 0 is DefWindowProcA's result, passed on by RecordingProc, and not message plus 1000.
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_EQ(gProc.messages, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
  EXPECT_EQ(raster::CurrentWindow(), nullptr);
  EXPECT_EQ(fake::Log().calls.back(), "destroyed");

  // The stale message is gone; WM_QUIT from WM_DESTROY is next, for no window.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_TRUE(raster::QueueEmpty());

  // Built by hand for the destroyed window: dispatch gives 0 instead of 2024, and the procedure's
  // count stays at three.
  msg = MSG{window, 0x400, 0, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  EXPECT_EQ(gProc.messages.size(), 3u);
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTest, DispatchReturnsTheProcedureResult) {
  HWND window = Create();
  MSG msg{window, 0x400, 0, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageA(&msg), 0x400 + 1000);
  EXPECT_EQ(raster::SendMessage(window, 0x401, 0, 0), 0x401 + 1000);
  EXPECT_EQ(DefWindowProcA(window, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(DispatchMessageA(nullptr), 0);
}

TEST_F(WindowTest, WindowDcIsReleasedWithoutPresentWhenNothingWasDrawn) {
  HWND window = Create();
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  // rfind from position 0 tests for a prefix: the last backend call is still the creation.
  EXPECT_EQ(fake::Log().calls.back().rfind("created", 0), 0u);
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen, dc);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  // Already released above, and never this window's DC.
  EXPECT_EQ(ReleaseDC(window, screen), 0);
}

// What is drawn into the window lands in the offered buffer, and each frame tells the backend
// where it changed: the first one whole, then only what differs, nothing for a repeat.
TEST_F(WindowTest, FramesLandInTheOfferedBufferWithWhereTheyChanged) {
  HWND window = Create("Kobanza", 4, 3);
  HDC memory = CreateCompatibleDC(nullptr);
  // A new bitmap is all zero, so copying from it draws black.
  HBITMAP black = CreateCompatibleBitmap(memory, 4, 3);
  SelectObject(memory, black);
  // Copies w black pixels into row 1 from column x, as one complete frame.
  auto frame = [&](int x, int w) {
    HDC dc = GetDC(window);
    BitBlt(dc, x, 1, w, 1, memory, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
  };
  frame(1, 2);
  frame(1, 2);
  frame(0, 4);
  const std::vector<std::uint32_t>& pixels = fake::WindowPicture().pixels;
  const std::uint32_t w = 0xFFFFFF;
  // Row 1 of a window 4 wide is indexes 4 to 7.
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{w, w, w, w, 0, 0, 0, 0, w, w, w, w}));
  // A reference, so the fourth frame below shows up in it too.
  const auto& frames = fake::Log().frames;
  ASSERT_EQ(frames.size(), 3u);
  // A copy that is not the window's usual one is taken whole, but covers only its own span.
  EXPECT_EQ(frames[0].changedArea, 2);
  EXPECT_FALSE(frames[0].whole);
  EXPECT_EQ(frames[1].changedArea, 0);
  EXPECT_EQ(frames[1].changedRects, 0);
  // All four pixels count, though the middle two were already black.
  EXPECT_EQ(frames[2].changedArea, 4);

  // Makes the next frame count as whole: 4 x 3 = 12 pixels, though one is copied.
  raster::InvalidateWindow(window);
  frame(1, 1);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[3].whole);
  EXPECT_EQ(frames[3].changedArea, 12);
  // The DC goes first, because GDI does not delete a bitmap still selected into one.
  DeleteDC(memory);
  DeleteObject(black);
}

}  // namespace
