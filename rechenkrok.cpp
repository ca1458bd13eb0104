// Der Rechenkrok: the program's entry.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral(" Der Rechenkrok"));
    fenster.resize(306, 360);
    fenster.show();
    return app.exec();
}
