// icon-export: writes the program icon as PNG files for the freedesktop icon
// theme, DIR/hicolor/NxN/apps/NAME.png for each size.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "KrokIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: icon-export ZIELORDNER NAME\n", stderr);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QImage bild = KrokIconImage();
    for (int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString ordner = QStringLiteral("%1/hicolor/%2x%2/apps").arg(ziel).arg(groesse);
        if (!QDir().mkpath(ordner))
            return 1;
        // Enlarged pixel by pixel, so the figure stays crisp; reduced smoothly.
        const QImage skaliert =
            bild.scaled(groesse, groesse, Qt::IgnoreAspectRatio,
                        groesse >= bild.width() ? Qt::FastTransformation : Qt::SmoothTransformation);
        if (!skaliert.save(QStringLiteral("%1/%2.png").arg(ordner, name), "PNG"))
            return 1;
    }
    return 0;
}
