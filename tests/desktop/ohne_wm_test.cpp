// The main window on a bare X display, where no window manager hands out the
// keyboard focus: the first input still meets a prepared game.
#include <QApplication>
#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "entwurf.h"
#include "fenster_test.h"
#include "forms/tapplication.h"
#include "xdesktop.h"

using namespace xdesktop;

class OhneWmTest : public QObject {
    Q_OBJECT

    // No window manager draws a frame: the outer size is the client area's,
    // on the screen and in the program.
    static void OhneRahmen(const TForm* w, QSize aussen) {
        const XWindow x = Measure(w);
        QVERIFY2(!x.framed, qPrintable(Describe(x)));
        QCOMPARE(x.client.size(), Device(aussen));
        QCOMPARE(QSize(w->Width(), w->Height()), aussen);
        QCOMPARE(w->size(), aussen);
    }

private slots:
    void okBeforeTheFirstFocusStartsAPreparedGame() {
        Form1->show();
        QTRY_VERIFY_WITH_TIMEOUT(Measure(Form1).mapped, 5000);
        QVERIFY(!Form1->isActiveWindow());
        OhneRahmen(Form1, entwurf::kHauptfenster);

        Click(Form1->OkButton);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->ZahlenPanel->isVisible(), 5000);
        // The new-game step ran before the click took effect.
        QCOMPARE(Form1->StringGrid->Cells(0, 0), QStringLiteral(" Zug"));
        QCOMPARE(Form1->SpielStand().ZahlenAnzahl(), 14);
        for (int k = 1; k <= 50; ++k)
            QCOMPARE(Form1->Button(k)->isVisible(), k <= 14);
        // Hiding the count entry took the focus from the OK button, and no
        // other control got it: the window itself holds it, once it has it.
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isActiveWindow(), 5000);
        const QWidget* f = QApplication::focusWidget();
        QVERIFY2(f == Form1, qPrintable(QStringLiteral("%1 has the focus").arg(f ? f->objectName() : QString())));

        Click(Form1->Button(12));
        QTRY_COMPARE_WITH_TIMEOUT(Form1->SpielStand().ZugNummer(), 1, 5000);
        QCOMPARE(Form1->LabelKrokSumme->text(), QStringLiteral("16"));
    }

    void rulesWindowHasNoFrameEither() {
        Click(Form1->HilfeButton);
        QTRY_VERIFY_WITH_TIMEOUT(Regeln->isVisible() && Measure(Regeln).mapped, 5000);
        OhneRahmen(Regeln, entwurf::kRegelfenster);
    }
};

KROK_WINDOW_TEST_MAIN(OhneWmTest)

#include "ohne_wm_test.moc"
