// How the focus comes back to the main window, and whether that begins a new game: one table of cases for every layer that shows the activation rule.
#pragma once

#include <QList>
#include <QMetaType>
#include <QTest>

namespace aktivierung {

// One step of a case, as the user and the window system take it. Every case
// begins on the active main window with the rules window hidden. Each layer
// drives the steps its own way: the platform's tests with two bare forms
// (the main form and another one), the window tests with the program's
// windows on the offscreen platform, the real-desktop tests from outside
// under a window manager.
enum class Schritt {
    // A game is started and one move made, on the active main window.
    SpielStarten,
    // "Regeln" clicked in the main window: the rules window is shown and
    // active, or, minimised, stays so and becomes the window the user has.
    RegelnKnopf,
    // The user clicks into the main window, on no control that a click changes.
    KlickInsHauptfenster,
    // The user closes the rules window (its close box).
    RegelnSchliessen,
    // The window system minimises the rules window (its minimise box).
    RegelnMinimieren,
    // Another program takes the focus.
    AnderesProgramm,
    // The user goes back to the main window (the task bar, its caption).
    ZurueckZumHauptfenster,
    // A modal message opens over the main window and is closed.
    Nachricht,
};

struct Fall {
    const char* name;
    QList<Schritt> schritte;
    // Whether the game started last is discarded by a new one.
    bool neuesSpiel;
};

inline const QList<Fall>& Faelle() {
    using enum Schritt;
    static const QList<Fall> faelle = {
        {"rules window, then a click into the main window", {SpielStarten, RegelnKnopf, KlickInsHauptfenster}, true},
        {"rules window, then \"Regeln\" again: the click is a return first",
         {SpielStarten, RegelnKnopf, RegelnKnopf},
         true},
        {"the active rules window closed", {SpielStarten, RegelnKnopf, RegelnSchliessen}, true},
        {"rules window, another program, back to the main window",
         {SpielStarten, RegelnKnopf, AnderesProgramm, ZurueckZumHauptfenster},
         true},
        {"another program and back to the main window", {SpielStarten, AnderesProgramm, ZurueckZumHauptfenster}, false},
        {"a modal message closed", {SpielStarten, Nachricht}, false},
        {"the main window clicked while it has the focus", {SpielStarten, KlickInsHauptfenster}, false},
        {"rules window minimised behind the main window, \"Regeln\", then a click into the main window",
         {RegelnKnopf, KlickInsHauptfenster, RegelnMinimieren, SpielStarten, RegelnKnopf, KlickInsHauptfenster},
         true},
    };
    return faelle;
}

// The table as QtTest data: the columns "schritte" and "neuesSpiel", one
// row per case, named for it.
inline void AlsDaten() {
    QTest::addColumn<QList<Schritt>>("schritte");
    QTest::addColumn<bool>("neuesSpiel");
    for (const Fall& f : Faelle())
        QTest::newRow(f.name) << f.schritte << f.neuesSpiel;
}

} // namespace aktivierung

Q_DECLARE_METATYPE(aktivierung::Schritt)
