// Der Rechenkrok: the program's entry.
#include "URegeln.h"
#include "UKrok.h"
#include "tapplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    application.CreateForm(Regeln);
    return application.Run();
}
