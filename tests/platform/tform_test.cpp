// The platform's form: outer size, first-show centring, activation record, default button.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tfocusrecord.h"
#include "tform.h"

class TFormTest : public QObject {
    Q_OBJECT

private:
    struct Zaehler {
        int aktiviert = 0;
    };

    static void Zaehle(TForm& form, Zaehler& z) {
        QObject::connect(&form, &TForm::OnActivate, &form, [&z] { ++z.aktiviert; });
    }

    static void Aktiviere(QWidget& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void outerSizeIsClientPlusTheDesignFrame() {
        TForm form;
        form.SetDesignSize(314, 387);
        QCOMPARE(form.size(), QSize(306, 360));
        QCOMPARE(form.Width(), 314);
        QCOMPARE(form.Height(), 387);
        form.SetHeight(400);
        QCOMPARE(form.Height(), 400);
        QCOMPARE(form.height(), 373);
        form.SetWidth(300);
        QCOMPARE(form.width(), 292);
    }

    void minimumOuterSizeHoldsTheClientArea() {
        TForm form;
        form.SetMinimumOuterSize(313, 353);
        QCOMPARE(form.minimumSize(), QSize(305, 326));
        form.SetDesignSize(100, 100);
        QCOMPARE(form.Width(), 313);
        QCOMPARE(form.Height(), 353);
    }

    void screenCentreAtTheFirstShowingOnly_data() {
        QTest::addColumn<QSize>("aussen");
        QTest::addColumn<bool>("zuBreit");
        QTest::addColumn<bool>("zuHoch");
        QTest::newRow("fits the screen") << QSize(314, 387) << false << false;
        QTest::newRow("wider than the screen starts at left 0") << QSize(5000, 300) << true << false;
        QTest::newRow("higher than the screen starts at top 0") << QSize(300, 5000) << false << true;
    }
    void screenCentreAtTheFirstShowingOnly() {
        QFETCH(QSize, aussen);
        QFETCH(bool, zuBreit);
        QFETCH(bool, zuHoch);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        TForm form;
        form.SetPosition(TPosition::poScreenCenter);
        form.SetDesignSize(aussen.width(), aussen.height());
        form.SetLeftTop(220, 162);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Left(), zuBreit ? 0 : (screen.width() - aussen.width()) / 2);
        QCOMPARE(form.Top(), zuHoch ? 0 : (screen.height() - aussen.height()) / 2);

        form.SetLeftTop(30, 40);
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Left(), 30);
        QCOMPARE(form.Top(), 40);
    }

    void activationFiresOnlyWhenFocusComesFromAnotherOfTheProgramsWindows() {
        TForm haupt, neben;
        Zaehler h, n;
        Zaehle(haupt, h);
        Zaehle(neben, n);
        QWidget fremd; // stands for a window the program does not know
        for (QWidget* w : {static_cast<QWidget*>(&haupt), static_cast<QWidget*>(&neben), &fremd}) {
            w->resize(200, 100);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        Aktiviere(haupt);
        const int start = h.aktiviert;

        Aktiviere(fremd);  // another program: no record change
        Aktiviere(haupt);
        QCOMPARE(h.aktiviert, start);
        QCOMPARE(TFocusRecord::Of().Recorded(), &haupt);

        const int nebenVorher = n.aktiviert;
        Aktiviere(neben);  // the program's other window
        QCOMPARE(n.aktiviert, nebenVorher + 1);
        Aktiviere(haupt);
        QCOMPARE(h.aktiviert, start + 1);
        Aktiviere(haupt);
        QCOMPARE(h.aktiviert, start + 1);
    }

    void modalMessagePutsTheRecordBackWithoutAnEvent() {
        TForm haupt;
        Zaehler h;
        Zaehle(haupt, h);
        haupt.show();
        Aktiviere(haupt);
        const int vorher = h.aktiviert;
        QWidget nachricht;
        QWidget* zuvor = TFocusRecord::Of().BeginModal(&nachricht);
        QCOMPARE(zuvor, &haupt);
        nachricht.show();
        Aktiviere(nachricht);
        QCOMPARE(TFocusRecord::Of().Recorded(), &nachricht);
        TFocusRecord::Of().EndModal(zuvor);
        nachricht.hide();
        Aktiviere(haupt);
        QCOMPARE(h.aktiviert, vorher);
    }

    void enterClicksTheFocusedButtonOrElseTheDefaultButton() {
        TForm form;
        auto* ok = new QPushButton("OK", &form);
        auto* anderer = new QPushButton("Anderer", &form);
        auto* feld = new QWidget(&form); // takes the focus but not Enter
        feld->setFocusPolicy(Qt::StrongFocus);
        ok->setDefault(true);
        ok->move(0, 0);
        anderer->move(0, 40);
        feld->setGeometry(0, 80, 50, 20);
        int okKlicks = 0, andereKlicks = 0;
        connect(ok, &QPushButton::clicked, [&] { ++okKlicks; });
        connect(anderer, &QPushButton::clicked, [&] { ++andereKlicks; });
        form.show();
        Aktiviere(form);

        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(okKlicks, 1);
        anderer->setFocus();
        QTest::keyClick(anderer, Qt::Key_Return);
        QCOMPARE(andereKlicks, 1);
        QCOMPARE(okKlicks, 1);
        ok->hide();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Enter);
        QCOMPARE(okKlicks, 1);
    }
};

QTEST_MAIN(TFormTest)
#include "tform_test.moc"
