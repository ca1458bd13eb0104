// A push button of a standard kind.
#include "widgets/tbitbtn.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The check mark of an OK button: a dark green tick with a lighter inner line.
QPixmap CheckGlyph() {
    QPixmap p(TBitBtn::kGlyphSize, TBitBtn::kGlyphSize);
    // A new pixmap's pixels are undefined until filled; the transparent ground lets the button
    // face show around the tick.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    const QPoint tick[] = {{3, 9}, {7, 13}, {15, 4}};
    g.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    g.drawPolyline(tick, 3);
    g.setPen(QPen(QColor(0, 192, 0), 1));
    g.drawPolyline(tick, 3);
    return p;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == TBitBtnKind::bkOK) {
        setText(QStringLiteral("OK"));
        glyph_ = CheckGlyph();
        setDefault(true);
    }
    update();
}

QRect TBitBtn::GlyphRect() const {
    if (glyph_.isNull())
        return {};
    // Glyph, gap and caption are centred as one block. With a caption 20 pixels wide in a 75 x 25
    // button, total is 42, so the glyph's left is 16 and its top 3.
    const int total = kGlyphSize + kSpacing + fontMetrics().horizontalAdvance(text());
    return {(width() - total) / 2, (height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize};
}

QRect TBitBtn::CaptionRect() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a glyph at 16 ends at
    // 33 and the caption starts at 38.
    const int left =
        glyph_.isNull() ? (width() - textWidth) / 2 : GlyphRect().right() + 1 + kSpacing;
    return {left, 0, textWidth, height()};
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style gets neither text nor icon and draws only the button's face; both are painted
    // below, exactly where GlyphRect and CaptionRect report them.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    // A pressed button shows its face one pixel down and to the right.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    if (!glyph_.isNull()) {
        // QIcon derives the greyed look of a disabled button from the one glyph.
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        p.drawPixmap(GlyphRect().topLeft() + shift, QIcon(glyph_).pixmap(glyph_.size(), mode));
    }
    p.drawItemText(CaptionRect().translated(shift), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                   isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame lies 4 pixels inside each edge and, unlike glyph and caption, does not
        // shift while pressed.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
