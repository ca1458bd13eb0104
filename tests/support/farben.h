// Measuring the texts of the two windows in their pictures: where each text
// is drawn, and its contrast against the background it is drawn on.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "widgets/tcolor.h"

namespace farben {

inline QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

struct Measured {
    QColor ink;
    QColor background;
    double contrast = 0;
};

// The background is the colour most pixels of the area have; the ink is the
// pixel that stands out from it most.
inline Measured Measure(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    Measured m;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.background = QColor(it.key());
        }
    m.ink = m.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = ContrastRatio(QColor(it.key()), m.background);
        if (contrast > m.contrast) {
            m.contrast = contrast;
            m.ink = QColor(it.key());
        }
    }
    return m;
}

// Where a control draws its text, in its window's coordinates.
inline QRect TextArea(QWidget* control, const QString& part) {
    QRect area;
    QWidget* origin = control;
    if (part == QLatin1String("face")) {
        area = control->rect().adjusted(5, 5, -5, -5);
    } else if (part == QLatin1String("caption")) {
        // Between the bevel and the focus frame, right of the glyph.
        area = static_cast<TBitBtn*>(control)->CaptionRect().intersected(control->rect().adjusted(0, 5, 0, -5));
    } else if (part == QLatin1String("title")) {
        auto* box = static_cast<QGroupBox*>(control);
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        area = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    } else if (part == QLatin1String("label")) {
        area = control->rect();
    } else if (part == QLatin1String("field")) {
        area = control->rect().adjusted(3, 3, -3 - TSpinEdit::kArrowWidth, -3);
    } else if (part.startsWith(QLatin1String("cell"))) {
        auto* grid = static_cast<TStringGrid*>(control);
        const QStringList at = part.split(QLatin1Char(' '));
        area = grid->CellRect(at[1].toInt(), at[2].toInt()).adjusted(1, 1, -1, -1);
        origin = grid->viewport();
    } else if (part == QLatin1String("first line")) {
        auto* memo = static_cast<QPlainTextEdit*>(control);
        origin = memo->viewport();
        area = QRect(2, 2, origin->width() - 4, 20);
    }
    return QRect(origin->mapTo(control->window(), area.topLeft()), area.size());
}

// Shows the control's window, brought to the front by activate (which
// returns once the window is active, or fails the test), with the count entry
// or with a game of 14 numbers after the move on 12, and the log focused.
template <typename Activate>
void ShowWithGame(QWidget* control, bool game, Activate activate) {
    QWidget* window = control->window();
    window->show();
    activate(window);
    if (QTest::currentTestFailed() || window != Form1)
        return;
    Form1->NeuButton->click();
    Form1->SpinEdit->setText(QStringLiteral("14"));
    Form1->SpinEdit->deselect();
    Form1->StringGrid->setFocus();
    if (game) {
        Form1->OkButton->click();
        Form1->Button(12)->click();
    }
    QVERIFY(control->isVisible());
}

inline QWidget* Control(const QString& name) {
    if (auto* w = Form1->findChild<QWidget*>(name))
        return w;
    return Regeln->findChild<QWidget*>(name);
}

// One row per text of the two windows: the control, the part of it that
// carries the text, whether a game must run for it to show, and the colour
// the form description gives it.
inline void AddTextRows(const QString& palette) {
    const auto row = [&](const char* what, const char* control, const char* part, bool game,
                         const char* colour) {
        QTest::newRow(qPrintable(QStringLiteral("%1, %2 palette").arg(QLatin1String(what), palette)))
            << palette << control << part << game << colour;
    };
    row("Neues Spiel", "NeuButton", "face", false, "clBlack");
    row("Regeln", "HilfeButton", "face", false, "clBlack");
    row("Ende", "EndeButton", "face", false, "clBlack");
    row("group title", "GroupBox", "title", false, "clBlue");
    row("prompt", "Label1", "label", false, "clBlack");
    row("spin value", "SpinEdit", "field", false, "clBlue");
    row("OK", "OkButton", "caption", false, "clBlack");
    row("Spieler-Summe", "Label2", "label", false, "clWindowText");
    row("player's total", "LabelSpielerSumme", "label", true, "clWindowText");
    row("Krok-Summe", "Label3", "label", false, "clWindowText");
    row("Krok's total", "LabelKrokSumme", "label", true, "clWindowText");
    row("number button", "Button14", "face", true, "clWindowText");
    row("log header", "StringGrid", "cell 2 0", true, "clWindowText");
    row("log row label", "StringGrid", "cell 0 1", true, "clWindowText");
    row("log move", "StringGrid", "cell 2 1", true, "clWindowText");
    row("rules text", "Memo", "first line", false, "system text");
}

// Checks the text of a control in a picture of its window, under the palette
// named "light" or "dark" that the desktop gives as `system`: legible on its
// background, drawn in the colour the control's palette gives it (up to the
// edge smoothing of the font), and that colour is the form description's
// under the light palette; under the dark one black gives way to the
// system's text colour and blue to a lighter blue. `colour` is the form
// description's: clBlack, clBlue, clWindowText, or "system text".
inline void CheckText(QWidget* w, const QString& part, const QImage& picture, const QString& palette,
                      const QString& colour, const QPalette& system) {
    const Measured m = Measure(picture, TextArea(w, part));
    qInfo("%-17s %-5s palette: text %s on %s, contrast %5.2f:1", qPrintable(w->objectName()), qPrintable(palette),
          qPrintable(Hex(m.ink)), qPrintable(Hex(m.background)), m.contrast);

    QVERIFY2(m.contrast >= kLegibleContrast, qPrintable(QString::number(m.contrast)));

    const QColor drawnWith = w->palette().color(QPalette::Active, w->foregroundRole());
    QVERIFY2(ContrastRatio(m.ink, drawnWith) < 1.1, qPrintable(Hex(drawnWith)));

    if (colour == QLatin1String("clWindowText")) {
        QCOMPARE(Hex(drawnWith), Hex(system.color(QPalette::WindowText)));
    } else if (colour == QLatin1String("system text")) {
        QCOMPARE(Hex(drawnWith), Hex(system.color(QPalette::Text)));
    } else if (palette == QLatin1String("light")) {
        QCOMPARE(Hex(drawnWith), colour == QLatin1String("clBlue") ? QStringLiteral("#0000ff") : QStringLiteral("#000000"));
    } else if (colour == QLatin1String("clBlack")) {
        QCOMPARE(Hex(drawnWith), Hex(system.color(w->foregroundRole())));
    } else {
        QCOMPARE(drawnWith.hsvHue(), 240);
        QVERIFY(RelativeLuminance(drawnWith) > RelativeLuminance(QColor(0, 0, 255)));
    }
}

} // namespace farben
