// Window systems without an application window of their own: nothing to do.
#include "applicationwindow.h"

namespace applicationwindow {

QWindow* Make(const QString&) { return nullptr; }
QWindow* Window() { return nullptr; }
void Destroy() {}
bool Owns(const QWidget*) { return false; }
StartState StartRequest() { return StartState::Normal; }
void Minimise() {}
void Restore() {}
bool FormMessage(bool, const QByteArray&, void*) { return false; }

} // namespace applicationwindow
