// The string grid: geometry, current cell, scrolling, input, drawing and its
// accessible table.
#include "widgets/tstringgrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The angle delta of one notch of a standard mouse wheel.
constexpr int kWheelNotch = 120;

// Text starts this far right of and below a cell's top-left corner.
constexpr int kTextInset = 2;

// One cell of the grid for assistive technology. It holds the grid weakly and
// its address; what it reports is read from the grid each time, so it stays
// right while texts, the current cell and the fixed counts change.
class TStringGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TStringGridCellAccessible(TStringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override {
        return grid_ && row_ < grid_->RowCount() && col_ < grid_->ColCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* table = parent();
        return table ? table->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return grid_->Cells(col_, row_);
    }
    // The cells are read-only.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect cell = grid_->CellRect(col_, row_).intersected(grid_->viewport()->rect());
        if (cell.isEmpty())
            return QRect();
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override {
        if (isValid() && row_ < grid_->FixedRows())
            return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->FixedCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        if (rect().isEmpty())
            st.invisible = true;
        if (!grid_->isEnabled())
            st.disabled = true;
        if (role() == QAccessible::Cell) {
            st.selectable = true;
            st.focusable = true;
            if (isSelected()) {
                st.selected = true;
                st.focused = grid_->hasFocus();
            }
        }
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && grid_->Row() == row_ && grid_->Col() == col_;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QList<QAccessibleInterface*> headers;
        if (!isValid() || row_ < grid_->FixedRows())
            return headers;
        for (int r = 0; r < grid_->FixedRows(); ++r)
            headers.append(CellOf(r, col_));
        return headers;
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        QList<QAccessibleInterface*> headers;
        if (!isValid() || row_ < grid_->FixedRows() || col_ < grid_->FixedCols())
            return headers;
        for (int c = 0; c < grid_->FixedCols(); ++c)
            headers.append(CellOf(row_, c));
        return headers;
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    const TStringGrid* grid() const { return grid_.data(); }

private:
    QAccessibleInterface* CellOf(int row, int col) const {
        QAccessibleInterface* table = parent();
        QAccessibleTableInterface* t = table ? table->tableInterface() : nullptr;
        return t ? t->cellAt(row, col) : nullptr;
    }

    QPointer<TStringGrid> grid_;
    int row_;
    int col_;
};

// The grid as a table: every cell, fixed ones included, is a child, numbered
// row by row. The fixed rows hold the column headers and the fixed columns
// the row headers. The current cell is the one selected cell.
class TStringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TStringGridAccessible(TStringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // Cell interfaces have no object of their own, so Qt would keep them
    // until the application ends; the table gives them back with itself.
    ~TStringGridAccessible() override {
        for (QAccessible::Id id : std::as_const(cellIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return Grid()->RowCount() * Grid()->ColCount(); }
    QAccessibleInterface* child(int index) const override {
        const int cols = Grid()->ColCount();
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->object() || child->parent() != this)
            return -1;
        const auto* cell = static_cast<const TStringGridCellAccessible*>(child);
        if (cell->grid() != Grid() || !cell->isValid())
            return -1;
        return cell->rowIndex() * Grid()->ColCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
        int col = -1;
        int row = -1;
        Grid()->MouseToCell(local.x(), local.y(), col, row);
        return col < 0 ? nullptr : cellAt(row, col);
    }
    QAccessibleInterface* focusChild() const override {
        return Grid()->hasFocus() ? cellAt(Grid()->Row(), Grid()->Col()) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        const auto found = cellIds_.constFind(key);
        if (found != cellIds_.constEnd()) {
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found.value()))
                return cell;
        }
        auto* cell = new TStringGridCellAccessible(Grid(), row, column);
        cellIds_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return {cellAt(Grid()->Row(), Grid()->Col())};
    }
    QString columnDescription(int column) const override {
        QStringList parts;
        for (int r = 0; r < Grid()->FixedRows(); ++r)
            parts.append(Grid()->Cells(column, r).trimmed());
        return parts.join(QLatin1Char(' '));
    }
    QString rowDescription(int row) const override {
        QStringList parts;
        for (int c = 0; c < Grid()->FixedCols(); ++c)
            parts.append(Grid()->Cells(c, row).trimmed());
        return parts.join(QLatin1Char(' '));
    }
    // Only ever one cell is selected, never a whole row or column.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Grid()->ColCount(); }
    int rowCount() const override { return Grid()->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells are kept by address and read the grid live, so nothing is stale.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

    mutable QHash<quint64, QAccessible::Id> cellIds_;
};

QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TStringGrid") && object && object->isWidgetType())
        return new TStringGridAccessible(static_cast<TStringGrid*>(object));
    return nullptr;
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&GridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    // A sunken edge two pixels wide, drawn by the frame itself in every style.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);

    colWidths_.fill(defaultColWidth_, colCount_);
    rowHeights_.fill(defaultRowHeight_, rowCount_);
    cells_.fill(QList<QString>(colCount_), rowCount_);

    verticalScrollBar()->setSingleStep(1);
    // The scroll bar would scroll by its own wheel rule; the grid's applies.
    verticalScrollBar()->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBar_)
            SetTopRow(value);
    });
    SyncScrollBar();
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_)
        return;
    colCount_ = count;
    colWidths_.resize(count, defaultColWidth_);
    for (QList<QString>& cells : cells_)
        cells.resize(count);
    fixedCols_ = std::min(fixedCols_, count - 1);
    Normalize();
}

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_)
        return;
    rowCount_ = count;
    rowHeights_.resize(count, defaultRowHeight_);
    cells_.resize(count, QList<QString>(colCount_));
    fixedRows_ = std::min(fixedRows_, count - 1);
    Normalize();
}

void TStringGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, colCount_ - 1);
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    Normalize();
}

void TStringGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, rowCount_ - 1);
    if (count == fixedRows_)
        return;
    fixedRows_ = count;
    Normalize();
}

void TStringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    colWidths_.fill(defaultColWidth_);
    Normalize();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(height, 0);
    rowHeights_.fill(defaultRowHeight_);
    Normalize();
}

int TStringGrid::ColWidths(int col) const {
    return col >= 0 && col < colCount_ ? colWidths_[col] : 0;
}

void TStringGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_ || colWidths_[col] == std::max(width, 0))
        return;
    colWidths_[col] = std::max(width, 0);
    Normalize();
}

int TStringGrid::RowHeights(int row) const {
    return row >= 0 && row < rowCount_ ? rowHeights_[row] : 0;
}

QString TStringGrid::Cells(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return QString();
    return cells_[row][col];
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_ || cells_[row][col] == text)
        return;
    cells_[row][col] = text;
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty())
        viewport()->update(rect);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(row * colCount_ + col);
        QAccessible::updateAccessibility(&event);
    }
}

void TStringGrid::SetCol(int col) {
    MoveCurrent(col, row_);
}

void TStringGrid::SetRow(int row) {
    MoveCurrent(col_, row);
}

void TStringGrid::SetTopRow(int row) {
    row = std::clamp(row, fixedRows_, LastTopRow());
    if (row == topRow_)
        return;
    topRow_ = row;
    SyncScrollBar();
    viewport()->update();
}

int TStringGrid::VisibleRowCount() const {
    const int room = ClientHeight() - FixedRowsHeight();
    int shown = 0;
    int y = 0;
    for (int row = topRow_; row < rowCount_ && y + rowHeights_[row] <= room; ++row) {
        ++shown;
        y += rowHeights_[row] + 1;
    }
    return std::max(shown, 1);
}

QRect TStringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return QRect();
    if (row >= fixedRows_ && row < topRow_)
        return QRect();
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += colWidths_[c] + 1;
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += rowHeights_[r] + 1;
    } else {
        y = FixedRowsHeight();
        for (int r = topRow_; r < row; ++r)
            y += rowHeights_[r] + 1;
    }
    const QRect rect(x, y, colWidths_[col], rowHeights_[row]);
    if (rect.isEmpty() || x >= viewport()->width() || y >= viewport()->height())
        return QRect();
    return rect;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    if (x < 0 || y < 0)
        return;
    int c = 0;
    for (int left = 0; c < colCount_; ++c) {
        left += colWidths_[c] + 1;
        if (x < left)
            break;
    }
    int r = -1;
    int top = 0;
    for (int i = 0; i < fixedRows_ && r < 0; ++i) {
        top += rowHeights_[i] + 1;
        if (y < top)
            r = i;
    }
    for (int i = topRow_; i < rowCount_ && r < 0; ++i) {
        top += rowHeights_[i] + 1;
        if (y < top)
            r = i;
    }
    if (c < colCount_ && r >= 0) {
        col = c;
        row = r;
    }
}

// The hidden viewport's geometry is only brought up to date when the widget
// is shown; the frame's contents rectangle is right at once, and with no
// horizontal scroll bar its height is the viewport's.
int TStringGrid::ClientHeight() const {
    return contentsRect().height();
}

int TStringGrid::FixedRowsHeight() const {
    int height = 0;
    for (int r = 0; r < fixedRows_; ++r)
        height += rowHeights_[r] + 1;
    return height;
}

int TStringGrid::LastTopRow() const {
    return TopRowShowingLowest(rowCount_ - 1);
}

// The smallest top row from which the given row is still shown in full, or
// the row itself when not even it fits.
int TStringGrid::TopRowShowingLowest(int row) const {
    if (row < fixedRows_)
        return fixedRows_;
    const int room = ClientHeight() - FixedRowsHeight();
    int top = row;
    int used = rowHeights_[row];
    while (top > fixedRows_ && used + 1 + rowHeights_[top - 1] <= room) {
        --top;
        used += rowHeights_[top] + 1;
    }
    return top;
}

void TStringGrid::MoveCurrent(int col, int row) {
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (col == col_ && row == row_)
        return;
    col_ = col;
    if (row != row_) {
        row_ = row;
        if (row < topRow_)
            SetTopRow(row);
        else if (row > topRow_ + VisibleRowCount() - 1)
            SetTopRow(TopRowShowingLowest(row));
    }
    viewport()->update();
    NotifyCurrentCell();
}

// Page keys scroll by a page and move the current row by the same amount; a
// current row that was out of sight is then brought into view.
void TStringGrid::PageBy(int rows) {
    const int row = row_ + rows;
    SetTopRow(topRow_ + rows);
    SetRow(row);
}

// Brings the current cell and top row back into range after the structure or
// the size changed.
void TStringGrid::Normalize() {
    const int col = std::clamp(col_, fixedCols_, colCount_ - 1);
    const int row = std::clamp(row_, fixedRows_, rowCount_ - 1);
    const int top = std::clamp(topRow_, fixedRows_, LastTopRow());
    const bool currentMoved = col != col_ || row != row_;
    col_ = col;
    row_ = row;
    topRow_ = top;
    SyncScrollBar();
    viewport()->update();
    if (currentMoved)
        NotifyCurrentCell();
}

void TStringGrid::SyncScrollBar() {
    // The bar's signals go out (the scroll area shows or hides the bar by
    // its range), but the bar's value is not taken back as the top row.
    QScrollBar* bar = verticalScrollBar();
    syncingScrollBar_ = true;
    bar->setRange(fixedRows_, LastTopRow());
    bar->setPageStep(VisibleRowCount());
    bar->setValue(topRow_);
    syncingScrollBar_ = false;
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Normalize();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Up:
        SetRow(row_ - 1);
        break;
    case Qt::Key_Down:
        SetRow(row_ + 1);
        break;
    case Qt::Key_Left:
        SetCol(col_ - 1);
        break;
    case Qt::Key_Right:
        SetCol(col_ + 1);
        break;
    case Qt::Key_PageUp:
        PageBy(-VisibleRowCount());
        break;
    case Qt::Key_PageDown:
        PageBy(VisibleRowCount());
        break;
    case Qt::Key_Home:
        if (ctrl)
            SetRow(fixedRows_);
        else
            SetCol(fixedCols_);
        break;
    case Qt::Key_End:
        if (ctrl)
            SetRow(rowCount_ - 1);
        else
            SetCol(colCount_ - 1);
        break;
    default:
        // Everything else, Enter and Return above all, goes on to the window
        // (its default button); cells are never edited.
        event->ignore();
        return;
    }
    event->accept();
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        int col = -1;
        int row = -1;
        MouseToCell(pos.x(), pos.y(), col, row);
        if (col >= fixedCols_ && row >= fixedRows_)
            MoveCurrent(col, row);
    }
    event->accept();
}

// The second click of a double click selects like the first; there is no
// editor to open.
void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// The wheel moves the current row, like the arrow keys, and only while the
// grid has the keyboard focus; otherwise the window gets the wheel.
void TStringGrid::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ >= kWheelNotch) {
        wheelRest_ -= kWheelNotch;
        SetRow(row_ - 1);
    }
    while (wheelRest_ <= -kWheelNotch) {
        wheelRest_ += kWheelNotch;
        SetRow(row_ + 1);
    }
    event->accept();
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        // Ignored without the focus, the wheel goes on to the window, as it
        // does from the cells.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    NotifyCurrentCell();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    wheelRest_ = 0;
    viewport()->update();
}

void TStringGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setFont(font());

    const int width = viewport()->width();
    const int height = viewport()->height();
    int y = 0;
    auto paintRow = [&](int row) {
        int x = 0;
        for (int col = 0; col < colCount_ && x < width; ++col) {
            PaintCell(painter, col, row, QRect(x, y, colWidths_[col], rowHeights_[row]));
            x += colWidths_[col] + 1;
        }
        y += rowHeights_[row] + 1;
    };
    for (int row = 0; row < fixedRows_ && y < height; ++row)
        paintRow(row);
    for (int row = topRow_; row < rowCount_ && y < height; ++row)
        paintRow(row);
}

// A cell paints its own rectangle and the grid lines right of and below it.
// Lines that bound a fixed cell are drawn in the shadow colour, lines between
// data cells in the dark colour.
void TStringGrid::PaintCell(QPainter& painter, int col, int row, const QRect& rect) const {
    const QPalette& pal = palette();
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    const bool current = col == col_ && row == row_;
    const bool focused = IsWindowsFocusedControl();

    painter.fillRect(QRect(rect.topLeft(), rect.size() + QSize(1, 1)),
                     pal.color(fixed ? QPalette::Shadow : QPalette::Dark));
    if (rect.isEmpty())
        return;

    QColor background = pal.color(QPalette::Base);
    QColor foreground = pal.color(QPalette::Text);
    if (fixed) {
        background = pal.color(QPalette::Button);
        foreground = pal.color(QPalette::ButtonText);
    } else if (current && !focused) {
        background = pal.color(QPalette::Highlight);
        foreground = pal.color(QPalette::HighlightedText);
    }
    painter.fillRect(rect, background);

    const QString& text = cells_[row][col];
    if (!text.isEmpty()) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(foreground);
        const QFontMetrics metrics(painter.font());
        painter.drawText(QPoint(rect.x() + kTextInset, rect.y() + kTextInset + metrics.ascent()), text);
        painter.restore();
    }

    if (fixed) {
        // Raised edge inside the cell: light top and left, dark bottom and right.
        const QColor light = pal.color(QPalette::Light);
        const QColor dark = pal.color(QPalette::Dark);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), light);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), light);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dark);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), dark);
    } else if (current && focused) {
        // Dotted focus frame one pixel inside the cell, every other pixel set,
        // starting at the frame's top-left corner.
        const QRect frame = rect.adjusted(1, 1, -1, -1);
        if (frame.width() > 0 && frame.height() > 0) {
            QList<QPoint> dots;
            const int parity = (frame.left() + frame.top()) & 1;
            auto dot = [&](int x, int y) {
                if (((x + y) & 1) == parity)
                    dots.append(QPoint(x, y));
            };
            for (int x = frame.left(); x <= frame.right(); ++x) {
                dot(x, frame.top());
                dot(x, frame.bottom());
            }
            for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
                dot(frame.left(), y);
                dot(frame.right(), y);
            }
            painter.setPen(pal.color(QPalette::Text));
            painter.drawPoints(dots.constData(), int(dots.size()));
        }
    }
}

// The window remembers its focused control while it is inactive; the grid
// keeps the look of the focused control then.
bool TStringGrid::IsWindowsFocusedControl() const {
    return window()->focusWidget() == this;
}

void TStringGrid::NotifyCurrentCell() {
    if (!QAccessible::isActive())
        return;
    const int child = row_ * colCount_ + col_;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
}
