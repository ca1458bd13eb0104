// The spin field: key filter, reading and limiting, arrow button, accessible interface.
#include "widgets/tspinedit.h"

#include "widgets/beep.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <qdrawutil.h>

#include <climits>
#include <optional>

namespace {

// Auto-repeat of a held arrow: the first repeat 400 ms after the press, then one
// every 100 ms.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

// QLineEdit's own limit when none is set.
constexpr int kNoLengthLimit = 32767;

// An optional "+" or "-" and one or more digits 0-9, within the int range.
std::optional<int> ReadWholeNumber(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > -static_cast<long long>(INT_MIN))
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// The characters that may be typed: digits, the signs and the decimal
// separator of the user's locale. The separator is accepted although no
// text holding it reads as a number: it is typed like a digit, and the text
// then reads as the lowest value (Value) until it is corrected.
bool IsTypeable(const QString& text) {
    QString rest = text;
    rest.remove(QLocale().decimalPoint());
    for (const QChar c : rest) {
        const bool ok = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

// The keys QLineEdit handles as editing commands before it looks at a key's
// text; they are never filtered.
bool IsEditingCommand(const QKeyEvent* e) {
    static constexpr QKeySequence::StandardKey kCommands[] = {
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll,
        QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
        QKeySequence::DeleteEndOfLine, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToEndOfBlock, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfLine,
        QKeySequence::SelectEndOfBlock, QKeySequence::MoveToNextChar,
        QKeySequence::SelectNextChar, QKeySequence::MoveToPreviousChar,
        QKeySequence::SelectPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord, QKeySequence::Delete,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteCompleteLine,
    };
    for (const QKeySequence::StandardKey command : kCommands) {
        if (e->matches(command))
            return true;
    }
    return false;
}

// Whether QLineEdit would insert the key's text. Mirrors its rule, so that
// exactly the keys that would type something pass through the filter: Ctrl
// and Ctrl+Shift combinations type nothing, AltGr (Ctrl+Alt on Windows)
// does.
bool TypesText(const QKeyEvent* e) {
    const QString text = e->text();
    if (text.isEmpty() || IsEditingCommand(e))
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (e->modifiers() == Qt::ControlModifier ||
        e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

bool IsEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Up and Down step the value; with Ctrl, Alt or Meta they are left to
// QLineEdit.
int StepOfKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (e->key() == Qt::Key_Up)
        return 1;
    if (e->key() == Qt::Key_Down)
        return -1;
    return 0;
}

// Keeps every character whole. QLineEdit cuts text that does not fit at
// MaxLength counted in UTF-16 units, which can split an emoji pasted into
// the field; the orphaned half is dropped here. Everything else passes.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size();) {
            const QChar c = input.at(i);
            if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
                i += 2;
            } else if (c.isSurrogate()) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The arrow button: two halves, each a small raised button with a triangle.
//
// A click makes one step, when the mouse button is released over the half
// that was pressed. While the button is held, further steps come 400 ms
// after the press and then every 100 ms, as long as the mouse is over the
// pressed half; the release over it still adds its one step, so a held
// button steps once more than it repeated. Releasing anywhere else makes no
// step. The repeat timer is a child of the button, so that whoever looks at
// the button can see whether a step is still to come.

class TSpinEditArrows : public QWidget {
public:
    explicit TSpinEditArrows(TSpinEdit* field);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;

private:
    enum class Half { None, Up, Down };

    QRect RectOf(Half half) const;
    Half HalfAt(QPointF pos) const;
    static int StepOf(Half half) { return half == Half::Up ? 1 : -1; }
    void Repeat();
    void Forget();
    void DrawHalf(QPainter& p, Half half) const;

    TSpinEdit* field_;
    QTimer repeat_;
    Half pressed_ = Half::None;
    bool overPressed_ = false;  // the mouse is over the pressed half
};

TSpinEditArrows::TSpinEditArrows(TSpinEdit* field) : QWidget(field), field_(field), repeat_(this) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, [this] { Repeat(); });
}

QRect TSpinEditArrows::RectOf(Half half) const {
    const int upper = height() / 2;
    if (half == Half::Up)
        return QRect(0, 0, width(), upper);
    if (half == Half::Down)
        return QRect(0, upper, width(), height() - upper);
    return QRect();
}

TSpinEditArrows::Half TSpinEditArrows::HalfAt(QPointF pos) const {
    const QPoint p = pos.toPoint();
    if (RectOf(Half::Up).contains(p))
        return Half::Up;
    if (RectOf(Half::Down).contains(p))
        return Half::Down;
    return Half::None;
}

void TSpinEditArrows::mousePressEvent(QMouseEvent* e) {
    // Other buttons are swallowed, so that they do not move the caret of
    // the field underneath.
    e->accept();
    if (e->button() != Qt::LeftButton || pressed_ != Half::None)
        return;
    const Half half = HalfAt(e->position());
    if (half == Half::None)
        return;
    if (!field_->hasFocus())
        field_->setFocus(Qt::MouseFocusReason);
    pressed_ = half;
    overPressed_ = true;
    repeat_.start(kFirstRepeatMs);
    update();
}

void TSpinEditArrows::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (pressed_ == Half::None)
        return;
    const bool over = HalfAt(e->position()) == pressed_;
    if (over != overPressed_) {
        overPressed_ = over;
        update();
    }
}

void TSpinEditArrows::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton || pressed_ == Half::None)
        return;
    const Half half = pressed_;
    const bool over = HalfAt(e->position()) == half;
    Forget();
    if (over)
        field_->Step(StepOf(half));
}

void TSpinEditArrows::Repeat() {
    repeat_.setInterval(kRepeatMs);
    if (overPressed_)
        field_->Step(StepOf(pressed_));
}

void TSpinEditArrows::Forget() {
    repeat_.stop();
    pressed_ = Half::None;
    overPressed_ = false;
    update();
}

void TSpinEditArrows::hideEvent(QHideEvent* e) {
    Forget();
    QWidget::hideEvent(e);
}

bool TSpinEditArrows::event(QEvent* e) {
    // A press cannot outlast the window's activation: another window may
    // have taken the mouse, and its release would never come here.
    if (e->type() == QEvent::WindowDeactivate ||
        (e->type() == QEvent::EnabledChange && !isEnabled()))
        Forget();
    return QWidget::event(e);
}

void TSpinEditArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawHalf(p, Half::Up);
    DrawHalf(p, Half::Down);
}

void TSpinEditArrows::DrawHalf(QPainter& p, Half half) const {
    const QRect r = RectOf(half);
    const bool sunken = pressed_ == half && overPressed_;
    qDrawWinButton(&p, r, palette(), sunken, &palette().brush(QPalette::Button));

    // A triangle of three rows, five pixels at its base, drawn row by row so
    // that it stays crisp; it moves one pixel down and right while pressed.
    constexpr int kRows = 3;
    const int shift = sunken ? 1 : 0;
    const int centreX = r.left() + (r.width() - 1) / 2 + shift;
    const int top = r.top() + (r.height() - kRows) / 2 + shift;
    auto triangle = [&](int dx, int dy, const QColor& colour) {
        for (int row = 0; row < kRows; ++row) {
            const int reach = half == Half::Up ? row : kRows - 1 - row;
            p.fillRect(centreX - reach + dx, top + row + dy, 2 * reach + 1, 1, colour);
        }
    };
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    if (isEnabled()) {
        triangle(0, 0, palette().color(QPalette::Active, QPalette::ButtonText));
    } else {
        // Engraved: a light copy one pixel right of and below the grey one.
        triangle(1, 1, palette().color(QPalette::Light));
        triangle(0, 0, palette().color(QPalette::Disabled, QPalette::ButtonText));
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// What screen readers see: a spin box whose value is the field's value and
// whose text is the field's text, still editable as text.

class TSpinEditAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        switch (t) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Field()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Field()->isReadOnly())
            Field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Field()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        return s;
    }

    // The arrow button is part of the spin box, not a child of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames()
               << QAccessibleActionInterface::increaseAction()
               << QAccessibleActionInterface::decreaseAction();
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::increaseAction())
            Field()->Step(1);
        else if (name == QAccessibleActionInterface::decreaseAction())
            Field()->Step(-1);
        else
            QAccessibleWidget::doAction(name);
    }

    // Value: written like an arrow step, limited and in plain digits.
    QVariant currentValue() const override { return Field()->Value(); }
    void setCurrentValue(const QVariant& value) override {
        if (!Field()->isReadOnly())
            Field()->SetValue(Field()->Limited(value.toLongLong()));
    }
    QVariant maximumValue() const override { return Field()->MaxValue(); }
    QVariant minimumValue() const override { return Field()->MinValue(); }
    QVariant minimumStepSize() const override { return Field()->Increment(); }

    // Text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Field()->hasSelectedText()) {
            *start = Field()->selectionStart();
            *end = Field()->selectionEnd();
        }
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            Field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Field()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int offset) const override {
        // Measured from the caret, so that scrolling of the text is included.
        const TSpinEdit* f = Field();
        const QString t = f->text();
        if (offset < 0 || offset >= t.size())
            return QRect();
        const QFontMetrics fm(f->font());
        const QRect caret = f->cursorRect();
        const int x = caret.center().x() + fm.horizontalAdvance(t.left(offset)) -
                      fm.horizontalAdvance(t.left(f->cursorPosition()));
        return QRect(f->mapToGlobal(QPoint(x, caret.top())),
                     QSize(fm.horizontalAdvance(t.at(offset)), caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { Field()->setCursorPosition(start); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Editable text: like editing by hand, but not filtered (as pasting).
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        TSpinEdit* f = Field();
        if (f->isReadOnly())
            return;
        f->setSelection(start, end - start);
        f->insert(text);
    }

private:
    TSpinEdit* Field() const { return static_cast<TSpinEdit*>(widget()); }
};

namespace {

QAccessibleInterface* SpinEditAccessibleFactory(const QString& className, QObject* object) {
    // Asked for each class of the object's hierarchy in turn, so that a
    // subclass of TSpinEdit gets the same interface.
    if (className == QLatin1String("TSpinEdit")) {
        if (auto* field = qobject_cast<TSpinEdit*>(object))
            return new TSpinEditAccessible(field);
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent), arrows_(new TSpinEditArrows(this)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&SpinEditAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setTextMargins(0, 0, kArrowWidth, 0);
    setValidator(new WholeCharacters(this));
    SetValue(0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent changed(this, Value());
            QAccessible::updateAccessibility(&changed);
        }
    });
    PlaceArrows();
}

TSpinEdit::~TSpinEdit() = default;

int TSpinEdit::MaxLength() const {
    const int length = maxLength();
    return length >= kNoLengthLimit ? 0 : length;
}

void TSpinEdit::SetMaxLength(int length) {
    setMaxLength(length > 0 ? length : kNoLengthLimit);
}

int TSpinEdit::Value() const {
    return ReadWholeNumber(text()).value_or(minValue_);
}

void TSpinEdit::SetValue(int value) {
    setText(QString::number(value));
}

QWidget* TSpinEdit::Arrows() const {
    return arrows_;
}

int TSpinEdit::Limited(long long value) const {
    if (value < minValue_)
        return minValue_;
    if (value > maxValue_)
        return maxValue_;
    return static_cast<int>(value);
}

void TSpinEdit::LimitText() {
    const int value = Value();
    const int limited = Limited(value);
    if (limited != value)
        SetValue(limited);
}

void TSpinEdit::Step(int steps) {
    if (isReadOnly()) {
        SystemBeep();
        return;
    }
    SetValue(Limited(static_cast<long long>(Value()) + static_cast<long long>(steps) * Increment()));
}

bool TSpinEdit::event(QEvent* e) {
    // Enter and the step keys belong to the field while it has the focus:
    // no shortcut of the window may take them first.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (IsEnter(key) || StepOfKey(key) != 0) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TSpinEdit::keyPressEvent(QKeyEvent* e) {
    // A refused key is accepted, so that it goes no further: Enter must not
    // reach the window and click its default button.
    if (IsEnter(e)) {
        e->accept();
        SystemBeep();
        return;
    }
    if (const int steps = StepOfKey(e); steps != 0) {
        e->accept();
        Step(steps);
        return;
    }
    if (TypesText(e) && !IsTypeable(e->text())) {
        e->accept();
        SystemBeep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Text composed by an input method is typed text too; its preedit stays.
    if (!e->commitString().isEmpty() && !IsTypeable(e->commitString())) {
        SystemBeep();
        QInputMethodEvent composing(e->preeditString(), e->attributes());
        QLineEdit::inputMethodEvent(&composing);
        e->accept();
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void TSpinEdit::focusOutEvent(QFocusEvent* e) {
    // Limits only when the focus moves on within this window. Qt has already
    // made the new focus widget current when this event arrives; no widget
    // at all (the focus cleared, e.g. the field hidden) counts as this window.
    // Activating another window or opening a popup leaves the text alone.
    const Qt::FocusReason reason = e->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        const QWidget* next = QApplication::focusWidget();
        if (next == nullptr || next->window() == window())
            LimitText();
    }
    QLineEdit::focusOutEvent(e);
}

void TSpinEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    PlaceArrows();
}

void TSpinEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::StyleChange)
        PlaceArrows();
}

void TSpinEdit::PlaceArrows() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    arrows_->setGeometry(width() - frame - kArrowWidth, frame, kArrowWidth, height() - 2 * frame);
}
