// The system beep and its test hook.
#include "widgets/beep.h"

#include <QApplication>

#include <utility>

namespace {

BeepHook& CurrentHook() {
    static BeepHook hook;
    return hook;
}

} // namespace

void SystemBeep() {
    // A copy, so that a hook may replace or clear itself while it runs.
    const BeepHook hook = CurrentHook();
    if (hook)
        hook();
    else
        QApplication::beep();
}

void SetBeepHook(BeepHook hook) {
    CurrentHook() = std::move(hook);
}
