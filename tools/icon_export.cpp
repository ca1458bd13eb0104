// icon-export: writes the program icon as PNG files for the freedesktop icon
// theme, DIR/hicolor/NxN/apps/NAME.png for each size, or with --ico as one
// Windows icon file holding the same sizes.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "KrokIcon.h"

namespace {

// Enlarged pixel by pixel, so the figure stays crisp; reduced smoothly.
QImage Skaliert(const QImage& bild, int groesse) {
    return bild.scaled(groesse, groesse, Qt::IgnoreAspectRatio,
                       groesse >= bild.width() ? Qt::FastTransformation : Qt::SmoothTransformation);
}

int SchreibeThema(const QString& ziel, const QString& name) {
    const QImage bild = KrokIconImage();
    for (int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString ordner = QStringLiteral("%1/hicolor/%2x%2/apps").arg(ziel).arg(groesse);
        if (!QDir().mkpath(ordner))
            return 1;
        if (!Skaliert(bild, groesse).save(QStringLiteral("%1/%2.png").arg(ordner, name), "PNG"))
            return 1;
    }
    return 0;
}

template <typename T> void Anhaengen(QByteArray& a, T wert) {
    const T le = qToLittleEndian(wert);
    a.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// An .ico file is a directory of images; each image here is a PNG, which
// Windows reads in icons since Vista. A size of 256 is written as 0.
int SchreibeIco(const QString& datei) {
    const QImage bild = KrokIconImage();
    std::vector<QByteArray> bilder;
    const std::vector<int> groessen = {16, 24, 32, 48, 64, 256};
    for (int groesse : groessen) {
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (!Skaliert(bild, groesse).convertToFormat(QImage::Format_ARGB32).save(&puffer, "PNG"))
            return 1;
        bilder.push_back(png);
    }
    QByteArray ico;
    Anhaengen<quint16>(ico, 0); // reserved
    Anhaengen<quint16>(ico, 1); // an icon, not a cursor
    Anhaengen<quint16>(ico, quint16(bilder.size()));
    quint32 versatz = quint32(6 + 16 * bilder.size());
    for (size_t i = 0; i < bilder.size(); ++i) {
        const quint8 kante = groessen[i] >= 256 ? 0 : quint8(groessen[i]);
        Anhaengen<quint8>(ico, kante); // width
        Anhaengen<quint8>(ico, kante); // height
        Anhaengen<quint8>(ico, 0);     // no palette
        Anhaengen<quint8>(ico, 0);     // reserved
        Anhaengen<quint16>(ico, 1);    // colour planes
        Anhaengen<quint16>(ico, 32);   // bits per pixel
        Anhaengen<quint32>(ico, quint32(bilder[i].size()));
        Anhaengen<quint32>(ico, versatz);
        versatz += quint32(bilder[i].size());
    }
    for (const QByteArray& png : bilder)
        ico.append(png);
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(ico) == ico.size() && f.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: icon-export ZIELORDNER NAME | icon-export --ico DATEI\n", stderr);
        return 2;
    }
    const QString erstes = QString::fromLocal8Bit(argv[1]);
    const QString zweites = QString::fromLocal8Bit(argv[2]);
    if (erstes == QLatin1String("--ico"))
        return SchreibeIco(zweites);
    return SchreibeThema(erstes, zweites);
}
