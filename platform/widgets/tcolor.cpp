// Text colours as the form descriptions name them, kept legible on the palette in use.
#include "widgets/tcolor.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor Fixed(TColor color) {
    return color == TColor::clBlue ? QColor(0, 0, 255) : QColor(0, 0, 0);
}

// The colour moved by step 255ths of the way towards another.
QColor Mixed(const QColor& from, const QColor& to, int step) {
    auto channel = [step](int a, int b) { return a + (b - a) * step / 255; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// Keeps one control's text colour: sets it now and again after every change
// of the palettes it depends on.
class FontColorKeeper : public QObject {
public:
    static QString Name() { return QStringLiteral("fontColorKeeper"); }

    FontColorKeeper(QWidget* control, TColor color) : QObject(control), control_(control), color_(color) {
        setObjectName(Name());
        control->installEventFilter(this);
        Apply();
    }

    void SetColor(TColor color) {
        color_ = color;
        Apply();
    }

protected:
    // A new application palette reaches the control as a change of the
    // colours it inherits, its background among them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && !applying_ && event->type() == QEvent::PaletteChange)
            Apply();
        return false;
    }

private:
    void Apply() {
        applying_ = true;
        const QPalette system = QApplication::palette(control_);
        // Only the text colours become the control's own; the others keep
        // following its parent and the application.
        QPalette palette = control_->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor colour =
                color_ == TColor::clWindowText
                    ? system.color(group, QPalette::WindowText)
                    : LegibleColor(Fixed(color_), palette.color(group, control_->backgroundRole()),
                                   system.color(group, control_->foregroundRole()));
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                palette.setColor(group, role, colour);
        }
        control_->setPalette(palette);
        applying_ = false;
    }

    QWidget* control_;
    TColor color_;
    bool applying_ = false;
};

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleColor(const QColor& fixed, const QColor& background, const QColor& systemText) {
    if (ContrastRatio(fixed, background) >= kLegibleContrast)
        return fixed;
    if (fixed.hsvHue() < 0)
        return systemText;
    // White or black, whichever stands out more, reaches at least 4.58:1 on
    // any background. On a background where even it falls short of
    // kSubstituteContrast, the colour goes as far as its hue allows.
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor towards = ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    const double wanted = std::min(kSubstituteContrast, ContrastRatio(towards, background));
    for (int step = 1; step < 254; ++step) {
        const QColor mixed = Mixed(fixed, towards, step);
        if (ContrastRatio(mixed, background) >= wanted)
            return mixed;
    }
    return Mixed(fixed, towards, 254);
}

void SetFontColor(QWidget* control, TColor color) {
    if (auto* keeper = control->findChild<QObject*>(FontColorKeeper::Name(), Qt::FindDirectChildrenOnly))
        static_cast<FontColorKeeper*>(keeper)->SetColor(color);
    else
        new FontColorKeeper(control, color);
}
