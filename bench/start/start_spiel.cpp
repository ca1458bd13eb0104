// The program's start-up as rechenkrok.cpp does it, ending once the main window is active and a new game has begun.
#include <QEvent>
#include <QMetaEnum>
#include <QTimer>
#include <QWindow>
#include <map>

#include "URegeln.h"
#include "UKrok.h"
#include "start_zeit.h"
#include "forms/tapplication.h"

namespace {

long long mainBetreten = 0, appFertig = 0, form1Fertig = 0, regelnFertig = 0;

// With KROK_START_EREIGNISSE set: which events the main window and its
// controls got until ready, and when the main window was moved, resized,
// exposed and painted (ms since main), on standard error. For finding out
// what the window system's framing costs the start-up.
class Ereigniszaehler : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType() || !Form1 || static_cast<QWidget*>(o)->window() != Form1)
            return false;
        ++anzahl_[e->type()];
        if (o == Form1) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::WindowActivate:
            case QEvent::ActivationChange:
                ablauf_ += QStringLiteral(" %1@%2")
                               .arg(QString::fromLatin1(
                                   QMetaEnum::fromType<QEvent::Type>().valueToKey(e->type())))
                               .arg(static_cast<double>(startbench::Jetzt() - mainBetreten) / 1e6,
                                    0, 'f', 2);
                break;
            default:
                break;
            }
        }
        return false;
    }
    void Melde() const {
        std::fprintf(stderr, "Ereignisse an das Hauptfenster und seine Controls bis bereit:\n");
        for (const auto& [typ, n] : anzahl_)
            std::fprintf(stderr, "  %-28s %5d\n",
                         QMetaEnum::fromType<QEvent::Type>().valueToKey(typ), n);
        std::fprintf(stderr, "Ablauf am Hauptfenster (ms seit main):%s\n", qPrintable(ablauf_));
    }

private:
    std::map<int, int> anzahl_;
    QString ablauf_;
};

Ereigniszaehler* zaehler = nullptr;

// The first activation runs the new-game step (FormActivate, wired in the
// form description); the log's header and the count entry show that it ran.
bool NeuesSpielLief() {
    return Form1->isActiveWindow() && Form1->StringGrid->Cells(0, 0) == QStringLiteral(" Zug") &&
           Form1->GroupBox->isVisible();
}

void PruefeUndBeende() {
    if (!NeuesSpielLief()) {
        QTimer::singleShot(0, PruefeUndBeende);
        return;
    }
    startbench::MeldeBereit(mainBetreten, appFertig, form1Fertig, regelnFertig, startbench::Jetzt(),
                            Form1->windowHandle() && Form1->windowHandle()->isExposed());
    startbench::SpeicherAufschluesseln();
    if (zaehler)
        zaehler->Melde();
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char* argv[]) {
    mainBetreten = startbench::Jetzt();
    if (argc > 1) {
        std::fprintf(stderr, "Aufruf: start_spiel (ohne Argumente)\n");
        return 2;
    }
    TApplication application(argc, argv);
    application.setDesktopFileName(QStringLiteral(KROK_APP_ID));
    appFertig = startbench::Jetzt();
    if (qEnvironmentVariableIsSet("KROK_START_EREIGNISSE")) {
        zaehler = new Ereigniszaehler(&application);
        application.installEventFilter(zaehler);
    }
    application.CreateForm(Form1);
    form1Fertig = startbench::Jetzt();
    application.CreateForm(Regeln);
    regelnFertig = startbench::Jetzt();
    // Queued, so that it runs after the form's own handler of the same
    // activation, FormActivate, has finished.
    QObject::connect(Form1, &TForm::OnActivate, &application, PruefeUndBeende,
                     Qt::QueuedConnection);
    return application.Run();
}
