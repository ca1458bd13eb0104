// The frame margins of a top-level window, with a classic frame standing in.
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

// The classic window frame the layouts are designed for: 4 pixels left, right
// and bottom, 23 on top (caption bar included).
QMargins DesignFrame();

// The frame the window system drew around the window, once it reports one;
// until then, and on the offscreen platform, which only fakes a frame, the
// design frame.
QMargins FrameMarginsOf(const QWidget* window);

// Moves a top-level window so that its outer top-left corner is (left, top).
// Before the window system has framed it, the design frame stands in, and
// the window is moved once more with the real frame as soon as it is known.
void MoveOuterTopLeft(QWidget* window, int left, int top);

// The outer top-left corner of a top-level window.
QPoint OuterTopLeft(const QWidget* window);
