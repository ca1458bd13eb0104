// The frame rules against scripted window managers: each row is an order of
// events seen on a real desktop, with the requests the program must send and
// where the window must end up.
#include <QTest>
#include <deque>

#include "windowing/rules/framerule.h"

namespace {

// A screen of 1280x1024 of the program's pixels; the window system's are the
// same, unless the script scales them.
constexpr QSize kSchirm(1280, 1024);

QString Text(QRect r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect Rechteck(const QString& s) {
    const QStringList z = s.split(QRegularExpression(QStringLiteral("[x+]")));
    return {z.value(2).toInt(), z.value(3).toInt(), z.value(0).toInt(), z.value(1).toInt()};
}

QSize Groesse(const QString& s) {
    const QStringList z = s.split(QLatin1Char('x'));
    return {z.value(0).toInt(), z.value(1).toInt()};
}

QMargins Rand(const QString& s) {
    const QStringList z = s.split(QLatin1Char(','));
    return {z.value(0).toInt(), z.value(1).toInt(), z.value(2).toInt(), z.value(3).toInt()};
}

QPoint Punkt(const QString& s) {
    const QStringList z = s.split(QLatin1Char(','));
    return {z.value(0).toInt(), z.value(1).toInt()};
}

// The window, as a window manager the script plays has it.
class SkriptFenster : public FrameWindow {
public:
    std::optional<QMargins> rahmen; // what the manager reports
    std::optional<QMargins> vorab;  // what it tells when asked before the map
    qreal faktor = 1;               // device pixels per logical pixel
    std::optional<QMargins> andere; // the frame another window of the program has
    QRect programm;                 // where the program has the client area (or asked for it)
    QRect server;                   // where the manager has put it
    QRect gefragt;                  // where the program asked for it last
    bool sichtbar = false;
    bool nativSichtbar = false;     // Qt has shown the native window too
    bool gemappt = false;
    bool maximiert = false;
    bool minimiert = false;
    bool ohneManager = false;
    QSize minimum;
    QSize hinweis;
    QStringList anfragen;
    int rahmenwechsel = 0;
    std::deque<std::function<void()>> spaeter, nachManager;

    std::optional<QMargins> ReportedFrame() const override { return rahmen; }
    QRect Geometry() const override { return programm; }
    QRect ActualGeometry() const override { return server; }
    bool Mapped() const override { return gemappt; }
    // A minimised window is off the screen, and a request for it can be
    // met still: Qt takes it as mapped (at a scale of 1, on X11).
    bool OffScreen() const override { return !gemappt || minimiert; }
    bool Maximised() const override { return maximiert; }
    bool ManagerMaximised() const override { return maximiert; }
    bool Minimised() const override { return minimiert; }
    bool Visible() const override { return sichtbar; }
    bool HasNative() const override { return true; }
    bool FakesFrame() const override { return false; }
    bool Unframed() const override { return ohneManager; }
    void AskFrame() override {
        if (vorab && !gemappt)
            rahmen = vorab;
    }
    std::optional<QMargins> OthersFrame() const override { return andere; }
    QSize MinimumClient() const override { return minimum; }
    std::optional<QSize> MaximumClient() const override { return std::nullopt; }
    qreal Factor() const override { return faktor; }
    int Device(int v) const { return qRound(v * faktor); }
    int Logical(int v) const { return qRound(v / faktor); }
    QSize ToDevice(QSize s) const override { return {Device(s.width()), Device(s.height())}; }
    QPoint ToDevice(QPoint p) const override { return {Device(p.x()), Device(p.y())}; }
    QMargins ToDevice(QMargins m) const override {
        return {Device(m.left()), Device(m.top()), Device(m.right()), Device(m.bottom())};
    }
    QSize ToLogical(QSize s) const override { return {Logical(s.width()), Logical(s.height())}; }
    QPoint ToLogical(QPoint p) const override { return {Logical(p.x()), Logical(p.y())}; }
    QMargins ToLogical(QMargins m) const override {
        return {Logical(m.left()), Logical(m.top()), Logical(m.right()), Logical(m.bottom())};
    }
    QRect LogicalGeometry() const override { return ToLogical(programm); }
    QRect ToLogical(QRect r) const override { return {ToLogical(r.topLeft()), ToLogical(r.size())}; }

    // A window that is not mapped is mapped where the program put it last; a
    // mapped one is moved by a request to the manager.
    void RequestGeometry(QRect client) override {
        const QRect vorher = programm;
        programm = gefragt = client;
        QtSetzt(vorher);
        if (!gemappt) {
            server = client;
            return;
        }
        if (client != vorher)
            anfragen << Text(client);
    }
    void AdoptGeometry(QRect client) override { Gemeldet(client); }
    void PlaceBeforeMap(QRect client) override {
        const QRect vorher = programm;
        programm = client;
        QtSetzt(vorher);
    }
    // The program sets the client area through Qt. Qt tells the widget of a
    // new size at once, not spontaneously (as at a scale of 1, where every
    // request goes through Qt's own setter); at another scale, for a window
    // whose native window it has not shown yet, Qt writes its own size hints
    // as it places it, with the least client size in whole logical pixels,
    // which the window manager may read at once.
    void QtSetzt(QRect vorher) {
        if (sichtbar && qFuzzyCompare(faktor, qreal(1)) && programm.size() != vorher.size() && beiGroesse)
            beiGroesse(false);
        if (!qFuzzyCompare(faktor, qreal(1)) && (!sichtbar || !nativSichtbar))
            hinweis = ToDevice(minimum);
    }
    // Qt hears of the client area from the window system, and tells the
    // widget of a new size spontaneously.
    void Gemeldet(QRect client) {
        const QRect vorher = programm;
        programm = client;
        if (sichtbar && programm.size() != vorher.size() && beiGroesse)
            beiGroesse(true);
    }
    void SetMinimumClient(QSize logical) override { minimum = logical; }
    void HintSizes(QSize minimumClient) override { hinweis = minimumClient; }
    void AfterWindowManager(std::function<void()> done) override { nachManager.push_back(std::move(done)); }
    void Later(std::function<void()> done) override { spaeter.push_back(std::move(done)); }
    // What the program does when it hears of a new frame: a resize handler
    // that asks for a size of its own then.
    std::function<void()> beiRahmen;
    // The program's resize handler, told whether the window system reported
    // the size.
    std::function<void(bool)> beiGroesse;
    QStringList ausgelegt;
    void FrameChanged() override {
        ++rahmenwechsel;
        if (beiRahmen)
            beiRahmen();
    }
    void Settled() override {}

    void Abarbeiten() {
        while (!spaeter.empty()) {
            auto f = std::move(spaeter.front());
            spaeter.pop_front();
            f();
        }
    }
};

// What the script ends with: the requests sent, the outer geometry the
// program has and the minimum client size the window manager is told.
struct Ergebnis {
    QString anfragen;
    QString aussen;
    QString hinweis;
    // The program still waits for an answer to its request, and takes the
    // next size the window system reports for a passing one.
    bool wartet = false;
    bool voruebergehend = false;
    // The client areas the program laid out, where the script has it lay out.
    QString ausgelegt;
};

// The script, one step per event as the program hears of it:
//   unmanaged             no window manager runs when the window is made
//   scale F               the window system has F device pixels per logical one
//   told l,t,r,b          the manager tells that frame when asked before the map
//   other l,t,r,b         another window of the program has that frame
//   minimum WxH           the program's least outer size
//   size WxH              the program asks for an outer size
//   centre                the program asks for its corner: centred on the screen
//   corner X,Y            the program asks for its corner there
//   show [l,t,r,b]        the window is shown (mapped where the program put it),
//                         the manager reporting that frame as it maps it
//   showunmapped          the program shows it; the manager maps it later
//   mapped [l,t,r,b]      the manager maps it where the program asked last,
//                         and the program hears of it
//   hide                  the program hides it (its native window stays)
//   minimise              the manager minimises it: Qt hears of the state,
//                         hides the widget spontaneously and hears that the
//                         window is no longer exposed; it is off the screen
//   unminimise            the manager brings it back where it stood: Qt
//                         hears of the state, shows the widget spontaneously
//                         and hears that the window is exposed
//   frame l,t,r,b | -     the manager reports a frame, or none
//   answer                the manager carries out the program's last request
//   geometry WxH+X+Y      the manager puts the client area there, for the
//                         user or on its own (a late, old request)
//   maximise WxH+X+Y l,t,r,b    the manager maximises: state, frame, client
//   restore WxH+X+Y l,t,r,b     and restores
//   claim WxH+X+Y         the manager reports the client area there, but
//                         the window stands where it was
//   reported [X,Y]        the manager's own report of the client area Qt
//                         cannot tell from the one before: the size it has
//                         given it, at its place on the screen, or at X,Y
//                         (where it animates a frame cut down to its caption)
//   event [WxH+X+Y]       something else is reported (an expose, say)
//                         before the program hears of the geometry: the
//                         manager has put the client area there, or has it
//                         where it stood, not having come to the program's
//                         request yet
//   through               the manager has dealt with everything told it
//   carried               the manager has carried out the program's last
//                         request, and the program has not heard of it yet
//   activate              the window becomes active
//   onframe WxH           the program asks for that outer size whenever it
//                         hears of a new frame
//   layout                the program lays out every new client size that
//                         is not passing, as its resize handler does (it
//                         asks Passing, saying whether the window system
//                         reported the size)
Ergebnis Spiele(const QString& skript) {
    SkriptFenster w;
    w.programm = w.server = QRect(0, 0, 200, 100);
    std::optional<FrameRule> rule;
    const auto regel = [&]() -> FrameRule& {
        if (!rule)
            rule.emplace(w);
        return *rule;
    };
    for (const QString& schritt : skript.split(QStringLiteral(", "))) {
        const QStringList t = schritt.split(QLatin1Char(' '));
        const QString was = t.value(0);
        if (was == QLatin1String("unmanaged")) {
            w.ohneManager = true;
        } else if (was == QLatin1String("scale")) {
            w.faktor = t.value(1).toDouble();
        } else if (was == QLatin1String("told")) {
            w.vorab = Rand(t.value(1));
        } else if (was == QLatin1String("other")) {
            w.andere = Rand(t.value(1));
        } else if (was == QLatin1String("minimum")) {
            regel().SetMinimumOuterSize(Groesse(t.value(1)));
        } else if (was == QLatin1String("size")) {
            regel().SetOuterSize(Groesse(t.value(1)));
        } else if (was == QLatin1String("corner")) {
            const QPoint ecke = Punkt(t.value(1));
            regel().SetOuterCorner([ecke](QSize) { return ecke; });
        } else if (was == QLatin1String("centre")) {
            regel().SetOuterCorner([](QSize aussen) {
                return QPoint((kSchirm.width() - aussen.width()) / 2, (kSchirm.height() - aussen.height()) / 2);
            });
        } else if (was == QLatin1String("show")) {
            w.sichtbar = true;
            regel().Shown(false);
            w.nativSichtbar = true;
            // Mapped where the program has put it by then, with the frame
            // the manager reports as it maps the window, if given.
            if (t.size() > 1)
                w.rahmen = Rand(t.value(1));
            w.gemappt = true;
            w.server = w.programm;
            regel().Exposed();
        } else if (was == QLatin1String("showunmapped")) {
            w.sichtbar = true;
            regel().Shown(false);
            w.nativSichtbar = true;
        } else if (was == QLatin1String("mapped")) {
            if (t.size() > 1)
                w.rahmen = Rand(t.value(1));
            w.gemappt = true;
            w.server = w.gefragt;
            w.Gemeldet(w.gefragt);
            regel().Exposed();
        } else if (was == QLatin1String("hide")) {
            w.sichtbar = w.nativSichtbar = w.gemappt = false;
            regel().Hidden(false);
        } else if (was == QLatin1String("minimise")) {
            w.minimiert = true;
            regel().StateChanged(false);
            regel().Hidden(true);
            regel().Exposed();
        } else if (was == QLatin1String("unminimise")) {
            w.minimiert = false;
            regel().StateChanged(false);
            regel().Shown(true);
            regel().Exposed();
        } else if (was == QLatin1String("frame")) {
            w.rahmen = t.value(1) == QLatin1String("-") ? std::nullopt : std::optional<QMargins>(Rand(t.value(1)));
            regel().FrameMayHaveChanged();
        } else if (was == QLatin1String("answer")) {
            w.server = w.programm;
            regel().Reported();
        } else if (was == QLatin1String("geometry")) {
            w.server = Rechteck(t.value(1));
            w.Gemeldet(w.server);
            regel().Reported();
        } else if (was == QLatin1String("maximise") || was == QLatin1String("restore")) {
            w.maximiert = was == QLatin1String("maximise");
            regel().StateChanged(true);
            w.rahmen = Rand(t.value(2));
            regel().FrameMayHaveChanged();
            w.server = Rechteck(t.value(1));
            w.Gemeldet(w.server);
            regel().Reported();
        } else if (was == QLatin1String("claim")) {
            w.Gemeldet(Rechteck(t.value(1)));
            regel().Reported();
        } else if (was == QLatin1String("reported")) {
            regel().GeometryReported(w.server.size(), t.size() > 1 ? Punkt(t.value(1)) : w.server.topLeft());
        } else if (was == QLatin1String("event")) {
            if (t.size() > 1)
                w.server = Rechteck(t.value(1));
            regel().Reported();
        } else if (was == QLatin1String("carried")) {
            w.server = w.programm;
        } else if (was == QLatin1String("activate")) {
            regel().ActivationChanged();
        } else if (was == QLatin1String("onframe")) {
            const QSize groesse = Groesse(t.value(1));
            w.beiRahmen = [&regel, groesse] { regel().SetOuterSize(groesse); };
        } else if (was == QLatin1String("layout")) {
            w.beiGroesse = [&regel, &w](bool gemeldet) {
                if (!regel().Passing(gemeldet))
                    w.ausgelegt << Text(w.programm);
            };
        } else if (was == QLatin1String("through")) {
            while (!w.nachManager.empty()) {
                auto f = std::move(w.nachManager.front());
                w.nachManager.pop_front();
                f();
            }
        } else {
            qFatal("unknown step %s", qPrintable(schritt));
        }
        w.Abarbeiten();
    }
    const QSize s = regel().OuterSize();
    const QPoint p = regel().OuterCorner();
    return {w.anfragen.join(QStringLiteral("; ")),
            QStringLiteral("%1x%2+%3+%4").arg(s.width()).arg(s.height()).arg(p.x()).arg(p.y()),
            w.hinweis.isEmpty() ? QStringLiteral("-") : QStringLiteral("%1x%2").arg(w.hinweis.width()).arg(w.hinweis.height()),
            regel().Awaiting(), regel().Passing(true), w.ausgelegt.join(QStringLiteral("; "))};
}

// The main window's start: its least outer size, its outer size (the design
// size) and its corner, centred: 483,318 for 314x387 on 1280x1024.
const QString kMinimum = QStringLiteral("313x353");
const QString kStart = QStringLiteral("minimum 313x353, size 314x387, centre");
const QString kAussen = QStringLiteral("314x387+483+318");

// The client area a frame "l,t,r,b" leaves inside an outer geometry
// "WxH+X+Y", and the outer geometry around a client area.
QString Innen(const QString& aussen, const QString& rand) {
    return Text(Rechteck(aussen).marginsRemoved(Rand(rand)));
}
QString Aussen(const QString& innen, const QString& rand) {
    return Text(Rechteck(innen).marginsAdded(Rand(rand)));
}

// The least client size the window manager is told: the least outer size
// in the window system's pixels, at `faktor` of them per logical one, less
// the frame, which is in them already.
QString Kleinste(const QString& minimum, const QString& rand, qreal faktor = 1) {
    const QSize m = Groesse(minimum);
    const QMargins r = Rand(rand);
    return QStringLiteral("%1x%2")
        .arg(qRound(m.width() * faktor) - r.left() - r.right())
        .arg(qRound(m.height() * faktor) - r.top() - r.bottom());
}

// The requests in the order they are sent.
QString Anfragen(const QStringList& anfragen) {
    return anfragen.join(QStringLiteral("; "));
}

} // namespace

class FrameRuleTest : public QObject {
    Q_OBJECT

private slots:
    // Each row's requests are the client area that the outer geometry asked
    // for leaves inside the frame the manager reports; the outer geometry is
    // the client area the manager has with that frame around it; the minimum
    // told is the least outer size less the frame.
    void scriptedWindowManagers_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("anfragen");
        QTest::addColumn<QString>("aussen");
        QTest::addColumn<QString>("hinweis");

        // The design frame (4,23,4,4) stands in until the manager reports
        // its own; the outer size and corner asked for stay.
        QTest::newRow("openbox: the frame after the map, size and corner kept")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, answer")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");
        // Where the manager tells the frame before the map (openbox, xfwm4,
        // icewm, metacity, mutter), the window is mapped where it ends, on a
        // scaled desktop as well: no request after the map.
        QTest::newRow("openbox: the frame told before the map")
            << QStringLiteral("told 1,20,1,5, ") + kStart + QStringLiteral(", show 1,20,1,5, answer")
            << "" << kAussen << Kleinste(kMinimum, "1,20,1,5");
        QTest::newRow("openbox at 1.25: the frame told before the map")
            << QStringLiteral("scale 1.25, told 1,20,1,5, ") + kStart + QStringLiteral(", show 1,20,1,5, answer")
            << "" << kAussen << Kleinste(kMinimum, "1,20,1,5", 1.25);
        QTest::newRow("openbox at 2: the frame told before the map")
            << QStringLiteral("scale 2, told 1,20,1,5, ") + kStart + QStringLiteral(", show 1,20,1,5, answer")
            << "" << kAussen << Kleinste(kMinimum, "1,20,1,5", 2);
        // Qt, at a scale other than 1, hears of a request before the map
        // that the manager has not dealt with all of yet (openbox had passed
        // on the size alone): the window is not asked back there, and is
        // mapped where the program asked.
        QTest::newRow("openbox at 1.25: a report before the map of a request not dealt with yet")
            << QStringLiteral("scale 1.25, told 1,20,1,5, ") + kStart +
                   QStringLiteral(", showunmapped, event 391x459+0+0, mapped 1,20,1,5, answer")
            << "" << kAussen << Kleinste(kMinimum, "1,20,1,5", 1.25);
        // As the program places a window Qt has not shown, Qt writes its own
        // size hints, with the least client size in whole logical pixels
        // (here 311x332, 389x415 in device pixels, where the exact one is
        // 389x416): the exact minimum is told again right after the request.
        QTest::newRow("openbox at 1.25: the exact minimum told again after a request while hidden")
            << QStringLiteral("scale 1.25, told 1,20,1,5, ") + kStart +
                   QStringLiteral(", show 1,20,1,5, answer, hide, size 400x400")
            << "" << "400x400+483+318" << Kleinste(kMinimum, "1,20,1,5", 1.25);
        QTest::newRow("the design frame met as it is: no second request")
            << kStart + QStringLiteral(", show, frame 4,23,4,4, answer")
            << "" << kAussen << Kleinste(kMinimum, "4,23,4,4");
        QTest::newRow("a frame first reported negative, then real")
            << kStart + QStringLiteral(", show, frame -1,-1,0,0, frame 1,26,1,5, answer")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");
        // No frame reported yet (Windows before the compositor's bounds are
        // there): the design frame stands in, and nothing is asked again.
        QTest::newRow("no frame reported: the design frame stands in")
            << kStart + QStringLiteral(", show, frame -, answer")
            << "" << kAussen << Kleinste(kMinimum, "4,23,4,4");
        QTest::newRow("a frame wider than the window is none")
            << kStart + QStringLiteral(", show, frame 400,26,1,5, frame 1,20,1,4, answer")
            << Innen(kAussen, "1,20,1,4") << kAussen << Kleinste(kMinimum, "1,20,1,4");
        QTest::newRow("a frame taller than the window is none")
            << kStart + QStringLiteral(", show, frame 1,400,1,5, frame 1,20,1,4, answer")
            << Innen(kAussen, "1,20,1,4") << kAussen << Kleinste(kMinimum, "1,20,1,4");

        // A manager that cannot tell the frame before the map (fluxbox,
        // KWin) drew another window's frame already: the next window is
        // placed for that and appears at its final geometry.
        QTest::newRow("fluxbox: the second window placed for the first one's frame")
            << QStringLiteral("other 1,20,1,4, ") + kStart + QStringLiteral(", show, frame 1,20,1,4, answer")
            << "" << kAussen << Kleinste(kMinimum, "1,20,1,4");
        // The manager's own placement as it frames the window, before the
        // frame is reported, is put right by the request for the frame; it
        // is not asked for (fluxbox, which put a message a pixel off, then
        // carried out that request after the right one).
        QTest::newRow("fluxbox: placed a pixel off as it is framed")
            << QStringLiteral("other 1,20,1,4, ") + kStart +
                   QStringLiteral(", show, event 312x363+484+337, frame 1,20,1,4, answer, through")
            << Innen(kAussen, "1,20,1,4") << kAussen << Kleinste(kMinimum, "1,20,1,4");
        QTest::newRow("the other window's frame is not this one's: mended once")
            << QStringLiteral("other 1,20,1,4, ") + kStart + QStringLiteral(", show, frame 1,26,1,5, answer")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");

        // Without a window manager the window is its client area.
        QTest::newRow("no manager at all")
            << QStringLiteral("unmanaged, ") + kStart + QStringLiteral(", show, answer")
            << "" << kAussen << kMinimum;
        QTest::newRow("fluxbox starting after the program frames the window")
            << QStringLiteral("unmanaged, ") + kStart +
                   QStringLiteral(", show, answer, frame 1,20,1,4, answer")
            << Innen(kAussen, "1,20,1,4") << kAussen << Kleinste(kMinimum, "1,20,1,4");

        // Maximising is the manager's: no request while it goes on, and the
        // minimum stays the normal window's (xfwm4 refused to restore when
        // it was worked out with the maximised frame).
        const QString normal = kStart + QStringLiteral(", show, frame 5,29,5,5, answer");
        QTest::newRow("xfwm4: maximise with the maximised frame, then restore")
            << normal + QStringLiteral(", maximise 1280x1000+0+24 0,24,0,0, size 400x400, through"
                                       ", restore 304x353+488+347 5,29,5,5, through")
            << Innen(kAussen, "5,29,5,5") << kAussen << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("xfwm4: maximised, the minimum stays the normal window's")
            << normal + QStringLiteral(", maximise 1280x1000+0+24 0,24,0,0, through")
            << Innen(kAussen, "5,29,5,5") << Aussen("1280x1000+0+24", "0,24,0,0") << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("openbox: restored client area before the restored frame")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, answer"
                                       ", maximise 1280x999+0+25 0,25,0,0, through"
                                       ", restore 312x356+484+344 0,25,0,0, frame 1,26,1,5, through")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");

        // Maximised while the program's request is on its way, the frame
        // unchanged (Windows keeps it): the request waits for the restore
        // and is not sent to the maximised window, where the manager could
        // take it for the restored size.
        QTest::newRow("maximised while the request is on its way, then restored")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, maximise 1280x998+0+26 1,26,1,5, through"
                                       ", geometry 1280x998+0+26, restore 312x356+484+344 1,26,1,5, through")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");

        // No size is asked for while the window is maximised, while a
        // restore settles, nor while the program hears of a new frame.
        QTest::newRow("a size asked for while maximised is not sent")
            << normal + QStringLiteral(", maximise 1280x1000+0+24 0,24,0,0, through, size 400x400")
            << Innen(kAussen, "5,29,5,5") << Aussen("1280x1000+0+24", "0,24,0,0") << Kleinste(kMinimum, "5,29,5,5");
        // A corner asked for while the window is maximised is where the
        // maximised window stands already (the screen wide, centred), and is
        // not met there: it waits for the restore, and the window the user
        // had moved is centred once restored.
        QTest::newRow("a corner asked for while maximised waits for the restore")
            << normal + QStringLiteral(", geometry 304x353+50+60, maximise 1280x1000+0+24 0,24,0,0, through, centre"
                                       ", restore 304x353+50+60 5,29,5,5, answer, through")
            << Anfragen({Innen(kAussen, "5,29,5,5"), Innen(kAussen, "5,29,5,5")}) << kAussen
            << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("a size asked for while a restore settles is not sent")
            << normal + QStringLiteral(", maximise 1280x1000+0+24 0,24,0,0, through"
                                       ", restore 304x353+488+347 5,29,5,5, size 400x400, through")
            << Innen(kAussen, "5,29,5,5") << kAussen << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("a size asked for as the program hears of a new frame is not sent")
            << QStringLiteral("onframe 400x400, ") + kStart + QStringLiteral(", show, frame 1,26,1,5, answer")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");
        // The first frame reported as the window is maximised asks for
        // nothing while maximised; the size asked for returns with the
        // restore: 312x356+484+344 is kAussen's client in the frame 1,26,1,5.
        QTest::newRow("the first frame reported maximised: no request to the maximised window")
            << kStart + QStringLiteral(", show, maximise 1280x998+0+26 1,26,1,5, through"
                                       ", restore 312x356+484+344 1,26,1,5, through")
            << "" << kAussen << Kleinste(kMinimum, "1,26,1,5");
        // Maximised before a frame that can be one is reported, the window
        // has its first frame with the restore: the size it is restored to,
        // far from the one asked for and from the maximised one, is the
        // manager's, not one from outside, and the request is sent again.
        QTest::newRow("the first frame reported with the restore: the restored size is the manager's")
            << kStart + QStringLiteral(", show, maximise 1280x1000+0+24 -1,-1,0,0, through"
                                       ", restore 500x600+10+20 1,26,1,5, answer, through")
            << Anfragen({Innen(kAussen, "1,26,1,5"), Innen(kAussen, "1,26,1,5")}) << kAussen
            << Kleinste(kMinimum, "1,26,1,5");

        // A size or place given from outside stays.
        QTest::newRow("the user's size after the request was met")
            << normal + QStringLiteral(", geometry 500x600+10+20")
            << Innen(kAussen, "5,29,5,5") << Aussen("500x600+10+20", "5,29,5,5") << Kleinste(kMinimum, "5,29,5,5");
        // The user's drag of the frame's edge reaches the manager while the
        // program's request is on its way: the manager, busy with the drag,
        // drops the request, and the user's size stands.
        QTest::newRow("the user's resize while the program's request is on its way")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, geometry 400x500+484+344, through")
            << Innen(kAussen, "1,26,1,5") << Aussen("400x500+484+344", "1,26,1,5") << Kleinste(kMinimum, "1,26,1,5");
        // A move at the size asked for, to a place neither asked for nor
        // the one the window had, is the user's as well, whether the
        // manager has come to the program's request or not.
        QTest::newRow("the user's move while the program's request is on its way")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, geometry 312x356+600+400, through")
            << Innen(kAussen, "1,26,1,5") << Aussen("312x356+600+400", "1,26,1,5") << Kleinste(kMinimum, "1,26,1,5");
        QTest::newRow("the user's move once the manager is through with the program's request")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, through, geometry 312x356+600+400")
            << Innen(kAussen, "1,26,1,5") << Aussen("312x356+600+400", "1,26,1,5") << Kleinste(kMinimum, "1,26,1,5");
        // The place the window stood at before the request is no move of
        // the user's: the manager has not come to the request yet.
        QTest::newRow("a new corner: the old place reported before the manager came to it")
            << normal + QStringLiteral(", corner 100,50, event, answer, through")
            << Anfragen({Innen(kAussen, "5,29,5,5"), Innen("314x387+100+50", "5,29,5,5"),
                         Innen("314x387+100+50", "5,29,5,5")})
            << "314x387+100+50" << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("an answer a pixel short is rounding: asked for again")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, geometry 312x355+484+344, answer")
            << Anfragen({Innen(kAussen, "1,26,1,5"), Innen(kAussen, "1,26,1,5")}) << kAussen
            << Kleinste(kMinimum, "1,26,1,5");
        // The minimum asked for, 313x353, at the corner the window has.
        QTest::newRow("icewm: below the minimum, mended by the program, then a valid size")
            << normal + QStringLiteral(", geometry 250x250+488+347, size 313x353, answer"
                                       ", geometry 304x358+488+347")
            << Anfragen({Innen(kAussen, "5,29,5,5"), Innen("313x353+483+318", "5,29,5,5")})
            << Aussen("304x358+488+347", "5,29,5,5") << Kleinste(kMinimum, "5,29,5,5");

        // A window shown again stands where it was, though the manager that
        // let it go put it where its frame stood.
        QTest::newRow("metacity: shown again where it was")
            << normal + QStringLiteral(", hide, geometry 304x353+483+318, show, answer")
            << Innen(kAussen, "5,29,5,5") << kAussen << Kleinste(kMinimum, "5,29,5,5");
        // A place reported that is not where the window stands is no place
        // of it (icewm, as it mapped the rules window shown again, reported
        // it 19 pixels below): the window is shown again where it stood.
        QTest::newRow("icewm: a place reported where the window does not stand")
            << normal + QStringLiteral(", through, hide, show, answer, claim 304x353+488+366"
                                       ", hide, show, answer")
            << Innen(kAussen, "5,29,5,5") << kAussen << Kleinste(kMinimum, "5,29,5,5");
        // A size the program asks for while the window is hidden is where
        // it shows again: 400x400 at the corner it had.
        QTest::newRow("a size asked for while hidden is where the window shows again")
            << normal + QStringLiteral(", hide, size 400x400, show, answer")
            << Innen(kAussen, "5,29,5,5") << "400x400+483+318" << Kleinste(kMinimum, "5,29,5,5");
        QTest::newRow("openbox: shown again after it left an empty frame on the hidden window")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, answer, hide, frame 0,0,0,0"
                                       ", show 1,26,1,5, answer")
            << Innen(kAussen, "1,26,1,5") << kAussen << Kleinste(kMinimum, "1,26,1,5");

        // A request for a minimised window is not waited for: the manager
        // need not deal with it before the window is back. The geometry
        // reported as it comes back, where it stood, is asked for as well,
        // and the request again: 400x400 at the corner the window had.
        const QString groesser = Innen("400x400+483+318", "5,29,5,5");
        QTest::newRow("a request for a minimised window: the report as it comes back is asked for at once")
            << normal + QStringLiteral(", through, minimise, size 400x400, unminimise, answer")
            << Anfragen({Innen(kAussen, "5,29,5,5"), groesser, Innen(kAussen, "5,29,5,5"), groesser})
            << "400x400+483+318" << Kleinste(kMinimum, "5,29,5,5");
        // A size the manager gives a minimised window is its own, though a
        // request the program replaced had it: it is not undone as one
        // carried out late, and being far from the size asked for and the
        // one the window had, it stands.
        QTest::newRow("minimised: a replaced request's size given by the manager stands")
            << normal + QStringLiteral(", through, minimise, size 400x400, size 500x500, geometry ") + groesser
            << Anfragen({Innen(kAussen, "5,29,5,5"), groesser, Innen("500x500+483+318", "5,29,5,5")})
            << "400x400+483+318" << Kleinste(kMinimum, "5,29,5,5");

        // mutter drops a request it does not carry out (one that changes
        // nothing, one during a drag of the frame) without a word: once it
        // is through, the program goes by where the window stands, and asks
        // nothing more until the manager reports. The second request is for
        // 400x400 at the window's corner.
        QTest::newRow("mutter: a request dropped without a word")
            << normal + QStringLiteral(", size 400x400, through, through")
            << Anfragen({Innen(kAussen, "5,29,5,5"), Innen("400x400+483+318", "5,29,5,5")}) << kAussen
            << Kleinste(kMinimum, "5,29,5,5");

        // A manager that keeps the window where the program's last met
        // request put it, and says so, refuses the new request: it is sent
        // again a few times, not taken for the met one carried out late.
        const QString bleibt = QStringLiteral(", geometry 304x353+488+347");
        const QString neu = Innen("400x400+483+318", "5,29,5,5");
        QTest::newRow("a new request refused: asked again a few times")
            << normal + QStringLiteral(", size 400x400") + bleibt + bleibt + bleibt + bleibt + bleibt + bleibt
            << Anfragen({Innen(kAussen, "5,29,5,5"), neu, neu, neu, neu}) << kAussen << Kleinste(kMinimum, "5,29,5,5");

        // A new frame's minimum is told within the size the window has while
        // the request for the new frame's geometry is on its way (KWin would
        // bend the old size to it first), and whole once it is met: 306 is
        // the client width in the design frame (314 - 4 - 4), 312 the least
        // outer height less KWin's frame (353 - 41).
        QTest::newRow("KWin: the new frame's minimum, while the request is on its way")
            << kStart + QStringLiteral(", show, frame 0,41,0,0")
            << Innen(kAussen, "0,41,0,0") << kAussen << "306x312";
        // A report of where the window stood before the manager came to the
        // program's request is no answer to it: the request may be sent
        // again, but the old geometry is not asked for (KWin, busy, carried
        // out the new request, the old one and the new one again: two
        // changes on the screen).
        QTest::newRow("KWin: the window reported where it was before the request")
            << kStart + QStringLiteral(", show, frame 0,41,0,0, event, answer, through")
            << Anfragen({Innen(kAussen, "0,41,0,0"), Innen(kAussen, "0,41,0,0")}) << kAussen
            << Kleinste(kMinimum, "0,41,0,0");
        QTest::newRow("KWin: the new frame's minimum, once the request is met")
            << kStart + QStringLiteral(", show, frame 0,41,0,0, answer")
            << Innen(kAussen, "0,41,0,0") << kAussen << Kleinste(kMinimum, "0,41,0,0");

        // A move by the user keeps the size the program asked for last, the
        // size of a request it replaced (here for a frame that changed its
        // sides) as well: the place stays.
        QTest::newRow("the user's move after the met request, at a replaced request's size")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, frame 2,25,0,6, answer, geometry 312x356+10+20, through")
            << Anfragen({Innen(kAussen, "1,26,1,5"), Innen(kAussen, "2,25,0,6")})
            << Aussen("312x356+10+20", "2,25,0,6") << Kleinste(kMinimum, "2,25,0,6");

        // Only a replaced request of the program's, carried out late, is
        // undone: here the one for the design frame.
        QTest::newRow("fluxbox: a replaced request carried out after the last was met")
            << kStart + QStringLiteral(", show, frame 1,20,1,4, answer, geometry ") + Innen(kAussen, "4,23,4,4")
            << Anfragen({Innen(kAussen, "1,20,1,4"), Innen(kAussen, "1,20,1,4")}) << kAussen
            << Kleinste(kMinimum, "1,20,1,4");
        // It is undone 8 times a showing; the ninth time it stands.
        const QString spaet = QStringLiteral(", geometry ") + Innen(kAussen, "4,23,4,4") + QStringLiteral(", answer");
        QTest::newRow("fluxbox: a replaced request carried out twice: undone twice")
            << kStart + QStringLiteral(", show, frame 1,20,1,4, answer") + spaet + spaet
            << Anfragen(QStringList(3, Innen(kAussen, "1,20,1,4"))) << kAussen << Kleinste(kMinimum, "1,20,1,4");
        QTest::newRow("fluxbox: a replaced request carried out nine times: undone eight times")
            << kStart + QStringLiteral(", show, frame 1,20,1,4, answer") + spaet.repeated(9)
            << Anfragen(QStringList(9, Innen(kAussen, "1,20,1,4")))
            << Aussen(Innen(kAussen, "4,23,4,4"), "1,20,1,4") << Kleinste(kMinimum, "1,20,1,4");
    }

    // A request for the geometry the window has gets no answer where the
    // window system reports no change (Windows): it is met at once, so the
    // next size reported, a maximised window's say, is the window's and laid
    // out. A request for another size waits for its answer.
    void aRequestForTheGeometryTheWindowHasIsMetAtOnce_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<bool>("wartet");
        QTest::addColumn<bool>("voruebergehend");
        const QString normal = kStart + QStringLiteral(", show, frame 5,29,5,5, answer");
        QTest::newRow("the size it has") << normal + QStringLiteral(", size 314x387") << false << false;
        QTest::newRow("the size and corner it has")
            << normal + QStringLiteral(", size 314x387, centre") << false << false;
        QTest::newRow("another size: waits for the answer")
            << normal + QStringLiteral(", size 400x400") << true << true;
        QTest::newRow("another size, answered") << normal + QStringLiteral(", size 400x400, answer") << false
                                                << false;
        // Until the frame is known nothing is met, and nothing reported passes.
        QTest::newRow("before the frame is known")
            << kStart + QStringLiteral(", show, size 314x387") << true << false;
        // Without a window manager the frame is known: none.
        QTest::newRow("no manager: the size it has")
            << QStringLiteral("unmanaged, ") + kStart + QStringLiteral(", show, size 314x387") << false << false;
        // By the time the manager hands over the focus it has placed the
        // window: a request met by then is done.
        QTest::newRow("carried out unreported, then activated: met")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, carried, activate") << false << false;
        QTest::newRow("carried out unreported, not activated: still waiting")
            << kStart + QStringLiteral(", show, frame 1,26,1,5, carried") << true << true;
        // At a scale other than 1 Qt cannot tell every answer from the
        // geometry before; the manager's own report tells it: at the place
        // asked for it is the answer, at another (a frame cut down to its
        // caption on its way from the task bar) it is none.
        QTest::newRow("at 1.25: carried out, reported at the place asked for: met")
            << QStringLiteral("scale 1.25, ") + kStart + QStringLiteral(", show, frame 1,26,1,5, carried, reported")
            << false << false;
        QTest::newRow("at 1.25: carried out, reported at another place: still waiting")
            << QStringLiteral("scale 1.25, ") + kStart +
                   QStringLiteral(", show, frame 1,26,1,5, carried, reported 0,1000")
            << true << true;
    }
    void aRequestForTheGeometryTheWindowHasIsMetAtOnce() {
        QFETCH(QString, skript);
        QFETCH(bool, wartet);
        QFETCH(bool, voruebergehend);
        const Ergebnis e = Spiele(skript);
        QCOMPARE(e.wartet, wartet);
        QCOMPARE(e.voruebergehend, voruebergehend);
    }

    // The program lays out a size the window has only where it is not
    // passing: its own requests and the sizes given from outside, not the
    // sizes the window passes through while the program's request is on its
    // way, nor one it asks the manager for as well then.
    void onlySizesThatDoNotPassAreLaidOut_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("ausgelegt");
        QTest::newRow("the program's own size, with the frame known")
            << kStart + QStringLiteral(", layout, show, frame 1,26,1,5, answer, size 400x400")
            << Innen("400x400+483+318", "1,26,1,5");
        // The manager drops the request for the new frame, then gives a size
        // a pixel short: the window goes by the old size, then asks for the
        // one reported as well, and for the request again.
        QTest::newRow("a size a pixel short after a dropped request: asked for, not laid out")
            << kStart + QStringLiteral(", layout, show, frame 1,26,1,5, through, event 312x355+484+344, answer")
            << Innen(kAussen, "1,26,1,5");
        QTest::newRow("the user's size after the request was met")
            << kStart + QStringLiteral(", layout, show, frame 1,26,1,5, answer, geometry 500x600+10+20")
            << QStringLiteral("500x600+10+20");
    }
    void onlySizesThatDoNotPassAreLaidOut() {
        QFETCH(QString, skript);
        QFETCH(QString, ausgelegt);
        QCOMPARE(Spiele(skript).ausgelegt, ausgelegt);
    }

    void scriptedWindowManagers() {
        QFETCH(QString, skript);
        QFETCH(QString, anfragen);
        QFETCH(QString, aussen);
        QFETCH(QString, hinweis);
        const Ergebnis e = Spiele(skript);
        QCOMPARE(e.anfragen, anfragen);
        QCOMPARE(e.aussen, aussen);
        QCOMPARE(e.hinweis, hinweis);
    }
};

QTEST_GUILESS_MAIN(FrameRuleTest)

#include "framerule_test.moc"
