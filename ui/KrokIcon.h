// The program icon.
#pragma once

#include <QIcon>
#include <QImage>

// 32 x 32 pixels, fully opaque, only black, dark grey, light grey and white.
QIcon KrokIcon();
QImage KrokIconImage();
