// Which of the program's windows had the keyboard focus last.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWindow;
class QWidget;

// The program keeps one record of the window of its own that had the keyboard
// focus last. A TForm's OnActivate fires when the focus enters it while the
// record names another window of the program, or none yet; the form is
// recorded from then on. Focus that goes to another program, or to a window
// the program does not know (a popup menu, a tooltip), leaves the record
// as it is.
//
// Input that reaches a form before any window of the program has had the
// focus (there is no window manager to hand it out, or it has not yet) counts
// as the focus entering that form, and the rule runs first: no form sees
// input before its first activation.
//
// A modal message is recorded while it is open; when it closes, the window
// recorded before it is put back without any event, so coming back from the
// message is not an activation.
class TFocusRecord : public QObject {
    Q_OBJECT

public:
    static TFocusRecord& Instance();

    QWidget* Recorded() const { return recorded_; }

    // A modal message opens: it becomes the recorded window. Returns the
    // window recorded before it, to hand to EndModal.
    QWidget* BeginModal(QWidget* message);
    // The modal message closes: puts `before` back, silently.
    void EndModal(QWidget* before);

    // Runs the rule for the focus entering `window` (what the window system
    // reports through QGuiApplication::focusWindowChanged).
    void FocusEntered(QWindow* window);

    // The program is minimised with its main form, and restored with it;
    // `shownAgain` are the forms hidden with it and shown again. In between,
    // and until the window that was active before is active again with every
    // window shown again on the screen, and stays so once the window manager
    // has dealt with their showing, the focus moving between the
    // program's windows is the window system's doing, not the user's: it
    // touches no record and fires nothing. A window manager that gives the
    // focus to a window as it comes back is overruled: the window active
    // before gets it back. The restoring ends early with the user's first
    // input, or when another program takes the focus.
    void ProgramMinimised();
    void ProgramRestored(const QList<QWidget*>& shownAgain);
    bool Restoring() const { return restoring_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFocusRecord();

    // One step of the restoring, whenever the focus or a window shown again
    // changes.
    void RestoreStep();
    void EndRestoring();

    QPointer<QWidget> recorded_;
    QPointer<QWidget> modal_;
    bool minimised_ = false;
    bool restoring_ = false;
    QList<QPointer<QWidget>> shownAgain_;
    // How often the focus may still be handed back while restoring: a
    // window manager that keeps it elsewhere is not fought for long.
    int handBacks_ = 0;
    // The program has asked the window manager to activate the recorded
    // window and not yet seen it done: a focus elsewhere in between may be
    // what the window manager did before it came to the request.
    bool asked_ = false;
    // The program's activation requests while restoring are counted; the
    // window manager is known to have dealt with those up to checkedRequest_,
    // and is being asked about the last one while checking_.
    int request_ = 0;
    int checkedRequest_ = -1;
    bool checking_ = false;
};
