// Tests of the string grid: geometry, current cell, scrolling, input, drawing
// and what it tells assistive technology.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#include "widgets/tstringgrid.h"

namespace {

// The grid set up as the main window's move log: 3 columns of 33, 70 and 160
// pixels, 51 rows of 20 pixels, one fixed column and row, 285 x 151 pixels.
void SetUpAsMoveLog(TStringGrid& grid) {
    // The counts come before the fixed parts because a new grid starts with 5 columns and 5 rows,
    // and row limits are taken against the count in force at each call.
    grid.SetColCount(3);
    grid.SetRowCount(51);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // The default width must precede the single widths. SetDefaultColWidth resets every column, as
    // defaultSizeSetsEveryColumnAndRow checks, so the other order would leave all three columns at
    // 33.
    grid.SetDefaultColWidth(33);
    grid.SetDefaultRowHeight(20);
    grid.SetColWidths(1, 70);
    grid.SetColWidths(2, 160);
    // Most expected numbers below follow from this size. A two-pixel border leaves 151 - 4 = 147
    // pixels of client height, the header row takes 20 plus 1 for its grid line, and the remaining
    // 126 hold six rows of 21.
    grid.resize(285, 151);
}

// A window with the grid first in the tab order and a line edit after it.
// It records the keys that reach it.
class TestWindow : public QWidget {
public:
    TestWindow() {
        // Qt's default tab order follows the order in which child widgets are created, so the grid
        // has to be constructed before the line edit for tabMovesFocusToTheNextControl to hold.
        grid = new TStringGrid(this);
        SetUpAsMoveLog(*grid);
        grid->move(10, 40);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 200, 100, 20);
        resize(320, 240);
    }

    // Both controls are children of the window and are deleted with it, so these pointers are
    // valid as long as the window lives and must not be deleted by a test.
    TStringGrid* grid;
    QLineEdit* edit;
    // Keys in order of arrival. A key pressed in the grid gets here when the grid ignores the
    // event, because Qt then offers it to the parent widget.
    QList<int> keysReceived;

protected:
    // Records first and then lets QWidget do its usual handling, so the window behaves like a
    // plain one apart from the list.
    void keyPressEvent(QKeyEvent* event) override {
        keysReceived.append(event->key());
        QWidget::keyPressEvent(event);
    }
};

// Puts the current cell and the top row where a case starts.
void Place(TStringGrid& grid, int col, int row, int top) {
    // The top row must be set last. SetRow scrolls to make the row visible, while SetTopRow leaves
    // the current row alone, so a case can start with the current row out of sight, such as row 5
    // with top row 30.
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetTopRow(top);
}

// One turn of the wheel over the cells or, with overScrollBar, over the
// grid's scroll bar.
void Wheel(TStringGrid& grid, int angle, bool overScrollBar = false) {
    // The scroll bar is a widget of its own and gets its own wheel events, so the two targets
    // exercise different paths into the grid.
    QWidget* target = overScrollBar ? static_cast<QWidget*>(grid.verticalScrollBar()) : grid.viewport();
    const QPoint pos = target->rect().center();
    // The angle is in Qt's unit of eighths of a degree, where 120 is one notch of a common wheel.
    // Negative values turn towards the user. The pixel delta stays null, as with a plain mouse
    // wheel.
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the caller can check the grid at once and
    // several calls in a row arrive in order.
    QApplication::sendEvent(target, &event);
}

// Distinct colours for every role the grid paints with, so that a pixel
// tells which role painted it.
QPalette DistinctPalette() {
    // The roles that tests expect at a pixel (Base, Text, Button, Light, Dark, Shadow and
    // Highlight) each have a colour of their own. ButtonText repeats the black of Text, and
    // HighlightedText the white of Base. Setting a role without a group sets it for active,
    // inactive and disabled widgets alike, so losing the activation changes no colour by itself.
    QPalette pal;
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    pal.setColor(QPalette::Button, QColor(212, 208, 200));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    pal.setColor(QPalette::Light, QColor(240, 240, 255));
    // This grey has to stay at 128 or above, or IsInk would take the raised edge of a fixed cell
    // for text. Shadow and Highlight are dark and do count as ink, so ink searches must keep clear
    // of grid lines and of a highlighted cell.
    pal.setColor(QPalette::Dark, QColor(144, 144, 144));
    pal.setColor(QPalette::Shadow, QColor(64, 0, 0));
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return pal;
}

// Counts a pixel as ink when it is darker than mid grey. Faint pixels at the smoothed edge of a
// letter drop out, which does no harm as long as both sides of a comparison are measured with this
// same test.
bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The first column and the first row inside area that hold a dark pixel, or
// (-1, -1) when there is none. Only the part of area inside the image counts:
// how much of the last column the grid shows depends on the width of the
// system's scroll bar.
QPoint FirstInk(const QImage& image, const QRect& wholeArea) {
    const QRect area = wholeArea & image.rect();
    // The two coordinates are searched separately and may come from different pixels: the leftmost
    // ink of a text need not lie on its topmost inked line. An area with no overlap with the image
    // runs no loop and gives (-1, -1).
    QPoint first(-1, -1);
    // Scans column by column, so the first hit is the leftmost. The inner break leaves one column,
    // and the condition on first.x() then ends the outer loop.
    for (int x = area.left(); x <= area.right() && first.x() < 0; ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (IsInk(image.pixel(x, y))) {
                first.setX(x);
                break;
            }
    // The same search line by line, so the first hit is the topmost.
    for (int y = area.top(); y <= area.bottom() && first.y() < 0; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y))) {
                first.setY(y);
                break;
            }
    return first;
}

// Where the ink of text starts relative to the point the text is drawn at
// with its top at that point: the font's own side bearing and internal
// leading, measured by drawing the text alone.
QPoint InkOffset(const QFont& font, const QString& text, const QColor& ink, const QColor& paper) {
    const QFontMetrics metrics(font);
    // Room on all sides, so that a letter reaching left of its drawing point or above its ascent
    // is still inside the image and gets measured.
    const int margin = 8;
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    // The paper colour has to be the one behind the text in the grid, since smoothed letter edges
    // blend with it and the blend decides which pixels count as ink.
    image.fill(paper);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    // drawText with a point takes the baseline, not the top. Adding the ascent puts the top of the
    // text at the margin.
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    // The painter has to finish before the image is read.
    painter.end();
    // Subtracting the margin makes the result relative to the drawing point. Text without any ink
    // gives (-1, -1) - (8, 8) = (-9, -9), which the caller must reject.
    return FirstInk(image, image.rect()) - QPoint(margin, margin);
}

// Renders the viewport alone, without border and scroll bar, so the image shares its origin with
// the rectangles from CellRect. Pixels and widget coordinates match one to one at a device pixel
// ratio of 1.
QImage Snapshot(TStringGrid& grid) {
    return grid.viewport()->grab().toImage();
}

// Lists the texts row by row, so cell (col, row) is at row * ColCount() + col. Two lists are
// comparable when the grid had the same size both times.
QList<QString> AllCells(const TStringGrid& grid) {
    QList<QString> texts;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            texts.append(grid.Cells(col, row));
    return texts;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the ending, which then runs once per table row and reads its
// values by column name with QFETCH. The names and types in both must agree.
class TStringGridTest : public QObject {
    Q_OBJECT

private:
    // The window of every test, shown and active; a new one for each.
    std::unique_ptr<TestWindow> window_;

private slots:
    // init and cleanup are run by Qt Test around every table row, not just around every function,
    // so no row sees the palette, size or position left by another.
    void init();
    void cleanup();

    void defaultsBeforeTheOwnerSetsThem();
    void defaultSizeSetsEveryColumnAndRow();
    void cellsAreAddressedByColumnThenRow();
    void clientAreaIsInsideTwoPixelBorderAndScrollBar_data();
    void clientAreaIsInsideTwoPixelBorderAndScrollBar();
    void visibleRowCountFollowsClientHeight_data();
    void visibleRowCountFollowsClientHeight();
    void setRowScrollsJustFarEnoughToShowIt_data();
    void setRowScrollsJustFarEnoughToShowIt();
    void settingTheCurrentRowAgainDoesNotScroll_data();
    void settingTheCurrentRowAgainDoesNotScroll();
    void setTopRowIsClampedToTheRowsThatCanBeShown_data();
    void setTopRowIsClampedToTheRowsThatCanBeShown();
    void settingTheTopRowToItsValueDoesNothing_data();
    void settingTheTopRowToItsValueDoesNothing();
    void scrollBarFollowsTopRowAndMovesIt();
    void resizingKeepsTopRowInRange();
    void currentCellNeverLeavesDataCells_data();
    void currentCellNeverLeavesDataCells();
    void keysMoveTheCurrentCell_data();
    void keysMoveTheCurrentCell();
    void keysTheGridDoesNotTakeReachTheWindow_data();
    void keysTheGridDoesNotTakeReachTheWindow();
    void tabMovesFocusToTheNextControl();
    void wheelMovesCurrentRowOneRowPerNotch_data();
    void wheelMovesCurrentRowOneRowPerNotch();
    void clickOnDataCellMakesItCurrentAndFocusesGrid_data();
    void clickOnDataCellMakesItCurrentAndFocusesGrid();
    void typingAndDoubleClickEditNoCell();
    void accessibleTableCountsCellsAndReadsTexts();
    void accessibleCellRolesFollowFixedRowsAndColumns_data();
    void accessibleCellRolesFollowFixedRowsAndColumns();
    void accessibleDataCellNamesItsHeaderCells();
    void accessibleStatesFollowGridAndCurrentCell_data();
    void accessibleStatesFollowGridAndCurrentCell();
    void textStartsTwoPixelsIntoItsCell_data();
    void textStartsTwoPixelsIntoItsCell();
    void longTextIsClippedAtItsCell();
    void linesAndFacesUsePaletteColours_data();
    void linesAndFacesUsePaletteColours();
    void currentCellLookFollowsFocus_data();
    void currentCellLookFollowsFocus();
};

void TStringGridTest::init() {
    window_ = std::make_unique<TestWindow>();
    window_->show();
    // Widgets report focus only in an active window, so without this wait the hasFocus checks in
    // the tests could fail at random. If it fails, Qt Test does not go on to the test function.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TStringGridTest::cleanup() {
    // Deletes the window and, with it, the grid and the line edit.
    window_.reset();
}

void TStringGridTest::defaultsBeforeTheOwnerSetsThem() {
    // A fresh grid without SetUpAsMoveLog, because the values before any setter call are what is
    // being checked.
    TStringGrid grid;
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.DefaultColWidth(), 64);
    QCOMPARE(grid.DefaultRowHeight(), 24);
    for (int col = 0; col < 5; ++col)
        QCOMPARE(grid.ColWidths(col), 64);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(grid.RowHeights(row), 24);
    // 5 x 5 cells give 25 empty strings. A null and an empty QString compare equal, so either
    // would pass.
    QCOMPARE(AllCells(grid), QList<QString>(25));
    QCOMPARE(grid.Col(), 1);
    QCOMPARE(grid.Row(), 1);
    // Top row and current cell start at 1, the first index after the one fixed row and column, not
    // at 0.
    QCOMPARE(grid.TopRow(), 1);
    QCOMPARE(grid.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // With no horizontal bar at any time, a last column that is too wide is simply cut off at the
    // viewport's edge.
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TStringGridTest::defaultSizeSetsEveryColumnAndRow() {
    TStringGrid grid;
    // Gives one column a width of its own first, so the loop below proves that a new default
    // overrides single widths as well.
    grid.SetColWidths(2, 90);
    grid.SetDefaultColWidth(33);
    grid.SetDefaultRowHeight(20);
    for (int col = 0; col < grid.ColCount(); ++col)
        QCOMPARE(grid.ColWidths(col), 33);
    for (int row = 0; row < grid.RowCount(); ++row)
        QCOMPARE(grid.RowHeights(row), 20);

    // Columns and rows added later take the default size; one set by its
    // own keeps it.
    grid.SetColWidths(1, 70);
    // From 5 to 7 columns and from 5 to 8 rows, so indexes 6 and 7 below are the last new ones.
    grid.SetColCount(7);
    grid.SetRowCount(8);
    QCOMPARE(grid.ColWidths(1), 70);
    QCOMPARE(grid.ColWidths(6), 33);
    QCOMPARE(grid.RowHeights(7), 20);
}

void TStringGridTest::cellsAreAddressedByColumnThenRow() {
    TStringGrid grid;
    SetUpAsMoveLog(grid);
    // Both texts are read back at swapped indexes as well. Cell (1, 2) exists and must be empty,
    // and (10, 0) lies outside the three columns, so mixing up column and row anywhere would show.
    grid.SetCells(2, 1, QStringLiteral(" 1, 2"));
    grid.SetCells(0, 10, QStringLiteral("  10"));
    QCOMPARE(grid.Cells(2, 1), QStringLiteral(" 1, 2"));
    QCOMPARE(grid.Cells(1, 2), QString());
    QCOMPARE(grid.Cells(0, 10), QStringLiteral("  10"));
    QCOMPARE(grid.Cells(10, 0), QString());

    // Cells outside the grid read empty and take no text.
    grid.SetCells(3, 1, QStringLiteral("x"));
    grid.SetCells(1, 51, QStringLiteral("x"));
    QCOMPARE(grid.Cells(3, 1), QString());
    QCOMPARE(grid.Cells(1, 51), QString());

    // Growing and shrinking keeps the texts of the cells that remain.
    grid.SetRowCount(60);
    // A fourth column changes the cell count per row. Texts kept in one flat list by position
    // would move here unless they were laid out anew.
    grid.SetColCount(4);
    QCOMPARE(grid.Cells(2, 1), QStringLiteral(" 1, 2"));
    QCOMPARE(grid.Cells(3, 59), QString());
    // Eleven rows keep indexes 0 to 10, so the text in row 10 sits in the last row that survives.
    grid.SetRowCount(11);
    QCOMPARE(grid.Cells(0, 10), QStringLiteral("  10"));
}

void TStringGridTest::clientAreaIsInsideTwoPixelBorderAndScrollBar_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("scrollBarShown");

    QTest::newRow("design height, more rows than fit") << 151 << 51 << true;
    QTest::newRow("minimum height, more rows than fit") << 117 << 51 << true;
    // Four rows of 21 pixels take 84 of the 147 pixels, so there is nothing to scroll.
    QTest::newRow("all rows fit, no scroll bar") << 151 << 4 << false;
}

void TStringGridTest::clientAreaIsInsideTwoPixelBorderAndScrollBar() {
    QFETCH(int, height);
    QFETCH(int, rowCount);
    QFETCH(bool, scrollBarShown);

    TestWindow& w = *window_;
    w.grid->SetRowCount(rowCount);
    w.grid->resize(285, height);

    // The scroll area shows or hides its bar through the event loop.
    QScrollBar* bar = w.grid->verticalScrollBar();
    QTRY_COMPARE(bar->isVisible(), scrollBarShown);
    // The width comes from the bar itself because the style chooses it. The viewport gets what is
    // left: 285 less two borders of 2 less the bar, so a bar of 17 would leave 264. The bar's
    // right end is then at x = 285 - 1 - 2 = 282, just inside the border.
    const int barWidth = scrollBarShown ? bar->width() : 0;
    QCOMPARE(w.grid->viewport()->geometry(), QRect(2, 2, 285 - 4 - barWidth, height - 4));
    if (scrollBarShown)
        QCOMPARE(bar->mapTo(w.grid, bar->rect().topRight()), QPoint(285 - 3, 2));
}

void TStringGridTest::visibleRowCountFollowsClientHeight_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("expected");

    // Client height 147 less 21 for the header row leaves 126, exactly 6 x 21.
    QTest::newRow("design height 151 shows six") << 151 << 51 << 1 << 6;
    // 113 - 21 leaves 92 pixels. Four rows take 84, and the 8 left over show part of a fifth,
    // which does not count.
    QTest::newRow("minimum height 117 shows four") << 117 << 51 << 1 << 4;
    QTest::newRow("scrolled down still six") << 151 << 51 << 30 << 6;
    // Client height 167: the seventh row ends on the last pixel, its grid
    // line falls outside.
    QTest::newRow("seventh row exactly fits") << 171 << 51 << 1 << 7;
    // Seven rows need 7 x 20 plus 6 lines between them, 146 pixels. Client height 166 leaves 145
    // below the header row.
    QTest::newRow("one pixel short of the seventh") << 170 << 51 << 1 << 6;
    // Only 5 pixels remain below the header row. The count must still be 1, since paging and the
    // scroll range are measured with it and a page of 0 rows would go nowhere.
    QTest::newRow("not one row fits, still one") << 30 << 51 << 1 << 1;
    // The 1175 pixels below the header row would hold 56 rows, but just 50 data rows exist.
    QTest::newRow("taller than all rows, limited by rows left") << 1200 << 51 << 1 << 50;
    QTest::newRow("three rows left") << 151 << 4 << 1 << 3;
}

void TStringGridTest::visibleRowCountFollowsClientHeight() {
    QFETCH(int, height);
    QFETCH(int, rowCount);
    QFETCH(int, topRow);
    QFETCH(int, expected);

    TestWindow& w = *window_;
    w.grid->SetRowCount(rowCount);
    w.grid->resize(285, height);
    w.grid->SetTopRow(topRow);
    // Makes sure the start was accepted as given. Without it a clamped top row could make the
    // count right for the wrong reason.
    QCOMPARE(w.grid->TopRow(), topRow);

    QCOMPARE(w.grid->VisibleRowCount(), expected);
}

void TStringGridTest::setRowScrollsJustFarEnoughToShowIt_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<int>("expectedTop");

    // At the design height rows top .. top + 5 are shown in full.
    QTest::newRow("shown row, no scrolling") << 1 << 1 << 4 << 1;
    QTest::newRow("lowest shown row, no scrolling") << 1 << 1 << 6 << 1;
    // The new row becomes the lowest of six, so the top is the row less 5: 7 gives 2, 20 gives 15
    // and 50 gives 45.
    QTest::newRow("row just below becomes the lowest") << 1 << 1 << 7 << 2;
    QTest::newRow("row far below becomes the lowest") << 1 << 1 << 20 << 15;
    QTest::newRow("last row becomes the lowest") << 1 << 1 << 50 << 45;
    // Going up, the new row itself becomes the top, so the shift is again the smallest that shows
    // it in full.
    QTest::newRow("row above becomes the top") << 40 << 30 << 10 << 10;
    QTest::newRow("row just above becomes the top") << 40 << 30 << 29 << 29;
    QTest::newRow("first data row from the end") << 50 << 45 << 1 << 1;
}

void TStringGridTest::setRowScrollsJustFarEnoughToShowIt() {
    QFETCH(int, startRow);
    QFETCH(int, startTop);
    QFETCH(int, newRow);
    QFETCH(int, expectedTop);

    TestWindow& w = *window_;
    // Column 2 is not the default, so the later check on Col() proves that SetRow leaves the
    // column alone.
    Place(*w.grid, 2, startRow, startTop);
    QCOMPARE(w.grid->TopRow(), startTop);

    w.grid->SetRow(newRow);
    QCOMPARE(w.grid->Row(), newRow);
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->TopRow(), expectedTop);
}

void TStringGridTest::settingTheCurrentRowAgainDoesNotScroll_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<int>("expectedChanges");

    // The current row is out of sight above the view, which starts at 30.
    QTest::newRow("same row keeps the view") << 5 << 5 << 5 << 30 << 0;
    // Row 0 is the fixed row and is clamped to 1, which is already current. The comparison has to
    // use the clamped value, or this call would scroll the view from 30 to 1.
    QTest::newRow("row clamped to the same keeps the view") << 1 << 0 << 1 << 30 << 0;
    // The counter case: row 6 lies above the view and differs from 5, so it becomes the top and
    // the bar changes once, straight from 30 to 6.
    QTest::newRow("other row out of sight scrolls") << 5 << 6 << 6 << 6 << 1;
}

void TStringGridTest::settingTheCurrentRowAgainDoesNotScroll() {
    QFETCH(int, startRow);
    QFETCH(int, newRow);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedChanges);

    TestWindow& w = *window_;
    Place(*w.grid, 1, startRow, 30);
    QCOMPARE(w.grid->TopRow(), 30);
    // The spy is created after Place, so the scrolling needed to reach the start is not counted.
    QSignalSpy scrolled(w.grid->verticalScrollBar(), &QScrollBar::valueChanged);

    w.grid->SetRow(newRow);
    QCOMPARE(w.grid->Row(), expectedRow);
    QCOMPARE(w.grid->TopRow(), expectedTop);
    QCOMPARE(w.grid->verticalScrollBar()->value(), expectedTop);
    QCOMPARE(int(scrolled.count()), expectedChanges);
}

void TStringGridTest::setTopRowIsClampedToTheRowsThatCanBeShown_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");

    QTest::newRow("first data row") << 151 << 1 << 1;
    QTest::newRow("middle row") << 151 << 20 << 20;
    // The highest top row is the row count less the rows shown: 51 - 6 = 45 here, and 51 - 4 = 47
    // at the minimum height.
    QTest::newRow("last row lowest shown in full") << 151 << 45 << 45;
    QTest::newRow("beyond that, back to it") << 151 << 50 << 45;
    QTest::newRow("far beyond the rows") << 151 << 1000 << 45;
    QTest::newRow("fixed row, up to the first data row") << 151 << 0 << 1;
    QTest::newRow("negative, up to the first data row") << 151 << -3 << 1;
    QTest::newRow("minimum height shows four, top up to 47") << 117 << 50 << 47;
    // All 50 data rows fit, so lowest and highest top row are both 1.
    QTest::newRow("all rows fit, top stays first") << 1200 << 10 << 1;
}

void TStringGridTest::setTopRowIsClampedToTheRowsThatCanBeShown() {
    QFETCH(int, height);
    QFETCH(int, requested);
    QFETCH(int, expected);

    TestWindow& w = *window_;
    w.grid->resize(285, height);
    // The current row is set before the top row. In the other order SetRow(3) would scroll back to
    // row 3 whenever the requested top lies below it.
    w.grid->SetRow(3);

    w.grid->SetTopRow(requested);
    QCOMPARE(w.grid->TopRow(), expected);
    QCOMPARE(w.grid->verticalScrollBar()->value(), expected);
    QCOMPARE(w.grid->Row(), 3);  // scrolling alone leaves the current cell
}

void TStringGridTest::settingTheTopRowToItsValueDoesNothing_data() {
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<int>("expectedChanges");

    QTest::newRow("present value") << 12 << 12 << 12 << 0;
    // 48 is clamped to 45, which is already the top. A grid that compared the raw request would
    // report a change that did not happen.
    QTest::newRow("clamped to the present value") << 45 << 48 << 45 << 0;
    QTest::newRow("other value") << 12 << 13 << 13 << 1;
}

void TStringGridTest::settingTheTopRowToItsValueDoesNothing() {
    QFETCH(int, startTop);
    QFETCH(int, requested);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedChanges);

    TestWindow& w = *window_;
    w.grid->SetTopRow(startTop);
    QCOMPARE(w.grid->TopRow(), startTop);
    // Counts valueChanged of the scroll bar from the starting position on. One move must give one
    // signal, carrying the final top row.
    QSignalSpy changes(w.grid->verticalScrollBar(), &QScrollBar::valueChanged);

    w.grid->SetTopRow(requested);
    QCOMPARE(w.grid->TopRow(), expectedTop);
    QCOMPARE(int(changes.count()), expectedChanges);
    if (expectedChanges > 0)
        QCOMPARE(changes.last().at(0).toInt(), expectedTop);
}

void TStringGridTest::scrollBarFollowsTopRowAndMovesIt() {
    TestWindow& w = *window_;
    QScrollBar* bar = w.grid->verticalScrollBar();
    // The bar's value is the top row itself, not an offset from it. Its range therefore starts at
    // 1, the first data row, and ends at 51 - 6 = 45, with a page of six rows.
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 45);
    QCOMPARE(bar->pageStep(), 6);
    QCOMPARE(bar->value(), 1);

    // Row 50 becomes the lowest of the six shown rows, which puts the top, and with it the bar, at
    // 45.
    w.grid->SetRow(50);
    QCOMPARE(bar->value(), 45);

    // Moving the scroll bar scrolls the grid but leaves the current cell.
    bar->setValue(12);
    QCOMPARE(w.grid->TopRow(), 12);
    QCOMPARE(w.grid->Row(), 50);
    // One page on from 12 is 12 + 6 = 18, with the page step checked above.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(w.grid->TopRow(), 18);

    // A new height has to update range and page step together: four rows now fit, so the last top
    // row is 51 - 4 = 47.
    w.grid->resize(285, 117);
    QCOMPARE(bar->maximum(), 47);
    QCOMPARE(bar->pageStep(), 4);
}

void TStringGridTest::resizingKeepsTopRowInRange() {
    TestWindow& w = *window_;
    w.grid->SetTopRow(45);
    QCOMPARE(w.grid->TopRow(), 45);

    // 296 pixels of client area show 13 rows: rows 38 to 50 at the most.
    w.grid->resize(285, 300);
    QCOMPARE(w.grid->VisibleRowCount(), 13);
    QCOMPARE(w.grid->TopRow(), 38);
    QCOMPARE(w.grid->verticalScrollBar()->value(), 38);

    // Shrinking again leaves the top row where it is.
    w.grid->resize(285, 151);
    QCOMPARE(w.grid->TopRow(), 38);
}

void TStringGridTest::currentCellNeverLeavesDataCells_data() {
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    // Names the setter that the test calls with the value in the next column, so moves and size
    // changes share one table.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("row into the fixed row") << 2 << 9 << "Row" << 0 << 2 << 1;
    QTest::newRow("negative row") << 2 << 9 << "Row" << -5 << 2 << 1;
    QTest::newRow("row past the last") << 2 << 9 << "Row" << 51 << 2 << 50;
    QTest::newRow("row far past the last") << 2 << 9 << "Row" << 1000 << 2 << 50;
    QTest::newRow("column into the fixed column") << 2 << 9 << "Col" << 0 << 1 << 9;
    QTest::newRow("column past the last") << 1 << 9 << "Col" << 3 << 2 << 9;
    // Ten rows end at index 9, so the current row has to follow the shrinking grid from 50 to 9.
    QTest::newRow("fewer rows than the current one") << 2 << 50 << "RowCount" << 10 << 2 << 9;
    QTest::newRow("fewer columns than the current one") << 2 << 9 << "ColCount" << 2 << 1 << 9;
    // With three fixed rows the first data row is 3, so the current cell is pushed down out of the
    // fixed part.
    QTest::newRow("more fixed rows than the current one") << 1 << 1 << "FixedRows" << 3 << 1 << 3;
    QTest::newRow("more fixed columns than the current one") << 1 << 9 << "FixedCols" << 2 << 2 << 9;
    // Asking for all 51 rows to be fixed would leave no data row. The grid has to keep one, so the
    // current row ends on 50 and FixedRows() may be at most 50, as the range checks below demand.
    QTest::newRow("fixed rows reaching every row") << 1 << 9 << "FixedRows" << 51 << 1 << 50;
}

void TStringGridTest::currentCellNeverLeavesDataCells() {
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(QString, change);
    QFETCH(int, value);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedRow);

    TestWindow& w = *window_;
    TStringGrid& grid = *w.grid;
    grid.SetCol(startCol);
    grid.SetRow(startRow);
    // Confirms that the start itself is a legal cell, so any later difference comes from the
    // change under test.
    QCOMPARE(grid.Col(), startCol);
    QCOMPARE(grid.Row(), startRow);

    if (change == QLatin1String("Row"))
        grid.SetRow(value);
    else if (change == QLatin1String("Col"))
        grid.SetCol(value);
    else if (change == QLatin1String("RowCount"))
        grid.SetRowCount(value);
    else if (change == QLatin1String("ColCount"))
        grid.SetColCount(value);
    else if (change == QLatin1String("FixedRows"))
        grid.SetFixedRows(value);
    else if (change == QLatin1String("FixedCols"))
        grid.SetFixedCols(value);
    else
        QFAIL("unknown change");

    QCOMPARE(grid.Col(), expectedCol);
    QCOMPARE(grid.Row(), expectedRow);
    QVERIFY(grid.Col() >= grid.FixedCols() && grid.Col() < grid.ColCount());
    QVERIFY(grid.Row() >= grid.FixedRows() && grid.Row() < grid.RowCount());
    // The top row obeys the same bounds as the current row. A count or fixed-row change that
    // corrected just the current cell would fail here.
    QVERIFY(grid.TopRow() >= grid.FixedRows() && grid.TopRow() < grid.RowCount());
}

void TStringGridTest::keysMoveTheCurrentCell_data() {
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // At the design height a page is six rows.
    QTest::newRow("Down") << 1 << 1 << 1 << int(Qt::Key_Down) << none << 1 << 2 << 1;
    // Rows 1 to 6 are shown, so moving to 7 makes it the lowest and the top becomes 2.
    QTest::newRow("Down past the view scrolls one row") << 1 << 6 << 1 << int(Qt::Key_Down) << none << 1 << 7 << 2;
    QTest::newRow("Down on the last row stays") << 1 << 50 << 45 << int(Qt::Key_Down) << none << 1 << 50 << 45;
    QTest::newRow("Up") << 1 << 5 << 1 << int(Qt::Key_Up) << none << 1 << 4 << 1;
    QTest::newRow("Up on the first data row stays") << 1 << 1 << 1 << int(Qt::Key_Up) << none << 1 << 1 << 1;
    QTest::newRow("Up above the view scrolls one row") << 2 << 10 << 10 << int(Qt::Key_Up) << none << 2 << 9 << 9;
    // Row and top row both move by a page, 1 to 7. Had the key merely set the row, the top would
    // have become 2. The next case shows the same with the current row inside the view: 3 to 9
    // while the top goes from 1 to 7.
    QTest::newRow("PageDown") << 1 << 1 << 1 << int(Qt::Key_PageDown) << none << 1 << 7 << 7;
    QTest::newRow("PageDown from the middle of the view") << 2 << 3 << 1 << int(Qt::Key_PageDown) << none << 2 << 9 << 7;
    // 48 + 6 is past the end, so the row stops at 50 while the top stays at its highest, 45.
    QTest::newRow("PageDown near the end") << 1 << 48 << 45 << int(Qt::Key_PageDown) << none << 1 << 50 << 45;
    // The reverse of PageDown: the row goes from 10 to 4 and the top from 8 to 2.
    QTest::newRow("PageUp") << 1 << 10 << 8 << int(Qt::Key_PageUp) << none << 1 << 4 << 2;
    QTest::newRow("PageUp near the start") << 1 << 3 << 1 << int(Qt::Key_PageUp) << none << 1 << 1 << 1;
    QTest::newRow("Ctrl+End") << 2 << 3 << 1 << int(Qt::Key_End) << ctrl << 2 << 50 << 45;
    QTest::newRow("Ctrl+Home") << 2 << 50 << 45 << int(Qt::Key_Home) << ctrl << 2 << 1 << 1;
    QTest::newRow("Right") << 1 << 3 << 1 << int(Qt::Key_Right) << none << 2 << 3 << 1;
    QTest::newRow("Right on the last column stays") << 2 << 3 << 1 << int(Qt::Key_Right) << none << 2 << 3 << 1;
    QTest::newRow("Left") << 2 << 3 << 1 << int(Qt::Key_Left) << none << 1 << 3 << 1;
    QTest::newRow("Left stays out of the fixed column") << 1 << 3 << 1 << int(Qt::Key_Left) << none << 1 << 3 << 1;
    // Without Ctrl, Home and End move within the row to the first and last data column. With Ctrl
    // they change the row and keep the column.
    QTest::newRow("End") << 1 << 3 << 1 << int(Qt::Key_End) << none << 2 << 3 << 1;
    QTest::newRow("Home") << 2 << 3 << 1 << int(Qt::Key_Home) << none << 1 << 3 << 1;
}

void TStringGridTest::keysMoveTheCurrentCell() {
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(int, startTop);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);

    TestWindow& w = *window_;
    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());
    // Placed after the focus has arrived, so nothing that happens on gaining the focus can disturb
    // the start.
    Place(*w.grid, startCol, startRow, startTop);
    QCOMPARE(w.grid->TopRow(), startTop);

    QTest::keyClick(w.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.grid->Col(), expectedCol);
    QCOMPARE(w.grid->Row(), expectedRow);
    QCOMPARE(w.grid->TopRow(), expectedTop);
    // This holds for the cases that move nothing too. Down on the last row, for example, is still
    // the grid's key and must not trigger something in the window.
    QVERIFY(!w.keysReceived.contains(key));
}

void TStringGridTest::keysTheGridDoesNotTakeReachTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reachesWindow");

    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << true;
    // The counter case, which shows that the list tells taken keys from ignored ones.
    QTest::newRow("Down is the grid's") << int(Qt::Key_Down) << false;
}

void TStringGridTest::keysTheGridDoesNotTakeReachTheWindow() {
    QFETCH(int, key);
    QFETCH(bool, reachesWindow);

    TestWindow& w = *window_;
    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());

    QTest::keyClick(w.grid, Qt::Key(key));
    // The key event is delivered during keyClick, so the window's list is complete without
    // waiting.
    QCOMPARE(w.keysReceived.contains(key), reachesWindow);
    QVERIFY(w.grid->hasFocus());
}

void TStringGridTest::tabMovesFocusToTheNextControl() {
    TestWindow& w = *window_;
    w.grid->setFocus();
    QTRY_VERIFY(w.grid->hasFocus());
    const int row = w.grid->Row();
    const int col = w.grid->Col();

    // Tab must leave the grid and not step through its cells, so both parts of the current cell
    // are compared with their values from before.
    QTest::keyClick(w.grid, Qt::Key_Tab);
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(w.grid->Row(), row);
    QCOMPARE(w.grid->Col(), col);
}

void TStringGridTest::wheelMovesCurrentRowOneRowPerNotch_data() {
    QTest::addColumn<bool>("overScrollBar");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("startRow");
    // The turns of one case, sent one after the other, so that a case can check what the grid
    // carries over between events.
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");

    QTest::newRow("one notch towards the user moves down") << false << true << 3 << QList<int>{-120} << 4 << 1;
    QTest::newRow("one notch away from the user moves up") << false << true << 3 << QList<int>{120} << 2 << 1;
    QTest::newRow("two notches towards the user move two rows") << false << true << 3 << QList<int>{-240} << 5 << 1;
    QTest::newRow("two notches away from the user move two rows") << false << true << 5 << QList<int>{240} << 3 << 1;
    // The sum goes -60, +60, 0 and never reaches a full 120 in either direction, so no row may be
    // moved at any point.
    QTest::newRow("half notches adding up to nothing move nothing") << false << true << 3 << QList<int>{-60, 120, -60} << 3 << 1;
    QTest::newRow("half a notch moves nothing") << false << true << 3 << QList<int>{-60} << 3 << 1;
    // The first half has to be remembered: -60 and -60 make -120, one row down.
    QTest::newRow("two halves make a notch") << false << true << 3 << QList<int>{-60, -60} << 4 << 1;
    QTest::newRow("down past the view scrolls") << false << true << 6 << QList<int>{-120} << 7 << 2;
    QTest::newRow("up on the first data row stays") << false << true << 1 << QList<int>{120} << 1 << 1;
    QTest::newRow("without the focus nothing moves") << false << false << 3 << QList<int>{-120} << 3 << 1;
    QTest::newRow("one notch over the scroll bar moves one row down") << true << true << 3 << QList<int>{-120} << 4 << 1;
    QTest::newRow("two notches over the scroll bar move two rows up") << true << true << 5 << QList<int>{240} << 3 << 1;
    QTest::newRow("down past the view over the scroll bar scrolls with the row") << true << true << 6 << QList<int>{-120} << 7 << 2;
    // The scroll bar must not fall back to scrolling by itself when the grid lacks the focus,
    // hence the check that the top row stays too.
    QTest::newRow("over the scroll bar without the focus nothing moves or scrolls") << true << false << 3 << QList<int>{-120} << 3 << 1;
}

void TStringGridTest::wheelMovesCurrentRowOneRowPerNotch() {
    QFETCH(bool, overScrollBar);
    QFETCH(bool, focused);
    QFETCH(int, startRow);
    QFETCH(QList<int>, angles);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);

    TestWindow& w = *window_;
    QWidget* focus = focused ? static_cast<QWidget*>(w.grid) : w.edit;
    // In the cases without the focus it goes to the line edit, so that another control really
    // holds it.
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    w.grid->SetRow(startRow);

    // The cases over the scroll bar need a bar that is actually shown.
    QVERIFY(w.grid->verticalScrollBar()->isVisible());
    for (int angle : angles)
        Wheel(*w.grid, angle, overScrollBar);
    QCOMPARE(w.grid->Row(), expectedRow);
    QCOMPARE(w.grid->TopRow(), expectedTop);
    QCOMPARE(w.grid->Col(), 1);
}

void TStringGridTest::clickOnDataCellMakesItCurrentAndFocusesGrid_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("clickCol");
    QTest::addColumn<int>("clickRow");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");

    // The current cell starts at column 1, row 2.
    QTest::newRow("data cell in column 2") << 151 << 2 << 4 << 2 << 4 << 1;
    QTest::newRow("data cell in column 1") << 151 << 1 << 6 << 1 << 6 << 1;
    // Client height 156 leaves 135 pixels below the header row: six full rows take 126, and row 7
    // shows its first 9. Once current it has to be shown in full, which moves the top to 2.
    QTest::newRow("partly shown row scrolls into view") << 160 << 2 << 7 << 2 << 7 << 2;
    // The current cell stays at column 1, row 2, while the focus still moves, as for any click in
    // the grid.
    QTest::newRow("fixed column only focuses") << 151 << 0 << 4 << 1 << 2 << 1;
    QTest::newRow("header row only focuses") << 151 << 2 << 0 << 1 << 2 << 1;
}

void TStringGridTest::clickOnDataCellMakesItCurrentAndFocusesGrid() {
    QFETCH(int, height);
    QFETCH(int, clickCol);
    QFETCH(int, clickRow);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);

    TestWindow& w = *window_;
    w.grid->resize(285, height);
    // The focus starts elsewhere, so finding it in the grid afterwards is due to the click.
    w.edit->setFocus();
    QTRY_VERIFY(w.edit->hasFocus());
    w.grid->SetRow(2);

    const QRect cell = w.grid->CellRect(clickCol, clickRow);
    QVERIFY(!cell.isEmpty());
    // Keeps the click inside the viewport for a row that is cut off. Row 7 starts at y = 147, so
    // the middle of its full height would be 156, just outside 0 to 155, and the click goes to 154
    // instead.
    const QPoint at(cell.left() + 5, std::min(cell.center().y(), w.grid->viewport()->height() - 2));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    QTRY_VERIFY(w.grid->hasFocus());
    QCOMPARE(w.grid->Col(), expectedCol);
    QCOMPARE(w.grid->Row(), expectedRow);
    QCOMPARE(w.grid->TopRow(), expectedTop);
}

void TStringGridTest::typingAndDoubleClickEditNoCell() {
    TestWindow& w = *window_;
    w.grid->SetCells(1, 1, QStringLiteral("     12"));
    w.grid->SetCells(2, 1, QStringLiteral(" 1, 2, 3"));
    // A copy of every text, so a change in any cell is noticed, not just in the one clicked.
    const QList<QString> before = AllCells(*w.grid);

    const QRect cell = w.grid->CellRect(1, 1);
    // The double click comes first, so that an editor opened by it would receive the keys typed
    // next.
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTRY_VERIFY(w.grid->hasFocus());
    QTest::keyClicks(w.grid, QStringLiteral("7ab "));
    QTest::keyClick(w.grid, Qt::Key_F2);
    QTest::keyClick(w.grid, Qt::Key_Backspace);
    QTest::keyClick(w.grid, Qt::Key_Delete);

    QCOMPARE(AllCells(*w.grid), before);
    // An open editor would be a line edit inside the grid. This catches one that was opened but
    // had not yet changed a text.
    QVERIFY(w.grid->findChildren<QLineEdit*>().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w.grid);
}

void TStringGridTest::accessibleTableCountsCellsAndReadsTexts() {
    TestWindow& w = *window_;
    w.grid->SetCells(2, 0, QStringLiteral("               Krok"));
    w.grid->SetCells(1, 5, QStringLiteral("     10"));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.grid);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 51);
    QCOMPARE(table->columnCount(), 3);
    // Fixed cells count as children too, so the number is all 153 cells and not just the data
    // cells.
    QCOMPARE(iface->childCount(), 51 * 3);

    // cellAt takes the row first, while SetCells and CellRect take the column first: cellAt(5, 1)
    // is the cell written as (1, 5).
    QAccessibleInterface* cell = table->cellAt(5, 1);
    QVERIFY(cell);
    // The leading blanks are part of the name. The interface passes on the text as stored.
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("     10"));
    QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("               Krok"));
    // An empty cell still has an interface, with an empty name. A null pointer is kept for indexes
    // outside the table.
    QCOMPARE(table->cellAt(6, 1)->text(QAccessible::Name), QString());
    QVERIFY(!table->cellAt(51, 1));
    QVERIFY(!table->cellAt(1, 3));

    // A text written later is read from the same cell interface.
    w.grid->SetCells(1, 5, QStringLiteral("     20"));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("     20"));

    // One interface per cell, the same through every way of asking.
    QCOMPARE(table->cellAt(5, 1), cell);
    // Children are numbered row by row: row 5, column 1 is 5 * 3 + 1 = 16. child and indexOfChild
    // must be each other's inverse.
    QCOMPARE(iface->child(5 * 3 + 1), cell);
    QCOMPARE(iface->indexOfChild(cell), 5 * 3 + 1);
    // The cell has to be registered with QAccessible, since assistive technology refers to it
    // later by its id alone.
    QCOMPARE(QAccessible::accessibleInterface(QAccessible::uniqueId(cell)), cell);
    QCOMPARE(cell->parent(), iface);
    QCOMPARE(cell->tableCellInterface()->table(), iface);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 5);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);

    // The cell's screen rectangle is where the grid draws it.
    const QRect drawn = w.grid->CellRect(1, 5);
    // CellRect is in viewport coordinates and accessibility uses screen coordinates. Mapping from
    // the grid instead of its viewport would be off by the two-pixel border.
    QCOMPARE(cell->rect(), QRect(w.grid->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
    const QPoint inside = cell->rect().center();
    QCOMPARE(iface->childAt(inside.x(), inside.y()), cell);
}

void TStringGridTest::accessibleCellRolesFollowFixedRowsAndColumns_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("expectedRole");

    // The corner is in both the fixed row and the fixed column. The row wins, so it is a column
    // header and not a row header.
    QTest::newRow("corner cell heads column 0") << 0 << 0 << int(QAccessible::ColumnHeader);
    QTest::newRow("header row cell") << 0 << 2 << int(QAccessible::ColumnHeader);
    QTest::newRow("fixed column cell") << 7 << 0 << int(QAccessible::RowHeader);
    QTest::newRow("data cell") << 7 << 1 << int(QAccessible::Cell);
    QTest::newRow("last data cell") << 50 << 2 << int(QAccessible::Cell);
}

void TStringGridTest::accessibleCellRolesFollowFixedRowsAndColumns() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, expectedRole);

    // A grid that is never shown is enough here, because roles depend on the fixed counts and not
    // on what is visible.
    TStringGrid grid;
    SetUpAsMoveLog(grid);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    QVERIFY(table);
    QAccessibleInterface* cell = table->cellAt(row, col);
    QVERIFY(cell);
    QCOMPARE(int(cell->role()), expectedRole);
    QVERIFY(cell->tableCellInterface());
}

void TStringGridTest::accessibleDataCellNamesItsHeaderCells() {
    TStringGrid grid;
    SetUpAsMoveLog(grid);
    grid.SetCells(0, 0, QStringLiteral(" Zug"));
    grid.SetCells(2, 0, QStringLiteral("               Krok"));
    grid.SetCells(0, 5, QStringLiteral("   5"));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();

    QAccessibleTableCellInterface* data = table->cellAt(5, 2)->tableCellInterface();
    const QList<QAccessibleInterface*> columnHeaders = data->columnHeaderCells();
    QCOMPARE(columnHeaders.size(), 1);
    // Compares interface pointers, which works because a cell has one interface however it is
    // reached.
    QCOMPARE(columnHeaders.first(), table->cellAt(0, 2));
    QCOMPARE(columnHeaders.first()->text(QAccessible::Name), QStringLiteral("               Krok"));
    const QList<QAccessibleInterface*> rowHeaders = data->rowHeaderCells();
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("   5"));

    // The row label is headed by the corner cell; header cells have no headers.
    QAccessibleTableCellInterface* label = table->cellAt(5, 0)->tableCellInterface();
    // value(0) gives a null pointer for an empty list, so a missing header fails the comparison
    // instead of reading past the end.
    QCOMPARE(label->columnHeaderCells().value(0), table->cellAt(0, 0));
    QVERIFY(label->rowHeaderCells().isEmpty());
    QVERIFY(table->cellAt(0, 2)->tableCellInterface()->columnHeaderCells().isEmpty());

    // Unlike the cell's name, the description comes without the blanks that pad the text: "
    // Krok" becomes "Krok".
    QCOMPARE(table->columnDescription(2), QStringLiteral("Krok"));
    QCOMPARE(table->rowDescription(5), QStringLiteral("5"));
}

void TStringGridTest::accessibleStatesFollowGridAndCurrentCell_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("tableFocused");
    QTest::addColumn<bool>("tableInvisible");
    QTest::addColumn<bool>("tableDisabled");
    QTest::addColumn<bool>("currentFocused");

    QTest::newRow("grid has the focus") << "focused" << true << false << false << true;
    QTest::newRow("another control has the focus") << "unfocused" << false << false << false << false;
    // The line edit has the focus in this case and the next, so hiding or disabling the grid does
    // not itself move the focus.
    QTest::newRow("grid hidden") << "hidden" << false << true << false << false;
    QTest::newRow("grid disabled") << "disabled" << false << false << true << false;
}

void TStringGridTest::accessibleStatesFollowGridAndCurrentCell() {
    QFETCH(QString, situation);
    QFETCH(bool, tableFocused);
    QFETCH(bool, tableInvisible);
    QFETCH(bool, tableDisabled);
    QFETCH(bool, currentFocused);

    TestWindow& w = *window_;
    w.grid->SetCol(2);
    w.grid->SetRow(4);
    QWidget* focus = situation == QLatin1String("focused") ? static_cast<QWidget*>(w.grid) : w.edit;
    focus->setFocus();
    // The focus has to be settled before the grid is hidden or disabled, since a widget in either
    // state cannot take it.
    QTRY_VERIFY(focus->hasFocus());
    if (situation == QLatin1String("hidden"))
        w.grid->hide();
    if (situation == QLatin1String("disabled"))
        w.grid->setEnabled(false);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.grid);
    const QAccessible::State tableState = iface->state();
    QCOMPARE(bool(tableState.focused), tableFocused);
    QCOMPARE(bool(tableState.invisible), tableInvisible);
    QCOMPARE(bool(tableState.disabled), tableDisabled);

    QAccessibleTableInterface* table = iface->tableInterface();
    QAccessibleInterface* current = table->cellAt(4, 2);
    // The current cell is selected in every situation. The focus is the part that comes and goes
    // with the grid's own.
    QVERIFY(current->state().selected);
    QCOMPARE(bool(current->state().focused), currentFocused);
    QCOMPARE(bool(current->state().disabled), tableDisabled);
    QVERIFY(current->tableCellInterface()->isSelected());
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface*>{current});
    // With the focus elsewhere the table must name no focused child, or a screen reader would be
    // sent into a grid that is not in use.
    QCOMPARE(iface->focusChild(), currentFocused ? current : nullptr);

    // A neighbour in the same row, which shows that the selection is one cell and not the whole
    // row.
    QAccessibleInterface* other = table->cellAt(4, 1);
    QVERIFY(!other->state().selected);
    QVERIFY(!other->state().focused);
    QVERIFY(!other->tableCellInterface()->isSelected());
}

void TStringGridTest::textStartsTwoPixelsIntoItsCell_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // The leading blanks are drawn like any other character and push the ink to the right.
    // InkOffset measures the same string, so blanks trimmed by the grid would show as a shift.
    QTest::newRow("digits in a data cell") << 1 << 2 << "     12";
    QTest::newRow("list in the wide column") << 2 << 3 << " 1, 2, 3";
    QTest::newRow("row label in the fixed column") << 0 << 4 << "   4";
    QTest::newRow("header in the fixed row") << 1 << 0 << "   Spieler";
    QTest::newRow("text without leading blank") << 2 << 5 << "Hx";
}

void TStringGridTest::textStartsTwoPixelsIntoItsCell() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);

    TestWindow& w = *window_;
    w.grid->setPalette(DistinctPalette());
    w.grid->SetRow(10);  // keep the highlighted current cell away
    // SetRow(10) has scrolled the view to keep row 10 in sight. Going back to 1 shows rows 1 to 6,
    // which include the cells of the table.
    w.grid->SetTopRow(1);
    w.grid->SetCells(col, row, text);

    const QRect cell = w.grid->CellRect(col, row);
    QVERIFY(!cell.isEmpty());
    const bool fixed = col == 0 || row == 0;
    const QPalette pal = DistinctPalette();
    // Measured in the colours of the cell's kind, fixed or data, so that smoothed letter edges
    // come out the same in both images.
    const QPoint offset = InkOffset(w.grid->font(), text, pal.color(fixed ? QPalette::ButtonText : QPalette::Text),
                                    pal.color(fixed ? QPalette::Button : QPalette::Base));
    // Rejects a text without ink, which gives (-9, -9), and one whose ink begins before its
    // drawing point, where the sums below would not apply.
    QVERIFY(offset.x() >= 0 && offset.y() >= 0);

    // The raised edge of a fixed cell is light or mid grey, never ink; the
    // search covers the whole cell.
    const QPoint first = FirstInk(Snapshot(*w.grid), cell);
    // The 2 is the inset of the text from the cell's left and top edge. The offset adds the font's
    // own space.
    QCOMPARE(first.x(), cell.left() + 2 + offset.x());
    QCOMPARE(first.y(), cell.top() + 2 + offset.y());
}

void TStringGridTest::longTextIsClippedAtItsCell() {
    TestWindow& w = *window_;
    w.grid->setPalette(DistinctPalette());
    w.grid->SetRow(10);
    w.grid->SetTopRow(1);
    // Forty wide letters are far more than the column's 70 pixels can hold.
    w.grid->SetCells(1, 2, QString(40, QLatin1Char('W')));

    const QImage image = Snapshot(*w.grid);
    const QRect cell = w.grid->CellRect(1, 2);
    // As far as the grid shows it beside the scroll bar.
    const QRect next = w.grid->CellRect(2, 2) & image.rect();
    const QRgb line = DistinctPalette().color(QPalette::Dark).rgb();
    const QRgb base = DistinctPalette().color(QPalette::Base).rgb();

    // The text runs up to the cell's right edge...
    bool inkAtRightEdge = false;
    // Looks at the last four pixel columns rather than one, since a gap between two letters may
    // fall on a single column.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.right() - 3; x <= cell.right(); ++x)
            inkAtRightEdge = inkAtRightEdge || IsInk(image.pixel(x, y));
    QVERIFY(inkAtRightEdge);
    // ...and stops there: the grid line and the next cell stay untouched.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        // CellRect leaves out the grid line, so the pixel at right() + 1 is the line itself. It
        // has to be exact on every height, because one overpainted pixel is already a clipping
        // error.
        QCOMPARE(image.pixel(cell.right() + 1, y), line);
        // Cell (2, 2) has no text, so any colour other than the base colour in it comes from its
        // neighbour.
        for (int x = next.left(); x <= next.right(); ++x)
            QCOMPARE(image.pixel(x, y), base);
    }
}

void TStringGridTest::linesAndFacesUsePaletteColours_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("expectedRole");

    // The column is declared as int and the data row has to be streamed with exactly that type,
    // hence the conversions from the role enum here and below.
    const int shadow = QPalette::Shadow;
    const int dark = QPalette::Dark;
    // Lines next to fixed cells are in the Shadow colour, lines between data cells in the Dark
    // one. The line is named after the cell to its left or above it.
    QTest::newRow("line right of the fixed column") << 0 << 5 << "right line" << shadow;
    QTest::newRow("line below the header row") << 1 << 0 << "bottom line" << shadow;
    QTest::newRow("line between header cells") << 1 << 0 << "right line" << shadow;
    QTest::newRow("line between data columns") << 1 << 5 << "right line" << dark;
    QTest::newRow("line between data rows") << 2 << 5 << "bottom line" << dark;
    QTest::newRow("fixed cell face") << 0 << 5 << "inside" << int(QPalette::Button);
    // Light on top and left, dark on bottom and right gives the raised look. These edges lie
    // inside the cell's rectangle, the grid lines outside it.
    QTest::newRow("fixed cell raised edge, top") << 0 << 5 << "top edge" << int(QPalette::Light);
    QTest::newRow("fixed cell raised edge, left") << 0 << 5 << "left edge" << int(QPalette::Light);
    QTest::newRow("fixed cell raised edge, bottom") << 0 << 5 << "bottom edge" << dark;
    QTest::newRow("fixed cell raised edge, right") << 0 << 5 << "right edge" << dark;
    QTest::newRow("header cell face") << 2 << 0 << "inside" << int(QPalette::Button);
    QTest::newRow("header cell raised edge, top") << 2 << 0 << "top edge" << int(QPalette::Light);
    QTest::newRow("data cell face") << 2 << 5 << "inside" << int(QPalette::Base);
    QTest::newRow("data cell has no edge, top") << 2 << 5 << "top edge" << int(QPalette::Base);
    // The middle column, whose right edge is in sight beside any scroll bar.
    QTest::newRow("data cell has no edge, right") << 1 << 5 << "right edge" << int(QPalette::Base);
}

void TStringGridTest::linesAndFacesUsePaletteColours() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, where);
    QFETCH(int, expectedRole);

    TestWindow& w = *window_;
    w.grid->setPalette(DistinctPalette());
    // Keeps the highlighted current cell out of sight, together with the return to top row 1, so
    // row 5 shows the normal look.
    w.grid->SetRow(10);
    w.grid->SetTopRow(1);

    const QRect cell = w.grid->CellRect(col, row);
    QVERIFY(!cell.isEmpty());
    QPoint at;
    // Lines are one pixel beyond the cell's rectangle and edges are its outermost pixels. Probing
    // at the middle of a side stays clear of the corners, where two colours meet.
    if (where == QLatin1String("right line"))
        at = QPoint(cell.right() + 1, cell.center().y());
    else if (where == QLatin1String("bottom line"))
        at = QPoint(cell.center().x(), cell.bottom() + 1);
    else if (where == QLatin1String("inside"))
        at = cell.center();
    else if (where == QLatin1String("top edge"))
        at = QPoint(cell.center().x(), cell.top());
    else if (where == QLatin1String("left edge"))
        at = QPoint(cell.left(), cell.center().y());
    else if (where == QLatin1String("bottom edge"))
        at = QPoint(cell.center().x(), cell.bottom());
    else if (where == QLatin1String("right edge"))
        at = QPoint(cell.right(), cell.center().y());
    else
        QFAIL("unknown place");

    const QColor expected = DistinctPalette().color(QPalette::ColorRole(expectedRole));
    QCOMPARE(QColor(Snapshot(*w.grid).pixel(at)), expected);
}

void TStringGridTest::currentCellLookFollowsFocus_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<int>("insideRole");
    // The expected role at the first dot of the frame. The next column holds the role for the
    // pixel beside it, so a solid frame, a dotted one and none can be told apart.
    QTest::addColumn<int>("frameCornerRole");
    QTest::addColumn<int>("besideCornerRole");

    QTest::newRow("without focus in highlight colours")
        << false << true << int(QPalette::Highlight) << int(QPalette::Highlight) << int(QPalette::Highlight);
    QTest::newRow("with focus in normal colours and a dotted frame")
        << true << true << int(QPalette::Base) << int(QPalette::Text) << int(QPalette::Base);
    // The look follows the window's focused control and not whether the window is active:
    // hasFocus() alone would turn the cell to highlight colours here.
    QTest::newRow("focused control of an inactive window keeps the normal colours and frame")
        << true << false << int(QPalette::Base) << int(QPalette::Text) << int(QPalette::Base);
    QTest::newRow("inactive window with another control focused in highlight colours")
        << false << false << int(QPalette::Highlight) << int(QPalette::Highlight) << int(QPalette::Highlight);
}

void TStringGridTest::currentCellLookFollowsFocus() {
    QFETCH(bool, focused);
    QFETCH(bool, windowActive);
    QFETCH(int, insideRole);
    QFETCH(int, frameCornerRole);
    QFETCH(int, besideCornerRole);

    TestWindow& w = *window_;
    w.grid->setPalette(DistinctPalette());
    QWidget* focus = focused ? static_cast<QWidget*>(w.grid) : w.edit;
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    w.grid->SetCol(2);
    w.grid->SetRow(3);
    // Another window takes the activation; the log's window keeps its
    // focused control.
    QWidget otherWindow;
    if (!windowActive) {
        otherWindow.setGeometry(400, 40, 100, 100);
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(!w.isActiveWindow());
        // hasFocus() is false in an inactive window, so the check asks the window which control it
        // would give the focus back to.
        QCOMPARE(w.focusWidget(), focus);
    }

    const QImage image = Snapshot(*w.grid);
    const QRect cell = w.grid->CellRect(2, 3);
    const QPalette pal = DistinctPalette();
    auto colourAt = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // The cell has no text, so its middle shows the plain background.
    QCOMPARE(colourAt(cell.center().x(), cell.center().y()), pal.color(QPalette::ColorRole(insideRole)));
    // The frame runs one pixel inside the cell. Its dots alternate: Text at left + 1, background
    // at left + 2, Text again at left + 3.
    QCOMPARE(colourAt(cell.left() + 1, cell.top() + 1), pal.color(QPalette::ColorRole(frameCornerRole)));
    QCOMPARE(colourAt(cell.left() + 2, cell.top() + 1), pal.color(QPalette::ColorRole(besideCornerRole)));
    QCOMPARE(colourAt(cell.left() + 3, cell.top() + 1), pal.color(QPalette::ColorRole(frameCornerRole)));
    // Whether the opposite corner is a dot depends on the distance along the frame: (width - 3) +
    // (height - 3) steps, which is even when width + height is even. For 160 x 20 that is 174
    // steps, so the corner has the same colour as the first dot.
    QCOMPARE(colourAt(cell.right() - 1, cell.bottom() - 1),
             pal.color(QPalette::ColorRole((cell.width() + cell.height()) % 2 == 0 ? frameCornerRole
                                                                                   : besideCornerRole)));
    // The cell's own corner pixel lies outside the frame.
    QCOMPARE(colourAt(cell.left(), cell.top()), pal.color(QPalette::ColorRole(insideRole)));

    // Another data cell keeps the normal look either way.
    const QRect other = w.grid->CellRect(1, 3);
    // Same row, next column: neither the highlight nor the frame may spread over the whole row.
    QCOMPARE(colourAt(other.center().x(), other.center().y()), pal.color(QPalette::Base));
}

// Supplies main with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TStringGridTest)
#include "tstringgrid_test.moc"
