// The main window: move log, totals, count entry and the fifty number buttons.
#include "UKrok.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

#include "KrokIcon.h"
#include "URegeln.h"
#include "spielende.h"
#include "widgets/talign.h"
#include "forms/tapplication.h"
#include "widgets/tcolor.h"
#include "widgets/tcontrol.h"
#include "forms/tmessage.h"

TForm1* Form1 = nullptr;

namespace {

// The windows' fonts are given in pixels, laid out for 96 pixels per inch.
QFont PixelFont(int pixels, bool bold) {
    QFont f(TApplication::FontFace(QStringLiteral("MS Sans Serif")));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetFontAndColour(QWidget* w, int pixels, bool bold, TColor colour) {
    w->setFont(PixelFont(pixels, bold));
    SetFontColor(w, colour);
}

QString Zahl(int32_t k) { return QString::number(k); }

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setupUi(this);
    CreateNumberButtons();
    FontsAndColours();

    StringGrid->SetColCount(3);
    StringGrid->SetRowCount(51);
    StringGrid->SetFixedCols(1);
    StringGrid->SetFixedRows(1);
    StringGrid->SetDefaultColWidth(33);
    StringGrid->SetDefaultRowHeight(20);

    SetAlign(Panel1, TAlign::alTop);
    OkButton->SetKind(TBitBtnKind::bkOK);
    SpinEdit->SetMinValue(1);
    SpinEdit->SetMaxValue(50);
    SpinEdit->SetMaxLength(2);
    SpinEdit->SetValue(14);
    for (TLabel* l : {Label1, Label2, LabelSpielerSumme, Label3, LabelKrokSumme})
        l->AutoSize();
    // A screen reader names the field by its prompt.
    Label1->setBuddy(SpinEdit);
    SpinEdit->setAccessibleName(Label1->text());

    setWindowIcon(KrokIcon());
    SetPosition(TPosition::poScreenCenter);
    SetMinimumOuterSize(kMinWidth, kMinHeight);
    SetDesignSize(kDesignWidth, kDesignHeight);
    SetLeftTop(220, 162);
    // The control that has the focus when the window first becomes active.
    OkButton->setFocus();
}

std::array<std::pair<TLabel*, TLabel*>, 2> TForm1::SummenPaare() const {
    return {{{Label2, LabelSpielerSumme}, {Label3, LabelKrokSumme}}};
}

double TForm1::SummenLetterSpacing(const QFont& font) const {
    const int leer = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    QFont f = font;
    // Half a pixel narrower at each step, down to -1.5; -2 where none fits.
    for (int schritt = 0; schritt < 4; ++schritt) {
        const double abstand = -0.5 * schritt;
        f.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
        const QFontMetrics m(f);
        bool passt = true;
        for (const auto& [beschriftung, summe] : SummenPaare())
            passt = passt && beschriftung->x() + m.horizontalAdvance(beschriftung->text()) + leer <= summe->x();
        if (passt)
            return abstand;
    }
    return -2;
}

void TForm1::FontsAndColours() {
    SetFontAndColour(this, 11, false, TColor::clWindowText);
    // The totals stand at the design's places, which leave each caption the
    // room the design's font needs. A substitute font can be wider: Liberation
    // Sans at 11 pixels ends "Krok-Summe:" exactly at the total's left edge,
    // DejaVu Sans runs past it. Then the captions' letters move closer
    // together; the letters themselves keep the window font's size, whose
    // strokes a smaller size would thin to grey.
    if (const double abstand = SummenLetterSpacing(font()); abstand != 0) {
        QFont f = font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, abstand);
        for (const auto& [beschriftung, summe] : SummenPaare())
            beschriftung->setFont(f);
    }
    SetFontAndColour(StringGrid, 11, true, TColor::clWindowText);
    SetFontAndColour(Panel1, 11, true, TColor::clBlack);
    for (QWidget* b : {NeuButton, HilfeButton, EndeButton})
        SetFontAndColour(b, 11, false, TColor::clBlack);
    SetFontAndColour(GroupBox, 11, true, TColor::clBlue);
    SetFontAndColour(Label1, 11, true, TColor::clBlack);
    SetFontAndColour(OkButton, 11, true, TColor::clBlack);
    SetFontAndColour(SpinEdit, 11, true, TColor::clBlue);
    for (int k = 1; k <= krok::kGroessteZahl; ++k)
        SetFontAndColour(ZahlButtons[k], 13, true, TColor::clWindowText);
}

void TForm1::CreateNumberButtons() {
    QWidget* vorher = SpinEdit;
    for (int k = 1; k <= krok::kGroessteZahl; ++k) {
        auto* b = new QPushButton(QStringLiteral("1"), ZahlenPanel);
        b->setObjectName(QStringLiteral("Button%1").arg(k));
        const int c = (k - 1) % 10;
        const int r = (k - 1) / 10;
        b->setGeometry(9 + 28 * c, 1 + 24 * r, 28, 24);
        b->setVisible(false);
        // Each button carries its number, as the one handler of all fifty reads it.
        b->setProperty("Tag", k);
        connect(b, &QPushButton::clicked, this, [this, b] { Button1Click(b); });
        setTabOrder(vorher, b);
        vorher = b;
        ZahlButtons[k] = b;
    }
}

void TForm1::FormResize(QObject*) {
    if (Height() < kMinHeight)
        SetHeight(kMinHeight);
    if (Width() < kMinWidth)
        SetWidth(kMinWidth);
    // The lower controls end 32 pixels above the outer bottom edge, in the
    // client area while the frame's top and bottom together take no more.
    // Under a thicker frame (GNOME's and KDE's window managers draw 37 and
    // 41) they are laid out for the height that keeps them wholly in view:
    // the grid gives up the excess.
    const int h = std::min(Height(), height() + kUntenFrei);
    StringGrid->resize(StringGrid->width(), h - 236);
    GroupBox->move(GroupBox->x(), h - 153);
    SummenPanel->move(SummenPanel->x(), h - 185);
    ZahlenPanel->move(ZahlenPanel->x(), h - 153);
}

void TForm1::EndeButtonClick(QObject*) { close(); }

void TForm1::HilfeButtonClick(QObject*) {
    // Shown without being modal; a minimised rules window stays minimised
    // but becomes the active window.
    Regeln->Show();
}

void TForm1::ProtokollLeeren() {
    StringGrid->SetColWidths(1, 70);
    StringGrid->SetColWidths(2, 160);
    StringGrid->SetCells(0, 0, QStringLiteral(" Zug"));
    StringGrid->SetCells(1, 0, QStringLiteral("   Spieler"));
    StringGrid->SetCells(2, 0, QStringLiteral("               Krok"));
    for (int r = 1; r <= 50; ++r)
        StringGrid->SetCells(0, r, (r < 10 ? QStringLiteral("   ") : QStringLiteral("  ")) + Zahl(r));
    for (int r = 1; r <= 50; ++r) {
        StringGrid->SetCells(1, r, QString());
        StringGrid->SetCells(2, r, QString());
    }
    StringGrid->SetRow(50);
    StringGrid->SetTopRow(1);
}

void TForm1::ZugEintragen(const krok::TZugErgebnis& ergebnis) {
    const int z = ergebnis.ZugNummer;
    // Scroll first, so that the move's row is the lowest one shown in full.
    const int v = StringGrid->VisibleRowCount();
    if (v <= z)
        StringGrid->SetTopRow(z - v + 1);
    if (ergebnis.FuerSpieler) {
        QString teiler;
        for (int32_t d : ergebnis.KrokTeiler)
            teiler += (teiler.isEmpty() ? QString() : QStringLiteral(", ")) + Zahl(d);
        StringGrid->SetCells(2, z, QLatin1Char(' ') + teiler);
        StringGrid->SetCells(1, z, QStringLiteral("     ") + Zahl(ergebnis.Zahl));
    } else {
        StringGrid->SetCells(2, z, QLatin1Char(' ') + Zahl(ergebnis.Zahl));
    }
}

void TForm1::FormActivate(QObject*) {
    // ZahlButtons holds the same fifty buttons from the window's creation on.
    ProtokollLeeren();
    spielStand_.NeuesSpiel();
    LabelSpielerSumme->SetCaption(QStringLiteral("0"));
    LabelKrokSumme->SetCaption(QStringLiteral("0"));
    SetVisible(GroupBox, true);
    SetVisible(ZahlenPanel, false);
}

void TForm1::OkButtonClick(QObject*) {
    // Leaving the field limits its text to the range; a count confirmed
    // without leaving it is limited the same way.
    const int32_t n = std::clamp(SpinEdit->Value(), SpinEdit->MinValue(), SpinEdit->MaxValue());
    spielStand_.SpielStarten(n);
    for (int k = 1; k <= krok::kGroessteZahl; ++k) {
        ZahlButtons[k]->setText(Zahl(k));
        ZahlButtons[k]->setVisible(k <= n);
        ZahlButtons[k]->setEnabled(true);
    }
    SetVisible(GroupBox, false);
    SetVisible(ZahlenPanel, true);
}

void TForm1::Button1Click(QObject* Sender) {
    const int k = Sender ? Sender->property("Tag").toInt() : 0;
    if (k < 1 || k > krok::kGroessteZahl || Sender != ZahlButtons[k])
        return;
    // A click that lands while a new game hides the panel makes no move.
    if (!ZahlButtons[k]->isVisible() || !spielStand_.ZahlFrei(k) || k > spielStand_.ZahlenAnzahl())
        return;

    const krok::TZugErgebnis ergebnis = spielStand_.SpielerZieht(k);
    // The clicked button gives up the focus with its number; no control has
    // it until the player picks one.
    if (ZahlButtons[k]->hasFocus())
        ZahlButtons[k]->clearFocus();
    ZahlButtons[k]->setEnabled(false);
    for (int32_t d : ergebnis.KrokTeiler)
        ZahlButtons[d]->setEnabled(false);
    ZugEintragen(ergebnis);
    if (ergebnis.FuerSpieler)
        LabelSpielerSumme->SetCaption(Zahl(ergebnis.SpielerSumme));
    LabelKrokSumme->SetCaption(Zahl(ergebnis.KrokSumme));
    if (ergebnis.SpielZuEnde)
        ZeigeSpielEnde();
}

void TForm1::ZeigeSpielEnde() {
    const QString text = QString::fromStdString(krok::SpielEndeText(spielStand_));
    MessageDlgPos(this, text, Left() + 50, Top() + 248);
}
