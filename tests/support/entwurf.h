// The windows' design sizes as the window tests compare with them, taken from the windows' own constants.
#pragma once

#include <QSize>

#include "UKrok.h"
#include "URegeln.h"

namespace entwurf {

// The main window's outer size as its layout is drawn, and the least outer
// size the resize rule lets it have.
inline constexpr QSize kHauptfenster(TForm1::kDesignWidth, TForm1::kDesignHeight);
inline constexpr QSize kHauptfensterMinimum(TForm1::kMinWidth, TForm1::kMinHeight);
// The rules window's outer size.
inline constexpr QSize kRegelfenster(TRegeln::kDesignWidth, TRegeln::kDesignHeight);

// The sizes the layouts are drawn for. The tests compare with the constants,
// so a changed constant would move every expectation with it: it is a
// change of the design and fails here, where the figures are stated once.
static_assert(kHauptfenster == QSize(314, 387));
static_assert(kHauptfensterMinimum == QSize(313, 353));
static_assert(kRegelfenster == QSize(432, 282));

} // namespace entwurf
