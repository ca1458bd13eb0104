// Tests of the spin field: typing, pasting, reading, limiting, arrows, focus and accessibility.
#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

#include "bedienung.h"
#include "widgets/beep.h"
#include "widgets/tspinedit.h"

namespace {

// Whether the arrow button still has a step to come: its repeat timer runs.
bool RepeatPending(const QWidget* arrows) {
    // Looks for QTimer objects below the arrow button, at any depth. The answer holds as long as
    // the repeat is driven by such a child timer.
    const QList<QTimer*> timers = arrows->findChildren<QTimer*>();
    return std::any_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
}

// One key as the keyboard delivers it: the key, its modifiers and its text.
struct KeyStroke {
    // Stays unknown for characters from 0x100 upwards, which are then carried by the text alone.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
using KeyStrokes = QList<KeyStroke>;

// The keys that type the given characters, one per character (a surrogate
// pair is one character).
KeyStrokes Typed(const QString& chars) {
    KeyStrokes keys;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        KeyStroke k;
        const QChar c = chars.at(i);
        // Both halves go into one key stroke, so a refused emoji counts as one beep and not two. A
        // lone high surrogate at the end takes the other branch.
        if (c.isHighSurrogate() && i + 1 < chars.size()) {
            k.text = chars.mid(i, 2);
            ++i;
        } else {
            k.text = QString(c);
            // Qt's key codes in this range equal the code of the capital letter: "a" (0x61)
            // becomes 0x41, which is Qt::Key_A. The text keeps the character as it was typed.
            if (c.unicode() < 0x100)
                k.key = Qt::Key(c.toUpper().unicode());
            // Shift is derived from capital letters alone; signs such as "*" are sent without it.
            if (c.isUpper())
                k.modifiers = Qt::ShiftModifier;
        }
        keys << k;
    }
    return keys;
}

// A key that types no character of its own, with the text the keyboard
// sends along with it.
KeyStrokes Pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    KeyStroke k{key, modifiers, QString()};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k.text = QStringLiteral("\r");
        break;
    case Qt::Key_Backspace:
        k.text = QStringLiteral("\b");
        break;
    case Qt::Key_Delete:
        k.text = QString(QChar(0x7f));
        break;
    default:
        // Ctrl with a letter sends a control character: Ctrl+A gives 1, Ctrl+V gives 22, Ctrl+Z
        // gives 26. The field must not take these for refused characters and beep.
        if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
            k.text = QString(QChar(key - Qt::Key_A + 1));
        break;
    }
    // A list of one, so that strokes can be joined with + to longer sequences.
    return {k};
}

// Sends press and release of each key to the target, even if an earlier key has moved the focus
// elsewhere. Window shortcuts and the default button get to react as well, which the Enter test
// relies on.
void Send(QWidget* target, const KeyStrokes& keys) {
    for (const KeyStroke& k : keys)
        QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
}

// Asks the default locale at the time of the call. The data functions run before init, and cleanup
// restores the locale, so their rows use the separator of the start locale.
QString DecimalSeparator() {
    return QLocale().decimalPoint();
}

// A window like the count entry's: another focusable control before the
// field and the window's default button after it, in tab order.
class TestWindow : public QDialog {
public:
    TestWindow() {
        resize(300, 130);
        other = new QLineEdit(this);
        other->setObjectName("other");
        other->setGeometry(10, 10, 100, 22);
        field = new TSpinEdit(this);
        field->setObjectName("SpinEdit");
        field->setGeometry(124, 50, 41, 22);
        // The expected values in the tests rest on these four settings: range 1 to 50, two
        // characters, 14 to begin with. Two characters are enough to type 99, which lies outside
        // the range and so shows whether limiting took place.
        field->SetMinValue(1);
        field->SetMaxValue(50);
        field->SetMaxLength(2);
        field->SetValue(14);
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(96, 86, 89, 25);
        button->setDefault(true);
        // Stated outright because the tests for Tab and Shift+Tab expect exactly these neighbours
        // of the field.
        setTabOrder(other, field);
        setTabOrder(field, button);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            // Records what the field holds at the moment of the click, so a test can tell whether
            // limiting came before the click or after it.
            textAtClick = field->text();
        });
        returnShortcut = new QShortcut(QKeySequence(Qt::Key_Return), this);
        // Disabled at first, because an enabled Return shortcut takes the key before the default
        // button can. The Enter test switches both on for half of its rows.
        returnShortcut->setEnabled(false);
        // The keypad's Enter is a different key and carries the keypad modifier, so it needs a
        // shortcut of its own.
        enterShortcut = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), this);
        enterShortcut->setEnabled(false);
        for (QShortcut* s : {returnShortcut, enterShortcut})
            connect(s, &QShortcut::activated, this, [this] { ++shortcuts; });
    }

    // The controls and shortcuts have the window as parent and are deleted with it.
    QLineEdit* other = nullptr;
    TSpinEdit* field = nullptr;
    QPushButton* button = nullptr;
    QShortcut* returnShortcut = nullptr;
    QShortcut* enterShortcut = nullptr;
    int clicks = 0;
    QString textAtClick;
    int shortcuts = 0;
};

// A quarter of the way down, well clear of the line between the halves: with a height of 20 this
// is y = 5, and LowerHalf gives y = 15.
QPoint UpperHalf(const QWidget* arrows) {
    return QPoint(arrows->width() / 2, arrows->height() / 4);
}
QPoint LowerHalf(const QWidget* arrows) {
    return QPoint(arrows->width() / 2, arrows->height() * 3 / 4);
}

// The ways of moving the focus out of the field within its window.
enum class Leave { ClickButton, Tab, Backtab, ClickOther };

} // namespace

// Needed to use these types as test data columns. It has to stand outside the unnamed namespace
// because it specialises a Qt template. The list KeyStrokes needs no declaration of its own once
// its element type is known.
Q_DECLARE_METATYPE(KeyStroke)
Q_DECLARE_METATYPE(Leave)

class TSpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init before and cleanup after each data row, so a row starts with a fresh
    // window, value 14 and no beeps counted.
    void init();
    void cleanup();

    void typingAcceptsNumberCharactersAndBeepsOnOthers_data();
    void typingAcceptsNumberCharactersAndBeepsOnOthers();
    void decimalSeparatorFollowsTheLocale_data();
    void decimalSeparatorFollowsTheLocale();
    void enterInSpinFieldBeepsAndChangesNothing_data();
    void enterInSpinFieldBeepsAndChangesNothing();
    void pastingKeepsAtMostMaxLengthCharacters_data();
    void pastingKeepsAtMostMaxLengthCharacters();
    void cutAndPasteMoveTheText();

    void valueReadsTheTextAsAWholeNumber_data();
    void valueReadsTheTextAsAWholeNumber();
    void setValueWritesPlainDigits_data();
    void setValueWritesPlainDigits();

    void leavingTheFieldLimitsTheText_data();
    void leavingTheFieldLimitsTheText();
    void focusToAnotherWindowOrPopupDoesNotLimit_data();
    void focusToAnotherWindowOrPopupDoesNotLimit();

    void arrowButtonSitsInsideTheRightEdge();
    void arrowsStepAndLimit_data();
    void arrowsStepAndLimit();
    void arrowClickStepsOnceOnReleaseOverIt_data();
    void arrowClickStepsOnceOnReleaseOverIt();
    void heldArrowRepeats_data();
    void heldArrowRepeats();
    void heldArrowStopsWhenAnotherWindowIsActivated();
    void pressingAnArrowFocusesTheField_data();
    void pressingAnArrowFocusesTheField();

    void enteringTheFieldSelectsAllOnlyByKeyboard_data();
    void enteringTheFieldSelectsAllOnlyByKeyboard();

    void accessibleInterfaceIsASpinBoxWithTheValue_data();
    void accessibleInterfaceIsASpinBoxWithTheValue();
    void accessibleValueIsWrittenLimited_data();
    void accessibleValueIsWrittenLimited();
    void accessibleActionsStepTheValue_data();
    void accessibleActionsStepTheValue();

    void beepHookCountsOnlyWhileSet();

private:
    void ShowAndActivate(QWidget* w);
    // The field focused with its text set: caret at the end, nothing selected.
    void FocusField(const QString& text);

    // Owns the window and, through it, the field; field_ merely points into it and is valid
    // between init and cleanup.
    std::unique_ptr<TestWindow> window_;
    TSpinEdit* field_ = nullptr;
    // Counted by the beep hook from init, so the tests need not listen for a sound.
    int beeps_ = 0;
    // The default locale before the first test; cleanup goes back to it.
    QLocale startLocale_;
};

void TSpinEditTest::initTestCase() {
    startLocale_ = QLocale();
}

void TSpinEditTest::init() {
    beeps_ = 0;
    // Set before the window exists, so a beep during its construction or activation would be
    // counted too.
    SetBeepHook([this] { ++beeps_; });
    window_ = std::make_unique<TestWindow>();
    field_ = window_->field;
    ShowAndActivate(window_.get());
}

void TSpinEditTest::cleanup() {
    // The window goes while the hook is still in place; the hook is taken away afterwards, as it
    // refers to this object.
    window_.reset();
    field_ = nullptr;
    SetBeepHook(nullptr);
    // A test may have changed the default locale, and the next data function reads it for its
    // separator.
    QLocale::setDefault(startLocale_);
}

void TSpinEditTest::ShowAndActivate(QWidget* w) {
    w->show();
    Aktiviere(w);
}

// Gives the focus with a neutral reason, since entering by Tab would select the whole text and the
// next key would replace it. The text is read back to make sure that it was neither cut to the
// maximum length nor changed by the focus. A failed check in here leaves this helper and is
// recorded against the running test.
void TSpinEditTest::FocusField(const QString& text) {
    field_->setText(text);
    field_->setFocus(Qt::OtherFocusReason);
    QVERIFY(field_->hasFocus());
    QCOMPARE(field_->text(), text);
    QVERIFY(!field_->hasSelectedText());
}

// ---------------------------------------------------------------------------
// Typing

void TSpinEditTest::typingAcceptsNumberCharactersAndBeepsOnOthers_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<KeyStrokes>("keys");
    QTest::addColumn<QString>("expected");
    // Expected beeps: one for each refused character, none for a character that is merely too
    // many.
    QTest::addColumn<int>("beeps");

    const QString sep = DecimalSeparator();
    QTest::newRow("digits typed") << "" << Typed("42") << "42" << 0;
    QTest::newRow("plus typed") << "" << Typed("+") << "+" << 0;
    QTest::newRow("minus and digit typed") << "" << Typed("-5") << "-5" << 0;
    QTest::newRow("decimal separator typed") << "5" << Typed(sep) << "5" + sep << 0;
    QTest::newRow("letter refused") << "1" << Typed("a") << "1" << 1;
    QTest::newRow("capital letter refused") << "1" << Typed("A") << "1" << 1;
    QTest::newRow("space refused") << "1" << Typed(" ") << "1" << 1;
    QTest::newRow("star refused") << "1" << Typed("*") << "1" << 1;
    QTest::newRow("umlaut refused") << "1" << Typed("ä") << "1" << 1;
    // Two UTF-16 units but one key stroke, hence a single beep.
    QTest::newRow("emoji refused") << "1" << Typed("😀") << "1" << 1;
    // A refused character does not end the input: 1 is taken, x beeps, 2 is taken.
    QTest::newRow("letters between digits refused") << "" << Typed("1x2") << "12" << 1;
    QTest::newRow("only the minus of a-b kept") << "" << Typed("a-b") << "-" << 2;
    // The field is full at two characters. The digit itself is allowed, so it is dropped without a
    // beep.
    QTest::newRow("third character not added") << "14" << Typed("5") << "14" << 0;
    QTest::newRow("Backspace erases") << "14" << Pressed(Qt::Key_Backspace) << "1" << 0;
    QTest::newRow("Home and Delete erase the first")
        << "14" << Pressed(Qt::Key_Home) + Pressed(Qt::Key_Delete) << "4" << 0;
    // The caret starts behind the 1; Left puts it in front, so the 2 lands before it and gives 21.
    QTest::newRow("Left then digit inserts")
        << "1" << Pressed(Qt::Key_Left) + Typed("2") << "21" << 0;
    // Also shows that the control character sent with Ctrl+A does not count as refused input.
    QTest::newRow("Ctrl+A then digit replaces")
        << "14" << Pressed(Qt::Key_A, Qt::ControlModifier) + Typed("7") << "7" << 0;
    QTest::newRow("Ctrl+Z undoes typing")
        << "" << Typed("3") + Pressed(Qt::Key_Z, Qt::ControlModifier) << "" << 0;
    // Return brings the text "\r", which is refused with one beep like any other foreign
    // character.
    QTest::newRow("Return refused") << "14" << Pressed(Qt::Key_Return) << "14" << 1;
    QTest::newRow("keypad Enter refused")
        << "14" << Pressed(Qt::Key_Enter, Qt::KeypadModifier) << "14" << 1;
}

void TSpinEditTest::typingAcceptsNumberCharactersAndBeepsOnOthers() {
    QFETCH(QString, start);
    QFETCH(KeyStrokes, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    FocusField(start);
    Send(field_, keys);
    QCOMPARE(field_->text(), expected);
    QCOMPARE(beeps_, beeps);
    // Refused keys must not push the focus out of the field.
    QVERIFY(field_->hasFocus());
}

void TSpinEditTest::decimalSeparatorFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German comma accepted") << german << "," << true;
    QTest::newRow("German full stop refused") << german << "." << false;
    QTest::newRow("English full stop accepted") << english << "." << true;
    QTest::newRow("English comma refused") << english << "," << false;
}

void TSpinEditTest::decimalSeparatorFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    // The window was built in init under the start locale. The field therefore has to follow the
    // default locale in force when the key is typed, not the one at its creation.
    QLocale::setDefault(locale);
    FocusField("5");
    Send(field_, Typed(typed));
    QCOMPARE(field_->text(), accepted ? "5" + typed : QStringLiteral("5"));
    QCOMPARE(beeps_, accepted ? 0 : 1);
    // Whatever the locale, a decimal separator makes the text no number.
    QCOMPARE(field_->Value(), accepted ? field_->MinValue() : 5);
}

void TSpinEditTest::enterInSpinFieldBeepsAndChangesNothing_data() {
    QTest::addColumn<KeyStrokes>("enter");
    // Whether the window has shortcuts on both Enter keys, which would otherwise take the key
    // before the field sees it.
    QTest::addColumn<bool>("windowShortcut");

    QTest::newRow("Return") << Pressed(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << Pressed(Qt::Key_Enter, Qt::KeypadModifier) << false;
    QTest::newRow("Return with a window shortcut") << Pressed(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter with a window shortcut")
        << Pressed(Qt::Key_Enter, Qt::KeypadModifier) << true;
}

void TSpinEditTest::enterInSpinFieldBeepsAndChangesNothing() {
    QFETCH(KeyStrokes, enter);
    QFETCH(bool, windowShortcut);
    TestWindow& w = *window_;
    w.returnShortcut->setEnabled(windowShortcut);
    w.enterShortcut->setEnabled(windowShortcut);

    // The window does react to the key when another edit has the focus:
    // the default button or the shortcut takes it.
    w.other->setFocus();
    Send(w.other, enter);
    // Exactly one of the two reacts: the default button without shortcuts, the shortcut when they
    // are enabled. Without this counter-check the zeros below would prove nothing.
    QCOMPARE(w.clicks + w.shortcuts, 1);
    QCOMPARE(beeps_, 0);
    // Cleared so that the checks below count just what the field lets through.
    w.clicks = w.shortcuts = 0;

    // A text that SetValue would write differently, as 7. If Enter made the field rewrite its
    // value, the plus would be gone.
    FocusField("+7");
    Send(field_, enter);
    QCOMPARE(beeps_, 1);
    QCOMPARE(w.clicks, 0);
    QCOMPARE(w.shortcuts, 0);
    QCOMPARE(field_->text(), QStringLiteral("+7"));
    QVERIFY(field_->hasFocus());
    // The dialog was not closed by the key either.
    QVERIFY(w.isVisible());
}

// ---------------------------------------------------------------------------
// Pasting

void TSpinEditTest::pastingKeepsAtMostMaxLengthCharacters_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("long number cut to two") << "" << false << "123456" << "12";
    // Pasting cuts to length but does not filter, unlike typing, where these letters would be
    // refused.
    QTest::newRow("letters not filtered") << "" << false << "abc" << "ab";
    QTest::newRow("umlauts one character each") << "" << false << "äöü" << "äö";
    QTest::newRow("signs and separators not filtered") << "" << false << "+-.," << "+-";
    // One emoji takes two UTF-16 units and fills the field; the second finds no room.
    QTest::newRow("emoji kept whole") << "" << false << "😀😀" << "😀";
    // The digit leaves one unit free, but the emoji needs two. It is left out as a whole rather
    // than cut into half a surrogate pair.
    QTest::newRow("digit and emoji") << "" << false << "1😀" << "1";
    // One place is free, so of 234 just the 2 gets in.
    QTest::newRow("pasted into the one free place") << "1" << false << "234" << "12";
    // The selected text is replaced, so both places are free again.
    QTest::newRow("pasted over a selection") << "14" << true << "7a" << "7a";
    QTest::newRow("nothing pasted into a full field") << "14" << false << "9" << "14";
}

void TSpinEditTest::pastingKeepsAtMostMaxLengthCharacters() {
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);

    FocusField(start);
    if (selectAll)
        field_->selectAll();
    QApplication::clipboard()->setText(pasted);
    // Makes sure that the clipboard has taken the text before the field is judged by it.
    QCOMPARE(QApplication::clipboard()->text(), pasted);
    Send(field_, Pressed(Qt::Key_V, Qt::ControlModifier));
    QCOMPARE(field_->text(), expected);
    // Counted in UTF-16 units, the same measure that QString's size uses.
    QVERIFY(field_->text().size() <= field_->MaxLength());
    // Shortened or unfiltered pastes are silent.
    QCOMPARE(beeps_, 0);
}

void TSpinEditTest::cutAndPasteMoveTheText() {
    FocusField("14");
    Send(field_, Pressed(Qt::Key_A, Qt::ControlModifier) + Pressed(Qt::Key_X, Qt::ControlModifier));
    QCOMPARE(field_->text(), QString());
    // The cut text must have reached the clipboard, because the paste below has no other source.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("14"));
    Send(field_, Pressed(Qt::Key_V, Qt::ControlModifier));
    QCOMPARE(field_->text(), QStringLiteral("14"));
    QCOMPARE(beeps_, 0);
}

// ---------------------------------------------------------------------------
// Reading and writing the value

void TSpinEditTest::valueReadsTheTextAsAWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("expected");

    // Above the maximum of 50, yet read as it stands: reading does not limit.
    QTest::newRow("99 reads 99") << "99" << 1 << 99;
    QTest::newRow("0 reads 0") << "0" << 1 << 0;
    QTest::newRow("-5 reads -5") << "-5" << 1 << -5;
    QTest::newRow("+7 reads 7") << "+7" << 1 << 7;
    QTest::newRow("07 reads 7") << "07" << 1 << 7;
    QTest::newRow("14 reads 14") << "14" << 1 << 14;
    // Text that is no whole number gives MinValue as a substitute, so callers always get an int.
    QTest::newRow("empty reads MinValue") << "" << 1 << 1;
    QTest::newRow("lone minus reads MinValue") << "-" << 1 << 1;
    QTest::newRow("lone plus reads MinValue") << "+" << 1 << 1;
    QTest::newRow("5 and separator reads MinValue") << "5" + DecimalSeparator() << 1 << 1;
    QTest::newRow("5.0 reads MinValue") << "5.0" << 1 << 1;
    QTest::newRow("letter reads MinValue") << "a" << 1 << 1;
    QTest::newRow("digit and letter reads MinValue") << "1a" << 1 << 1;
    QTest::newRow("two signs read MinValue") << "+-5" << 1 << 1;
    QTest::newRow("sign after digit reads MinValue") << "5-" << 1 << 1;
    QTest::newRow("leading blank reads MinValue") << " 5" << 1 << 1;
    QTest::newRow("trailing blank reads MinValue") << "5 " << 1 << 1;
    // A digit in the Unicode sense, but the number is read from the plain digits 0 to 9.
    QTest::newRow("Arabic-Indic digit reads MinValue") << "\u0665" << 1 << 1;
    QTest::newRow("hexadecimal reads MinValue") << "0x1F" << 1 << 1;
    QTest::newRow("largest int") << "2147483647" << 1 << INT_MAX;
    QTest::newRow("smallest int") << "-2147483648" << 1 << INT_MIN;
    // One more than the largest int. It falls back to MinValue instead of wrapping round to a
    // negative number.
    QTest::newRow("beyond int reads MinValue") << "2147483648" << 1 << 1;
    QTest::newRow("far beyond int reads MinValue") << "99999999999999999999" << 1 << 1;
    // This row and the next use other minimums, which shows that the substitute is the current
    // MinValue and not a fixed 1.
    QTest::newRow("empty reads MinValue 7") << "" << 7 << 7;
    QTest::newRow("letter reads MinValue -3") << "x" << -3 << -3;
    // A readable number below the minimum is not replaced; the substitute is for unreadable text
    // alone.
    QTest::newRow("number below MinValue 7 read as is") << "2" << 7 << 2;
}

void TSpinEditTest::valueReadsTheTextAsAWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, minValue);
    QFETCH(int, expected);

    // The usual two characters would cut most of the longer texts, such as the ten digits of the
    // largest int.
    field_->SetMaxLength(30);
    field_->SetMinValue(minValue);
    field_->setText(text);
    // setText puts in the text unfiltered and unlimited, so the reading below is tested on exactly
    // this text.
    QCOMPARE(field_->text(), text);
    QCOMPARE(field_->Value(), expected);
}

void TSpinEditTest::setValueWritesPlainDigits_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("7 written as 7") << 7 << "7";
    QTest::newRow("50 written as 50") << 50 << "50";
    QTest::newRow("0 written as 0") << 0 << "0";
    QTest::newRow("-3 written as -3") << -3 << "-3";
    // SetValue does not apply the range either; limiting happens on leaving the field, on stepping
    // and on writing through accessibility.
    QTest::newRow("99 written unlimited") << 99 << "99";
}

void TSpinEditTest::setValueWritesPlainDigits() {
    QFETCH(int, value);
    QFETCH(QString, expected);

    // Starts from a text with a plus, so that the row for 7 would show a sign left standing.
    field_->setText("+1");
    field_->SetValue(value);
    QCOMPARE(field_->text(), expected);
    QCOMPARE(field_->Value(), value);
}

// ---------------------------------------------------------------------------
// Limiting when the focus leaves

void TSpinEditTest::leavingTheFieldLimitsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("expected");

    const QString sep = DecimalSeparator();
    QTest::newRow("99 becomes 50") << "99" << Leave::ClickButton << "50";
    QTest::newRow("51 becomes 50") << "51" << Leave::ClickButton << "50";
    QTest::newRow("0 becomes 1") << "0" << Leave::ClickButton << "1";
    QTest::newRow("-5 becomes 1") << "-5" << Leave::ClickButton << "1";
    // Reads as 0, which is below the minimum of 1.
    QTest::newRow("-0 becomes 1") << "-0" << Leave::ClickButton << "1";
    QTest::newRow("50 kept") << "50" << Leave::ClickButton << "50";
    QTest::newRow("1 kept") << "1" << Leave::ClickButton << "1";
    // 7 lies within the range, so the text stays as typed and is not rewritten as 7.
    QTest::newRow("+7 kept") << "+7" << Leave::ClickButton << "+7";
    QTest::newRow("07 kept") << "07" << Leave::ClickButton << "07";
    // Not a number, so there is nothing to limit. Value would read it as 1, but that substitute is
    // not written into the field.
    QTest::newRow("lone minus kept") << "-" << Leave::ClickButton << "-";
    QTest::newRow("empty kept") << "" << Leave::ClickButton << "";
    QTest::newRow("5 and separator kept") << "5" + sep << Leave::ClickButton << "5" + sep;
    QTest::newRow("letters kept") << "ab" << Leave::ClickButton << "ab";
    QTest::newRow("60 by Tab becomes 50") << "60" << Leave::Tab << "50";
    QTest::newRow("+7 by Tab kept") << "+7" << Leave::Tab << "+7";
    QTest::newRow("0 by Shift+Tab becomes 1") << "0" << Leave::Backtab << "1";
    QTest::newRow("-9 by click into the other edit becomes 1") << "-9" << Leave::ClickOther << "1";
    QTest::newRow("+0 by click into the other edit becomes 1") << "+0" << Leave::ClickOther << "1";
}

void TSpinEditTest::leavingTheFieldLimitsTheText() {
    QFETCH(QString, text);
    QFETCH(Leave, leave);
    QFETCH(QString, expected);
    TestWindow& w = *window_;

    FocusField(text);
    // The control that should have the focus afterwards. It is checked before the text, since
    // without a change of focus nothing would be limited.
    QWidget* next = nullptr;
    switch (leave) {
    case Leave::ClickButton:
        // The button takes the focus on the press and reports the click on the release, so the
        // field has been left by the time the click arrives.
        QTest::mouseClick(w.button, Qt::LeftButton);
        next = w.button;
        break;
    case Leave::Tab:
        Send(field_, Pressed(Qt::Key_Tab));
        next = w.button;
        break;
    case Leave::Backtab:
        Send(field_, Pressed(Qt::Key_Backtab, Qt::ShiftModifier));
        next = w.other;
        break;
    case Leave::ClickOther:
        QTest::mouseClick(w.other, Qt::LeftButton);
        next = w.other;
        break;
    }
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(field_->text(), expected);
    if (leave == Leave::ClickButton) {
        // The button's click sees the limited text already.
        QCOMPARE(w.clicks, 1);
        QCOMPARE(w.textAtClick, expected);
    }
    QCOMPARE(beeps_, 0);
}

void TSpinEditTest::focusToAnotherWindowOrPopupDoesNotLimit_data() {
    QTest::addColumn<bool>("popup");

    QTest::newRow("another window activated") << false;
    QTest::newRow("a popup menu opened") << true;
}

void TSpinEditTest::focusToAnotherWindowOrPopupDoesNotLimit() {
    QFETCH(bool, popup);
    TestWindow& w = *window_;

    // Outside the range on purpose: limiting too early would turn it into 50.
    FocusField("99");
    if (popup) {
        QMenu menu(&w);
        menu.addAction(QStringLiteral("Kopieren"));
        // Unlike exec, popup returns at once, so the field can be looked at while the menu is
        // open.
        menu.popup(field_->mapToGlobal(QPoint(0, field_->height())));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(QApplication::activePopupWidget(), &menu);
        QCOMPARE(field_->text(), QStringLiteral("99"));
        menu.close();
        QTRY_VERIFY(!menu.isVisible());
    } else {
        QWidget elsewhere;
        elsewhere.setGeometry(400, 300, 200, 60);
        auto* edit = new QLineEdit(&elsewhere);
        // The window is not shown yet; it remembers this control and gives it the focus on
        // becoming active.
        edit->setFocus();
        ShowAndActivate(&elsewhere);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(field_->text(), QStringLiteral("99"));
        // Brings the first window back while the other one still exists, so the focus returns by
        // activation and not by a click into the field.
        ShowAndActivate(&w);
    }
    // Back in the window the field has the focus and still its text ...
    QTRY_COMPARE(QApplication::focusWidget(), field_);
    QCOMPARE(field_->text(), QStringLiteral("99"));
    // ... which it limits when the focus moves on within the window.
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(w.textAtClick, QStringLiteral("50"));
}

// ---------------------------------------------------------------------------
// Arrows

void TSpinEditTest::arrowButtonSitsInsideTheRightEdge() {
    const QWidget* arrows = field_->Arrows();
    QVERIFY(arrows);
    QCOMPARE(arrows->parentWidget(), field_);
    QVERIFY(arrows->isVisible());
    const QRect r = arrows->geometry();
    QCOMPARE(r.width(), TSpinEdit::kArrowWidth);
    QVERIFY(r.right() < field_->width());
    // QRect's right edge is the last column inside it. With a field 41 wide it must lie between 37
    // and 40.
    QVERIFY(r.right() >= field_->width() - 4);  // only the frame to its right
    QVERIFY(r.top() >= 0);
    QVERIFY(r.bottom() < field_->height());
    QVERIFY(r.height() >= field_->height() - 8);
    // Keeps the text from running underneath the arrows.
    QVERIFY(field_->textMargins().right() >= TSpinEdit::kArrowWidth);
    // If the arrows took the focus, pressing them would count as leaving the field and limit its
    // text before the step.
    QCOMPARE(arrows->focusPolicy(), Qt::NoFocus);
}

void TSpinEditTest::arrowsStepAndLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("expected");

    struct Case {
        const char* name;
        const char* text;
        bool up;
        const char* expected;
    };
    // A step takes the value as read, adds or subtracts one and then limits the result. So "-"
    // reads 1 and goes up to 2; 99 down is 98 and becomes 50; -5 up is -4 and becomes 1. The
    // result is written as plain digits, which is why "+7" up gives "8".
    const Case cases[] = {
        {"50 up stays 50", "50", true, "50"},
        {"1 down stays 1", "1", false, "1"},
        {"lone minus up gives 2", "-", true, "2"},
        {"lone minus down gives 1", "-", false, "1"},
        {"empty up gives 2", "", true, "2"},
        {"7 up gives 8", "7", true, "8"},
        {"7 down gives 6", "7", false, "6"},
        {"+7 up gives 8", "+7", true, "8"},
        {"07 down gives 6", "07", false, "6"},
        {"49 up gives 50", "49", true, "50"},
        {"2 down gives 1", "2", false, "1"},
        {"99 up gives 50", "99", true, "50"},
        {"99 down gives 50", "99", false, "50"},
        {"-5 up gives 1", "-5", true, "1"},
        {"0 down gives 1", "0", false, "1"},
    };
    for (const Case& c : cases) {
        // The 15 cases run by key and by mouse, 30 rows in all, since both ways have to give the
        // same text.
        for (const bool byMouse : {false, true}) {
            const QByteArray name = QByteArray(c.name) + (byMouse ? " by mouse" : " by key");
            QTest::newRow(name.constData()) << c.text << c.up << byMouse << c.expected;
        }
    }
}

void TSpinEditTest::arrowsStepAndLimit() {
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(bool, byMouse);
    QFETCH(QString, expected);

    FocusField(text);
    // The mouse goes to the arrow button, the keys go to the field itself.
    if (byMouse) {
        QWidget* arrows = field_->Arrows();
        QTest::mouseClick(arrows, Qt::LeftButton, {}, up ? UpperHalf(arrows) : LowerHalf(arrows));
    } else {
        Send(field_, Pressed(up ? Qt::Key_Up : Qt::Key_Down));
    }
    QCOMPARE(field_->text(), expected);
    QCOMPARE(beeps_, 0);
    QVERIFY(field_->hasFocus());
}

void TSpinEditTest::arrowClickStepsOnceOnReleaseOverIt_data() {
    QTest::addColumn<bool>("pressUpper");
    QTest::addColumn<QString>("releaseAt");
    // Change expected after the release; 0 means that the press was called off.
    QTest::addColumn<int>("step");

    QTest::newRow("upper half released over it") << true << "upper" << 1;
    QTest::newRow("lower half released over it") << false << "lower" << -1;
    // The release must come over the same half that was pressed; the other half does not count as
    // a step in its direction.
    QTest::newRow("upper half released over the lower") << true << "lower" << 0;
    QTest::newRow("lower half released over the upper") << false << "upper" << 0;
    QTest::newRow("upper half released over the text") << true << "text" << 0;
    QTest::newRow("lower half released below the field") << false << "below" << 0;
}

void TSpinEditTest::arrowClickStepsOnceOnReleaseOverIt() {
    QFETCH(bool, pressUpper);
    QFETCH(QString, releaseAt);
    QFETCH(int, step);

    QWidget* arrows = field_->Arrows();
    // All points are relative to the arrow button: x = -20 lies to its left over the text, and 30
    // below its height is outside the field.
    const QPoint release = releaseAt == "upper"   ? UpperHalf(arrows)
                           : releaseAt == "lower" ? LowerHalf(arrows)
                           : releaseAt == "text"  ? QPoint(-20, arrows->height() / 2)
                                                  : QPoint(arrows->width() / 2, arrows->height() + 30);
    FocusField("20");
    QTest::mousePress(arrows, Qt::LeftButton, {}, pressUpper ? UpperHalf(arrows) : LowerHalf(arrows));
    // The press alone changes nothing yet.
    QCOMPARE(field_->text(), QStringLiteral("20"));
    QTest::mouseMove(arrows, release);
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, release);
    QCOMPARE(field_->Value(), 20 + step);
    // Nothing more comes once the button is up.
    QVERIFY(!RepeatPending(arrows));
    // Lets through anything still queued, so a late step would show up in the next line.
    QCoreApplication::processEvents();
    QCOMPARE(field_->Value(), 20 + step);
}

void TSpinEditTest::heldArrowRepeats_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("start");

    // The starts leave room within 1 to 50: the test allows at most 15 repeats plus the release,
    // so counting up ends at 36 at the latest and counting down at 14. Limiting can therefore not
    // hide a step.
    QTest::newRow("held up counts up") << true << 20;
    QTest::newRow("held down counts down") << false << 30;
}

void TSpinEditTest::heldArrowRepeats() {
    QFETCH(bool, up);
    QFETCH(int, start);

    QWidget* arrows = field_->Arrows();
    const QPoint at = up ? UpperHalf(arrows) : LowerHalf(arrows);
    FocusField(QString::number(start));
    QTest::mousePress(arrows, Qt::LeftButton, {}, at);
    QCOMPARE(field_->Value(), start); // the press itself makes no step
    QVERIFY(RepeatPending(arrows));

    // Held until five repeats have come, one step each; then the release
    // adds its own. The bounds leave room for repeats that come while the
    // test looks, and for a busy machine.
    auto steps = [&] { return up ? field_->Value() - start : start - field_->Value(); };
    QTRY_VERIFY_WITH_TIMEOUT(steps() >= 5, 10000);
    // Noted directly before the release. If 6 repeats took 20 to 26, the release must bring it to
    // 27.
    const int repeated = steps();
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, at);
    QCOMPARE(steps(), repeated + 1);
    // An upper bound, so that a repeat running far too fast is noticed.
    QVERIFY2(repeated <= 15, qPrintable(QString("%1 repeats").arg(repeated)));

    // The repeats stop with the release.
    QVERIFY(!RepeatPending(arrows));
    QCoreApplication::processEvents();
    QCOMPARE(steps(), repeated + 1);
}

void TSpinEditTest::heldArrowStopsWhenAnotherWindowIsActivated() {
    QWidget* arrows = field_->Arrows();
    FocusField("20");
    QTest::mousePress(arrows, Qt::LeftButton, {}, UpperHalf(arrows));
    // Makes sure that a repeat was under way; otherwise its absence below would say nothing.
    QVERIFY(RepeatPending(arrows));
    QWidget elsewhere;
    elsewhere.setGeometry(400, 300, 200, 60);
    // Takes the activation away while the mouse button is still held down.
    ShowAndActivate(&elsewhere);
    QVERIFY(!RepeatPending(arrows));
    QCoreApplication::processEvents();
    // Neither a repeat nor the loss of activation has made a step, though the arrow was never
    // released.
    QCOMPARE(field_->text(), QStringLiteral("20"));
    // The press is forgotten: a late release makes no step either.
    ShowAndActivate(window_.get());
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, UpperHalf(arrows));
    QCOMPARE(field_->text(), QStringLiteral("20"));
}

void TSpinEditTest::pressingAnArrowFocusesTheField_data() {
    QTest::addColumn<bool>("upper");

    QTest::newRow("upper half") << true;
    QTest::newRow("lower half") << false;
}

void TSpinEditTest::pressingAnArrowFocusesTheField() {
    QFETCH(bool, upper);
    TestWindow& w = *window_;

    // The focus starts outside the field, so the arrow press has to bring it in.
    w.other->setFocus();
    QVERIFY(w.other->hasFocus());
    QWidget* arrows = field_->Arrows();
    const QPoint at = upper ? UpperHalf(arrows) : LowerHalf(arrows);
    QTest::mousePress(arrows, Qt::LeftButton, {}, at);
    // Checked between press and release: the focus comes with the press, not with the step.
    QCOMPARE(QApplication::focusWidget(), field_);
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, at);
    QCOMPARE(QApplication::focusWidget(), field_);
    // One step from the 14 that the window starts with.
    QCOMPARE(field_->text(), upper ? QStringLiteral("15") : QStringLiteral("13"));
}

// ---------------------------------------------------------------------------
// Entering the field

void TSpinEditTest::enteringTheFieldSelectsAllOnlyByKeyboard_data() {
    QTest::addColumn<QString>("how");
    // Whether the whole text is selected after entering, so that typing replaces it.
    QTest::addColumn<bool>("selectsAll");

    QTest::newRow("Tab selects all") << "Tab" << true;
    QTest::newRow("Shift+Tab selects all") << "Shift+Tab" << true;
    QTest::newRow("mouse click places the caret") << "click" << false;
}

void TSpinEditTest::enteringTheFieldSelectsAllOnlyByKeyboard() {
    QFETCH(QString, how);
    QFETCH(bool, selectsAll);
    TestWindow& w = *window_;

    field_->setText("27");
    if (how == "Tab") {
        w.other->setFocus();
        Send(w.other, Pressed(Qt::Key_Tab));
    } else if (how == "Shift+Tab") {
        w.button->setFocus();
        // The button follows the field in tab order, so going backwards from it leads into the
        // field.
        Send(w.button, Pressed(Qt::Key_Backtab, Qt::ShiftModifier));
    } else {
        w.button->setFocus();
        // Close to the left edge, in front of the digits and away from the arrows.
        QTest::mouseClick(field_, Qt::LeftButton, {}, QPoint(4, field_->height() / 2));
    }
    QCOMPARE(QApplication::focusWidget(), field_);
    QCOMPARE(field_->selectedText(), selectsAll ? QStringLiteral("27") : QString());
    if (!selectsAll)
        QCOMPARE(field_->cursorPosition(), 0);  // clicked left of the digits

    // Typing replaces the text exactly when it is all selected.
    Send(field_, Typed("3"));
    // Selected, 27 gives way to the 3. Not selected, the field is full with two characters and the
    // 3 is dropped.
    QCOMPARE(field_->text(), selectsAll ? QStringLiteral("3") : QStringLiteral("27"));
}

// ---------------------------------------------------------------------------
// Accessibility

void TSpinEditTest::accessibleInterfaceIsASpinBoxWithTheValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("14 is 14") << "14" << 14;
    QTest::newRow("+7 is 7") << "+7" << 7;
    // Text and number differ here: the interface reports the text "-" but the value 1, the same
    // substitute that Value gives.
    QTest::newRow("lone minus is MinValue") << "-" << 1;
    QTest::newRow("99 is 99 before limiting") << "99" << 99;
}

void TSpinEditTest::accessibleInterfaceIsASpinBoxWithTheValue() {
    QFETCH(QString, text);
    QFETCH(int, value);

    field_->setAccessibleName(QStringLiteral("Anzahl der Zahlen"));
    field_->setText(text);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field_);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Anzahl der Zahlen"));
    // The raw text, not the number formatted again: for "+7" this is "+7", while the numeric value
    // below is 7.
    QCOMPARE(iface->text(QAccessible::Value), text);
    QVERIFY(iface->state().editable);
    // The arrow button is a child widget but is not reported as one; stepping is offered as
    // actions of the field instead.
    QCOMPARE(iface->childCount(), 0);

    QAccessibleValueInterface* v = iface->valueInterface();
    QVERIFY(v);
    QCOMPARE(v->currentValue().toInt(), value);
    QCOMPARE(v->minimumValue().toInt(), field_->MinValue());
    QCOMPARE(v->maximumValue().toInt(), field_->MaxValue());

    QAccessibleTextInterface* t = iface->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), text.size());
    // The text interface has to cover the whole text, from the first character to the last.
    QCOMPARE(t->text(0, t->characterCount()), text);
}

void TSpinEditTest::accessibleValueIsWrittenLimited_data() {
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("expected");

    QTest::newRow("33 written as 33") << 33 << "33";
    // Unlike SetValue, which writes 99 as it is, a value written through accessibility is limited
    // at once. No loss of focus is needed for it.
    QTest::newRow("99 written as 50") << 99 << "50";
    QTest::newRow("-3 written as 1") << -3 << "1";
}

void TSpinEditTest::accessibleValueIsWrittenLimited() {
    QFETCH(int, written);
    QFETCH(QString, expected);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field_);
    QVERIFY(iface && iface->valueInterface());
    iface->valueInterface()->setCurrentValue(written);
    QCOMPARE(field_->text(), expected);
    // Reading back through the same interface must give the limited text, not the number that was
    // written.
    QCOMPARE(iface->text(QAccessible::Value), expected);
}

void TSpinEditTest::accessibleActionsStepTheValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("increase on 7 gives 8") << "7" << true << "8";
    QTest::newRow("increase on 50 stays 50") << "50" << true << "50";
    QTest::newRow("decrease on 7 gives 6") << "7" << false << "6";
    // Reads as 1, goes down to 0 and is limited to 1, so the minus is replaced by a digit.
    QTest::newRow("decrease on lone minus gives 1") << "-" << false << "1";
}

void TSpinEditTest::accessibleActionsStepTheValue() {
    QFETCH(QString, text);
    QFETCH(bool, increase);
    QFETCH(QString, expected);

    // Sets the text without giving the field the focus; the actions have to work all the same.
    field_->setText(text);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field_);
    QVERIFY(iface && iface->actionInterface());
    const QString action = increase ? QAccessibleActionInterface::increaseAction()
                                    : QAccessibleActionInterface::decreaseAction();
    // The action has to be announced as well as carried out, since assistive software finds it by
    // this list.
    QVERIFY(iface->actionInterface()->actionNames().contains(action));
    iface->actionInterface()->doAction(action);
    QCOMPARE(field_->text(), expected);
}

// ---------------------------------------------------------------------------

void TSpinEditTest::beepHookCountsOnlyWhileSet() {
    int counted = 0;
    // Replaces the hook from init, so these beeps go to the local counter and not to beeps_.
    SetBeepHook([&counted] { ++counted; });
    SystemBeep();
    SystemBeep();
    QCOMPARE(counted, 2);
    // Has to happen before the test ends, because the hook refers to a local variable.
    SetBeepHook(nullptr);
    SystemBeep();  // sounds (silently on the offscreen platform)
    // Without a hook the beep is no longer counted.
    QCOMPARE(counted, 2);
}

QTEST_MAIN(TSpinEditTest)
#include "tspinedit_test.moc"
