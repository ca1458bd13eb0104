// Tests of text colours: the contrast formula, the legible stand-in for a
// fixed colour and how a control's colour follows palette changes.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "widgets/tcolor.h"

namespace {

// Texts in one colour on faces of another; disabled texts grey.
QPalette Palette(const QColor& text, const QColor& face) {
    // This constructor derives the remaining colours from the two faces, so every text role and
    // Base must be set afterwards to get known values.
    QPalette p(face, face);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // Without a group, setColor writes the role for all groups, Disabled included. The grey
        // therefore has to be set after it, or the text colour would overwrite it.
        p.setColor(role, text);
        p.setColor(QPalette::Disabled, role, QColor(150, 150, 150));
    }
    p.setColor(QPalette::Base, face);
    return p;
}

const QColor kDarkFace(53, 53, 53);
const QColor kDarkText(238, 238, 236);
const QColor kLightFace(239, 239, 239);

}  // namespace

// QTest runs the slots in the order declared and feeds each one from the slot of the same name
// ending in _data. The first two tests call plain colour functions, the last needs live widgets
// and the application's palette.
class TColorTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatioByTheWcagFormula_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter luminance + 0.05) / (darker + 0.05), here 1.05 / 0.05 = 21, the
        // largest possible. The next row swaps the colours to show that their order does not
        // matter.
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("white on black, the same") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
        QTest::newRow("a colour on itself") << QColor(53, 53, 53) << QColor(53, 53, 53) << 1.0;
        QTest::newRow("grey 777777 on white, just short of 4.5") << QColor(0x77, 0x77, 0x77) << QColor(255, 255, 255) << 4.48;
        // Pure blue has luminance 0.0722, so 1.05 / 0.1222 gives 8.59.
        QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(255, 255, 255) << 8.59;
        QTest::newRow("black on a dark face") << QColor(0, 0, 0) << kDarkFace << 1.71;
        QTest::newRow("blue on a dark face") << QColor(0, 0, 255) << kDarkFace << 1.43;
    }

    void contrastRatioByTheWcagFormula() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios carry two decimals, so the result is rounded likewise: grey 777777
        // on white comes to about 4.478 and compares as 4.48.
        QCOMPARE(std::round(ContrastRatio(a, b) * 100) / 100, ratio);
    }

    void legibleColorKeepsWhatIsLegibleAndReplacesTheRest_data() {
        QTest::addColumn<QColor>("fixed");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("expected");  // "fixed", "system" or "mixed"

        QTest::newRow("black on a light face stays black") << QColor(0, 0, 0) << kLightFace << "fixed";
        QTest::newRow("blue on a light face stays blue") << QColor(0, 0, 255) << kLightFace << "fixed";
        QTest::newRow("blue on white stays blue") << QColor(0, 0, 255) << QColor(255, 255, 255) << "fixed";
        QTest::newRow("black on a dark face gives way to the system text") << QColor(0, 0, 0) << kDarkFace << "system";
        QTest::newRow("blue on a dark face becomes a lighter blue") << QColor(0, 0, 255) << kDarkFace << "mixed";
        QTest::newRow("blue on a dark field becomes a lighter blue") << QColor(0, 0, 255) << QColor(45, 45, 45) << "mixed";
        QTest::newRow("blue on GTK's dark group face becomes a lighter blue")
            << QColor(0, 0, 255) << QColor(50, 50, 50) << "mixed";
        // Black stands out from this face slightly more than white does, about 4.73:1 against
        // 4.44:1, so the way to more contrast is darker here, unlike in the rows above.
        QTest::newRow("blue on a middle blue face becomes a darker blue")
            << QColor(0, 0, 255) << QColor(110, 110, 200) << "mixed";
    }

    void legibleColorKeepsWhatIsLegibleAndReplacesTheRest() {
        QFETCH(QColor, fixed);
        QFETCH(QColor, background);
        QFETCH(QString, expected);

        const QColor systemText(238, 238, 236);
        const QColor chosen = LegibleColor(fixed, background, systemText);
        qInfo("%s on %s: %s, contrast %.2f:1", qPrintable(fixed.name()), qPrintable(background.name()),
              qPrintable(chosen.name()), ContrastRatio(chosen, background));
        if (expected == QLatin1String("fixed")) {
            QCOMPARE(chosen, fixed);
        } else if (expected == QLatin1String("system")) {
            QCOMPARE(chosen, systemText);
        } else {
            QVERIFY(ContrastRatio(chosen, background) >= kLegibleContrast);
            // Mixing with white or black leaves the hue as it was. A plain grey, white or black
            // has hue -1, so giving up the blue altogether would fail here.
            QCOMPARE(chosen.hsvHue(), fixed.hsvHue());
            const bool lighter = RelativeLuminance(chosen) > RelativeLuminance(fixed);
            // The end is the colour the mixing heads for, and so the limit of the contrast that
            // can be had in that direction.
            const QColor end = lighter ? QColor(255, 255, 255) : QColor(0, 0, 0);
            if (ContrastRatio(end, background) < kSubstituteContrast) {
                // No colour reaches the margin here: as far as the hue allows.
                QVERIFY(ContrastRatio(chosen, end) < 1.05);
                // The checks below presuppose that the wider margin was reached.
                return;
            }
            QVERIFY(ContrastRatio(chosen, background) >= kSubstituteContrast);
            // Mixed just far enough: a step of one less falls short.
            const int back = lighter ? -1 : 1;
            // In a blue made lighter the blue channel stays at 255 and only red and green rise, so
            // one step back from (156, 156, 255) is (155, 155, 255). The clamp keeps the channels
            // within what QColor accepts.
            const QColor lessMixed(std::clamp(chosen.red() + back, 0, 255), std::clamp(chosen.green() + back, 0, 255),
                                   chosen.blue());
            // On the dark face (53, 53, 53) one such step takes the ratio from about 5.03 to 4.98,
            // so the allowance of 0.05 is about one step.
            QVERIFY(ContrastRatio(lessMixed, background) < kSubstituteContrast + 0.05);
            // The edge smoothing of the font mixes the background into the
            // text's pixels: with a sixteenth of it the text stays legible.
            auto smoothed = [&](int a, int b) { return a + (b - a + 8) / 16; };
            const QColor drawn(smoothed(chosen.red(), background.red()), smoothed(chosen.green(), background.green()),
                               smoothed(chosen.blue(), background.blue()));
            QVERIFY2(ContrastRatio(drawn, background) >= kLegibleContrast,
                     qPrintable(QStringLiteral("%1 drawn as %2: %3:1")
                                    .arg(chosen.name(), drawn.name())
                                    .arg(ContrastRatio(drawn, background), 0, 'f', 2)));
        }
    }

    // A label in a window, as a form holds its controls. The colours are
    // chosen again when the window's palette changes and when the
    // application's does, against the new background; the system's text
    // colour is the application's.
    void fontColorFollowsPaletteChanges_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<QColor>("onLight");
        QTest::addColumn<QColor>("onDarkWindow");
        QTest::addColumn<QColor>("onDarkApplication");

        const QColor lightText(20, 20, 20);
        const QColor blue(0, 0, 255);
        QTest::newRow("clBlue") << int(TColor::clBlue) << blue << QColor(156, 156, 255) << QColor(156, 156, 255);
        // With only the window dark, the application's text is still (20, 20, 20), and that is
        // what black gives way to. Once the application is dark too, it is kDarkText.
        QTest::newRow("clBlack") << int(TColor::clBlack) << QColor(0, 0, 0) << lightText << kDarkText;
        QTest::newRow("clWindowText") << int(TColor::clWindowText) << lightText << lightText << kDarkText;
    }

    void fontColorFollowsPaletteChanges() {
        QFETCH(int, color);
        QFETCH(QColor, onLight);
        QFETCH(QColor, onDarkWindow);
        QFETCH(QColor, onDarkApplication);

        const QPalette light = Palette(QColor(20, 20, 20), kLightFace);
        const QPalette dark = Palette(kDarkText, kDarkFace);
        // Set before the widgets exist, so that they start from known colours and not from the
        // desktop's.
        QApplication::setPalette(light);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Wieviele Zahlen?"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The colour is chosen against the label's background, so the light face must have arrived
        // before SetFontColor is called.
        QTRY_COMPARE(label->palette().color(QPalette::Window), kLightFace);
        SetFontColor(label, TColor(color));
        // Window, button and field text alike, for the active and the
        // inactive window.
        auto textColours = [label] {
            QList<QColor> colours;
            // Two groups of three roles give the six entries that each comparison below expects.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                    colours.append(label->palette().color(group, role));
            return colours;
        };
        QCOMPARE(textColours(), QList<QColor>(6, onLight));

        window.setPalette(dark);
        QCOMPARE(label->palette().color(QPalette::Window), kDarkFace);
        QCOMPARE(textColours(), QList<QColor>(6, onDarkWindow));
        window.setPalette(QPalette());
        QCOMPARE(textColours(), QList<QColor>(6, onLight));

        QApplication::setPalette(dark);
        // The wait lets the application's change reach the label before its text colours are read.
        QTRY_COMPARE(label->palette().color(QPalette::Window), kDarkFace);
        QCOMPARE(textColours(), QList<QColor>(6, onDarkApplication));
        QVERIFY(ContrastRatio(onDarkApplication, kDarkFace) >= kLegibleContrast);
        // Going back to light checks the return path for the application's palette as well.
        QApplication::setPalette(light);
        QTRY_COMPARE(label->palette().color(QPalette::Window), kLightFace);
        QCOMPARE(textColours(), QList<QColor>(6, onLight));
        // Disabled text stays the application's grey.
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(150, 150, 150));
    }
};

// Supplies a main with a QApplication, which the widgets and the palette calls need.
QTEST_MAIN(TColorTest)
#include "tcolor_test.moc"
