// A scroll area that is a read-only string grid: text cells, fixed header rows and columns, one current cell, whole-row scrolling.
#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;
class QWheelEvent;

// Cells are addressed by column first, then row. Rows and columns below
// FixedRows/FixedCols are fixed: the fixed rows stay at the top and the fixed
// columns at the left, and they never hold the current cell. The data rows
// scroll vertically, one whole row at a time, starting with TopRow right
// under the fixed rows; there is no horizontal scrolling, columns that do not
// fit are clipped.
//
// Geometry, in the client area (the viewport, inside the 2-pixel border):
// column c covers ColWidths(c) pixels followed by a 1-pixel grid line, row r
// covers RowHeights(r) pixels followed by a 1-pixel grid line.
//
// The user can move the current cell and scroll, but never edit a cell nor
// resize or move rows and columns. Tab and Enter are left to the window.
// While the grid has the keyboard focus, the wheel moves the current row one
// row per notch, over the cells and over the scroll bar alike.
//
// The current cell is drawn in the normal colours with a dotted focus frame
// while the grid is its window's focused control, also while the window is
// inactive; otherwise in the highlight colours.
class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // At least 1. Fewer columns or rows than there are fixed ones lowers the
    // fixed count so that one data column or row remains. Texts of cells
    // that still exist are kept; new columns and rows take the default size.
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);

    // Clamped so that at least one data column or row remains.
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    // Setting a default size gives it to every existing column or row.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);

    // Out-of-range columns and rows read as 0; out-of-range columns are not
    // written. Every row has the default row height.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;

    // Out-of-range cells read as empty and are not written.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // The current cell. Setting it clamps to the data cells, does nothing
    // when the value is already there, and otherwise scrolls just as far as
    // needed to show the new row in full.
    int Col() const { return col_; }
    void SetCol(int col);
    int Row() const { return row_; }
    void SetRow(int row);

    // The first data row shown under the fixed rows, clamped to FixedRows at
    // least and at most the top row at which the last row is the lowest row
    // shown in full. Setting its present value does nothing.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);

    // The number of data rows shown in full from TopRow on: rows whose cell,
    // not counting the grid line below it, lies entirely in the client area.
    // Never more than the rows left from TopRow to the last row, at least 1.
    int VisibleRowCount() const;

    // The rectangle of a cell in client-area coordinates, or an empty
    // rectangle when no part of the cell is shown.
    QRect CellRect(int col, int row) const;

    // The cell under a client-area point, a grid line counting with the cell
    // before it; col and row are -1 where no cell is.
    void MouseToCell(int x, int y, int& col, int& row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsWindowsFocusedControl() const;
    int ClientHeight() const;
    int FixedRowsHeight() const;
    int LastTopRow() const;
    int TopRowShowingLowest(int row) const;
    void MoveCurrent(int col, int row);
    void PageBy(int rows);
    void Normalize();
    void SyncScrollBar();
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect) const;
    void NotifyCurrentCell();

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    QList<int> colWidths_;
    QList<int> rowHeights_;
    QList<QList<QString>> cells_;  // [row][col]
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1;
    int wheelRest_ = 0;  // angle delta not yet turned into a row step
    bool syncingScrollBar_ = false;
};
