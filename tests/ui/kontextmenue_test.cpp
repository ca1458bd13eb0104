// The context menus of the count field and of the rules text speak German, as
// Qt's German translations word them.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "fenster_test.h"

class KontextmenueTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void contextMenusShowQtsGermanTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QStringList>("sourceTexts");

        // The English texts are the keys under which Qt's translations file
        // holds each entry, in the order the menus list them.
        QTest::newRow("count field")
            << "SpinEdit" << QByteArray("QLineEdit")
            << QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
        QTest::newRow("rules text, read-only")
            << "Memo" << QByteArray("QWidgetTextControl") << QStringList{"&Copy", "Select All"};
    }

    void contextMenusShowQtsGermanTexts() {
        QFETCH(QString, field);
        QFETCH(QByteArray, context);
        QFETCH(QStringList, sourceTexts);

        QWidget* window = field == QLatin1String("Memo") ? static_cast<QWidget*>(Regeln) : Form1;
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* widget = window->findChild<QWidget*>(field);
        QVERIFY(widget);
        // A scroll area takes the mouse's context menu through its viewport.
        QWidget* receiver = widget;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            receiver = area->viewport();

        const QPoint at = receiver->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QApplication::sendEvent(receiver, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());

        QStringList shown;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                shown.append(action->text().section(QLatin1Char('\t'), 0, 0));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        QStringList expected;
        for (const QString& source : sourceTexts) {
            const QString german = QCoreApplication::translate(context.constData(), source.toUtf8().constData());
            QVERIFY2(german != source, qPrintable(source + QStringLiteral(" is not translated")));
            expected.append(german);
        }
        qInfo() << field << "menu:" << shown;
        QCOMPARE(shown, expected);
    }
};

KROK_WINDOW_TEST_MAIN(KontextmenueTest)
#include "kontextmenue_test.moc"
