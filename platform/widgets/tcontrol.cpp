// Showing and hiding a control without passing the focus on to the next one.
#include "widgets/tcontrol.h"

#include <QWidget>

void SetVisible(QWidget* control, bool visible) {
    if (!visible) {
        QWidget* focus = control->window()->focusWidget();
        if (focus && (focus == control || control->isAncestorOf(focus)))
            focus->clearFocus();
    }
    control->setVisible(visible);
}
