// Tests of the application object: Qt's own command-line options change
// nothing, and Qt's texts are German.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "tapplication.h"

namespace {

// The arguments the application object is created with, as a user might
// pass them; the test's own arguments go to QTest.
const char* const kForeignOptions[] = {
    "-reverse",
    "-stylesheet", KROK_TEST_STYLESHEET,
    "-platform", "minimal",
    "-qwindowgeometry", "123x45+67+89",
    "spielstand.txt",
};

}  // namespace

class TApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // First, since Qt gives a geometry from the command line to the first
    // window shown.
    void windowGeometryIsTheProgramsOwn() {
        QWidget window;
        window.setGeometry(40, 50, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(40, 50, 200, 100));
    }

    void styleSheetFileExists() {
        // Otherwise ignoring it would prove nothing.
        QVERIFY(QFileInfo(QStringLiteral(KROK_TEST_STYLESHEET)).isReadable());
    }

    void onlyTheProgramNameReachesQt() {
        const QStringList arguments = QCoreApplication::arguments();
        QCOMPARE(arguments.size(), 1);
        QCOMPARE(QFileInfo(arguments.first()).fileName(), QStringLiteral("tapplication_test"));
    }

    void reverseLeavesTheLayoutLeftToRight() {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.layoutDirection(), Qt::LeftToRight);
    }

    void styleSheetIsNotRead() {
        QVERIFY(qApp->styleSheet().isEmpty());
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        QVERIFY(window.palette().color(QPalette::WindowText) != QColor(Qt::red));
    }

    // The environment still reaches Qt: the test runs with QT_QPA_PLATFORM
    // set to offscreen and QT_SCALE_FACTOR set to 2.
    void environmentStillChoosesPlatformAndScale() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    void qtTextsAreGermanAtStart() {
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        QVERIFY2(undo != QLatin1String("&Undo"), qPrintable(undo));
    }

    void qtGermanIsLoadedOnlyFromAReadableFile_data() {
        QTest::addColumn<QString>("fileContents");  // "none" for no file at all
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("loaded");

        QTest::newRow("Qt's own translations folder") << QString() << true << true;
        QTest::newRow("folder missing") << QStringLiteral("none") << false << false;
        QTest::newRow("folder without the file") << QStringLiteral("none") << true << false;
        QTest::newRow("file that is no translation") << QStringLiteral("kein Katalog") << true << false;
    }

    void qtGermanIsLoadedOnlyFromAReadableFile() {
        QFETCH(QString, fileContents);
        QFETCH(bool, folderExists);
        QFETCH(bool, loaded);

        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!fileContents.isNull()) {
            folder = temporary.filePath(QStringLiteral("uebersetzungen"));
            if (folderExists)
                QVERIFY(QDir().mkpath(folder));
        }
        if (!fileContents.isNull() && fileContents != QLatin1String("none")) {
            QFile file(folder + QStringLiteral("/qtbase_de.qm"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContents.toUtf8());
        }

        auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        const QString before = QCoreApplication::translate("QLineEdit", "Select All");
        QCOMPARE(application->LoadQtGerman(folder), loaded);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), before);
    }
};

int main(int argc, char** argv) {
    std::vector<char*> arguments{argv[0]};
    for (const char* option : kForeignOptions)
        arguments.push_back(const_cast<char*>(option));
    const int foreignCount = int(arguments.size());
    arguments.push_back(nullptr);
    int count = foreignCount;
    TApplication application(count, arguments.data());
    TApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tapplication_test.moc"
