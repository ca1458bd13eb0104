// The platform's form: outer size, first-show centring, activation record, default button.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include "aktivierung_faelle.h"
#include "bedienung.h"
#include "windowing/tfocusrecord.h"
#include "forms/tmessage.h"
#include "windowing/qtwindow.h"
#include "forms/tform.h"

class TFormTest : public QObject {
    Q_OBJECT

private:
    struct Zaehler {
        int aktiviert = 0;
    };

    // Counts into the caller's z by reference; with the form as context object the connection ends
    // when the form is destroyed.
    static void Zaehle(TForm& form, Zaehler& z) {
        QObject::connect(&form, &TForm::OnActivate, &form, [&z] { ++z.aktiviert; });
    }

private slots:
    // With the main window's figures, its design size and its least size,
    // in the design frame: 4 pixels left, right and bottom, 23 on top.
    void outerSizeIsClientPlusTheDesignFrame() {
        TForm form;
        form.SetDesignSize(314, 387);
        QCOMPARE(form.size(), QSize(314 - 4 - 4, 387 - 23 - 4));
        QCOMPARE(form.Width(), 314);
        QCOMPARE(form.Height(), 387);
        form.SetHeight(400);
        QCOMPARE(form.Height(), 400);
        QCOMPARE(form.height(), 400 - 23 - 4);
        form.SetWidth(300);
        QCOMPARE(form.width(), 300 - 4 - 4);
    }

    void minimumOuterSizeHoldsTheClientArea() {
        TForm form;
        form.SetMinimumOuterSize(313, 353);
        QCOMPARE(form.minimumSize(), QSize(313 - 4 - 4, 353 - 23 - 4));
        form.SetDesignSize(100, 100);
        QCOMPARE(form.Width(), 313);
        QCOMPARE(form.Height(), 353);
    }

    // The flags name the axis on which the form is larger than the screen; the 5000 rows presume a
    // screen smaller than that.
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
        // This position must lose against the centring when the form is first shown.
        form.SetLeftTop(220, 162);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // On a screen 800 wide a form of 314 lands at (800 - 314) / 2 = 243. For 5000 the formula
        // would give -2100, which is why 0 is expected instead.
        QCOMPARE(form.Left(), zuBreit ? 0 : (screen.width() - aussen.width()) / 2);
        QCOMPARE(form.Top(), zuHoch ? 0 : (screen.height() - aussen.height()) / 2);

        // A second show must keep this position, since centring belongs to the first one.
        form.SetLeftTop(30, 40);
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Left(), 30);
        QCOMPARE(form.Top(), 40);
    }

    // The activation rule's cases with two bare forms: the main form's
    // activation stands for the new game.
    void activationRuleCases_data() { aktivierung::AlsDaten(); }
    void activationRuleCases() {
        using aktivierung::Schritt;
        QFETCH(QList<Schritt>, schritte);
        QFETCH(bool, neuesSpiel);
        TForm haupt, neben;
        TFocusRecord::Of().SetMainForm(&haupt);
        Zaehler h;
        Zaehle(haupt, h);
        auto* knopf = new QPushButton(QStringLiteral("Regeln"), &haupt);
        connect(knopf, &QPushButton::clicked, &neben, &TForm::Show);
        QWidget fremd; // stands for another program's window
        for (QWidget* w : {static_cast<QWidget*>(&haupt), static_cast<QWidget*>(&fremd)}) {
            w->resize(200, 100);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        neben.resize(200, 100);
        QTest::mouseClick(&haupt, Qt::LeftButton, {}, QPoint(150, 80));
        Aktiviere(&haupt);
        QCOMPARE(TFocusRecord::Of().Recorded(), &haupt);
        int start = h.aktiviert;
        for (const Schritt s : schritte) {
            // What the window system still has to report arrives first.
            QCoreApplication::processEvents();
            switch (s) {
            case Schritt::SpielStarten:
                QVERIFY(haupt.isActiveWindow());
                start = h.aktiviert;
                break;
            case Schritt::RegelnKnopf: {
                const bool minimiert = neben.isMinimized();
                // The press activates the main form, if it was not, before
                // the click takes effect.
                QTest::mousePress(knopf, Qt::LeftButton);
                Aktiviere(&haupt);
                QTest::mouseRelease(knopf, Qt::LeftButton);
                if (minimiert) {
                    QVERIFY(neben.isMinimized());
                    QCOMPARE(TFocusRecord::Of().Recorded(), &neben);
                } else {
                    QVERIFY(QTest::qWaitForWindowActive(&neben));
                }
                break;
            }
            case Schritt::KlickInsHauptfenster:
                QTest::mouseClick(&haupt, Qt::LeftButton, {}, QPoint(150, 80));
                Aktiviere(&haupt);
                break;
            case Schritt::RegelnSchliessen:
                neben.close();
                QVERIFY(!neben.isVisible());
                QVERIFY(QTest::qWaitForWindowActive(&haupt));
                break;
            case Schritt::RegelnMinimieren:
                neben.showMinimized();
                QTRY_VERIFY(neben.isMinimized());
                break;
            case Schritt::AnderesProgramm:
                Aktiviere(&fremd);
                break;
            case Schritt::ZurueckZumHauptfenster:
                Aktiviere(&haupt);
                break;
            case Schritt::Nachricht: {
                // While it is open, the message is the recorded window.
                bool aufgezeichnet = false;
                QTimer::singleShot(0, [&aufgezeichnet] {
                    if (QWidget* offen = QApplication::activeModalWidget()) {
                        aufgezeichnet = TFocusRecord::Of().Recorded() == offen;
                        QTest::keyClick(offen, Qt::Key_Return);
                    }
                });
                MessageDlgPos(&haupt, QStringLiteral("Nachricht"), -1, -1);
                QVERIFY(aufgezeichnet);
                QVERIFY(QTest::qWaitForWindowActive(&haupt));
                break;
            }
            }
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(h.aktiviert - start, neuesSpiel ? 1 : 0);
    }

    // Minimising the main form takes the other shown forms along and brings
    // them back with it; one minimised on its own is off the screen already
    // and stays as it is throughout. So it is where the program hears of the
    // minimise and the restore before either is delivered (a busy program
    // under fluxbox): both then come with the normal state as the old one.
    void minimisingTheMainFormTakesTheShownFormsAlong_data() {
        QTest::addColumn<bool>("nebenMinimiert");
        QTest::addColumn<bool>("zusammen");
        QTest::newRow("the other form shown") << false << false;
        QTest::newRow("the other form minimised on its own") << true << false;
        QTest::newRow("the other form shown; both heard of at once") << false << true;
        QTest::newRow("the other form minimised on its own; both heard of at once") << true << true;
    }
    void minimisingTheMainFormTakesTheShownFormsAlong() {
        QFETCH(bool, nebenMinimiert);
        QFETCH(bool, zusammen);
        TForm haupt, neben;
        TFocusRecord::Of().SetMainForm(&haupt);
        for (TForm* f : {&haupt, &neben}) {
            f->resize(200, 100);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        if (nebenMinimiert) {
            neben.showMinimized();
            QTRY_VERIFY(neben.isMinimized());
        }
        int verborgen = 0;
        struct Zaehler : QObject {
            int& n;
            explicit Zaehler(int& z) : n(z) {}
            bool eventFilter(QObject*, QEvent* e) override {
                n += e->type() == QEvent::Hide;
                return false;
            }
        } zaehler(verborgen);
        neben.installEventFilter(&zaehler);

        if (zusammen) {
            QWindowSystemInterface::handleWindowStateChanged(haupt.windowHandle(), Qt::WindowMinimized);
            QWindowSystemInterface::handleWindowStateChanged(haupt.windowHandle(), Qt::WindowNoState);
            QWindowSystemInterface::flushWindowSystemEvents();
        } else {
            haupt.showMinimized();
            QTRY_VERIFY(haupt.isMinimized());
            QCOMPARE(neben.isVisible(), nebenMinimiert);
            QCOMPARE(neben.isMinimized(), nebenMinimiert);
            haupt.showNormal();
        }
        QTRY_VERIFY(!haupt.isMinimized());
        QTRY_VERIFY(neben.isVisible());
        QVERIFY(!TFocusRecord::Of().Rule().Minimised());
        QCOMPARE(neben.isMinimized(), nebenMinimiert);
        QCOMPARE(verborgen, nebenMinimiert ? 0 : 1);
    }

    // A window manager may drop the program's request without a word (mutter
    // does, during a drag of the frame): where the window system then says
    // the window still is, the form is, although Qt heard last of just that.
    void takenInGeometryReachesTheFormAfterADroppedRequest() {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows carries a request out before it returns, and drops none");
        TForm form;
        form.setGeometry(100, 120, 200, 100);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.windowHandle()->geometry(), QRect(100, 120, 200, 100));
        // Asked for; the answer has not come when the window system's own
        // word arrives that the window stands where it stood.
        form.setGeometry(130, 150, 260, 140);
        qtwindow::AdoptGeometry(&form, QRect(100, 120, 200, 100));
        QCOMPARE(form.geometry(), QRect(100, 120, 200, 100));
        QCOMPARE(form.size(), QSize(200, 100));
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
        Aktiviere(&form);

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
