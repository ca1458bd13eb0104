// The window system on Windows. It reports the frame it draws itself: the
// bounds of the frame that can be seen, as the desktop window manager gives
// them (windowing/windowsframe.h says what counts). Qt's own frame margins
// leave the sides and the bottom out, taking them for the invisible resize
// borders that Windows 10 and later add: where the frame is drawn without a
// compositor (older systems; docs/window-managers.md) those borders are the
// frame that can be seen.
//
// The program has one entry in the task bar, captioned with the application
// title: the application window, of zero size and never seen, carries the
// title and the program icon, owns that entry and owns the forms (an owned
// window has no entry of its own, and is hidden and shown again with its
// owner). Minimising the main form minimises that window, and so the whole
// program, to its entry.
#include "windowing/native/nativewindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <dwmapi.h>

#include "windowing/windowsframe.h"

namespace native {

namespace {

bool OnWindows() {
    static const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    return windows;
}

QRect Rect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Nothing while the window has no native window yet.
std::optional<QMargins> FrameOf(const QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    if (!hwnd || !IsWindow(hwnd))
        return std::nullopt;
    WindowsRects r;
    r.iconic = IsIconic(hwnd);
    RECT client;
    POINT origin{0, 0};
    RECT outer;
    if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin) || !GetWindowRect(hwnd, &outer))
        return std::nullopt;
    r.client = Rect(client).translated(origin.x, origin.y);
    r.window = Rect(outer);
    RECT visible;
    if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)))
        r.visible = Rect(visible);
    BOOL composited = FALSE;
    r.composited = SUCCEEDED(DwmIsCompositionEnabled(&composited)) && composited;
    // The program is aware of each screen's resolution, so Windows reports
    // device pixels, as the frame rule keeps them.
    return WindowsFrame(r);
}

HWND Handle(const QWindow* window) { return window ? reinterpret_cast<HWND>(window->winId()) : nullptr; }

// Of zero size, at the primary screen's centre, where Windows would centre a
// window that stands for the program.
void ZeroSizeAtCentre(HWND window) {
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

class Windows final : public WindowSystem {
public:
    std::optional<QMargins> ReportedFrame(const QWidget* window) const override {
        if (OnWindows())
            return FrameOf(window);
        return WindowSystem::ReportedFrame(window);
    }

    QWindow* MakeApplicationWindow(const QString& title) override {
        // Only on Windows' own platform plugin (the offscreen one has no task bar).
        if (made_ || !OnWindows())
            return made_;
        made_ = new QWindow;
        // A window with no frame, a system menu and a minimise command: the
        // task bar minimises and restores it, Alt+Tab lists it by its title.
        made_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint);
        made_->setTitle(title);
        made_->setProperty("_q_showWithoutActivating", true);
        made_->create();
        ZeroSizeAtCentre(Handle(made_));
        STARTUPINFOW start{};
        start.cb = sizeof start;
        GetStartupInfoW(&start);
        if (start.dwFlags & STARTF_USESHOWWINDOW) {
            switch (start.wShowWindow) {
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                startRequest_ = StartState::Minimised;
                break;
            case SW_SHOWMAXIMIZED:
                startRequest_ = StartState::Maximised;
                break;
            default:
                break;
            }
        }
        made_->show();
        // Windows gives the start request to the first window a program
        // shows: this one stays of zero size and unminimised; the request is
        // the main form's (TApplication::Run).
        if (IsIconic(Handle(made_)) || IsZoomed(Handle(made_))) {
            ShowWindow(Handle(made_), SW_SHOWNOACTIVATE);
            ZeroSizeAtCentre(Handle(made_));
        }
        return made_;
    }

    QWindow* ApplicationWindow() const override { return made_; }

    void DestroyApplicationWindow() override {
        delete made_;
        made_ = nullptr;
    }

    bool OwnedByApplicationWindow(const QWidget* form) const override {
        const auto hwnd = reinterpret_cast<HWND>(form->internalWinId());
        return made_ && hwnd && GetWindow(hwnd, GW_OWNER) == Handle(made_);
    }

    StartState StartRequest() const override { return startRequest_; }

    void MinimiseProgram() override {
        if (made_)
            SendMessageW(Handle(made_), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }

    void RestoreProgram() override {
        if (made_)
            SendMessageW(Handle(made_), WM_SYSCOMMAND, SC_RESTORE, 0);
    }

    // A form about to be shown is made a window owned by the application
    // window (natively: Qt would also count every owned form active while
    // another one is). The main form's minimise command (the caption's box,
    // the system menu) minimises the program instead.
    bool FormMessage(bool main, const QByteArray& type, void* message) override {
        if (!made_ || type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SHOWWINDOW && msg->wParam) {
            // Shown again with the restored program: a form minimised on its
            // own comes back minimised (Windows would restore it).
            if (msg->lParam == SW_PARENTOPENING && IsIconic(msg->hwnd)) {
                ShowWindow(msg->hwnd, SW_SHOWMINNOACTIVE);
                return true;
            }
            // Sent while the form is being shown, before the task bar sees
            // it. (Qt sets a window's owner to its transient parent, none
            // here, just before each showing.)
            if (GetWindow(msg->hwnd, GW_OWNER) != Handle(made_))
                SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT, LONG_PTR(Handle(made_)));
            return false;
        }
        if (main && msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MINIMIZE) {
            MinimiseProgram();
            return true;
        }
        return false;
    }

private:
    QWindow* made_ = nullptr;
    StartState startRequest_ = StartState::Normal;
};

} // namespace

WindowSystem& System() {
    static Windows windows;
    return windows;
}

} // namespace native
