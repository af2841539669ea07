/*
 * Owns the game's window: shows frames in it and turns its messages into a queue of WindowEvents.
 * Messages reach handle through the static procedure, which finds the object in the window's user
 * data; handle queues input for the host to take later, and paints, sizes and switches full screen
 * on the spot. show renders a frame into argb_, and paint copies that buffer to the window, so a
 * repaint needs no new frame. Drawing and pointer positions both rest on fitPicture, which keeps
 * clicks in line with what is seen.
 */
#include "hosts/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "hosts/support/frame_pacer.h"
#include "hosts/support/render.h"

namespace zk {
namespace {

constexpr const wchar_t* kWindowClass = L"Zurbalikondera";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
// One 32-bit value per pixel; paint takes a buffer of this size as the sign that a frame has been
// rendered.
constexpr std::size_t kPicturePixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

void registerClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A change of size repaints the whole inside, since the picture and its bars may all move.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.hInstance = instance;
    // The program's icon (packaging/windows/zurbalikondera.rc); none in a
    // program without it.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.lpszClassName = kWindowClass;
    windowClass.lpfnWndProc = procedure;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

// The window size whose inside holds the picture `scale` times, kept within
// the work area.
SIZE windowSizeFor(int scale) {
    // If the query fails, the area stays one picture large and the scale comes out as 1.
    RECT work{0, 0, kScreenWidth, kScreenHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = work.right - work.left, height = work.bottom - work.top;
    // The smaller ratio decides: room for 3 pictures across but 2 down gives 2. At least 1, so the
    // clamp below has a valid range.
    const int fits = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
    if (scale <= 0) scale = defaultScale(width, height);
    scale = std::clamp(scale, 1, fits);
    RECT outer{0, 0, kScreenWidth * scale, kScreenHeight * scale};
    AdjustWindowRectEx(&outer, kWindowedStyle, FALSE, 0);
    // The frame grows outward from 0,0, so left and top may be negative and the size is the
    // difference.
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// UTF-8 as the system's own UTF-16.
std::wstring wide(const std::string& utf8) {
    const int length = static_cast<int>(utf8.size());
    // The first call only measures. With the length given, no terminator is counted, and an empty
    // text stays empty.
    std::wstring text(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(),
                        static_cast<int>(text.size()));
    return text;
}

}  // namespace

Win32Window::Win32Window(int scale, bool fullscreen) : startFullscreen_(fullscreen) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, &procedure);
    const SIZE size = windowSizeFor(scale);
    window_ =
        CreateWindowExW(0, kWindowClass, wide(kWindowTitle).c_str(), kWindowedStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (!window_)
        throw std::runtime_error("cannot open a window (error " + std::to_string(GetLastError()) +
                                 ")");
    // Messages sent during CreateWindowExW arrive before this and get the system's default
    // handling. The window is also still hidden: its style lacks WS_VISIBLE until show.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Window::~Win32Window() {
    // DestroyWindow sends messages too; with the pointer cleared they no longer reach an object
    // that is being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void Win32Window::setTitle(const std::string& utf8) {
    SetWindowTextW(window_, wide(utf8).c_str());
}

void Win32Window::show(const Frame& frame, const std::optional<PictureArea>& flashed) {
    argb_.resize(kPicturePixels);
    renderFrame(frame, argb_);
    if (flashed) invertArea(argb_, *flashed);
    // The window first appears once argb_ is filled, so its first paint already has a picture.
    // Full screen waits until after ShowWindow.
    if (!shown_) {
        shown_ = true;
        ShowWindow(window_, SW_SHOWNORMAL);
        if (startFullscreen_) toggleFullscreen();
    }
    InvalidateRect(window_, nullptr, FALSE);
    // Sends WM_PAINT straight to the procedure rather than leaving it for the next pass over the
    // message queue.
    UpdateWindow(window_);
}

// A wait rounds up to the next millisecond, so it never ends early.
void Win32Window::waitForEvent(double ms) {
    if (ms <= 0) return;
    // 3.2 ms becomes 4. From 1e9 ms up the wait has no time limit, which also keeps the cast
    // within a DWORD's range.
    const DWORD timeout = ms < 1e9 ? static_cast<DWORD>(std::ceil(ms)) : INFINITE;
    // MWMO_INPUTAVAILABLE also ends the wait for input already seen but still queued; without it
    // such input could lie there until something new came.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT Win32Window::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CLOSE:  // the close button, Alt+F4: the game's close
            events_.push_back({.kind = WindowEvent::Kind::Close});
            // Not passed to DefWindowProcW, which would destroy the window at once; the host
            // decides when it hears the event.
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:  // every pixel is painted
            return 1;
        case WM_SETCURSOR:
            if (LOWORD(l) == HTCLIENT && overPicture()) {
                SetCursor(nullptr);  // the game draws its own
                return TRUE;
            }
            // Over the bars or the frame the system sets the cursor, so the arrow comes back
            // there.
            break;
        case WM_GETMINMAXINFO: {
            // The smallest window still holds the picture once at full size, frame added.
            RECT outer{0, 0, kScreenWidth, kScreenHeight};
            AdjustWindowRectEx(&outer, kWindowedStyle, FALSE, 0);
            auto* limits = reinterpret_cast<MINMAXINFO*>(l);
            limits->ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
            return 0;
        }
        case WM_MOUSEMOVE:
            movedTo(l);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            button(message, l);
            return 0;
        case WM_CHAR:
            // Each byte becomes a key event of its own, in order, so a character of two bytes
            // queues two.
            for (const char byte : typedText(typed_.add(static_cast<wchar_t>(w))))
                events_.push_back({.kind = WindowEvent::Kind::Key, .bytes = std::string(1, byte)});
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (key(w, l)) return 0;
            break;
        case WM_SYSCHAR:
            if (w == '\r') return 0;  // Alt+Enter, kept for full screen: no beep
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

// Whether the key was the host's or the game's; other keys with Alt go to
// the system (Alt+F4 closes, Alt+Space opens the window's menu).
bool Win32Window::key(WPARAM virtualKey, LPARAM l) {
    // In a key message's lParam, bit 29 says Alt is held and bit 30 that the key was already down.
    const bool alt = l & (1 << 29);
    const bool repeated = l & (1 << 30);
    const HostKey own = hostKey(virtualKey, alt);
    // Holding F11 toggles once: the repeats are swallowed below without effect. The game's keys do
    // repeat, each one queuing another event.
    if (own == HostKey::Fullscreen && !repeated) toggleFullscreen();
    if (own == HostKey::Screenshot && !repeated)
        events_.push_back({.kind = WindowEvent::Kind::Screenshot});
    if (own != HostKey::None) return true;
    const auto dosKey = dosKeyOf(virtualKey);
    if (!dosKey) return false;
    events_.push_back({.kind = WindowEvent::Kind::Key, .bytes = dosKeyBytes(*dosKey)});
    return true;
}

void Win32Window::button(UINT message, LPARAM l) {
    const int bit = buttonBit(message);
    // With left held (1), pressing right gives 3; letting left go then leaves 2.
    buttons_ = isButtonDown(message) ? buttons_ | bit : buttons_ & ~bit;
    // A button held while the pointer leaves the window is still let go.
    if (buttons_)
        SetCapture(window_);
    else
        ReleaseCapture();
    // The move is queued ahead of the buttons, so the game has the pointer at the click's place
    // before it learns of the click.
    movedTo(l);
    events_.push_back({.kind = WindowEvent::Kind::Buttons, .buttons = buttons_});
}

void Win32Window::movedTo(LPARAM l) {
    // The macros keep the sign: with the mouse captured, a pointer left of or above the window has
    // negative coordinates.
    events_.push_back({.kind = WindowEvent::Kind::Move,
                       .at = pictureAt(pictureRect(), GET_X_LPARAM(l), GET_Y_LPARAM(l))});
}

PictureRect Win32Window::pictureRect() const {
    RECT inside{};
    GetClientRect(window_, &inside);
    // A client area starts at 0,0, so right and bottom are its width and height.
    return fitPicture(inside.right, inside.bottom);
}

bool Win32Window::overPicture() const {
    POINT at{};
    // WM_SETCURSOR carries no position, so it is asked for here, in screen coordinates.
    GetCursorPos(&at);
    ScreenToClient(window_, &at);
    const PictureRect picture = pictureRect();
    // The far edges are outside: a picture at x 100, 640 wide, covers 100 to 739.
    return at.x >= picture.x && at.x < picture.x + picture.width && at.y >= picture.y &&
           at.y < picture.y + picture.height;
}

// The picture scaled pixel for pixel (whole multiples), the rest black.
void Win32Window::paint() {
    PAINTSTRUCT paint{};
    // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
    const HDC dc = BeginPaint(window_, &paint);
    RECT inside{};
    GetClientRect(window_, &inside);
    const PictureRect at = fitPicture(inside.right, inside.bottom);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Top and bottom bars run the full width, the side bars only beside the picture. For a 640 by
    // 400 picture at 180,150 in 1000 by 700, the top covers rows 0 to 149, the bottom 550 to 699,
    // the left columns 0 to 179 and the right 820 to 999.
    const RECT bars[] = {{0, 0, inside.right, at.y},
                         {0, at.y + at.height, inside.right, inside.bottom},
                         {0, at.y, at.x, at.y + at.height},
                         {at.x + at.width, at.y, inside.right, at.y + at.height}};
    // A side without a gap gives an empty bar, which is skipped.
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
    if (argb_.size() == kPicturePixels) {
        BITMAPINFO picture{};
        picture.bmiHeader.biSize = sizeof picture.bmiHeader;
        picture.bmiHeader.biWidth = kScreenWidth;
        picture.bmiHeader.biHeight = -kScreenHeight;  // top row first
        picture.bmiHeader.biPlanes = 1;
        picture.bmiHeader.biBitCount = 32;
        picture.bmiHeader.biCompression = BI_RGB;
        // Pixels are repeated or dropped, never blended, so the edges stay sharp.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, at.x, at.y, at.width, at.height, 0, 0, kScreenWidth, kScreenHeight,
                      argb_.data(), &picture, DIB_RGB_COLORS, SRCCOPY);
    } else {
        // Before the first frame there is nothing to copy, and WM_ERASEBKGND has claimed every
        // pixel is painted, so the picture's place is filled too.
        const RECT all{at.x, at.y, at.x + at.width, at.y + at.height};
        FillRect(dc, &all, black);
    }
    EndPaint(window_, &paint);
}

// Full screen is the whole monitor without a frame; back in a window it
// stands where it stood.
void Win32Window::toggleFullscreen() {
    // windowed_ is also the state: it holds the old placement exactly while the window is full
    // screen.
    if (windowed_) {
        SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
        SetWindowPlacement(window_, &*windowed_);
        // Moves nothing; SWP_FRAMECHANGED makes the system apply the restored frame style.
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        windowed_.reset();
        return;
    }
    WINDOWPLACEMENT placement{};
    // The call fails unless the length is set first.
    placement.length = sizeof placement;
    // Must be read before the style and size change below, or the full-screen place would be what
    // is restored.
    GetWindowPlacement(window_, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    windowed_ = placement;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    // rcMonitor includes the taskbar's strip, which the work area leaves out.
    const RECT& whole = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, whole.left, whole.top, whole.right - whole.left,
                 whole.bottom - whole.top, SWP_FRAMECHANGED);
}

double Win32Window::displayFrameMs() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // A frequency of 0 or 1 stands for the hardware's default rather than a rate, so 60 is used,
    // as when the query fails.
    const bool known =
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1;
    return FramePacer::intervalForRefreshRate(known ? mode.dmDisplayFrequency : 60);
}

}  // namespace zk
