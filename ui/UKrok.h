// The main window: move log, totals, count entry and the fifty number buttons.
#pragma once

#include <QPushButton>
#include <array>
#include <utility>

#include "spielstand.h"
#include "forms/tform.h"
#include "ui_UKrok.h"

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The one game state, read by the window and changed only by its operations.
    const krok::TSpielStand& SpielStand() const { return spielStand_; }

    // The move log.
    void ProtokollLeeren();
    void ZugEintragen(const krok::TZugErgebnis& ergebnis);

    // The number buttons Button1 to Button50 by number (element k is the
    // button of k; element 0 is unused), filled when the window creates them.
    std::array<QPushButton*, krok::kGroessteZahl + 1> ZahlButtons{};
    QPushButton* Button(int k) const { return ZahlButtons[k]; }

    // The spacing between the letters of the totals' captions in `font`, in
    // pixels: 0, or the least tightening in steps of half a pixel, down to
    // -2, at which each caption, at its place, ends at least a blank's width
    // (of `font`) before the left edge of its total.
    double SummenLetterSpacing(const QFont& font) const;
    // The captions of the totals with their totals: Label2 with
    // LabelSpielerSumme, Label3 with LabelKrokSumme.
    std::array<std::pair<TLabel*, TLabel*>, 2> SummenPaare() const;

    // The window's layout, by the outer size.
    static constexpr int kDesignWidth = 314;
    static constexpr int kDesignHeight = 387;
    static constexpr int kMinWidth = 313;
    static constexpr int kMinHeight = 353;
    // From the bottom of the count entry and the number panel to the
    // window's outer bottom edge.
    static constexpr int kUntenFrei = 32;

public slots:
    void FormActivate(QObject* Sender);
    // The click of a number button: Sender carries its number in its Tag
    // property; a sender that is not the button of its Tag makes no move.
    void Button1Click(QObject* Sender);
    void EndeButtonClick(QObject* Sender);
    void FormResize(QObject* Sender);
    void OkButtonClick(QObject* Sender);
    void HilfeButtonClick(QObject* Sender);

    // The same handlers for the click signals, which carry no sender.
    void FormActivate() { FormActivate(sender()); }
    void Button1Click() { Button1Click(sender()); }
    void EndeButtonClick() { EndeButtonClick(sender()); }
    void OkButtonClick() { OkButtonClick(sender()); }
    void HilfeButtonClick() { HilfeButtonClick(sender()); }

private:
    void FontsAndColours();
    void CreateNumberButtons();

    void ZeigeSpielEnde();

    krok::TSpielStand spielStand_;
};

extern TForm1* Form1;
