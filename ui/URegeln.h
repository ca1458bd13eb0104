// The rules window.
#pragma once

#include "forms/tform.h"
#include "ui_URegeln.h"

// Displays the rules read-only; the constructor does the whole setup.
class TRegeln : public TForm, public Ui::TRegeln {
    Q_OBJECT

public:
    explicit TRegeln(QWidget* parent = nullptr);

    static constexpr int kDesignWidth = 432;
    static constexpr int kDesignHeight = 282;
};

// Starts null; must point to a window before HilfeButtonClick runs.
extern TRegeln* Regeln;
