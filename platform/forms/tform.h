// A top-level window with an outer size, first-show centring and an activation event.
#pragma once

#include <QMargins>
#include <QWidget>

class OuterFrame;

// Where a window appears when it is first shown.
enum class TPosition { poDesigned, poScreenCenter };

// TForm measures itself by its outer size, frame and caption bar included:
// Width() and Height() are the client size plus the frame that the window
// system reports once it has framed the window; until then, and on platforms
// that only fake a frame, the design frame of 4 pixels left, right and bottom
// and 23 on top stands in (OuterFrame keeps all this).
//
// OnResize is emitted on every change of the outer size: of the client size,
// or of the frame. A handler may set Width or Height again from inside it,
// which runs it nested; the setters take effect in Width()/Height() at once,
// so the outer run sees the new size.
//
// Closing the main form ends the program. Closing any other form only hides
// it: its native window stays, with its id, for the next showing.
//
// OnActivate is emitted when the keyboard focus enters this window while the
// program's focus record (TFocusRecord) names another of its windows, or none.
//
// Enter or Return that no control takes clicks the focused push button, or
// else the window's default button (a visible, enabled QPushButton with
// isDefault()): Enter confirms the window's main action from any control
// that does not take Enter itself.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    int Left() const;
    int Top() const;
    // Moves the window's outer top-left corner to (left, top) on the screen.
    void SetLeftTop(int left, int top);

    // The outer size the window is created with; also the size it keeps
    // until first shown.
    void SetDesignSize(int width, int height);

    // Shows the form without making it modal, brings it in front of the
    // program's other windows and activates it. A minimised form stays
    // minimised; it becomes the program's active form all the same.
    void Show();

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // The frame margins used for the outer size at this moment.
    QMargins FrameMargins() const;

    // Asks the window system to keep the outer size at least this big.
    void SetMinimumOuterSize(int width, int height);

signals:
    void OnResize(QObject* sender);
    void OnActivate(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;

private:
    void SetOuterSize(QSize outer);
    // A form other than the main form has an entry of its own in the task bar.
    bool OwnTaskBarEntry() const;

    OuterFrame* outer_;
    TPosition position_ = TPosition::poDesigned;
    bool shownBefore_ = false;
    bool hiddenWithMain_ = false; // hidden while the main form is minimised
    // The window state the form last acted on (minimised, maximised, full
    // screen; not the activation).
    Qt::WindowStates actedOn_ = Qt::WindowNoState;
};
