// Every text of the two windows against the background it is drawn on, under
// a light and a dark palette set while the program runs, measured from the
// windows' pictures.
#include <QApplication>
#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "bedienung.h"
#include "fenster_test.h"
#include "farben.h"
#include "widgets/tcolor.h"

using namespace farben;

namespace {

// A dark palette with the colours GTK's Adwaita dark theme hands to Qt.
QPalette DarkPalette() {
    const QColor text(238, 238, 236);
    const QColor face(53, 53, 53);
    const QColor field(45, 45, 45);
    // The order of the arguments is window text, button, light, dark, mid, text, bright text,
    // base, window. So `face` serves both buttons and windows, and `field` is the ground of entry
    // fields.
    QPalette p(text, face, QColor(75, 75, 75), QColor(30, 30, 30), QColor(40, 40, 40), text, QColor(255, 255, 255),
               field, face);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    // Has to follow the setColor calls above that name no colour group: those write to every
    // group, so a later one for ButtonText would overwrite the disabled grey with the normal text
    // colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(145, 145, 144));
    return p;
}

}  // namespace

// Switches the application palette while both windows live, then checks the texts in pictures
// grabbed from them. UsePalette changes the palette and waits for the windows to take it, Show
// brings the wanted window and game state to the front, and the helpers of namespace farben find
// and measure the text. The tests share the two windows, so each run has to leave the palette
// light and the controls enabled for the next.
class FarbenTest : public QObject {
    Q_OBJECT

private:
    // The application's palette as found at the start, kept by initTestCase before a test replaces
    // it; UsePalette goes back to this copy.
    QPalette light_;

    // Qt hands a new application palette to the windows through the event
    // loop.
    void UsePalette(const QString& name) {
        const QPalette wanted = name == QLatin1String("dark") ? DarkPalette() : light_;
        // Nothing is set when the palette is already the wanted one, as in cleanup after a row
        // that ran on light.
        if (QApplication::palette() != wanted)
            QApplication::setPalette(wanted);
        const QColor face = wanted.color(QPalette::Window);
        // Runs the event loop until the window has the new face colour, or fails after the
        // timeout. Without the wait a picture could still show the old palette.
        QTRY_COMPARE(Form1->palette().color(QPalette::Window), face);
        QTRY_COMPARE(Regeln->palette().color(QPalette::Window), face);
    }

    // The control's window as ShowWithGame shows it, activated by Qt.
    static void Show(QWidget* control, bool game) {
        ShowWithGame(control, game, Aktiviere);
    }

private slots:
    void initTestCase() {
        light_ = QApplication::palette();
        // The light palette is one: dark text on light faces.
        QVERIFY(RelativeLuminance(light_.color(QPalette::Window)) > 0.5);
        // Both bounds matter to the later tests, which expect the fixed black and blue under this
        // palette; a desktop that starts dark fails here and not in every row.
        QVERIFY(RelativeLuminance(light_.color(QPalette::WindowText)) < 0.1);
        Regeln->show();
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    // QtTest calls this after each data row, a failed one included, so a row that stopped under
    // the dark palette does not pass it on.
    void cleanup() { UsePalette(QStringLiteral("light")); }

    void everyTextIsLegibleAndFixedColoursStayOnLight_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("game");
        QTest::addColumn<QString>("colour");
        AddTextRows(QStringLiteral("light"));
        AddTextRows(QStringLiteral("dark"));
    }

    void everyTextIsLegibleAndFixedColoursStayOnLight() {
        QFETCH(QString, palette);
        QFETCH(QString, control);
        QFETCH(QString, part);
        QFETCH(bool, game);
        QFETCH(QString, colour);

        UsePalette(palette);
        QWidget* w = Control(control);
        QVERIFY(w);
        Show(w, game);
        const QImage picture = w->window()->grab().toImage();
        // Built from the source palettes and not read back from the window, so CheckText compares
        // the controls with what the desktop gave.
        const QPalette system = palette == QLatin1String("light") ? light_ : DarkPalette();
        CheckText(w, part, picture, palette, colour, system);
    }

    void disabledControlsStayGreyed_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("control");
        // Names the control to switch off, which may be the parent of the one measured: disabling
        // GroupBox disables the prompt, the field and OK inside it. An empty name means the game
        // itself has disabled the control.
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("game");
        for (const QString& palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
            const auto row = [&](const char* what, const char* control, const char* disabled, const char* part,
                                 bool game) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 palette").arg(QLatin1String(what), palette)))
                    << palette << control << disabled << part << game;
            };
            row("Neues Spiel", "NeuButton", "NeuButton", "face", false);
            row("group title", "GroupBox", "GroupBox", "title", false);
            row("prompt", "Label1", "GroupBox", "label", false);
            row("spin value", "SpinEdit", "GroupBox", "field", false);
            row("OK", "OkButton", "GroupBox", "caption", false);
            // The move on 12 has disabled the buttons of 12 and its divisors.
            row("used number button", "Button12", "", "face", true);
        }
    }

    void disabledControlsStayGreyed() {
        QFETCH(QString, palette);
        QFETCH(QString, control);
        QFETCH(QString, disabled);
        QFETCH(QString, part);
        QFETCH(bool, game);

        UsePalette(palette);
        QWidget* w = Control(control);
        QVERIFY(w);
        Show(w, game);
        // Asking for the Active group gives the enabled colour whatever state the control is in,
        // which matters for Button12, already disabled at this point.
        const QColor enabledInk = w->palette().color(QPalette::Active, w->foregroundRole());
        if (!disabled.isEmpty())
            Control(disabled)->setEnabled(false);
        QVERIFY(!w->isEnabled());
        const QImage picture = w->window()->grab().toImage();
        // Enabled again before the pixel checks, since a failing check leaves the function at once
        // and the control would stay disabled for later rows. The picture is already taken and
        // does not change.
        if (!disabled.isEmpty())
            Control(disabled)->setEnabled(true);

        const QRect area = TextArea(w, part);
        // Feeds only the log line below; the verdict comes from the pixels.
        const Measured m = Measure(picture, area);
        qInfo("%-16s %-5s palette, disabled: text %s on %s, contrast %5.2f:1", qPrintable(control),
              qPrintable(palette), qPrintable(Hex(m.ink)), qPrintable(Hex(m.background)), m.contrast);

        // Greyed: the system's disabled text colour is drawn, the control's
        // own text colour nowhere.
        const QPalette system = QApplication::palette(w);
        // Three roles, because controls differ in the one they draw text with. The mask drops the
        // alpha byte, as it does for the pixels, so that equal colours compare equal. In the dark
        // palette all three are (145, 145, 144), which leaves the single entry 0x919190.
        QSet<QRgb> greyed;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            greyed.insert(system.color(QPalette::Disabled, role).rgb() & 0xffffff);
        bool greyedDrawn = false;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y) & 0xffffff;
                greyedDrawn = greyedDrawn || greyed.contains(pixel);
                // One pixel of exactly the enabled colour fails the row, while for the grey a
                // single pixel anywhere in the area is enough.
                QVERIFY2(pixel != (enabledInk.rgb() & 0xffffff), qPrintable(Hex(enabledInk)));
            }
        QVERIFY(greyedDrawn);
    }

    // After a dark palette, the light one brings back every fixed colour
    // exactly, in the palettes that paint the active and the inactive window.
    void fixedColoursComeBackWithTheLightPalette_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Neues Spiel") << "NeuButton" << QColor(0, 0, 0);
        QTest::newRow("Regeln") << "HilfeButton" << QColor(0, 0, 0);
        QTest::newRow("Ende") << "EndeButton" << QColor(0, 0, 0);
        QTest::newRow("group title") << "GroupBox" << QColor(0, 0, 255);
        QTest::newRow("prompt") << "Label1" << QColor(0, 0, 0);
        QTest::newRow("spin value") << "SpinEdit" << QColor(0, 0, 255);
        QTest::newRow("OK") << "OkButton" << QColor(0, 0, 0);
    }

    void fixedColoursComeBackWithTheLightPalette() {
        QFETCH(QString, control);
        QFETCH(QColor, colour);

        QWidget* w = Control(control);
        QVERIFY(w);
        UsePalette(QStringLiteral("dark"));
        // The colour must first have given way to the dark palette, or finding it again below
        // would prove nothing about its return.
        QVERIFY(w->palette().color(QPalette::Active, w->foregroundRole()) != colour);
        UsePalette(QStringLiteral("light"));
        // Two groups by three roles make six comparisons per row, so a colour restored only in the
        // active window, or only in the role the control draws with, is caught.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                QCOMPARE(w->palette().color(group, role), colour);
    }
};

// Creates the application and then both windows before the test object, so Form1 and Regeln
// already exist when initTestCase runs.
KROK_WINDOW_TEST_MAIN(FarbenTest)
#include "farben_test.moc"
