// The main function of a window test: the windows are created as the program creates them.
#pragma once

#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "tapplication.h"

#define KROK_WINDOW_TEST_MAIN(TestClass)                 \
    int main(int argc, char** argv) {                    \
        TApplication application(argc, argv);            \
        application.CreateForm(Form1);                   \
        application.CreateForm(Regeln);                  \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }
