// Der Rechenkrok: the program's entry.
#include "URegeln.h"
#include "UKrok.h"
#include "forms/tapplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    // Ties the windows to the installed desktop entry and its icon.
    application.setDesktopFileName(QStringLiteral(KROK_APP_ID));
    application.CreateForm(Form1);
    application.CreateForm(Regeln);
    return application.Run();
}
