// Adds to QLineEdit: a whole-number value with limits, a key filter and a small up/down arrow button.
#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QResizeEvent;
class TSpinEditAccessible;
class TSpinEditArrows;

// The field's text is its value and is never forced into shape while the
// user types: it may hold "+7", "07", "-" or nothing at all. Only these
// keep it within MinValue..MaxValue: leaving the field for another control
// of the same window, the Up and Down keys, the arrow button, and a screen
// reader that sets the value.
//
// Typing accepts the digits, "+", "-" and the locale's decimal separator;
// any other character, and Enter, is dropped with SystemBeep() and goes no
// further (so Enter never reaches the window's default button). Pasted text
// is not filtered; the field still holds at most MaxLength characters, and
// never half of one. The field sets a validator of its own for that; leave
// it in place.
class TSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int Increment READ Increment CONSTANT)

public:
    // The width of the arrow button, inside the field's frame.
    static constexpr int kArrowWidth = 15;

    // Starts with MinValue 0, MaxValue 99 and the text "0".
    explicit TSpinEdit(QWidget* parent = nullptr);
    ~TSpinEdit() override;

    // Changing a limit leaves the text alone; it is limited the next time
    // the focus leaves the field or an arrow is used.
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }

    // The most characters the field holds. 0 or less means no limit of our
    // own (Qt's 32767). Shortening it cuts the text.
    int MaxLength() const;
    void SetMaxLength(int length);

    // The text read as a whole number: an optional "+" or "-" and one or
    // more digits 0-9, nothing else. Any other text, and a number beyond
    // the int range, reads as MinValue. Reading does not limit: "99" reads
    // 99 even when MaxValue is 50.
    int Value() const;
    // Writes the value in plain digits ("-" for a negative one), as given,
    // without limiting; MaxLength still applies.
    void SetValue(int value);

    // The step of the arrows and of the Up and Down keys.
    int Increment() const { return 1; }

    // The arrow button, a child at the right edge: its upper half steps up,
    // its lower half steps down. Exposed so that tests can press it.
    QWidget* Arrows() const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TSpinEditAccessible;
    friend class TSpinEditArrows;

    // Value() + steps * Increment(), limited, written in plain digits. A
    // read-only field beeps instead.
    void Step(int steps);
    // The value limited to MinValue..MaxValue.
    int Limited(long long value) const;
    // The text written as the limited value, if the value lies outside.
    void LimitText();
    // Places the arrow button inside the frame and keeps the text clear of it.
    void PlaceArrows();

    int minValue_ = 0;
    int maxValue_ = 99;
    TSpinEditArrows* arrows_ = nullptr;
};
