// The frame of a window on Windows, from the rectangles Windows reports, with
// the figures of Windows 10 and 11. The outer size of a window there is the
// frame that can be seen (the compositor's bounds), not the window rectangle,
// which adds invisible resize borders.
#include <QRegularExpression>
#include <QTest>

#include "windowing/windowsframe.h"

namespace {

// "WxH+X+Y", or "-" for none.
std::optional<QRect> Rechteck(const QString& s) {
    if (s == QLatin1String("-"))
        return std::nullopt;
    const QStringList z = s.split(QRegularExpression(QStringLiteral("[x+]")));
    return QRect(z.value(2).toInt(), z.value(3).toInt(), z.value(0).toInt(), z.value(1).toInt());
}

QString Text(const std::optional<QMargins>& m) {
    if (!m)
        return QStringLiteral("-");
    return QStringLiteral("%1,%2,%3,%4").arg(m->left()).arg(m->top()).arg(m->right()).arg(m->bottom());
}

} // namespace

class WindowsFrameTest : public QObject {
    Q_OBJECT

private slots:
    void frameThatCanBeSeen_data() {
        QTest::addColumn<QString>("fenster");   // the window rectangle
        QTest::addColumn<QString>("client");    // the client area on the screen
        QTest::addColumn<QString>("sichtbar");  // the compositor's bounds of the frame
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("minimiert");
        QTest::addColumn<QString>("rahmen");    // left, top, right, bottom

        // The main window at its outer size 314x387 at 483,318. At 100 %
        // (96 dpi) the caption is 23 pixels, the sizing frame 4 and the
        // padded border 4: the window rectangle lies 8, 31, 8, 8 around the
        // client area, the compositor draws a border of 1 pixel and leaves
        // the rest of the sides and the bottom invisible, so the frame that
        // can be seen is 1, 31, 1, 1.
        QTest::newRow("Windows 10/11, 100 %")
            << "328x394+476+318" << "312x355+484+349" << "314x387+483+318" << true << false << "1,31,1,1";
        // Scaled, Windows scales each of those metrics by itself and rounds
        // it (GetSystemMetricsForDpi): 29 + 5 + 5 at 120 dpi, 35 + 6 + 6 at
        // 144, 46 + 8 + 8 at 192; the visible border stays 1 pixel.
        QTest::newRow("Windows 10/11, 125 %")
            << "411x493+435+270" << "391x444+445+309" << "393x484+444+270" << true << false << "1,39,1,1";
        QTest::newRow("Windows 10/11, 150 %")
            << "493x592+393+222" << "469x533+405+269" << "471x581+404+222" << true << false << "1,47,1,1";
        QTest::newRow("Windows 10/11, 200 %")
            << "658x789+311+124" << "626x711+327+186" << "628x774+326+124" << true << false << "1,62,1,1";
        // Maximised on a 1920x1080 screen above a task bar of 40 pixels: the
        // window rectangle reaches 8 pixels past the work area on every
        // side; what can be seen is the caption.
        QTest::newRow("maximised")
            << "1936x1056+-8+-8" << "1920x1017+0+23" << "1920x1040+0+0" << true << false << "0,23,0,0";
        // A dialog with a fixed frame (the end message): a fixed frame of 3
        // and the padded border of 4 around it, 1 pixel of it seen.
        QTest::newRow("a dialog with a fixed frame")
            << "222x137+527+566" << "208x100+534+596" << "210x131+533+566" << true << false << "1,30,1,1";
        // On a screen left of the main one the places are negative.
        QTest::newRow("on a screen left of the main one")
            << "328x394+-1600+100" << "312x355+-1592+131" << "314x387+-1593+100" << true << false << "1,31,1,1";

        // Without the compositor's bounds (before the window is first
        // shown, or where the call fails) the window rectangle would add
        // the invisible borders: no frame is told, and the program keeps the
        // one it has (the design frame at first) until the real one comes.
        QTest::newRow("the compositor's bounds missing")
            << "328x394+476+318" << "312x355+484+349" << "-" << true << false << "-";
        QTest::newRow("the compositor's bounds empty")
            << "328x394+476+318" << "312x355+484+349" << "0x0+0+0" << true << false << "-";
        // Where no compositor draws the frames (older systems; Wine), the
        // window rectangle is the frame that can be seen.
        QTest::newRow("no compositor: the window rectangle")
            << "314x387+483+318" << "306x360+487+341" << "-" << false << false << "4,23,4,4";
        // Minimised, the rectangles are those of the placeholder.
        QTest::newRow("minimised")
            << "160x28+-32000+-32000" << "0x0+-32000+-32000" << "160x28+-32000+-32000" << true << true << "-";
        QTest::newRow("no client area")
            << "328x394+476+318" << "0x0+484+349" << "314x387+483+318" << true << false << "-";
    }

    void frameThatCanBeSeen() {
        QFETCH(QString, fenster);
        QFETCH(QString, client);
        QFETCH(QString, sichtbar);
        QFETCH(bool, compositor);
        QFETCH(bool, minimiert);
        QFETCH(QString, rahmen);
        WindowsRects r;
        r.window = *Rechteck(fenster);
        r.client = *Rechteck(client);
        r.visible = Rechteck(sichtbar);
        r.composited = compositor;
        r.iconic = minimiert;
        const std::optional<QMargins> frame = WindowsFrame(r);
        QCOMPARE(Text(frame), rahmen);
        // The outer size is the frame that can be seen, never the window
        // rectangle with its invisible borders.
        if (frame) {
            const QRect outer = r.client.marginsAdded(*frame);
            QCOMPARE(outer, compositor ? *r.visible : r.window);
            if (compositor)
                QVERIFY(outer != r.window);
        }
    }
};

QTEST_APPLESS_MAIN(WindowsFrameTest)

#include "windowsframe_test.moc"
