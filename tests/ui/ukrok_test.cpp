// The main window: start-up, layout, resize rule and the move log.
#include <QAccessible>
#include <algorithm>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "KrokIcon.h"
#include "UKrok.h"
#include "URegeln.h"
#include "entwurf.h"
#include "fenster_test.h"
#include "windowing/native/nativewindow.h"
#include "windowing/qtwindow.h"
#include "forms/tapplication.h"

// Drives the main window Form1 and the rules window Regeln through QtTest and compares layout,
// fonts, colours, log text and accessibility data with fixed expected values. Both windows live on
// from test to test, so a game, a log entry or a current cell left by one slot is still there for
// the next; cleanup only brings back the window's state and size. QtTest runs the slots in the
// order they are declared, which the start-up test at the top and the closing test at the end
// depend on. ClientFor and SetOuterHeight carry the frame and scale handling, so the tests can
// state their expectations in logical pixels.
class UKrokTest : public QObject {
    Q_OBJECT

private:
    // Builds a move result by hand, so the log can be tested without playing a game. The divisor
    // list alone decides who scores: {1, 2} makes it the player's move, an empty list a lost one.
    static krok::TZugErgebnis Zug(int nummer, int zahl, std::vector<int32_t> teiler) {
        krok::TZugErgebnis e;
        e.ZugNummer = nummer;
        e.Zahl = zahl;
        // Has to be read before the move two lines down, which leaves nothing dependable in
        // teiler.
        e.FuerSpieler = !teiler.empty();
        e.KrokTeiler = std::move(teiler);
        return e;
    }

    // The client size an outer size leaves inside the window's frame. At a
    // scale other than 1 it is worked out in the window system's pixels,
    // with the frame the window system reports, as Qt rounds a window's
    // size from them: the frame in logical pixels is rounded on its own.
    static QSize ClientFor(QSize outer) {
        // Without a reported frame, or at a scale of 1, the logical margins are exact enough to
        // subtract directly: 314x387 less 4, 23, 4 and 4 gives 306x360.
        const auto frame = native::System().ReportedFrame(Form1);
        if (!qtwindow::Scaled(Form1) || !frame)
            return outer.shrunkBy(Form1->FrameMargins());
        return qtwindow::ToLogical(qtwindow::ToDevice(outer, Form1).shrunkBy(*frame), Form1);
    }

    // Sets the outer height and waits for the window system's answer and
    // the layout that follows it: at once at a scale of 1, a moment later at
    // another scale, where the program asks in the window system's pixels.
    // Below the minimum the window gets the minimum.
    static void SetOuterHeight(int h) {
        // The three waits follow the order in which a change arrives: the outer size, the client
        // area inside it, then the grid the resize rule lays out. When one fails, the macro leaves
        // this helper, not the test that called it.
        Form1->SetHeight(h);
        // A request for 300 is expected to end at 353, the minimum height; 600 stays 600.
        QTRY_COMPARE(Form1->Height(), std::max(h, entwurf::kHauptfensterMinimum.height()));
        QTRY_COMPARE(Form1->height(), ClientFor(QSize(Form1->Width(), Form1->Height())).height());
        // 236 is the part of the outer height the grid does not get, at whatever height: 387
        // leaves it 151, 353 leaves it 117.
        QTRY_COMPARE(Form1->StringGrid->height(), Form1->Height() - 236);
    }

private slots:
    // Shows the window once for the whole run. It must be active before the first test, which asks
    // for the focus widget; an inactive window would have none to report.
    void initTestCase() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        PruefeTextmassstab(Form1);
    }

    // Whatever a test did to the window's size, even if it failed halfway,
    // the next one starts at the design size.
    void cleanup() {
        // A maximised window has to be normal again before its size is set, or the design size
        // would compete with the maximised one.
        if (Form1->isMaximized()) {
            Form1->showNormal();
            QTRY_VERIFY(!Form1->isMaximized());
        }
        if (Form1->Width() != entwurf::kHauptfenster.width())
            Form1->SetWidth(entwurf::kHauptfenster.width());
        // At a scale other than 1 the window system answers a moment later.
        QTRY_COMPARE(Form1->Width(), entwurf::kHauptfenster.width());
        // The height comes after the width and is set even when it is right already, so the wait
        // for the grid also covers a layout that is still pending.
        SetOuterHeight(entwurf::kHauptfenster.height());
    }

    // Runs first, on the window as the start-up left it.
    void startsCentredAtTheDesignSizeWithTheRulesLayout() {
        QCOMPARE(Form1->Width(), entwurf::kHauptfenster.width());
        QCOMPARE(Form1->Height(), entwurf::kHauptfenster.height());
        // The client area is the outer size less the frame: 306x360 in the
        // design frame (4 pixels left, right and bottom, 23 on top), more in
        // a thinner one (Wine's at 125 %: 4, 28, 4, 4 device pixels).
        QCOMPARE(Form1->size(), ClientFor(entwurf::kHauptfenster));
        // The full screen geometry counts, not the part a task bar leaves free. The halves are
        // whole-number divisions: on a 1024x768 screen the 314x387 window stands at 355, 190.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(Form1->Left(), (screen.width() - entwurf::kHauptfenster.width()) / 2);
        QCOMPARE(Form1->Top(), (screen.height() - entwurf::kHauptfenster.height()) / 2);
        QCOMPARE(Form1->StringGrid->height(), 151);
        QCOMPARE(Form1->GroupBox->y(), 234);
        QCOMPARE(Form1->ZahlenPanel->y(), 234);
        QCOMPARE(Form1->SummenPanel->y(), 202);
        QVERIFY(Form1->GroupBox->isVisible());
        QVERIFY(!Form1->ZahlenPanel->isVisible());
        // OK holds the focus at the start, so Enter accepts the preset 14 without any other step.
        QCOMPARE(QApplication::focusWidget(), Form1->OkButton);
        QCOMPARE(Form1->SpielStand().ZahlenAnzahl(), 14);
        QCOMPARE(Form1->SpinEdit->text(), QStringLiteral("14"));
        // The pointer is checked first because the two lines below read through it.
        QVERIFY(Regeln && !Regeln->isVisible());
        QCOMPARE(Regeln->Width(), entwurf::kRegelfenster.width());
        QCOMPARE(Regeln->Height(), entwurf::kRegelfenster.height());
    }

    void captionIconAndTitle() {
        // " Der Rechenkrok", two blanks, then a notice of its own: no third
        // blank, nothing blank at the end.
        const QString titel = Form1->windowTitle();
        QVERIFY2(titel.startsWith(QStringLiteral(" Der Rechenkrok  ")), qPrintable(titel));
        // The fixed part is 17 characters long: a blank, "Der", a blank, the ten letters of
        // "Rechenkrok" and two blanks. What follows must equal its trimmed self, which rules out a
        // third blank as well as one at the end.
        const QString notiz = titel.mid(17);
        QVERIFY2(!notiz.isEmpty() && notiz == notiz.trimmed(), qPrintable(titel));
        QCOMPARE(QApplication::applicationDisplayName(),
                 TApplication::TitleFromExecutable(QApplication::applicationFilePath()));

        const QImage icon = KrokIconImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        // The icon may use black, two greys and white, nothing else. The loop collects the colours
        // it meets, and afterwards black and white must be among them, so a blank or one-coloured
        // image does not pass; the greys may be absent.
        const QList<QRgb> erlaubt = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80),
                                     qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0xFF, 0xFF)};
        QSet<QRgb> benutzt;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = icon.pixel(x, y);
                QCOMPARE(qAlpha(p), 255);
                QVERIFY2(erlaubt.contains(p | 0xFF000000u), qPrintable(QString::number(p, 16)));
                benutzt.insert(p | 0xFF000000u);
            }
        QVERIFY(benutzt.contains(qRgb(0, 0, 0)) && benutzt.contains(qRgb(255, 255, 255)));
        QVERIFY(!Form1->windowIcon().isNull());
        // QIcon has no comparison of its own, so both windows' icons are rendered at 32 pixels and
        // compared as images.
        QCOMPARE(Regeln->windowIcon().pixmap(32).toImage(), Form1->windowIcon().pixmap(32).toImage());
    }

    // The rows pin down the rule step by step: drop the folder, cut at the first dot of what is
    // left, then a capital first letter and small ones after it. "/opt/krok.d/SPIEL" shows why the
    // folder goes first: cutting at the dot before that would lose the name. "ÜBUNG" checks that
    // letters outside ASCII change case too.
    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("titel");
        QTest::newRow("upper case with extension") << "MEINSPIEL.EXE" << "Meinspiel";
        QTest::newRow("several dots keep the part before the first")
            << "mein.spiel.exe" << "mein";
        QTest::newRow("no dot taken whole") << "REchenKROK" << "Rechenkrok";
        QTest::newRow("full path keeps the file name")
            << "/usr/games/Rechenkrok" << "Rechenkrok";
        QTest::newRow("dot in a folder does not count") << "/opt/krok.d/SPIEL" << "Spiel";
        QTest::newRow("umlaut lower-cased") << "/x/ÜBUNG.bin" << "Übung";
    }
    void titleFromExecutableName() {
        QFETCH(QString, pfad);
        QFETCH(QString, titel);
        QCOMPARE(TApplication::TitleFromExecutable(pfad), titel);
    }

    // One row per control, with its place relative to the parent named in the second column. The
    // rows describe the window before any game, so the group box is shown and the number panel is
    // hidden.
    void controlsAtTheDesignSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // width -1: sized to its text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour"); // invalid: the window text colour
        QTest::addColumn<bool>("shown");
        const QColor schwarz(Qt::black), blau(Qt::blue), text;
        QTest::newRow("StringGrid") << "StringGrid" << "TForm1" << QRect(10, 40, 285, 151) << ""
                                    << 11 << true << text << true;
        QTest::newRow("Panel1") << "Panel1" << "TForm1" << QRect(0, 0, 306, 29) << "" << 11 << true
                                << schwarz << true;
        QTest::newRow("NeuButton") << "NeuButton" << "Panel1" << QRect(1, 2, 100, 25)
                                   << "Neues Spiel" << 11 << false << schwarz << true;
        QTest::newRow("HilfeButton") << "HilfeButton" << "Panel1" << QRect(101, 2, 101, 25)
                                     << "Regeln" << 11 << false << schwarz << true;
        QTest::newRow("EndeButton") << "EndeButton" << "Panel1" << QRect(202, 2, 100, 25) << "Ende"
                                    << 11 << false << schwarz << true;
        QTest::newRow("GroupBox") << "GroupBox" << "TForm1" << QRect(12, 234, 285, 121)
                                  << " Wieviele Zahlen? " << 11 << true << blau << true;
        QTest::newRow("Label1") << "Label1" << "GroupBox" << QRect(12, 22, -1, 13)
                                << "Einen Wert zwischen 1 und 50 eingeben:" << 11 << true
                                << schwarz << true;
        QTest::newRow("OkButton") << "OkButton" << "GroupBox" << QRect(96, 86, 89, 25) << "OK"
                                  << 11 << true << schwarz << true;
        QTest::newRow("SpinEdit") << "SpinEdit" << "GroupBox" << QRect(124, 50, 41, 22) << "14"
                                  << 11 << true << blau << true;
        QTest::newRow("SummenPanel") << "SummenPanel" << "TForm1" << QRect(8, 202, 289, 25) << ""
                                     << 11 << false << text << true;
        QTest::newRow("Label2") << "Label2" << "SummenPanel" << QRect(8, 4, -1, 13)
                                << "Spieler-Summe:" << 11 << false << text << true;
        QTest::newRow("LabelSpielerSumme") << "LabelSpielerSumme" << "SummenPanel"
                                           << QRect(88, 4, -1, 13) << "0" << 11 << false << text
                                           << true;
        QTest::newRow("Label3") << "Label3" << "SummenPanel" << QRect(184, 4, -1, 13)
                                << "Krok-Summe:" << 11 << false << text << true;
        QTest::newRow("LabelKrokSumme") << "LabelKrokSumme" << "SummenPanel"
                                        << QRect(251, 4, -1, 13) << "0" << 11 << false << text
                                        << true;
        QTest::newRow("ZahlenPanel") << "ZahlenPanel" << "TForm1" << QRect(4, 234, 293, 121) << ""
                                     << 11 << false << text << false;
        // The numbers stand in rows of ten, each cell 28 wide and 24 high. The samples take
        // corners and row changes: 10 ends the first row, 11 starts the second. 25 gives column 4,
        // row 2 and so 121, 49; 50 gives column 9, row 4 and so 261, 97, which ends exactly at the
        // panel's lower edge of 121.
        for (int k : {1, 10, 11, 25, 41, 50}) {
            const int c = (k - 1) % 10, r = (k - 1) / 10;
            // Before a game each of them still reads "1"; the accessibility test sees their own
            // numbers after OK was clicked. They count as not shown because their panel is hidden.
            QTest::newRow(qPrintable(QStringLiteral("Button%1").arg(k)))
                << QStringLiteral("Button%1").arg(k) << "ZahlenPanel"
                << QRect(9 + 28 * c, 1 + 24 * r, 28, 24) << "1" << 13 << true << text << false;
        }
    }
    void controlsAtTheDesignSize() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(bool, shown);

        // The object names are the key here: a renamed control is not found, and the test stops
        // before it reads through the null pointer.
        auto* w = Form1->findChild<QWidget*>(name);
        QVERIFY(w);
        // Aligned to the top, the bar spans the client area, whatever the frame.
        if (name == QLatin1String("Panel1"))
            geometry.setWidth(ClientFor(entwurf::kHauptfenster).width());
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->pos(), geometry.topLeft());
        // A width of -1 marks a label that sizes itself. Its expected width is the advance of the
        // caption in the label's own font, so the row holds for whichever face is installed.
        if (geometry.width() >= 0)
            QCOMPARE(w->size(), geometry.size());
        else
            QCOMPARE(w->size(), QSize(w->fontMetrics().horizontalAdvance(caption), 13));
        // Controls of none of the four kinds, such as the grid, keep the empty string, which is
        // what their rows expect as caption.
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        QCOMPARE(text, caption);
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        // Drawn in the scalable face that stands in for the design's bitmap face.
        const QString face = QFontInfo(w->font()).family();
        QCOMPARE(face, TApplication::FontFace(QStringLiteral("MS Sans Serif")));
        QVERIFY2(QFontDatabase::isSmoothlyScalable(face), qPrintable(face));
        const QColor erwartet =
            colour.isValid() ? colour : Form1->palette().color(QPalette::WindowText);
        // Qt keeps the text colour of buttons, input fields and other widgets in three different
        // palette roles. Reading the wrong one would compare a colour that is not drawn.
        const QPalette::ColorRole rolle = qobject_cast<QAbstractButton*>(w)
                                              ? QPalette::ButtonText
                                              : (qobject_cast<QLineEdit*>(w) ? QPalette::Text
                                                                             : QPalette::WindowText);
        // The colour must be the same with and without the window being active, so that it does
        // not change when the rules window takes the focus.
        QCOMPARE(w->palette().color(QPalette::Active, rolle), erwartet);
        QCOMPARE(w->palette().color(QPalette::Inactive, rolle), erwartet);
        // A disabled control shows the greyed-out text, not its own colour.
        QVERIFY(w->palette().color(QPalette::Disabled, rolle) != erwartet);
        QCOMPARE(w->isVisible(), shown);

        // Every text fits its control, and every control fits its parent.
        if (!text.isEmpty()) {
            // Matters for controls of fixed size, where a wider substitute face could cut the
            // caption off; a self-sizing label fits by its construction.
            const int breite = w->fontMetrics().horizontalAdvance(text);
            QVERIFY2(breite <= w->width(), qPrintable(QString::number(breite)));
        }
        if (name != QLatin1String("Panel1"))
            QVERIFY(w->parentWidget()->rect().contains(w->geometry()));
    }

    // Each caption of the totals ends at least a blank's width before its
    // total, at the design's places: in the window as it is, and in each
    // substitute font the window font may get. The captions keep the window
    // font's 11 pixels; where they do not fit, their letters move closer
    // together, by as few half pixels as fit.
    void totalsCaptionsEndABlankBeforeTheirTotals_data() {
        QTest::addColumn<QString>("family"); // empty: the window's own font
        QTest::newRow("the window as it is") << QString();
        QTest::newRow("Liberation Sans") << "Liberation Sans";
        QTest::newRow("DejaVu Sans") << "DejaVu Sans";
    }
    void totalsCaptionsEndABlankBeforeTheirTotals() {
        QFETCH(QString, family);
        // A copy of the window's font, so that setting another family leaves the window itself
        // alone.
        QFont f = Form1->font();
        if (!family.isEmpty()) {
            f.setFamily(family);
            // Only an installed font can stand in (Wine's prefix has no DejaVu).
            if (QFontInfo(f).family() != family)
                QSKIP(qPrintable(family + QStringLiteral(" is not installed here")));
        }
        const int leer = QFontMetrics(f).horizontalAdvance(QLatin1Char(' '));
        // The first row takes the spacing the label really has; the others ask the form which
        // spacing it would choose for that font.
        const double abstand = family.isEmpty() ? Form1->Label3->font().letterSpacing()
                                                : Form1->SummenLetterSpacing(f);
        // The gap between each caption's end and its total, at a spacing.
        auto luecken = [&](double a) {
            QFont g = f;
            g.setLetterSpacing(QFont::AbsoluteSpacing, a);
            const QFontMetrics m(g);
            QList<int> l;
            // Only the text width depends on the font; the places are fixed. The player's caption
            // starts at 8 and its total at 88, so 80 pixels are there for text and gap: a caption
            // 76 wide leaves 4.
            for (const auto& [beschriftung, summe] : Form1->SummenPaare())
                l << summe->x() - beschriftung->x() - m.horizontalAdvance(beschriftung->text());
            return l;
        };
        const QList<int> l = luecken(abstand);
        qInfo("%s %d px, letter spacing %.1f: gap after Spieler-Summe: %d, after Krok-Summe: %d, a blank %d",
              qPrintable(QFontInfo(f).family()), f.pixelSize(), abstand, l[0], l[1], leer);
        QVERIFY2(l[0] >= leer && l[1] >= leer, qPrintable(QStringLiteral("%1, %2").arg(l[0]).arg(l[1])));
        // Letters may move closer together but not apart: a font that fits keeps a spacing of 0.
        QVERIFY(abstand <= 0);
        // Shows that the spacing is no tighter than needed. With half a pixel given back, at least
        // one caption must come too close: if -1.0 was chosen, -0.5 has to fail for one of the
        // two.
        if (abstand < 0) {
            const QList<int> weiter = luecken(abstand + 0.5);
            QVERIFY(weiter[0] < leer || weiter[1] < leer);
        }
        if (family.isEmpty()) {
            // The labels as they stand: the window font's size, sized to
            // their captions, a blank before their totals.
            for (const auto& [beschriftung, summe] : Form1->SummenPaare()) {
                // Both captions must carry the same spacing, although only Label3's was read
                // above, and the size must not have been reduced to make them fit.
                QCOMPARE(beschriftung->font().pixelSize(), 11);
                QCOMPARE(beschriftung->font().letterSpacing(), abstand);
                QVERIFY(beschriftung->x() + beschriftung->width() + leer <= summe->x());
            }
        }
    }

    void okButtonShowsItsGlyphLeftOfTheCaptionCentred() {
        TBitBtn* ok = Form1->OkButton;
        QCOMPARE(ok->Glyph().size(), QSize(18, 18));
        const QRect glyph = ok->GlyphRect();
        const QRect caption = ok->CaptionRect();
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1: a glyph at 20,
        // 18 wide, ends at 37, and a caption starting at 42 leaves four free pixels, 38 to 41.
        QCOMPARE(caption.left() - glyph.right() - 1, 4);
        const int links = glyph.left();
        const int rechts = ok->width() - 1 - (caption.left() + caption.width() - 1);
        // One pixel of difference is allowed because an odd remainder cannot be halved: a caption
        // 16 wide leaves 89 - 18 - 4 - 16 = 51, that is 25 on one side and 26 on the other.
        QVERIFY(std::abs(links - rechts) <= 1);
        QVERIFY(ok->isDefault());
        // The glyph is green where it is drawn.
        const QImage bild = ok->grab().toImage();
        bool gruen = false;
        for (int y = glyph.top(); y <= glyph.bottom(); ++y)
            for (int x = glyph.left(); x <= glyph.right(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                gruen |= c.green() > 100 && c.red() < 80 && c.blue() < 80;
            }
        QVERIFY(gruen);
    }

    void tabAndStackingOrder() {
        QList<QWidget*> kette;
        QWidget* w = Form1->StringGrid;
        // 56 stops are the six controls and the fifty number buttons. The focus chain is a ring
        // that also holds the form and widgets that take no focus, so those are stepped over.
        // Hidden buttons stay in the chain, which is why all fifty can be checked without a game.
        for (int i = 0; i < 56; ++i) {
            kette << w;
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus || w == Form1)
                w = w->nextInFocusChain();
        }
        // Ende comes before Regeln here, although it stands to the right of it: the tab order is
        // not the order on the screen.
        QList<QWidget*> erwartet = {Form1->StringGrid, Form1->NeuButton, Form1->EndeButton,
                                    Form1->HilfeButton, Form1->OkButton, Form1->SpinEdit};
        for (int k = 1; k <= 50; ++k)
            erwartet << Form1->Button(k);
        QCOMPARE(kette, erwartet);

        // Qt keeps child widgets in stacking order, the lowest first. Children without an object
        // name are left out.
        QStringList stapel;
        for (QObject* c : Form1->children())
            if (c->isWidgetType() && !c->objectName().isEmpty())
                stapel << c->objectName();
        QCOMPARE(stapel, (QStringList{"StringGrid", "Panel1", "GroupBox", "SummenPanel",
                                       "ZahlenPanel"}));
    }

    // The rows follow from three fixed distances to the outer height: the grid's height is 236
    // less, the lower panels start 153 and the totals 185 above the outer end. For 600 that makes
    // 364, 447 and 415. The last row asks for 300 and expects the values of 353.
    void resizeRuleFollowsTheOuterHeight_data() {
        QTest::addColumn<int>("setzen");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("gitter");
        QTest::addColumn<int>("unten");
        QTest::addColumn<int>("summen");
        const int entwurfsHoehe = entwurf::kHauptfenster.height();
        const int kleinsteHoehe = entwurf::kHauptfensterMinimum.height();
        QTest::newRow("the minimum") << kleinsteHoehe << kleinsteHoehe << 117 << 200 << 168;
        QTest::newRow("the design height") << entwurfsHoehe << entwurfsHoehe << 151 << 234 << 202;
        QTest::newRow("a tall window") << 600 << 600 << 364 << 447 << 415;
        QTest::newRow("below the minimum is raised") << 300 << kleinsteHoehe << 117 << 200 << 168;
    }
    void resizeRuleFollowsTheOuterHeight() {
        QFETCH(int, setzen);
        QFETCH(int, hoehe);
        QFETCH(int, gitter);
        QFETCH(int, unten);
        QFETCH(int, summen);
        SetOuterHeight(setzen);
        // At a scale other than 1 the window system answers a moment later.
        QTRY_COMPARE(Form1->Height(), hoehe);
        QTRY_COMPARE(Form1->height(), ClientFor(QSize(entwurf::kHauptfenster.width(), hoehe)).height());
        // The whole rectangle is compared, so a change in height must leave the grid's place and
        // its width of 285 as they were.
        QCOMPARE(Form1->StringGrid->geometry(), QRect(10, 40, 285, gitter));
        QCOMPARE(Form1->GroupBox->pos(), QPoint(12, unten));
        QCOMPARE(Form1->ZahlenPanel->pos(), QPoint(4, unten));
        QCOMPARE(Form1->SummenPanel->pos(), QPoint(8, summen));
    }

    void widthChangesMoveNothingSidewaysAndStopAtTheMinimum() {
        Form1->SetWidth(500);
        QTRY_COMPARE(Form1->Width(), 500);
        // The bar alone follows the width; in the design frame a 500 wide window gives it 492. The
        // controls checked below keep their places and sizes.
        QTRY_COMPARE(Form1->Panel1->geometry(),
                     QRect(0, 0, ClientFor(QSize(500, entwurf::kHauptfenster.height())).width(), 29));
        QCOMPARE(Form1->EndeButton->pos(), QPoint(202, 2));
        QCOMPARE(Form1->StringGrid->geometry(), QRect(10, 40, 285, 151));
        QCOMPARE(Form1->GroupBox->geometry(), QRect(12, 234, 285, 121));
        const int kleinsteBreite = entwurf::kHauptfensterMinimum.width();
        Form1->SetWidth(kleinsteBreite);
        QTRY_COMPARE(Form1->Width(), kleinsteBreite);
        Form1->SetWidth(200);
        // The width is already at the minimum, so a retrying comparison would succeed at once and
        // prove nothing. The events are handled first, to let an unwanted shrinking show itself.
        QCoreApplication::processEvents();
        QCOMPARE(Form1->Width(), kleinsteBreite);
        QTRY_COMPARE(Form1->Panel1->width(),
                     ClientFor(QSize(kleinsteBreite, entwurf::kHauptfenster.height())).width());
    }

    void resizeRuleMayRunNestedInsideItself() {
        // A handler that sets the height from inside the rule runs the rule
        // again before the outer run goes on; both lay out the same.
        int tiefe = 0, tiefste = 0;
        auto verbindung = connect(Form1, &TForm::OnResize, Form1, [&] {
            ++tiefe;
            tiefste = std::max(tiefste, tiefe);
            // Only the outermost run sets the height, and only while it is not 450 yet. Without
            // both conditions the handler would keep answering its own change.
            if (tiefe == 1 && Form1->Height() != 450)
                Form1->SetHeight(450);
            --tiefe;
        });
        Form1->SetHeight(420);
        QTRY_COMPARE(Form1->Height(), 450);
        QTRY_COMPARE(Form1->StringGrid->height(), 450 - 236);
        // The handler refers to local variables, and it would turn cleanup's design height into
        // 450 again, so it has to go before the test ends.
        disconnect(verbindung);
        QCOMPARE(Form1->GroupBox->y(), 450 - 153);
    }

    void maximisingAndRestoringRunTheRule() {
        Form1->showMaximized();
        // Larger than the normal window, frame included, and laid out for it.
        QTRY_VERIFY(Form1->height() > entwurf::kHauptfenster.height());
        // The maximised height depends on the screen, so the expected places are worked out from
        // the height the window got, with the same 236, 153 and 185 as in the resize table.
        QTRY_COMPARE(Form1->StringGrid->height(), Form1->Height() - 236);
        const int h = Form1->Height();
        QCOMPARE(Form1->GroupBox->pos(), QPoint(12, h - 153));
        QCOMPARE(Form1->SummenPanel->pos(), QPoint(8, h - 185));
        Form1->showNormal();
        QTRY_COMPARE(Form1->Height(), entwurf::kHauptfenster.height());
        QTRY_COMPARE(Form1->StringGrid->height(), 151);
        QCOMPARE(Form1->GroupBox->pos(), QPoint(12, 234));
    }

    // Emptying the log also writes its fixed parts: widths, headings and the move numbers, padded
    // to four characters so that 1, 10 and 50 line up at the right.
    void logIsLaidOutByTheNewGame() {
        Form1->ProtokollLeeren();
        TStringGrid* g = Form1->StringGrid;
        QCOMPARE(g->ColWidths(0), 33);
        QCOMPARE(g->ColWidths(1), 70);
        QCOMPARE(g->ColWidths(2), 160);
        QCOMPARE(g->Cells(0, 0), QStringLiteral(" Zug"));
        QCOMPARE(g->Cells(1, 0), QStringLiteral("   Spieler"));
        QCOMPARE(g->Cells(2, 0), QStringLiteral("               Krok"));
        QCOMPARE(g->Cells(0, 1), QStringLiteral("   1"));
        QCOMPARE(g->Cells(0, 9), QStringLiteral("   9"));
        QCOMPARE(g->Cells(0, 10), QStringLiteral("  10"));
        QCOMPARE(g->Cells(0, 50), QStringLiteral("  50"));
        for (int r = 1; r <= 50; ++r) {
            QCOMPARE(g->Cells(1, r), QString());
            QCOMPARE(g->Cells(2, r), QString());
        }
        // The current cell rests in the last row while the view stays at the top: making row 50
        // current must not leave the log scrolled down.
        QCOMPARE(g->Row(), 50);
        QCOMPARE(g->TopRow(), 1);
    }

    // The grid's inner height is 4 less than its outer one: 151 gives 147 and 117 gives 113. The
    // row counts are the base of the scrolling test below.
    void logShowsSixRowsAtTheDesignHeightAndFourAtTheMinimum() {
        Form1->ProtokollLeeren();
        QCOMPARE(Form1->StringGrid->viewport()->height(), 147);
        QCOMPARE(Form1->StringGrid->VisibleRowCount(), 6);
        SetOuterHeight(entwurf::kHauptfensterMinimum.height());
        QCOMPARE(Form1->StringGrid->viewport()->height(), 113);
        QCOMPARE(Form1->StringGrid->VisibleRowCount(), 4);
    }

    // As soon as a move's number reaches the count of visible rows, the top row becomes move -
    // visible + 1: with six rows, move 7 gives 2 and shows rows 2 to 7; with four rows, move 5
    // gives 2. Earlier moves leave the top row alone.
    void movesScrollTheLogSoTheirRowIsTheLowestShown_data() {
        QTest::addColumn<int>("fensterHoehe");
        QTest::addColumn<int>("vomBenutzer"); // top row the user scrolled to, 0: none
        QTest::addColumn<QList<int>>("obersteZeilen"); // top row after moves 1, 2, ...
        const int entwurfsHoehe = entwurf::kHauptfenster.height();
        QTest::newRow("six rows: moves 6, 7 and 8")
            << entwurfsHoehe << 0 << QList<int>{1, 1, 1, 1, 1, 1, 2, 3};
        QTest::newRow("four rows at the minimum")
            << entwurf::kHauptfensterMinimum.height() << 0 << QList<int>{1, 1, 1, 1, 2, 3};
        // Shows that early moves do not scroll back: the view stays at 10 for moves 1 to 5, though
        // their rows are out of sight. Move 6 is the first to set the top row, to 6 - 6 + 1 = 1.
        QTest::newRow("user scrolled away during the first moves")
            << entwurfsHoehe << 10 << QList<int>{10, 10, 10, 10, 10, 1, 2};
    }
    void movesScrollTheLogSoTheirRowIsTheLowestShown() {
        QFETCH(int, fensterHoehe);
        QFETCH(int, vomBenutzer);
        QFETCH(QList<int>, obersteZeilen);
        SetOuterHeight(fensterHoehe);
        // The height is set before the log is emptied, so the top row starts at 1 with the visible
        // row count already final.
        Form1->ProtokollLeeren();
        if (vomBenutzer)
            Form1->StringGrid->SetTopRow(vomBenutzer);
        for (int z = 1; z <= obersteZeilen.size(); ++z) {
            Form1->ZugEintragen(Zug(z, 10 + z, {}));
            QCOMPARE(Form1->StringGrid->TopRow(), obersteZeilen[z - 1]);
        }
    }

    // A scored move puts the number in the player's column and the divisors in the other; a lost
    // one leaves the player's cell empty and puts the number itself in the other. The log prints
    // the list it is given and does not work it out: 10 with only 5 handed over shows " 5".
    void moveRowsForAScoredAndALostMove_data() {
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QList<int>>("teiler");
        QTest::addColumn<QString>("spieler");
        QTest::addColumn<QString>("krok");
        QTest::newRow("lost move on 1") << 1 << QList<int>{} << "" << " 1";
        QTest::newRow("12 of 14") << 12 << QList<int>{1, 2, 3, 4, 6} << "     12"
                                  << " 1, 2, 3, 4, 6";
        QTest::newRow("10 for one divisor") << 10 << QList<int>{5} << "     10" << " 5";
        QTest::newRow("48, the longest text") << 48 << QList<int>{1, 2, 3, 4, 6, 8, 12, 16, 24}
                                              << "     48" << " 1, 2, 3, 4, 6, 8, 12, 16, 24";
    }
    void moveRowsForAScoredAndALostMove() {
        QFETCH(int, zahl);
        QFETCH(QList<int>, teiler);
        QFETCH(QString, spieler);
        QFETCH(QString, krok);
        Form1->ProtokollLeeren();
        Form1->ZugEintragen(Zug(1, zahl, std::vector<int32_t>(teiler.begin(), teiler.end())));
        QCOMPARE(Form1->StringGrid->Cells(1, 1), spieler);
        QCOMPARE(Form1->StringGrid->Cells(2, 1), krok);
        // The row below must stay empty, so a move writes to its own row only.
        QCOMPARE(Form1->StringGrid->Cells(1, 2), QString());
    }

    void fiftyMovesFillEveryRowAndEndWithRowFiftyInSight() {
        Form1->ProtokollLeeren();
        for (int z = 1; z <= 50; ++z)
            Form1->ZugEintragen(Zug(z, z, {}));
        TStringGrid* g = Form1->StringGrid;
        for (int r = 1; r <= 50; ++r) {
            QCOMPARE(g->Cells(1, r), QString());
            QCOMPARE(g->Cells(2, r), QLatin1Char(' ') + QString::number(r));
        }
        // With six visible rows the last move ends at 50 - 6 + 1 = 45, which shows rows 45 to 50.
        QCOMPARE(g->TopRow(), 45);
        QCOMPARE(g->Row(), 50);
    }

    void clearingTwiceLeavesTheSameLogAndResetsTheCurrentCellInItsColumn() {
        TStringGrid* g = Form1->StringGrid;
        Form1->ZugEintragen(Zug(3, 12, {1, 2}));
        // Puts the current cell away from where emptying leaves it, so the checks below can tell
        // that the row is reset to 50 while the column stays 2.
        g->SetCol(2);
        g->SetRow(3);
        Form1->ProtokollLeeren();
        QCOMPARE(g->Row(), 50);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->TopRow(), 1);
        QStringList einmal;
        // Row 0 is included, so the headings are compared along with the entries.
        for (int r = 0; r <= 50; ++r)
            for (int c = 0; c < 3; ++c)
                einmal << g->Cells(c, r);
        Form1->ProtokollLeeren();
        QStringList zweimal;
        for (int r = 0; r <= 50; ++r)
            for (int c = 0; c < 3; ++c)
                zweimal << g->Cells(c, r);
        QCOMPARE(zweimal, einmal);
        QCOMPARE(g->Row(), 50);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->TopRow(), 1);
        // Takes the current cell out of column 2 again, since emptying the log would carry that
        // column into later tests.
        g->SetCol(1);
    }

    void everyControlIsExposedToAssistiveTechnologyByItsCaption() {
        auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        auto rolle = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->role(); };
        auto zustand = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->state(); };
        QCOMPARE(rolle(Form1), QAccessible::Window);
        QCOMPARE(name(Form1), Form1->windowTitle());
        QCOMPARE(rolle(Regeln), QAccessible::Window);
        QCOMPARE(name(Form1->NeuButton), QStringLiteral("Neues Spiel"));
        QCOMPARE(name(Form1->HilfeButton), QStringLiteral("Regeln"));
        QCOMPARE(name(Form1->EndeButton), QStringLiteral("Ende"));
        QCOMPARE(name(Form1->OkButton), QStringLiteral("OK"));
        QCOMPARE(rolle(Form1->OkButton), QAccessible::Button);
        QCOMPARE(name(Form1->GroupBox), QStringLiteral(" Wieviele Zahlen? "));
        QCOMPARE(name(Form1->Label1), QStringLiteral("Einen Wert zwischen 1 und 50 eingeben:"));
        QCOMPARE(name(Form1->LabelKrokSumme), Form1->LabelKrokSumme->text());
        // The input field has no caption, so its accessible name is the text of Label1, while the
        // number typed in is reported separately as its value.
        QCOMPARE(name(Form1->SpinEdit), QStringLiteral("Einen Wert zwischen 1 und 50 eingeben:"));
        QCOMPARE(rolle(Form1->SpinEdit), QAccessible::SpinBox);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1->SpinEdit)->text(QAccessible::Value),
                 Form1->SpinEdit->text());
        QCOMPARE(rolle(Form1->StringGrid), QAccessible::Table);
        QAccessibleTableInterface* tabelle =
            QAccessible::queryAccessibleInterface(Form1->StringGrid)->tableInterface();
        QVERIFY(tabelle);
        // The two interfaces take their arguments in opposite order: cellAt wants row, then
        // column, Cells wants column, then row. Both sides mean the heading of the third column.
        QCOMPARE(tabelle->cellAt(0, 2)->text(QAccessible::Name), Form1->StringGrid->Cells(2, 0));
        QCOMPARE(tabelle->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
        QCOMPARE(tabelle->cellAt(3, 0)->role(), QAccessible::RowHeader);

        // The number buttons carry their numbers, and their states as they are.
        Form1->NeuButton->click();
        Form1->SpinEdit->setText(QStringLiteral("12"));
        Form1->OkButton->click();
        Form1->Button(10)->click();
        // The samples cover numbers in the game and beyond it: 13 and 50 must be invisible, since
        // only 1 to 12 take part. Whether a button is disabled is compared with the game's own
        // state. The casts are there because the state's fields are single bits and QCOMPARE wants
        // two values of one type.
        for (int k : {1, 5, 10, 12, 13, 50}) {
            QCOMPARE(name(Form1->Button(k)), QString::number(k));
            QCOMPARE(bool(zustand(Form1->Button(k)).disabled), !Form1->SpielStand().ZahlFrei(k));
            QCOMPARE(bool(zustand(Form1->Button(k)).invisible), k > 12);
        }
        QVERIFY(zustand(Form1->GroupBox).invisible);
        // Row 1 holds the first move; the divisors of 10 that were still free are 1, 2 and 5.
        QCOMPARE(tabelle->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral(" 1, 2, 5"));
        // Leaves the started game behind, so that later tests do not find it half played.
        Form1->NeuButton->click();
    }

    void rulesButtonShowsTheRulesWindow() {
        Form1->HilfeButton->click();
        QVERIFY(Regeln->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        Regeln->close();
        QVERIFY(!Regeln->isVisible());
        // Gives the activation back to the main window and waits for it, as the rules window held
        // it until it was closed.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    // Last: closing the main window ends the event loop, also while the rules
    // window is shown.
    void closingTheMainWindowEndsTheProgram_data() {
        QTest::addColumn<bool>("durchEnde");
        QTest::newRow("Ende button") << true;
        QTest::newRow("close box") << false;
    }
    void closingTheMainWindowEndsTheProgram() {
        QFETCH(bool, durchEnde);
        // The row before has closed the main window, so it is shown again for each row. With the
        // rules window open too, Qt's own rule of quitting after the last window cannot end the
        // loop: closing the main window has to do it.
        Form1->show();
        Regeln->show();
        // The zero timer fires only once exec() runs. Closing before that would come too early, as
        // a loop that has not started cannot be ended.
        QTimer::singleShot(0, Form1, [durchEnde] {
            if (durchEnde)
                Form1->EndeButton->click();
            else
                Form1->close();
        });
        QTimer wachhund;
        wachhund.setSingleShot(true);
        // Ends a loop that does not stop by itself: after five seconds exec() returns 99, and the
        // comparison with 0 fails instead of the run hanging.
        connect(&wachhund, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        wachhund.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
        // The rules window may still be open after the loop has ended; it is hidden so that the
        // next row starts with both windows closed.
        Regeln->hide();
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc file has to be included here, after
// the class definition.
KROK_WINDOW_TEST_MAIN(UKrokTest)

#include "ukrok_test.moc"
