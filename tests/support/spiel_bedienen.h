// Starting a game as a player does and telling a new game from the one going on, on the main window.
#pragma once

#include <QTest>

#include "UKrok.h"
#include "bedienung.h"

namespace spiel {

// Starts a game of n numbers as a player does: "Neues Spiel", the count
// typed into the field, OK.
inline void Starte(TBedienung& b, int n) {
    b.Klicke(Form1->NeuButton);
    QVERIFY(b.Warte([] { return Form1->GroupBox->isVisible(); }));
    b.Klicke(Form1->SpinEdit);
    QVERIFY(b.Warte([] { return Form1->SpinEdit->hasFocus(); }));
    b.Tippe(QString::number(n));
    QVERIFY(b.Warte([n] { return Form1->SpinEdit->text() == QString::number(n); }));
    b.Klicke(Form1->OkButton);
    QVERIFY(b.Warte([] { return Form1->ZahlenPanel->isVisible(); }));
}

// A click on the number k, which makes a move.
inline void Zug(TBedienung& b, int k) {
    const int vorher = Form1->SpielStand().ZugNummer();
    b.Klicke(Form1->Button(k));
    QVERIFY(b.Warte([vorher] { return Form1->SpielStand().ZugNummer() == vorher + 1; }));
}

// A game of 14 numbers with one move made, 12, on the active main window.
inline void SpielLaeuft(TBedienung& b) {
    Starte(b, 14);
    if (QTest::currentTestFailed())
        return;
    Zug(b, 12);
}

// The game SpielLaeuft started is on display as it was.
inline bool SpielUnveraendert() {
    return Form1->SpielStand().ZugNummer() == 1 && Form1->ZahlenPanel->isVisible() &&
           !Form1->GroupBox->isVisible() && Form1->StringGrid->Cells(1, 1) == QLatin1String("     12") &&
           Form1->LabelSpielerSumme->text() == QLatin1String("12");
}

// A new game has begun: the log is empty, the totals read 0, the count
// entry is shown.
inline bool NeuesSpielBegonnen() {
    return Form1->SpielStand().ZugNummer() == 0 && Form1->GroupBox->isVisible() &&
           !Form1->ZahlenPanel->isVisible() && Form1->StringGrid->Cells(1, 1).isEmpty() &&
           Form1->StringGrid->Cells(2, 1).isEmpty() && Form1->LabelSpielerSumme->text() == QLatin1String("0") &&
           Form1->LabelKrokSumme->text() == QLatin1String("0");
}

} // namespace spiel
