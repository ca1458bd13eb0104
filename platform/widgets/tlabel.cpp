// A label that sizes itself to its caption.
#include "widgets/tlabel.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    AutoSize();
}

void TLabel::AutoSize() { resize(fontMetrics().horizontalAdvance(text()), height()); }
