// A label that sizes itself to its caption.
#pragma once

#include <QLabel>

// Every caption set through SetCaption resizes the label to the caption's
// width; the height stays at the one line the label was given.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Sizes the label to its present caption.
    void AutoSize();
};
