// The windows on a real X desktop, under the window manager the test runs with:
// sizes, places, activation, minimise and restore, driven and measured from outside.
#include <QApplication>
#include <QHash>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "UKrok.h"
#include "URegeln.h"
#include "aktivierung_faelle.h"
#include "bedienung.h"
#include "entwurf.h"
#include "fenster_test.h"
#include "spiel_bedienen.h"
#include "forms/tapplication.h"
#include "windowing/tfocusrecord.h"
#include "forms/tmessage.h"
#include "xdesktop.h"

using namespace xdesktop;

namespace {

// Every wait for the window manager ends after this long.
constexpr int kWarten = 5000;

// The end message as measured from outside while it was open.
struct GemesseneNachricht {
    bool gezeigt = false;
    XWindow fenster;
    QStringList aktionen;
    Motif motif;
    bool geschlossen = false;
    // Its frame from the map on, watched from before the map.
    std::shared_ptr<FrameChanges> wechsel;
};

// Starts watching the frame of the end message when it is shown, before it
// is mapped.
class TNachrichtBeobachter : public QObject {
public:
    explicit TNachrichtBeobachter(GemesseneNachricht& n) : n_(n) { qApp->installEventFilter(this); }
    ~TNachrichtBeobachter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !n_.wechsel) {
            if (auto* m = qobject_cast<TPositionedMessage*>(o))
                n_.wechsel = std::make_shared<FrameChanges>(m->winId());
        }
        return false;
    }

private:
    GemesseneNachricht& n_;
};

// Counts the clicks that have reached each window of the program, so that a
// wait can tell that a click from outside has arrived.
class TKlicks : public QObject {
public:
    TKlicks() { qApp->installEventFilter(this); }
    int Zahl(const QWidget* fenster) const { return zahl_.value(fenster); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType())
            ++zahl_[static_cast<QWidget*>(o)->window()];
        return false;
    }

private:
    QHash<const QWidget*, int> zahl_;
};

TKlicks& Klicks() {
    static TKlicks klicks;
    return klicks;
}

// The window is active, for the program and as the window manager says
// (_NET_ACTIVE_WINDOW).
bool Aktiv(const QWidget* w) { return w->isActiveWindow() && ActiveWindow() == w->winId(); }

} // namespace

// The player's mouse and keyboard, from outside.
class TDesktopBedienung : public TBedienung {
public:
    void Klicke(QWidget* widget) override { Click(widget); }
    void Tippe(const QString& text) override {
        Key(QStringLiteral("ctrl+a"));
        for (QChar c : text)
            Key(QString(c));
    }
    bool Warte(const std::function<bool()>& bedingung) override { return QTest::qWaitFor(bedingung, kWarten); }
    // As a task bar or a click on the caption does: through the window manager.
    void Aktiviere(QWidget* fenster) override {
        Activate(fenster->winId());
        QTRY_VERIFY_WITH_TIMEOUT(Aktiv(fenster), kWarten);
    }
};

class DesktopTest : public QObject {
    Q_OBJECT

    // The main window's frame, watched from its first map on.
    std::unique_ptr<FrameChanges> hauptWechsel_;
    TDesktopBedienung bedienung_;
    QProcess anderes_; // another program

private:
    static QString WerAktiv() {
        const QWidget* a = QApplication::activeWindow();
        return QStringLiteral("the window manager says 0x%1 is active, the program %2 (main 0x%3, rules 0x%4)")
            .arg(ActiveWindow(), 0, 16)
            .arg(a ? a->objectName() : QStringLiteral("none"))
            .arg(Form1->winId(), 0, 16)
            .arg(Regeln->winId(), 0, 16);
    }

    // A window the window manager has framed and the program has laid out.
    static bool Gerahmt(const QWidget* w) {
        const XWindow x = Measure(w);
        return x.mapped && x.framed;
    }

    // The outer geometry the program asks for the window, in logical pixels.
    static QRect Gewuenscht(const TForm* w) { return {w->Left(), w->Top(), w->Width(), w->Height()}; }

    // The window stands where the program asks for it, as the X server and
    // the window manager show it: viewable, and its client area with the
    // frame the manager says it drew (_NET_FRAME_EXTENTS) is that outer
    // geometry.
    static bool WieGewuenscht(const TForm* w) {
        const XWindow x = Measure(w);
        return x.mapped && x.framed && Matches(x.Outer(), Gewuenscht(w));
    }

    // The program is back from the task bar, as the X server and the window
    // manager show it: the manager has dealt with everything it was told,
    // and the main window is viewable. Which window is active then is the
    // manager's to say (one gives the focus late to a window it shows
    // again); the user's next click goes where it is aimed all the same.
    static bool ZurueckVomTaskBar() {
        return ManagerThrough(kWarten) && Measure(Form1).mapped;
    }

    // Starts another program (once) and makes its window the active one, as
    // a click on it does; its window, or 0 where it did not become active.
    unsigned long ZuAnderemProgramm() {
        if (anderes_.state() == QProcess::NotRunning) {
            anderes_.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("anderes"),
                                                        QStringLiteral("Ein anderes Programm")});
            if (!anderes_.waitForStarted())
                return 0;
        }
        unsigned long id = 0;
        if (!QTest::qWaitFor([&] {
                id = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--classname"),
                                                     QStringLiteral("anderes")})
                         .toULong();
                return id != 0 && Measure(id).framed;
            }, kWarten))
            return 0;
        Activate(id);
        return QTest::qWaitFor([id] { return ActiveWindow() == id && !QApplication::activeWindow(); }, kWarten) ? id : 0;
    }

    // GNOME's window managers (metacity, mutter) catch the pointer in an
    // invisible border around a frame, for resizing: a click that close to
    // another window goes to that window.
    static constexpr int kUnsichtbarerRand = 12;

    // A click into the main window where the rules window does not cover
    // it, on no control that a click changes.
    static void KlickInsHauptfenster() {
        // In device pixels, as the X server has them.
        const int r = kUnsichtbarerRand;
        const QRect regeln = Regeln->isVisible() && !Regeln->isMinimized()
                                 ? Measure(Regeln).Outer().adjusted(-r, -r, r, r)
                                 : QRect();
        const QPoint client = Measure(Form1).client.topLeft();
        const std::pair<QWidget*, QPoint> stellen[] = {
            {Form1->Panel1, {Form1->Panel1->width() - 1, 14}}, // right of "Ende"
            {Form1->SummenPanel, {150, 12}},
            {Form1->StringGrid, {15, 30}},
            {Form1->StringGrid, {15, Form1->StringGrid->height() - 12}},
        };
        for (const auto& [w, p] : stellen) {
            if (!regeln.contains(client + Device(w->mapTo(Form1, p)))) {
                Click(w, p);
                return;
            }
        }
        QFAIL("the rules window covers the main window");
    }

    // A click into the rules window's text where the main window does not
    // cover it.
    static void KlickInsRegelfenster() {
        const int r = kUnsichtbarerRand;
        const QRect haupt = Measure(Form1).Outer().adjusted(-r, -r, r, r);
        const QPoint client = Measure(Regeln).client.topLeft();
        const QSize m = Regeln->Memo->size();
        for (const QPoint p : {QPoint(m.width() / 2, m.height() / 2), QPoint(10, 10), QPoint(m.width() - 20, 10),
                               QPoint(10, m.height() - 10), QPoint(m.width() - 20, m.height() - 10)}) {
            if (!haupt.contains(client + Device(Regeln->Memo->mapTo(Regeln, p)))) {
                Click(Regeln->Memo, p);
                return;
            }
        }
        QFAIL("the main window covers the rules window");
    }

    // The managers that minimise no window kept out of the task bar: there
    // the rules window has its entry whenever it is shown.
    static bool MinimiertNurMitEintrag() {
        return QStringList{QStringLiteral("xfwm4"), QStringLiteral("metacity"), QStringLiteral("mutter"),
                           QStringLiteral("mutter-buttons")}
            .contains(Manager());
    }
    // The program's entries in the task bar: the main window's, and the
    // rules window's only while it is minimised on its own, or while it is
    // shown where the manager minimises only windows with an entry.
    static void EintraegeImTaskBar(const QString& wann) {
        QList<unsigned long> erwartet{Form1->winId()};
        if (Regeln->isVisible() && (Regeln->isMinimized() || MinimiertNurMitEintrag()))
            erwartet << Regeln->winId();
        const auto sortiert = [](QList<unsigned long> l) {
            std::sort(l.begin(), l.end());
            return l;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(sortiert(TaskBarEntries({Form1->winId(), Regeln->winId()})) == sortiert(erwartet),
                                  qPrintable(wann + QStringLiteral(": rules window's state ") +
                                             Run(QStringLiteral("xprop"), {QStringLiteral("-id"),
                                                                          QString::number(Regeln->winId()),
                                                                          QStringLiteral("_NET_WM_STATE")})),
                                  kWarten);
    }

    static void ZeigeRegeln() {
        const int vorher = Klicks().Zahl(Form1);
        Click(Form1->HilfeButton);
        QTRY_VERIFY_WITH_TIMEOUT(Klicks().Zahl(Form1) > vorher, kWarten);
        // Shown, active, and where the program puts it.
        QTRY_VERIFY2_WITH_TIMEOUT(Regeln->isVisible() && WieGewuenscht(Regeln) && Aktiv(Regeln),
                                  qPrintable(QStringLiteral("rules window %1, %2; %3; %4")
                                                 .arg(Regeln->isVisible() ? QStringLiteral("shown")
                                                                          : QStringLiteral("hidden"))
                                                 .arg(WieGewuenscht(Regeln)
                                                          ? QStringLiteral("where the program puts it")
                                                          : QStringLiteral("not where the program puts it"))
                                                 .arg(Zustand(Regeln), WerAktiv())),
                                  kWarten);
    }

    // Shows the rules window and puts it beside the main window, where both
    // can be clicked.
    static void ZeigeRegelnDaneben() {
        ZeigeRegeln();
        Regeln->SetLeftTop(0, 0);
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Regeln, QRect(QPoint(0, 0), entwurf::kRegelfenster)),
                                  qPrintable(Zustand(Regeln)), kWarten);
    }

    // Clicks the number that ends the game and looks at the end message from
    // outside while it is open: waits until its outer corner stands where
    // `ecke` says for its outer size, both logical (or gives up after the
    // timeout), then closes it with the key `taste`.
    static GemesseneNachricht BeendeSpielMit(int k, const std::function<QPoint(QSize)>& ecke, const QString& taste) {
        GemesseneNachricht n;
        const TNachrichtBeobachter beobachter(n);
        n.gezeigt = MitEndeNachricht(k, [&](TPositionedMessage* m) {
            const bool steht = QTest::qWaitFor([&] {
                n.fenster = Measure(m);
                const QRect o = n.fenster.Outer();
                return n.fenster.framed && Matches(o.topLeft(), ecke(Logical(o.size()))) && Aktiv(m);
            }, kWarten);
            Q_UNUSED(steht); // the caller compares what was measured last
            n.aktionen = AllowedActions(m->winId());
            n.motif = MotifHints(m->winId());
            Key(taste);
            n.geschlossen = QTest::qWaitFor([m] { return !m->isVisible(); }, kWarten);
        });
        return n;
    }

    // Clicks the number that ends the game and hands the end message, once
    // it is shown, to `mitNachricht`, which is to close it; closes it itself
    // where that fails. Whether the message came.
    static bool MitEndeNachricht(int k, const std::function<void(TPositionedMessage*)>& mitNachricht) {
        bool gezeigt = false;
        QTimer warten;
        warten.setInterval(20);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* m = qobject_cast<TPositionedMessage*>(QApplication::activeModalWidget());
            if (!m || gezeigt)
                return;
            gezeigt = true;
            warten.stop();
            mitNachricht(m);
            if (m->isVisible())
                m->done(0);
        });
        warten.start();
        Click(Form1->Button(k));
        if (!QTest::qWaitFor([&] { return gezeigt && !QApplication::activeModalWidget(); }, 3 * kWarten))
            qWarning("the end message did not come and go");
        return gezeigt;
    }

    // The window stands at `outer` (logical) on the screen, and the program knows it.
    static bool Steht(const TForm* w, const QRect& outer) {
        return Matches(Measure(w).Outer(), outer) && w->Width() == outer.width() &&
               w->Height() == outer.height() && QPoint(w->Left(), w->Top()) == outer.topLeft();
    }

    // A window appears at its final geometry: its frame does not change
    // after the map where the window manager can tell the frame before it,
    // and at most once elsewhere.
    static void PruefeRahmenwechsel(const FrameChanges& wechsel, const QString& fenster) {
        qInfo().noquote() << Manager() << fenster << "- frame changes after the map:" << wechsel.Count() << "("
                          << wechsel.Seen() << ")";
        // Where the manager tells no frame before the map (fluxbox, KWin),
        // the window may change once: when the program hears it.
        int erlaubt = ManagerTellsFrameBeforeMap() ? 0 : 1;
        // At a whole scale factor above 1 Qt's size hints at the map admit
        // only multiples of it (an odd size at 2 is mapped a pixel short):
        // one change more, as the program puts the size right.
        const qreal faktor = Form1->devicePixelRatioF();
        if (faktor > 1 && qFuzzyCompare(faktor, std::round(faktor)))
            ++erlaubt;
        // fluxbox, while it is still starting, carries out a request the
        // program has replaced after the map, and the program undoes it:
        // the window goes back to where it stood and forth again. Those
        // returns are the manager's; no geometry beyond them may come.
        if (Manager() == QLatin1String("fluxbox"))
            QVERIFY2(wechsel.NewGeometries() <= erlaubt, qPrintable(wechsel.Seen()));
        else
            QVERIFY2(wechsel.Count() <= erlaubt, qPrintable(wechsel.Seen()));
    }

    static QRect LogischesRechteck(const QRect& device) {
        return {Logical(device.topLeft()), Logical(device.size())};
    }

    static QString Zustand(const TForm* w) {
        const XWindow x = Measure(w);
        return Describe(x) + QStringLiteral(", minimum %1x%2; the program says %3x%4 at %5,%6")
                                 .arg(x.MinimumOuter().width()).arg(x.MinimumOuter().height())
                                 .arg(w->Width()).arg(w->Height()).arg(w->Left()).arg(w->Top());
    }

    // The height the lower controls are laid out for: the outer height, or
    // under a frame thicker at top and bottom than 32 pixels the height that
    // keeps them in the client area.
    static int Layouthoehe() { return std::min(Form1->Height(), Form1->height() + TForm1::kUntenFrei); }

    // The layout of the main window for its height, every control of it in
    // the client area.
    static QString LayoutFehler() {
        const int h = Layouthoehe();
        QStringList f;
        if (Form1->StringGrid->height() != h - 236)
            f << QStringLiteral("grid %1 high").arg(Form1->StringGrid->height());
        if (Form1->GroupBox->y() != h - 153 || Form1->ZahlenPanel->y() != h - 153)
            f << QStringLiteral("lower area at %1").arg(Form1->GroupBox->y());
        if (Form1->SummenPanel->y() != h - 185)
            f << QStringLiteral("totals at %1").arg(Form1->SummenPanel->y());
        for (const QWidget* w : {static_cast<QWidget*>(Form1->GroupBox), static_cast<QWidget*>(Form1->ZahlenPanel),
                                 static_cast<QWidget*>(Form1->Button(50)), static_cast<QWidget*>(Form1->OkButton)}) {
            const QRect r(w->mapTo(Form1, QPoint(0, 0)), w->size());
            if (!Form1->rect().contains(r))
                f << QStringLiteral("%1 cut off: %2 high at %3 in a client area %4 high")
                         .arg(w->objectName()).arg(r.height()).arg(r.y()).arg(Form1->height());
        }
        if (f.isEmpty())
            return {};
        return f.join(QStringLiteral(", ")) + QStringLiteral(" (outer height %1, layout height %2)")
                                                  .arg(Form1->Height()).arg(h);
    }

    // How far above the client area's bottom the lower controls end.
    static int UntenFrei() { return Form1->height() - (Form1->GroupBox->y() + Form1->GroupBox->height()); }

    // Where a window of this outer size stands centred, in logical pixels.
    static QPoint Mitte(QSize aussen) {
        const QSize s = Logical(ScreenSize());
        return {std::max(0, (s.width() - aussen.width()) / 2), std::max(0, (s.height() - aussen.height()) / 2)};
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!Manager().isEmpty(), "run under tests/desktop/schreibtisch.sh");
        hauptWechsel_ = std::make_unique<FrameChanges>(Form1->winId());
        Klicks();
        Form1->show();
        QTRY_VERIFY2_WITH_TIMEOUT(Gerahmt(Form1) && Aktiv(Form1),
                                  qPrintable(Describe(Measure(Form1)) + QStringLiteral("; ") + WerAktiv()), kWarten);
    }

    // Each test begins on the active main window with the rules window closed.
    void init() {
        if (Regeln->isMinimized()) {
            Activate(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(!Regeln->isMinimized() && Measure(Regeln).mapped, kWarten);
        }
        if (Regeln->isVisible()) {
            Close(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(!Regeln->isVisible(), kWarten);
        }
        if (!Aktiv(Form1))
            bedienung_.Aktiviere(Form1);
    }

    // Another program a test started ends with the test; a main window the
    // test left at another size, failed or not, gets its own back.
    void cleanup() {
        if (anderes_.state() != QProcess::NotRunning) {
            anderes_.kill();
            anderes_.waitForFinished();
        }
        if (Form1->isMaximized())
            SetMaximised(Form1->winId(), false);
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->isMaximized(), kWarten);
        const QSize eigene = entwurf::kHauptfenster;
        if (!Matches(Measure(Form1).Outer().size(), eigene)) {
            ResizeOuter(Form1, eigene);
            QTRY_VERIFY2_WITH_TIMEOUT(Matches(Measure(Form1).Outer().size(), eigene) &&
                                          Form1->Width() == eigene.width() && Form1->Height() == eigene.height(),
                                      qPrintable(Zustand(Form1)), kWarten);
        }
    }

    // First, as started: the window manager's frame around the design size.
    void mainWindowOpensCentredAtItsOuterSize() {
        const QRect soll(Mitte(entwurf::kHauptfenster), entwurf::kHauptfenster);
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, soll) &&
                                      Matches(Measure(Form1).MinimumOuter(), entwurf::kHauptfensterMinimum),
                                  qPrintable(Zustand(Form1)), kWarten);
        qInfo().noquote() << Manager() << "main window:" << Zustand(Form1);
        PruefeRahmenwechsel(*hauptWechsel_, QStringLiteral("main window"));
        // The layout follows once the program has heard the window manager's
        // answer: the design's where the frame leaves room for it.
        QTRY_VERIFY2_WITH_TIMEOUT(LayoutFehler().isEmpty(), qPrintable(LayoutFehler()), kWarten);
        if (Measure(Form1).frame.top() + Measure(Form1).frame.bottom() <= Device(QSize(0, TForm1::kUntenFrei)).height()) {
            QCOMPARE(Form1->StringGrid->height(), 151);
            QCOMPARE(Form1->GroupBox->y(), 234);
            QCOMPARE(Form1->SummenPanel->y(), 202);
        }
        qInfo().noquote() << Manager() << "lower controls end" << UntenFrei() << "pixels above the client area's bottom";
        QVERIFY(Form1->OkButton->hasFocus());
    }

    // The caption shows whole in the main window's title bar at the design
    // width: the manager draws a longer caption wider, so its title area has
    // room beyond the caption. Where the text is drawn is where the title
    // bar differs from the one the manager draws for a blank caption.
    // icewm's buttons leave room for the program's name only
    // (docs/window-managers.md): there the name is checked, and the caption's
    // cut is told.
    void captionShowsWhole() {
        const QString titel = Form1->windowTitle();
        const XWindow w = Measure(Form1);
        const QRect leiste(w.Outer().topLeft(), QSize(w.Outer().width(), w.frame.top()));
        if (leiste.isEmpty())
            QSKIP("the window manager draws no title bar");
        // Drawn where it stands (a compositing manager may still be showing
        // the window's way onto the screen).
        QTRY_VERIFY_WITH_TIMEOUT(Drawn(Form1, QPoint(Form1->width() - 4, Form1->height() - 4)), kWarten);
        QImage gezeigt = ScreenImage(leiste);
        // The title bar once the manager has drawn the caption anew; a null
        // image when it draws nothing new. A manager may show the bar
        // cleared before the new text (mutter did, once): a text is drawn
        // once the bar is no longer the blank caption's, `leer`.
        QImage leer;
        const auto zeichne = [&](const QString& text) {
            const QImage vorher = gezeigt;
            Form1->setWindowTitle(text);
            const bool neu = QTest::qWaitFor(
                [&] {
                    gezeigt = ScreenImage(leiste);
                    return gezeigt != vorher && gezeigt != leer;
                },
                kWarten);
            return neu ? gezeigt : QImage();
        };
        // The columns in which the text is drawn.
        const auto text = [](const QImage& bild, const QImage& leer) {
            int von = bild.width(), bis = -1;
            for (int x = 0; x < bild.width(); ++x)
                for (int y = 0; y < bild.height(); ++y)
                    if (bild.pixel(x, y) != leer.pixel(x, y)) {
                        von = std::min(von, x);
                        bis = std::max(bis, x);
                    }
            return bis - von + 1;
        };
        leer = zeichne(QStringLiteral(" "));
        QVERIFY2(!leer.isNull(), "the title bar is drawn no differently for a blank caption");
        const bool nurName = Manager() == QLatin1String("icewm");
        const QString pruefen = nurName ? QStringLiteral(" Der Rechenkrok") : titel;
        const QImage ganz = zeichne(pruefen);
        QVERIFY(!ganz.isNull());
        const QImage laenger = zeichne(pruefen + QStringLiteral(" WWWW"));
        const int breite = text(ganz, leer);
        const int weiter = laenger.isNull() ? breite : text(laenger, leer);
        if (nurName) {
            // The caption cut short fills the title area.
            const QImage gekuerzt = zeichne(titel);
            QVERIFY(!gekuerzt.isNull());
            qInfo().noquote() << Manager() << "title area" << text(gekuerzt, leer) << "pixels, the name alone"
                              << breite << "pixels: the caption is cut";
        }
        Form1->setWindowTitle(titel);
        QVERIFY2(weiter > breite + 4, qPrintable(QStringLiteral("\"%1\" is drawn %2 pixels wide, \"%1 WWWW\" %3")
                                                     .arg(pruefen)
                                                     .arg(breite)
                                                     .arg(weiter)));
        qInfo().noquote() << Manager() << (nurName ? "the name" : "the caption") << "drawn" << breite
                          << "pixels wide, with room for more";
    }

    // Sizes below the minimum are the window manager's to refuse or clamp
    // (by the minimum, which mainWindowOpensCentredAtItsOuterSize checks):
    // openbox does either, so they are not asked for here.
    void resizeRuleHoldsWhenResizedFromOutside_data() {
        QTest::addColumn<QSize>("verlangt");
        QTest::addColumn<QSize>("ergebnis");
        const QSize entworfen = entwurf::kHauptfenster, kleinste = entwurf::kHauptfensterMinimum;
        QTest::newRow("the minimum height")
            << QSize(entworfen.width(), kleinste.height()) << QSize(entworfen.width(), kleinste.height());
        // (Within the screen at twice the size too: 512 logical pixels high.)
        QTest::newRow("taller") << QSize(entworfen.width(), 440) << QSize(entworfen.width(), 440);
        QTest::newRow("the minimum width")
            << QSize(kleinste.width(), entworfen.height()) << QSize(kleinste.width(), entworfen.height());
        QTest::newRow("wider and taller") << QSize(420, 440) << QSize(420, 440);
    }

    void resizeRuleHoldsWhenResizedFromOutside() {
        QFETCH(QSize, verlangt);
        QFETCH(QSize, ergebnis);
        const QRect vorher(Logical(Measure(Form1).Outer().topLeft()), entwurf::kHauptfenster);
        ResizeOuter(Form1, verlangt);
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, QRect(vorher.topLeft(), ergebnis)), qPrintable(Zustand(Form1)), kWarten);
        QTRY_VERIFY2_WITH_TIMEOUT(LayoutFehler().isEmpty(), qPrintable(LayoutFehler()), kWarten);
        QCOMPARE(Form1->StringGrid->x(), 10);
        QCOMPARE(Form1->GroupBox->x(), 12);

        ResizeOuter(Form1, entwurf::kHauptfenster);
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, vorher), qPrintable(Zustand(Form1)), kWarten);
        QTRY_VERIFY2_WITH_TIMEOUT(LayoutFehler().isEmpty(), qPrintable(LayoutFehler()), kWarten);
    }

    void endMessageStandsAtItsCornerAndClosingItStartsNoGame() {
        spiel::Starte(bedienung_, 1);
        const QPoint haupt = Logical(Measure(Form1).Outer().topLeft());
        const QPoint ecke = haupt + QPoint(50, 248);
        const GemesseneNachricht n = BeendeSpielMit(1, [ecke](QSize) { return ecke; }, QStringLiteral("Return"));
        QVERIFY(n.gezeigt);
        QVERIFY2(Matches(n.fenster.Outer().topLeft(), ecke), qPrintable(Describe(n.fenster)));
        qInfo().noquote() << Manager() << "end message:" << Describe(n.fenster) << "main window corner" << haupt.x() << haupt.y();
        QVERIFY(n.geschlossen);
        QVERIFY(n.wechsel);
        PruefeRahmenwechsel(*n.wechsel, QStringLiteral("end message"));
        // A dialog with a fixed frame: a caption with the close box, no
        // minimise or maximise box, no resizing.
        QVERIFY2(!n.motif.minimiseBox && !n.motif.maximiseBox, qPrintable(n.motif.text));
        QVERIFY2(!n.aktionen.contains(QLatin1String("MAXIMIZE_HORZ")), qPrintable(n.aktionen.join(' ')));
        QVERIFY2(!n.aktionen.contains(QLatin1String("MINIMIZE")), qPrintable(n.aktionen.join(' ')));
        QVERIFY(n.aktionen.contains(QLatin1String("CLOSE")));

        QTRY_VERIFY_WITH_TIMEOUT(Aktiv(Form1), kWarten);
        QCOMPARE(Form1->SpielStand().ZugNummer(), 1);
        QVERIFY(Form1->ZahlenPanel->isVisible());
        QVERIFY(!Form1->Button(1)->isEnabled());
        QVERIFY(Form1->StringGrid->hasFocus());
    }

    // The end message stays with the program while the user is in another
    // one (KWin hides a utility window while its program is not active and
    // shows it again with it; openbox hands a tool bar the focus by no click
    // into it): back through the task bar, the message is in front where it
    // was and takes the keys, the game as it ended behind it.
    void endMessageComesBackWithTheProgram() {
        spiel::Starte(bedienung_, 1);
        QString verlauf;
        const bool gezeigt = MitEndeNachricht(1, [&](TPositionedMessage* m) {
            if (!QTest::qWaitFor([&] { return Measure(m).framed && Aktiv(m); }, kWarten)) {
                verlauf = QStringLiteral("the message never became active");
                return;
            }
            const QRect stand = Measure(m).Outer();
            const unsigned long anderes = ZuAnderemProgramm();
            if (!anderes) {
                verlauf = QStringLiteral("the other program did not become active: %1").arg(WerAktiv());
                return;
            }
            ActivateFromTaskBar(Form1->winId());
            if (!QTest::qWaitFor([&] { return Measure(m).mapped && Measure(m).Outer() == stand && Aktiv(m); }, kWarten)) {
                verlauf = QStringLiteral("back: the main window %1, the message %2; %3")
                              .arg(Describe(Measure(Form1)), Describe(Measure(m)), WerAktiv());
                return;
            }
            Key(QStringLiteral("Return"));
            if (!QTest::qWaitFor([m] { return !m->isVisible(); }, kWarten))
                verlauf = QStringLiteral("the message stayed after OK");
        });
        QVERIFY(gezeigt);
        QVERIFY2(verlauf.isEmpty(), qPrintable(verlauf));
        QTRY_VERIFY2_WITH_TIMEOUT(Aktiv(Form1), qPrintable(WerAktiv()), kWarten);
        QCOMPARE(Form1->SpielStand().ZugNummer(), 1);
        QVERIFY(!Form1->Button(1)->isEnabled());
        QVERIFY(Form1->StringGrid->hasFocus());
    }

    // Left below -50: centred across the screen with the message's own frame.
    void endMessageLeftOfTheScreenIsCentredAcross() {
        const XWindow vorher = Measure(Form1);
        // 1 to 9 in order, each to the Krok; the last one, 10, stays on the
        // screen when the window stands left of it.
        spiel::Starte(bedienung_, 10);
        for (int k = 1; k <= 9; ++k)
            spiel::Zug(bedienung_, k);
        MoveOuter(Form1, {-80, 100});
        QTRY_VERIFY_WITH_TIMEOUT(Measure(Form1).Outer().topLeft() != vorher.Outer().topLeft(), kWarten);
        if (!Matches(Measure(Form1).Outer().topLeft(), {-80, 100}))
            QSKIP(qPrintable(Manager() + QStringLiteral(" keeps windows on the screen")));
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, QRect(QPoint(-80, 100), entwurf::kHauptfenster)), qPrintable(Zustand(Form1)), kWarten);
        // Centred across with its own outer width, 248 below the main window.
        const auto ecke = [](QSize aussen) { return QPoint(Mitte(aussen).x(), 348); };
        const GemesseneNachricht n = BeendeSpielMit(10, ecke, QStringLiteral("Escape"));
        QVERIFY(n.gezeigt);
        const QRect o = n.fenster.Outer();
        QVERIFY2(Matches(o.topLeft(), ecke(Logical(o.size()))), qPrintable(Describe(n.fenster)));
        QVERIFY(n.geschlossen);
        const QRect zurueck(Logical(vorher.Outer().topLeft()), entwurf::kHauptfenster);
        MoveOuter(Form1, zurueck.topLeft());
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, zurueck), qPrintable(Zustand(Form1)), kWarten);
    }

    void rulesWindowKeepsSizeAndPlaceOverRepeatedShowings() {
        // The first showing centres it; every later one brings it back
        // where it was last, also after it was moved.
        // It is the same X window every time: window managers remember a
        // window by its id.
        QPoint ecke = Mitte(entwurf::kRegelfenster);
        unsigned long id = 0;
        for (int mal = 1; mal <= 6; ++mal) {
            const FrameChanges wechsel(Regeln->winId());
            ZeigeRegeln();
            if (mal == 1)
                id = Regeln->winId();
            QCOMPARE(ActiveWindow(), id);
            QTRY_VERIFY2_WITH_TIMEOUT(Steht(Regeln, QRect(ecke, entwurf::kRegelfenster)),
                                      qPrintable(QStringLiteral("showing %1: %2").arg(mal).arg(Zustand(Regeln))),
                                      kWarten);
            PruefeRahmenwechsel(wechsel, QStringLiteral("rules window, showing %1").arg(mal));
            EintraegeImTaskBar(QStringLiteral("showing %1").arg(mal));
            QCOMPARE(Regeln->Memo->geometry(), Regeln->rect());
            qInfo().noquote() << Manager() << "rules window, showing" << mal << Zustand(Regeln);
            if (mal % 2 == 0) {
                ecke += QPoint(37, -29);
                MoveOuter(Regeln, ecke);
                QTRY_VERIFY2_WITH_TIMEOUT(Steht(Regeln, QRect(ecke, entwurf::kRegelfenster)), qPrintable(Zustand(Regeln)), kWarten);
            }
            Close(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(!Regeln->isVisible(), kWarten);
            QTRY_VERIFY_WITH_TIMEOUT(Aktiv(Form1), kWarten);
        }
    }

    // Minimised on its own, the rules window has an entry in the task bar,
    // where it can be brought back from; restored, it has none again.
    void rulesWindowMinimisedOnItsOwnHasATaskBarEntry() {
        ZeigeRegeln();
        EintraegeImTaskBar(QStringLiteral("shown"));
        QVERIFY2(AllowedActions(Regeln->winId()).contains(QLatin1String("MINIMIZE")),
                 qPrintable(AllowedActions(Regeln->winId()).join(QLatin1Char(' '))));
        Minimise(Regeln->winId());
        QTRY_VERIFY_WITH_TIMEOUT(Measure(Regeln).iconic && Regeln->isMinimized(), kWarten);
        const QList<unsigned long> beide{Form1->winId(), Regeln->winId()};
        QTRY_VERIFY_WITH_TIMEOUT(TaskBarEntries(beide).size() == 2, kWarten);
        ActivateFromTaskBar(Regeln->winId());
        QTRY_VERIFY_WITH_TIMEOUT(!Measure(Regeln).iconic && !Regeln->isMinimized() && Aktiv(Regeln), kWarten);
        EintraegeImTaskBar(QStringLiteral("restored"));
        // Minimised still when the program is minimised, it stays as it is,
        // minimised and in the task bar, while the program goes and comes
        // back, whether the program's record names the rules window
        // ("Regeln" clicked, which leaves it minimised) or the main window
        // (clicked into); and so it stays through the user's next click.
        Minimise(Regeln->winId());
        QTRY_VERIFY_WITH_TIMEOUT(Measure(Regeln).iconic && Regeln->isMinimized(), kWarten);
        bedienung_.Aktiviere(Form1);
        const auto klick = [](const std::function<void()>& klicken) {
            const int vorher = Klicks().Zahl(Form1);
            klicken();
            QTRY_VERIFY2_WITH_TIMEOUT(Klicks().Zahl(Form1) > vorher, qPrintable(WerAktiv()), kWarten);
        };
        const auto bleibtMinimiert = [&beide](const QString& wann) {
            QVERIFY2(Regeln->isMinimized() && Measure(Regeln).iconic, qPrintable(wann));
            QTRY_VERIFY2_WITH_TIMEOUT(TaskBarEntries(beide).size() == 2, qPrintable(wann), kWarten);
        };
        for (QWidget* hatFokus : {static_cast<QWidget*>(Regeln), static_cast<QWidget*>(Form1)}) {
            const QString wann = QStringLiteral("the record named the ") + hatFokus->objectName();
            if (hatFokus == Regeln)
                klick([] { Click(Form1->HilfeButton); });
            else
                klick([] { KlickInsHauptfenster(); });
            QTRY_COMPARE_WITH_TIMEOUT(TFocusRecord::Of().Recorded(), hatFokus, kWarten);
            bleibtMinimiert(wann);
            if (QTest::currentTestFailed())
                return;
            const QRect haupt = Measure(Form1).Outer();
            Minimise(Form1->winId());
            QTRY_VERIFY_WITH_TIMEOUT(Measure(Form1).iconic, kWarten);
            bleibtMinimiert(wann + QStringLiteral(", the program minimised"));
            if (QTest::currentTestFailed())
                return;
            ActivateFromTaskBar(Form1->winId());
            // Back where it stood (openbox animates the frame to and from
            // the task bar meanwhile).
            QTRY_VERIFY2_WITH_TIMEOUT(ZurueckVomTaskBar() && Measure(Form1).Outer() == haupt,
                                      qPrintable(QStringLiteral("main window %1; %2")
                                                     .arg(Describe(Measure(Form1)), WerAktiv())),
                                      kWarten);
        }
        // The user's next click goes to the main window; the window manager
        // has dealt with all it was told before the rules window is looked at.
        klick([] { KlickInsHauptfenster(); });
        QVERIFY(ManagerThrough(kWarten));
        bleibtMinimiert(QStringLiteral("after the next click"));
    }

    // The rules window can be minimised under every manager, as the manager
    // offers it: its minimise box where the manager draws one, else the
    // request a shortcut or a menu sends (WM_CHANGE_STATE). Brought back
    // from its task-bar entry it is the window the user has; the user's
    // click into the main window after it is a return from the rules: a new
    // game.
    void rulesWindowMinimisesAsTheManagerOffersIt() {
        spiel::SpielLaeuft(bedienung_);
        ZeigeRegelnDaneben();
        QVERIFY(spiel::SpielUnveraendert());
        const QStringList erlaubt = AllowedActions(Regeln->winId());
        QVERIFY2(erlaubt.contains(QLatin1String("MINIMIZE")), qPrintable(erlaubt.join(QLatin1Char(' '))));
        const bool knopf = ClickMinimiseButton(Regeln->winId());
        if (!knopf)
            Minimise(Regeln->winId());
        QTRY_VERIFY2_WITH_TIMEOUT(Measure(Regeln).iconic && Regeln->isMinimized(),
                                  qPrintable(QStringLiteral("minimised by %1: %2")
                                                 .arg(knopf ? QStringLiteral("the box") : QStringLiteral("WM_CHANGE_STATE"),
                                                      Describe(Measure(Regeln)))),
                                  kWarten);
        EintraegeImTaskBar(QStringLiteral("minimised"));
        ActivateFromTaskBar(Regeln->winId());
        QTRY_VERIFY2_WITH_TIMEOUT(!Measure(Regeln).iconic && !Regeln->isMinimized() && Aktiv(Regeln),
                                  qPrintable(WerAktiv()), kWarten);
        QVERIFY(spiel::SpielUnveraendert());
        EintraegeImTaskBar(QStringLiteral("restored"));
        KlickInsHauptfenster();
        QTRY_VERIFY2_WITH_TIMEOUT(Aktiv(Form1) && spiel::NeuesSpielBegonnen(), qPrintable(WerAktiv()), kWarten);
        qInfo().noquote() << Manager() << "rules window minimised by" << (knopf ? "its box" : "WM_CHANGE_STATE")
                          << "; allowed:" << erlaubt.join(QLatin1Char(' '));
    }

    // Closed the moment it is back from the task bar, while the window
    // manager may still animate its frame from there (openbox), the rules
    // window opens again where it stood.
    void rulesWindowClosedAsItComesBackOpensWhereItStood() {
        ZeigeRegeln();
        QVERIFY2(AllowedActions(Regeln->winId()).contains(QLatin1String("MINIMIZE")),
                 qPrintable(AllowedActions(Regeln->winId()).join(QLatin1Char(' '))));
        const QRect stand = Gewuenscht(Regeln);
        for (int mal = 1; mal <= 8; ++mal) {
            Minimise(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(Measure(Regeln).iconic && Regeln->isMinimized(), kWarten);
            ActivateFromTaskBar(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(!Measure(Regeln).iconic && Measure(Regeln).mapped, kWarten);
            Close(Regeln->winId());
            QTRY_VERIFY_WITH_TIMEOUT(!Regeln->isVisible(), kWarten);
            ZeigeRegeln();
            QTRY_VERIFY2_WITH_TIMEOUT(Steht(Regeln, stand),
                                      qPrintable(QStringLiteral("time %1: %2").arg(mal).arg(Zustand(Regeln))), kWarten);
        }
    }

    // The activation rule's cases, driven from outside as a person and a
    // task bar do it.
    void activationRuleCases_data() { aktivierung::AlsDaten(); }
    void activationRuleCases() {
        using aktivierung::Schritt;
        QFETCH(QList<Schritt>, schritte);
        QFETCH(bool, neuesSpiel);
        for (const Schritt s : schritte) {
            switch (s) {
            case Schritt::SpielStarten:
                spiel::SpielLaeuft(bedienung_);
                break;
            case Schritt::RegelnKnopf:
                if (Regeln->isMinimized()) {
                    const int vorher = Klicks().Zahl(Form1);
                    Click(Form1->HilfeButton);
                    QTRY_VERIFY2_WITH_TIMEOUT(Klicks().Zahl(Form1) > vorher && TFocusRecord::Of().Recorded() == Regeln,
                                              qPrintable(WerAktiv()), kWarten);
                    QVERIFY2(Measure(Regeln).iconic && Regeln->isMinimized(),
                             qPrintable(Describe(Measure(Regeln)) + QStringLiteral(", ") + WerAktiv()));
                } else {
                    ZeigeRegeln();
                    // Below the row of the "Regeln" button, for a click on it
                    // while the rules window is active.
                    const auto knopf = [] {
                        return QRect(Measure(Form1).client.topLeft() +
                                         Device(Form1->HilfeButton->mapTo(Form1, QPoint(0, 0))),
                                     Device(Form1->HilfeButton->size()));
                    };
                    if (Measure(Regeln).Outer().intersects(knopf())) {
                        const QPoint ecke(Regeln->Left(), Logical(knopf().bottomLeft()).y() + 8);
                        Regeln->SetLeftTop(ecke.x(), ecke.y());
                        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Regeln, QRect(ecke, entwurf::kRegelfenster)),
                                                  qPrintable(Zustand(Regeln)), kWarten);
                        QVERIFY(!Measure(Regeln).Outer().intersects(knopf()));
                    }
                }
                break;
            case Schritt::KlickInsHauptfenster: {
                const int vorher = Klicks().Zahl(Form1);
                KlickInsHauptfenster();
                QTRY_VERIFY2_WITH_TIMEOUT(Klicks().Zahl(Form1) > vorher && Aktiv(Form1), qPrintable(WerAktiv()), kWarten);
                break;
            }
            case Schritt::RegelnSchliessen:
                Close(Regeln->winId());
                QTRY_VERIFY2_WITH_TIMEOUT(!Regeln->isVisible() && Aktiv(Form1), qPrintable(WerAktiv()), kWarten);
                break;
            case Schritt::RegelnMinimieren:
                QVERIFY(AllowedActions(Regeln->winId()).contains(QLatin1String("MINIMIZE")));
                Minimise(Regeln->winId());
                QTRY_VERIFY_WITH_TIMEOUT(Measure(Regeln).iconic && Regeln->isMinimized(), kWarten);
                break;
            case Schritt::AnderesProgramm:
                QVERIFY2(ZuAnderemProgramm(), qPrintable(WerAktiv()));
                break;
            case Schritt::ZurueckZumHauptfenster:
                bedienung_.Aktiviere(Form1);
                break;
            case Schritt::Nachricht: {
                // Closed with Enter once it is the active window.
                bool geschlossen = false;
                QTimer warten, wache;
                warten.setInterval(20);
                QObject::connect(&warten, &QTimer::timeout, [&] {
                    auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!m || !Aktiv(m))
                        return;
                    warten.stop();
                    Key(QStringLiteral("Return"));
                    geschlossen = QTest::qWaitFor([m] { return !m->isVisible(); }, kWarten);
                    if (!geschlossen)
                        m->done(0); // the test fails below
                });
                // Never left waiting for a message that does not become active.
                wache.setSingleShot(true);
                QObject::connect(&wache, &QTimer::timeout, [&warten] {
                    warten.stop();
                    if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        m->done(0);
                });
                warten.start();
                wache.start(3 * kWarten);
                MessageDlgPos(Form1, QStringLiteral("Nachricht"), -1, -1);
                QVERIFY(geschlossen);
                QTRY_VERIFY2_WITH_TIMEOUT(Aktiv(Form1), qPrintable(WerAktiv()), kWarten);
                break;
            }
            }
            if (QTest::currentTestFailed())
                return;
        }
        if (neuesSpiel)
            QVERIFY(spiel::NeuesSpielBegonnen());
        else
            QVERIFY(spiel::SpielUnveraendert());
    }

    void minimiseAndRestoreKeepTheGame_data() {
        QTest::addColumn<bool>("regelnAktiv");
        QTest::newRow("rules window active") << true;
        QTest::newRow("rules window behind the main window") << false;
    }

    void minimiseAndRestoreKeepTheGame() {
        QFETCH(bool, regelnAktiv);
        if (regelnAktiv) {
            spiel::SpielLaeuft(bedienung_);
            ZeigeRegelnDaneben();
        } else {
            // Back from the rules window the game begins anew, so it is
            // played after the rules window went behind.
            ZeigeRegelnDaneben();
            bedienung_.Aktiviere(Form1);
            spiel::SpielLaeuft(bedienung_);
        }
        QVERIFY(spiel::SpielUnveraendert());
        QWidget* aktiv = regelnAktiv ? static_cast<QWidget*>(Regeln) : Form1;
        const QRect haupt = Measure(Form1).Outer();
        const QRect regeln = Measure(Regeln).Outer();

        Minimise(Form1->winId());
        QTRY_VERIFY_WITH_TIMEOUT(Measure(Form1).iconic && !Regeln->isVisible() && !Measure(Regeln).mapped, kWarten);
        Activate(Form1->winId());
        // Restored once the program has settled, as the X server and the
        // window manager show it: both windows on the screen again, and the
        // one the user had active. The manager hands the focus around on the
        // way (fluxbox gives it to the rules window late); the record of the
        // window the user had stays.
        QTRY_VERIFY2_WITH_TIMEOUT(Regeln->isVisible() && Measure(Regeln).mapped && ZurueckVomTaskBar(),
                                  qPrintable(WerAktiv() + QStringLiteral(", rules window shown: %1")
                                                              .arg(Regeln->isVisible())),
                                  kWarten);

        QVERIFY(spiel::SpielUnveraendert());
        QCOMPARE(TFocusRecord::Of().Recorded(), aktiv);
        EintraegeImTaskBar(QStringLiteral("restored"));
        QTRY_VERIFY2_WITH_TIMEOUT(Measure(Form1).Outer() == haupt, qPrintable(Describe(Measure(Form1))), kWarten);
        QTRY_VERIFY2_WITH_TIMEOUT(Measure(Regeln).Outer() == regeln, qPrintable(Describe(Measure(Regeln))), kWarten);
        // And the rules still count: back from them, a new game. (A window
        // the window manager activated on its own is no visit to it: the
        // user clicks into it.)
        if (!regelnAktiv) {
            KlickInsRegelfenster();
            QTRY_VERIFY_WITH_TIMEOUT(Aktiv(Regeln) && TFocusRecord::Of().Recorded() == Regeln, kWarten);
        }
        KlickInsHauptfenster();
        QTRY_VERIFY2_WITH_TIMEOUT(Aktiv(Form1) && spiel::NeuesSpielBegonnen(),
                                  qPrintable(WerAktiv() + QStringLiteral("; recorded %1, rules window %2, moves %3")
                                                              .arg(TFocusRecord::Of().Recorded() ? TFocusRecord::Of().Recorded()->objectName() : QStringLiteral("none"))
                                                              .arg(Describe(Measure(Regeln)))
                                                              .arg(Form1->SpielStand().ZugNummer())),
                                  kWarten);
    }

    // What the window system does to the main window, driven as a task bar
    // and a pager do it, with a game running and the rules window open beside
    // the main window. Window managers hand the focus around on the way, to
    // the rules window too; the user's next click into the main window then
    // makes a move, and the window is back at its size and place.
    void windowSystemActsKeepTheGame_data() {
        QTest::addColumn<QString>("akt");
        QTest::newRow("minimised by WM_CHANGE_STATE, restored from the task bar") << "minimieren";
        QTest::newRow("maximised and restored by _NET_WM_STATE") << "maximieren";
        QTest::newRow("minimised by the caption's button, restored by the task bar's entry") << "minimieren-knopf";
        QTest::newRow("maximised and restored by a double click on the caption") << "doppelklick";
        QTest::newRow("resized by a drag of the frame's corner") << "ziehen";
    }

    void windowSystemActsKeepTheGame() {
        QFETCH(QString, akt);
        if (akt == QLatin1String("doppelklick") && Manager() == QLatin1String("fluxbox"))
            QSKIP("fluxbox shades a window on a double click on its caption");
        // Beside the main window (the program places it; moving it is not
        // what is tested here).
        ZeigeRegelnDaneben();
        // Back in the main window: a new game there, with one move.
        KlickInsHauptfenster();
        QTRY_VERIFY_WITH_TIMEOUT(Aktiv(Form1) && spiel::NeuesSpielBegonnen(), kWarten);
        spiel::SpielLaeuft(bedienung_);
        QRect haupt = Measure(Form1).Outer();
        const QRect regeln = Measure(Regeln).Outer();
        QVERIFY2(!regeln.intersects(QRect(Measure(Form1).client.topLeft() +
                                              Device(Form1->Button(14)->mapTo(Form1, QPoint(0, 0))),
                                          Device(Form1->Button(14)->size()))),
                 "the rules window covers the number button");

        if (akt.startsWith(QLatin1String("minimieren"))) {
            if (akt == QLatin1String("minimieren"))
                Minimise(Form1->winId());
            else if (!ClickMinimiseButton(Form1->winId()))
                QSKIP("the caption has no minimise button");
            QTRY_VERIFY_WITH_TIMEOUT(Measure(Form1).iconic && !Regeln->isVisible(), kWarten);
            if (akt == QLatin1String("minimieren") || !ClickFirstTaskBarEntry())
                ActivateFromTaskBar(Form1->winId());
            QTRY_VERIFY2_WITH_TIMEOUT(Regeln->isVisible() && Measure(Regeln).mapped && ZurueckVomTaskBar(),
                                      qPrintable(WerAktiv()), kWarten);
        } else if (akt == QLatin1String("maximieren") || akt == QLatin1String("doppelklick")) {
            const auto maximieren = [&akt](bool ja) {
                if (akt == QLatin1String("maximieren"))
                    SetMaximised(Form1->winId(), ja);
                else
                    DoubleClickCaption(Form1->winId());
            };
            maximieren(true);
            QTRY_VERIFY2_WITH_TIMEOUT(Form1->isMaximized() && Measure(Form1).Outer().height() > haupt.height(),
                                      qPrintable(Zustand(Form1)), kWarten);
            QTRY_VERIFY2_WITH_TIMEOUT(LayoutFehler().isEmpty(), qPrintable(LayoutFehler()), kWarten);
            maximieren(false);
            QTRY_VERIFY2_WITH_TIMEOUT(!Form1->isMaximized() && Measure(Form1).Outer() == haupt,
                                      qPrintable(Zustand(Form1)), kWarten);
        } else if (akt == QLatin1String("ziehen")) {
            // The size the window manager made of the drag (fluxbox starts
            // resizing at the first motion, a few pixels short of the
            // press) stays; the corner with it.
            DragFrameCorner(Form1, Logical(haupt.size()) + QSize(60, 40));
            QVERIFY(ManagerThrough(kWarten));
            const QRect gezogen = Measure(Form1).Outer();
            QVERIFY2(gezogen.topLeft() == haupt.topLeft() && gezogen.width() >= haupt.width() + Device(QSize(40, 0)).width() &&
                         gezogen.height() >= haupt.height() + Device(QSize(0, 25)).height(),
                     qPrintable(Zustand(Form1)));
            haupt = gezogen;
        }
        // Back at its size and place, on the screen and in the program.
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, LogischesRechteck(haupt)), qPrintable(Zustand(Form1)), kWarten);
        QTRY_VERIFY2_WITH_TIMEOUT(LayoutFehler().isEmpty(), qPrintable(LayoutFehler()), kWarten);
        QTRY_VERIFY2_WITH_TIMEOUT(Measure(Regeln).Outer() == regeln, qPrintable(Zustand(Regeln)), kWarten);
        qInfo().noquote() << Manager() << akt << "main window:" << Zustand(Form1) << "; lower controls end"
                          << UntenFrei() << "pixels above the client area's bottom; " << WerAktiv();

        // The user's next click.
        Click(Form1->Button(14));
        QTRY_COMPARE_WITH_TIMEOUT(Form1->SpielStand().ZugNummer(), 2, kWarten);
        QCOMPARE(Form1->StringGrid->Cells(1, 1), QStringLiteral("     12"));
        QCOMPARE(Form1->LabelSpielerSumme->text(), QStringLiteral("26"));
        // And the window stays as it was.
        QTRY_VERIFY2_WITH_TIMEOUT(Steht(Form1, LogischesRechteck(haupt)), qPrintable(Zustand(Form1)), kWarten);
    }
};

KROK_WINDOW_TEST_MAIN(DesktopTest)

#include "desktop_test.moc"
