// The rules window: the rules of the game as a fixed, read-only text.
#include "URegeln.h"

#include <QTextCursor>

#include "KrokIcon.h"
#include "widgets/talign.h"
#include "forms/tapplication.h"

TRegeln* Regeln = nullptr;

TRegeln::TRegeln(QWidget* parent) : TForm(parent) {
    setupUi(this);
    QFont schrift(TApplication::FontFace(QStringLiteral("System")));
    schrift.setPixelSize(13);
    setFont(schrift);
    setWindowIcon(KrokIcon());

    SetAlign(Memo, TAlign::alClient);
    Memo->SetReadOnly(true);
    Memo->SetWordWrap(true);
    Memo->SetScrollBars(TScrollStyle::ssNone);
    // Loading the text leaves the caret at its end.
    Memo->moveCursor(QTextCursor::End);
    Memo->setFocus();

    SetPosition(TPosition::poScreenCenter);
    SetDesignSize(kDesignWidth, kDesignHeight);
    SetLeftTop(261, 311);
}
