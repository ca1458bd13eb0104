// Tests of the application object: Qt's own command-line options change
// nothing, Qt's texts are German, and the windows' faces scale.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "forms/tapplication.h"

namespace {

// The command line the test was started with, as main got it.
QStringList startArguments;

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

    // Otherwise ignoring them would prove nothing.
    void startedWithQtsOptionsAndAFileName() {
        const QStringList expected = {QStringLiteral("-reverse"), QStringLiteral("-stylesheet"),
                                      QStringLiteral(KROK_TEST_STYLESHEET), QStringLiteral("-platform"),
                                      QStringLiteral("minimal"), QStringLiteral("-qwindowgeometry"),
                                      QStringLiteral("123x45+67+89"), QStringLiteral("spielstand.txt")};
        QCOMPARE(startArguments.mid(1), expected);
    }

    void styleSheetFileExists() {
        // Otherwise ignoring it would prove nothing.
        QVERIFY(QFileInfo(QStringLiteral(KROK_TEST_STYLESHEET)).isReadable());
    }

    // On Windows Qt takes its arguments from the process's command line when
    // it is handed the C runtime's own argc and argv; either way only the
    // program itself may remain.
    void onlyTheProgramNameReachesQt() {
        const QStringList arguments = QCoreApplication::arguments();
        QCOMPARE(arguments.size(), 1);
        QCOMPARE(QFileInfo(arguments.first()).fileName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(QFileInfo(arguments.first()).completeBaseName(), QStringLiteral("tapplication_test"));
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

    // The environment still reaches Qt: the test runs with QT_SCALE_FACTOR
    // set to 2 and QT_QPA_PLATFORM naming a platform (offscreen, or windows
    // on Windows), never the one the command line names.
    void environmentStillChoosesPlatformAndScale() {
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        QVERIFY(!platform.isEmpty());
        QVERIFY(platform != QLatin1String("minimal"));
        QCOMPARE(QGuiApplication::platformName(), platform);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    void qtTextsAreGermanAtStart() {
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        QVERIFY2(undo != QLatin1String("&Undo"), qPrintable(undo));
    }

    // The faces the windows name are bitmap faces on Windows; each is drawn
    // by the first scalable stand-in installed, other faces as named.
    void fontFaceIsTheFirstScalableStandInInstalled_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("face");

        const QStringList alle = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
        QTest::newRow("Windows: its own scalable face") << "MS Sans Serif" << alle << "Microsoft Sans Serif";
        QTest::newRow("System on Windows") << "System" << alle << "Microsoft Sans Serif";
        QTest::newRow("Linux with Liberation") << "MS Sans Serif" << alle.mid(1) << "Liberation Sans";
        QTest::newRow("Arimo before DejaVu") << "System" << alle.mid(2) << "Arimo";
        QTest::newRow("DejaVu alone") << "MS Sans Serif" << alle.mid(3) << "DejaVu Sans";
        QTest::newRow("no stand-in: the face named") << "MS Sans Serif" << QStringList() << "MS Sans Serif";
        QTest::newRow("the bitmap face itself is no stand-in")
            << "MS Sans Serif" << QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("System")}
            << "MS Sans Serif";
        QTest::newRow("another face as named") << "Courier New" << alle << "Courier New";
    }
    void fontFaceIsTheFirstScalableStandInInstalled() {
        QFETCH(QString, named);
        QFETCH(QStringList, installed);
        QFETCH(QString, face);
        QCOMPARE(TApplication::FontFace(named, [&](const QString& f) { return installed.contains(f); }), face);
    }

    // Here, with the fonts this machine has: a face that scales.
    void fontFaceHereScales() {
        for (const char* named : {"MS Sans Serif", "System"}) {
            const QString face = TApplication::FontFace(QString::fromLatin1(named));
            QVERIFY2(QFontDatabase::isSmoothlyScalable(face), qPrintable(QString::fromLatin1(named) + QStringLiteral(" -> ") + face));
        }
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

// The application object gets the command line as the program's main gets
// it: CTest starts the test with Qt's own options and a file name, as a user
// might (tests/platform/CMakeLists.txt). QTest is handed the program name
// alone, so that it runs every test case.
int main(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        startArguments.append(QString::fromLocal8Bit(argv[i]));
    TApplication application(argc, argv);
    TApplicationTest test;
    char* programOnly[] = {argv[0], nullptr};
    return QTest::qExec(&test, 1, programOnly);
}

#include "tapplication_test.moc"
