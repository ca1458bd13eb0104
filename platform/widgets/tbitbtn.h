// A push button of a standard kind: its caption, glyph and default role come from the kind.
#pragma once

#include <QPixmap>
#include <QPushButton>

enum class TBitBtnKind { bkCustom, bkOK };

// Of kind bkOK the button reads "OK" with an 18 x 18 green check mark left of
// the caption, 4 pixels between them, the pair centred in the button; and it
// is its window's default button, which Enter clicks (see TForm).
class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);

    const QPixmap& Glyph() const { return glyph_; }

    // Where the glyph and the caption are drawn, in the button's coordinates.
    QRect GlyphRect() const;
    QRect CaptionRect() const;

    static constexpr int kGlyphSize = 18;
    static constexpr int kSpacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    QPixmap glyph_;
};
