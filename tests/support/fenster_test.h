// The main function of a window test: the windows are created as the program creates them.
#pragma once

#include <QTest>
#include <QWidget>

#include "UKrok.h"
#include "URegeln.h"
#include "forms/tapplication.h"

#define KROK_WINDOW_TEST_MAIN(TestClass)                 \
    int main(int argc, char** argv) {                    \
        TApplication application(argc, argv);            \
        application.CreateForm(Form1);                   \
        application.CreateForm(Regeln);                  \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }

// Where the test runs at a text scale of its own (KROK_TEST_DPI, pixels per
// inch), the window is drawn at that scale: the setting took.
inline void PruefeTextmassstab(const QWidget* window) {
    const int dpi = qEnvironmentVariableIntValue("KROK_TEST_DPI");
    if (dpi > 0)
        QCOMPARE(window->devicePixelRatioF(), dpi / 96.0);
}
