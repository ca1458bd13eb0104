// Seeded random actions on the real windows; after every one the window must still make sense to the player.
//
// A failure names its seed and action, e.g. "Startwert 3, Aktion 417 (Taste)",
// and lists the last actions. To replay exactly that run up to the failing
// action:
//
//   KROK_ZUFALL_STARTWERT=3 KROK_ZUFALL_AKTIONEN=418 QT_QPA_PLATFORM=offscreen tests/ui/zufall/zufall_test
//
// or, for the whole run of one seed of the table below:
//
//   QT_QPA_PLATFORM=offscreen tests/ui/zufall/zufall_test randomActionsKeepWhatThePlayerSeesConsistent:"Startwert 3"
//
// Every run starts from the same position, so a seed replays the same
// actions whatever ran before it. The soak run in bench/soak drives the same
// player for a million actions.
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

#include "UKrok.h"
#include "URegeln.h"
#include "fenster_test.h"
#include "zufall.h"

namespace {

// The seeds of the suite and the actions per seed: a few thousand in all.
constexpr uint32_t kStartwerte[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr long kAktionenJeStartwert = 1500;

// Set, the test replays this one seed (and the action count, if given).
bool EinzelnerStartwert() { return qEnvironmentVariableIsSet("KROK_ZUFALL_STARTWERT"); }

// What a tampering test does to the window, and undoes.
enum class Eingriff {
    BeidePanels,
    KeinPanel,
    BenutzteZahlAn,
    FreieZahlAus,
    KnopfUeberDerAnzahl,
    FalscheKrokSumme,
    FalscheSpielerSumme,
    ZugzeileGeleert,
    ZeileNachDenZuegen,
    ZugzeileWiderspricht,
    KopfGeaendert,
    BildlaufleisteDaneben,
    DreiZeichenImFeld,
    NachrichtOffen,
    HauptfensterZu,
    GroupBoxAusserhalb,
};

} // namespace

class ZufallTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zufall::TZufallsFahrer> fahrer_;
    zufall::TLaufErgebnis summe_;

private slots:
    void initTestCase() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        fahrer_ = std::make_unique<zufall::TZufallsFahrer>(Form1, Regeln);
    }

    void cleanupTestCase() { fahrer_.reset(); }

    void randomActionsKeepWhatThePlayerSeesConsistent_data() {
        QTest::addColumn<uint>("startwert");
        QTest::addColumn<qlonglong>("aktionen");
        if (EinzelnerStartwert()) {
            const uint s = qEnvironmentVariable("KROK_ZUFALL_STARTWERT").toUInt();
            const qlonglong n = qEnvironmentVariableIsSet("KROK_ZUFALL_AKTIONEN")
                                    ? qEnvironmentVariable("KROK_ZUFALL_AKTIONEN").toLongLong()
                                    : kAktionenJeStartwert;
            QTest::addRow("Startwert %u", s) << s << n;
            return;
        }
        for (const uint32_t s : kStartwerte)
            QTest::addRow("Startwert %u", s) << uint(s) << qlonglong(kAktionenJeStartwert);
    }
    void randomActionsKeepWhatThePlayerSeesConsistent() {
        QFETCH(uint, startwert);
        QFETCH(qlonglong, aktionen);
        const zufall::TLaufErgebnis e = fahrer_->Laufe(startwert, aktionen);
        if (e.verstoesse != 0) // in full: QtTest shortens long messages
            std::fputs(qPrintable(e.bericht), stderr);
        QVERIFY2(e.verstoesse == 0, qPrintable(e.bericht));
        QCOMPARE(e.aktionen, long(aktionen));
        summe_.aktionen += e.aktionen;
        summe_.spieleBeendet += e.spieleBeendet;
        summe_.zuege += e.zuege;
        for (int a = 0; a < zufall::kArten; ++a)
            summe_.proArt[a] += e.proArt[a];
        for (int w = 0; w < zufall::kSchliessArten; ++w)
            summe_.proSchliessart[w] += e.proSchliessart[w];
        for (int r = 0; r < zufall::kEreignisse; ++r)
            summe_.ereignisse[r] += e.ereignisse[r];
    }

    // The runs above would prove little if the player never got far: every
    // kind of action was taken, games were played to their end with the end
    // message closed in each of its ways, and the rare situations came up.
    void theRunsTookEveryKindOfActionAndFinishedGames() {
        if (EinzelnerStartwert())
            QSKIP("only one seed replayed");
        for (int a = 0; a < zufall::kArten; ++a)
            QVERIFY2(summe_.proArt[a] > 0, zufall::Name(zufall::Art(a)));
        for (int w = 0; w < zufall::kSchliessArten; ++w)
            QVERIFY2(summe_.proSchliessart[w] > 0, qPrintable(QString::number(w)));
        for (int r = 0; r < zufall::kEreignisse; ++r)
            QVERIFY2(summe_.ereignisse[r] > 0, zufall::Name(zufall::Ereignis(r)));
    }

    // A seed replays the same actions, also after other runs.
    void aSeedReplaysTheSameActions() {
        const zufall::TLaufErgebnis a = fahrer_->Laufe(4242, 150);
        fahrer_->Laufe(77, 60);
        const zufall::TLaufErgebnis b = fahrer_->Laufe(4242, 150);
        QVERIFY2(a.verstoesse == 0, qPrintable(a.bericht));
        QCOMPARE(b.aktionen, a.aktionen);
        QCOMPARE(b.spur, a.spur);
        QCOMPARE(b.zuege, a.zuege);
        const zufall::TLaufErgebnis c = fahrer_->Laufe(4243, 150);
        QVERIFY(c.spur != a.spur);
    }

    // The checks see what a person would see go wrong: each row breaks the
    // window in one way, and the check must name it.
    void theCheckNoticesABrokenWindow_data() {
        QTest::addColumn<int>("eingriff");
        QTest::newRow("both lower panels shown") << int(Eingriff::BeidePanels);
        QTest::newRow("neither lower panel shown") << int(Eingriff::KeinPanel);
        QTest::newRow("a used number's button enabled") << int(Eingriff::BenutzteZahlAn);
        QTest::newRow("a free number's button disabled") << int(Eingriff::FreieZahlAus);
        QTest::newRow("a button beyond the count shown") << int(Eingriff::KnopfUeberDerAnzahl);
        QTest::newRow("a wrong Krok total") << int(Eingriff::FalscheKrokSumme);
        QTest::newRow("a wrong player total") << int(Eingriff::FalscheSpielerSumme);
        QTest::newRow("a move's row emptied") << int(Eingriff::ZugzeileGeleert);
        QTest::newRow("a row after the moves filled") << int(Eingriff::ZeileNachDenZuegen);
        QTest::newRow("a move's row naming another number") << int(Eingriff::ZugzeileWiderspricht);
        QTest::newRow("the log's header changed") << int(Eingriff::KopfGeaendert);
        QTest::newRow("the log's scroll bar out of step") << int(Eingriff::BildlaufleisteDaneben);
        QTest::newRow("three characters in the spin field") << int(Eingriff::DreiZeichenImFeld);
        QTest::newRow("a modal message left open") << int(Eingriff::NachrichtOffen);
        QTest::newRow("the main window closed") << int(Eingriff::HauptfensterZu);
        QTest::newRow("the count entry pushed out of the window") << int(Eingriff::GroupBoxAusserhalb);
    }
    void theCheckNoticesABrokenWindow() {
        QFETCH(int, eingriff);
        TForm1* f = Form1;
        fahrer_->Grundstellung();
        // A game of 14 with one move on 12 (1, 2, 3, 4 and 6 to the Krok).
        f->OkButton->click();
        f->Button(12)->click();
        QCOMPARE(f->SpielStand().ZugNummer(), 1);
        QCOMPARE(fahrer_->Pruefe(), QString());

        QMessageBox box;
        const QPoint gruppe = f->GroupBox->pos();
        const QString zeile1 = f->StringGrid->Cells(1, 1);
        std::function<void()> zurueck;
        switch (Eingriff(eingriff)) {
        case Eingriff::BeidePanels:
            f->GroupBox->show();
            zurueck = [f] { f->GroupBox->hide(); };
            break;
        case Eingriff::KeinPanel:
            f->ZahlenPanel->hide();
            zurueck = [f] { f->ZahlenPanel->show(); };
            break;
        case Eingriff::BenutzteZahlAn:
            f->Button(3)->setEnabled(true);
            zurueck = [f] { f->Button(3)->setEnabled(false); };
            break;
        case Eingriff::FreieZahlAus:
            f->Button(13)->setEnabled(false);
            zurueck = [f] { f->Button(13)->setEnabled(true); };
            break;
        case Eingriff::KnopfUeberDerAnzahl:
            f->Button(15)->show();
            zurueck = [f] { f->Button(15)->hide(); };
            break;
        case Eingriff::FalscheKrokSumme:
            f->LabelKrokSumme->SetCaption(QStringLiteral("15"));
            zurueck = [f] { f->LabelKrokSumme->SetCaption(QString::number(f->SpielStand().KrokSumme())); };
            break;
        case Eingriff::FalscheSpielerSumme:
            f->LabelSpielerSumme->SetCaption(QStringLiteral("0"));
            zurueck = [f] { f->LabelSpielerSumme->SetCaption(QString::number(f->SpielStand().SpielerSumme())); };
            break;
        case Eingriff::ZugzeileGeleert: {
            const QString krok = f->StringGrid->Cells(2, 1);
            f->StringGrid->SetCells(2, 1, QString());
            zurueck = [f, krok] { f->StringGrid->SetCells(2, 1, krok); };
            break;
        }
        case Eingriff::ZeileNachDenZuegen:
            f->StringGrid->SetCells(2, 2, QStringLiteral(" 7"));
            zurueck = [f] { f->StringGrid->SetCells(2, 2, QString()); };
            break;
        case Eingriff::ZugzeileWiderspricht:
            f->StringGrid->SetCells(1, 1, QStringLiteral("     8"));
            zurueck = [f, zeile1] { f->StringGrid->SetCells(1, 1, zeile1); };
            break;
        case Eingriff::KopfGeaendert: {
            const QString kopf = f->StringGrid->Cells(2, 0);
            f->StringGrid->SetCells(2, 0, QStringLiteral("Kruk"));
            zurueck = [f, kopf] { f->StringGrid->SetCells(2, 0, kopf); };
            break;
        }
        case Eingriff::BildlaufleisteDaneben: {
            QScrollBar* leiste = f->StringGrid->verticalScrollBar();
            const QSignalBlocker still(leiste);
            leiste->setValue(f->StringGrid->TopRow() + 1);
            zurueck = [f, leiste] {
                const QSignalBlocker still(leiste);
                leiste->setValue(f->StringGrid->TopRow());
            };
            break;
        }
        case Eingriff::DreiZeichenImFeld: {
            const QString text = f->SpinEdit->text();
            f->SpinEdit->SetMaxLength(3);
            f->SpinEdit->setText(QStringLiteral("123"));
            zurueck = [f, text] {
                f->SpinEdit->SetMaxLength(2);
                f->SpinEdit->setText(text);
            };
            break;
        }
        case Eingriff::NachrichtOffen:
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            zurueck = [&box] { box.hide(); };
            break;
        case Eingriff::HauptfensterZu:
            f->hide();
            zurueck = [f] {
                f->show();
                f->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(f));
            };
            break;
        case Eingriff::GroupBoxAusserhalb:
            f->NeuButton->click();
            QCOMPARE(fahrer_->Pruefe(), QString());
            f->GroupBox->move(gruppe.x(), f->height());
            zurueck = [f, gruppe] { f->GroupBox->move(gruppe); };
            break;
        }
        const QString befund = fahrer_->Pruefe();
        zurueck();
        QVERIFY2(!befund.isEmpty(), "the broken window passed the check");
        QCOMPARE(fahrer_->Pruefe(), QString());
    }
};

KROK_WINDOW_TEST_MAIN(ZufallTest)

#include "zufall_test.moc"
