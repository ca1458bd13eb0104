// The application window on Windows: a window of zero size that owns the
// program's task-bar entry and the forms, as the task bar and Windows' own
// minimising of owned windows expect.
#include "applicationwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace applicationwindow {

namespace {

QWindow* made = nullptr;
StartState startRequest = StartState::Normal;

HWND Handle(const QWindow* window) { return window ? reinterpret_cast<HWND>(window->winId()) : nullptr; }

// Of zero size, at the primary screen's centre, where Windows would centre a
// window that stands for the program.
void ZeroSizeAtCentre(HWND window) {
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

QWindow* Make(const QString& title) {
    // Only on Windows' own platform plugin (the offscreen one has no task bar).
    if (made || QGuiApplication::platformName() != QLatin1String("windows"))
        return made;
    made = new QWindow;
    // A window with no frame, a system menu and a minimise command: the task
    // bar minimises and restores it, Alt+Tab lists it by its title.
    made->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    made->setTitle(title);
    made->setProperty("_q_showWithoutActivating", true);
    made->create();
    ZeroSizeAtCentre(Handle(made));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    GetStartupInfoW(&start);
    if (start.dwFlags & STARTF_USESHOWWINDOW) {
        switch (start.wShowWindow) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            startRequest = StartState::Minimised;
            break;
        case SW_SHOWMAXIMIZED:
            startRequest = StartState::Maximised;
            break;
        default:
            break;
        }
    }
    made->show();
    // Windows gives the start request to the first window a program shows:
    // this one stays of zero size and unminimised; the request is the main
    // form's (TApplication::Run).
    if (IsIconic(Handle(made)) || IsZoomed(Handle(made))) {
        ShowWindow(Handle(made), SW_SHOWNOACTIVATE);
        ZeroSizeAtCentre(Handle(made));
    }
    return made;
}

QWindow* Window() { return made; }

void Destroy() {
    delete made;
    made = nullptr;
}

bool Owns(const QWidget* form) {
    const auto hwnd = reinterpret_cast<HWND>(form->internalWinId());
    return made && hwnd && GetWindow(hwnd, GW_OWNER) == Handle(made);
}

StartState StartRequest() { return startRequest; }

void Minimise() {
    if (made)
        SendMessageW(Handle(made), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Restore() {
    if (made)
        SendMessageW(Handle(made), WM_SYSCOMMAND, SC_RESTORE, 0);
}

bool FormMessage(bool main, const QByteArray& type, void* message) {
    if (!made || type != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SHOWWINDOW && msg->wParam) {
        // Shown again with the restored program: a form minimised on its own
        // comes back minimised (Windows would restore it).
        if (msg->lParam == SW_PARENTOPENING && IsIconic(msg->hwnd)) {
            ShowWindow(msg->hwnd, SW_SHOWMINNOACTIVE);
            return true;
        }
        // Sent while the form is being shown, before the task bar sees it.
        // (Qt sets a window's owner to its transient parent, none here, just
        // before each showing.)
        if (GetWindow(msg->hwnd, GW_OWNER) != Handle(made))
            SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT, LONG_PTR(Handle(made)));
        return false;
    }
    if (main && msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MINIMIZE) {
        Minimise();
        return true;
    }
    return false;
}

} // namespace applicationwindow
