// Alignment of a control to an edge of its parent.
#include "widgets/talign.h"

#include <QEvent>
#include <QWidget>

namespace {

// Keeps a control placed against its parent: SetAlign hangs an Aligner on the control, which
// places it at once and again whenever the parent it filters is resized. As a child of the
// control, the Aligner is destroyed with it.
class Aligner : public QObject {
public:
    Aligner(QWidget* control, TAlign align) : QObject(control), control_(control), align_(align) {
        control->parentWidget()->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_->parentWidget() && event->type() == QEvent::Resize)
            Apply();
        // False lets the parent go on to handle its own resize.
        return false;
    }

private:
    void Apply() {
        // Leaves out the parent's contents margins, so both alignments stay inside them.
        const QRect area = control_->parentWidget()->contentsRect();
        if (align_ == TAlign::alTop)
            control_->setGeometry(area.left(), area.top(), area.width(), control_->height());
        else if (align_ == TAlign::alClient)
            control_->setGeometry(area);
    }

    QWidget* control_;
    TAlign align_;
};

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    for (QObject* child : control->children())
        if (dynamic_cast<Aligner*>(child))
            delete child;
    if (align != TAlign::alNone && control->parentWidget())
        new Aligner(control, align);
}
