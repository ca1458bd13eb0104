// Showing and hiding a control the classic way.
#include "tcontrol.h"

#include <QWidget>

void SetVisible(QWidget* control, bool visible) {
    if (!visible) {
        QWidget* focus = control->window()->focusWidget();
        if (focus && (focus == control || control->isAncestorOf(focus)))
            focus->clearFocus();
    }
    control->setVisible(visible);
}
