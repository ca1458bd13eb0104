// Text colours as the form descriptions name them, kept legible on the palette in use.
#pragma once

#include <QColor>

class QWidget;

// The colours the form descriptions give texts: two fixed colours and the
// system's window-text colour.
enum class TColor { clBlack, clBlue, clWindowText };

// The relative luminance of a colour by the WCAG formula, from 0 (black) to
// 1 (white), and the contrast ratio of two colours, from 1 to 21.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast at which a text counts as legible on its background.
inline constexpr double kLegibleContrast = 4.5;

// The contrast a substitute colour is chosen for. The edge smoothing of the
// font mixes the background into a text's pixels, also into the strokes of
// a small bold text, so a colour chosen at exactly kLegibleContrast shows
// less (blue on GTK's dark face: #8d8dff chosen, #8c8cfd drawn, 4.45:1).
// With this margin a text keeps kLegibleContrast with a sixteenth of the
// background mixed into it.
inline constexpr double kSubstituteContrast = 5.0;

// The colour a text meant to be `fixed` is drawn in on `background`: the
// colour itself where it reaches kLegibleContrast. Otherwise a colour that
// has a hue keeps it, mixed with white (on a dark background) or black (on a
// light one) just far enough to reach kSubstituteContrast (or as far as the
// hue allows, on a background of middle brightness where no colour reaches
// it), so blue becomes a lighter blue on a dark face; a colour without one
// (black) gives way to the system's text colour.
QColor LegibleColor(const QColor& fixed, const QColor& background, const QColor& systemText);

// Gives the control's texts the colour (its window text, button text and
// field text alike) for the active and the inactive window; a disabled
// control keeps the system's greyed text. clWindowText follows the system's
// colour. A fixed colour stays exactly as it is wherever it is legible on the
// background the control's texts are drawn on (its background role: button
// face, field or window) and gives way by LegibleColor where it is not. The
// colours are chosen again whenever the control's palette changes, which a
// new application palette (the desktop switching to a dark theme) does by
// changing the background the control inherits.
void SetFontColor(QWidget* control, TColor color);
