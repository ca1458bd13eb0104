// The program icon: a black and grey crocodile on white, 32 x 32, four colours.
#include "KrokIcon.h"

#include <QPixmap>

namespace {

// XPM data, read by position: "32 32 4 1" gives width, height, colours and characters per pixel,
// so four colour lines and then 32 rows of 32 characters must follow. A new colour needs its own
// line and a higher third number. None of the colours is "None", which keeps the image opaque.
const char* const krokXpm[] = {
"32 32 4 1",
"# c #000000",
"x c #808080",
"+ c #C0C0C0",
". c #FFFFFF",
"................................",
"................................",
"................................",
"................................",
"................................",
"........###.....................",
"....####xxx#....................",
"...#xxxxx..x#...................",
"..#xxxxxx.#xx#..................",
".#xxxxxxxxxxxx###...............",
".#xxxxxxxxxxxxxxx#######........",
".#xxxxxxxxxxxxxxxxxxxxxx####....",
".#xx+xx+xx+xxxxxxxxxxxxxxxxx##..",
".#xxx+xx+xx+xxxxxxxxxxxxxxxxxx#.",
".#xxxxxxxxxxxxxxxxxxxxxxxxxxxx#.",
".#xxxxxxxxxxxxxx###############.",
".###############................",
"........++..++..++..++..++......",
".........++..++..++..++..+......",
".###########################....",
".#xxxxxxxxxxxxxxxxxxxxxxxxxx#...",
".#xxxxxxxxxxxxxxxxxxxxxxxx##....",
".#xxxxxxxxxxxxxxxxxxxxxxx#......",
".#xxxxxxxxxxxxxxxxx######.......",
".##xxxxxxx#########.............",
"...#######......................",
"................................",
"................................",
"................................",
"................................",
"................................",
"................................"};

} // namespace

// Parses the XPM anew on each call. QImage needs no application object, so icon-export can call
// this without creating one.
QImage KrokIconImage() { return QImage(krokXpm); }

// QPixmap needs a live QGuiApplication, so call this only after the application object exists, as
// the TForm1 constructor does.
QIcon KrokIcon() { return QIcon(QPixmap::fromImage(KrokIconImage())); }
