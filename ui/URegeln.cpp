// The rules window.
#include "URegeln.h"

#include "KrokIcon.h"

TRegeln* Regeln = nullptr;

TRegeln::TRegeln(QWidget* parent) : TForm(parent) {
    setupUi(this);
    setWindowIcon(KrokIcon());
    SetPosition(TPosition::poScreenCenter);
    SetDesignSize(kDesignWidth, kDesignHeight);
    SetLeftTop(261, 311);
}
