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
// last; the rule itself, and all of its state, is FocusRule's. This is its
// Qt side: it tells the rule what Qt reports (the focus window, input, a
// modal message, minimise, restore and maximise), carries out what the rule
// asks (an activation, a question to the window manager) and emits
// Activated for the form whose activation fires. Each form emits its own
// OnActivate from that.
//
// Focus that goes to a window the program does not know (a popup menu, a
// tooltip) leaves the record as it is. Input that reaches a form before any
// window of the program has had the focus activates that form, so that no
// form sees input before its first activation.
//
// The record belongs to the application object: it is a child of it, made
// by the first form or by the application object, whichever comes first.
// It holds the program's forms and its main form, for every layer.
class TFocusRecord : public QObject {
    Q_OBJECT

public:
    explicit TFocusRecord(QCoreApplication* application);

    // The application's record.
    static TFocusRecord& Of();

    // The program's forms, and the main form among them.
    void AddForm(QWidget* form);
    void SetMainForm(QWidget* form);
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
    // `shownAgain` are the forms hidden with it and shown again (see
    // FocusRule::ProgramRestored).
    void ProgramMinimised() { rule_.ProgramMinimised(); }
    void ProgramRestored(const QList<QWidget*>& shownAgain);

signals:
    void Activated(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusEntered(QWindow* window);
    QWidget* FormOf(const QWindow* window) const;
    QWidget* FormOf(const QObject* object) const;
    void Fire(FocusRule::Window form);

    // One step of the restoring: what the windows show now, handed to the
    // rule, and its request carried out.
    void RestoreStep();
    // Asks the window system to activate `form` for the rule, and tells the
    // rule when the window manager has dealt with the request.
    void Activate(QWidget* form);

    FocusRule rule_;
    QList<QPointer<QWidget>> forms_;
    QPointer<QWidget> main_;
    QPointer<QWidget> modal_;
};
