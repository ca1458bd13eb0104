// Which of the program's windows the user had last: the activation rule fed by what Qt reports.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "windowing/rules/focusrule.h"

class QCoreApplication;
class QWindow;
class QWidget;

// The program keeps one record of the form of its own that the user had
// last; the rule itself is FocusRule's. This is its Qt side: it tells the
// rule what Qt reports (the focus window, input, a modal message, minimise,
// restore and maximise) and emits Activated for the form whose activation
// fires. Each form emits its own OnActivate from that.
//
// Focus that goes to a window the program does not know (a popup menu, a
// tooltip) leaves the record as it is. Input that reaches a form before any
// window of the program has had the focus activates that form, so that no
// form sees input before its first activation.
//
// The record belongs to the application object: it is a child of it, made
// by the first form or by the application object, whichever comes first.
class TFocusRecord : public QObject {
    Q_OBJECT

public:
    explicit TFocusRecord(QCoreApplication* application);

    // The application's record.
    static TFocusRecord& Of();

    // The program's forms, and the main form among them.
    void AddForm(QWidget* form);
    void SetMainForm(QWidget* form) { main_ = form; }
    QWidget* MainForm() const { return main_; }
    QList<QWidget*> Forms() const;

    QWidget* Recorded() const;
    const FocusRule& Rule() const { return rule_; }

    // A modal message opens: it becomes the recorded window. Returns the
    // window recorded before it, to hand to EndModal.
    QWidget* BeginModal(QWidget* message);
    // The modal message closes: puts `before` back, silently.
    void EndModal(QWidget* before);

    // The window system changed a form's state (maximised, unmaximised,
    // minimised or restored on its own); the user closed a form.
    void WindowSystemActed() { rule_.WindowSystemActed(); }
    void Closed() { rule_.Closed(); }
    // At the user's request the program activated `form`, which stays
    // minimised (see FocusRule::ActivatedMinimised).
    void ActivatedMinimised(QWidget* form);

    // The program is minimised with its main form, and restored with it;
    // `shownAgain` are the forms hidden with it and shown again. The form
    // that was active before is asked to become active again; until it is,
    // with every window shown again on the screen, and stays so once the
    // window manager has dealt with their showing, a window manager that
    // gives the focus to a window as it comes back is overruled a few times.
    // Whatever it does, the rule keeps the game (see FocusRule). The
    // restoring ends early with the user's first input, or when another
    // program takes the focus.
    void ProgramMinimised();
    void ProgramRestored(const QList<QWidget*>& shownAgain);
    bool Restoring() const { return restoring_; }
    bool WindowSystemActing() const { return rule_.WindowSystemActing(); }

signals:
    void Activated(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusEntered(QWindow* window);
    QWidget* FormOf(const QWindow* window) const;
    QWidget* FormOf(const QObject* object) const;
    void Fire(FocusRule::Window form);

    // One step of the restoring, whenever the focus or a window shown again
    // changes.
    void RestoreStep();
    void EndRestoring();

    FocusRule rule_;
    QList<QPointer<QWidget>> forms_;
    QPointer<QWidget> main_;
    QPointer<QWidget> modal_;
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
