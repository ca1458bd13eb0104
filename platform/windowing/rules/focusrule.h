// The activation rule: which of the program's windows the user had last, and when a window's activation fires.
#pragma once

// FocusRule holds the rule in plain state, with no window system behind it:
// the program's forms are opaque handles, and the window system's reports
// (focus, input, minimise, restore, maximise, a modal message) are calls.
// The Qt side (TFocusRecord) turns what Qt reports into these calls, and a
// test can script any order of them, as any window manager sends them.
//
// The rule: the program records which of its forms had the keyboard focus
// last. A form's activation fires when the focus enters it while the record
// names another form, or none yet; the form is recorded from then on. Focus
// that goes to another program leaves the record as it is. A modal message
// is recorded while it is open; when it closes, the form recorded before it
// is put back without any event.
//
// What a window manager does on its own is not the user's return to a form.
// After the window system minimises, restores or maximises a form, window
// managers hand the focus around among the program's windows, some of them
// late (fluxbox and xfwm4 give it to a window they map again, tens of
// milliseconds after the restore), and the program cannot tell that from a
// click on a caption. So from such an act until the user acts, a focus
// change between the program's forms is the window manager's: it changes no
// record and fires nothing, however late it comes. The user acts by input
// that reaches one of the program's windows (a click, a key, the wheel), by
// closing a form, or by taking the focus to another program and back. Input
// that reaches the form that has the focus while the record names another
// one is the user's return to that form: the rule runs for it then.
//
// A minimised form that the program activates (the "Regeln" button on a
// minimised rules window) stays minimised and gets no focus from the window
// system, which leaves it where it was; the rule records the form all the
// same, so that the user's next input into the other form is a return.
class FocusRule {
public:
    // A form of the program, or a modal message; nullptr for none.
    using Window = const void*;

    Window Recorded() const { return recorded_; }
    // Between a window-system act and the user's next act.
    bool WindowSystemActing() const { return acting_; }
    bool Minimised() const { return minimised_; }

    // The focus entered the form `form` (or the open modal message).
    // Returns the form whose activation fires, or nullptr.
    Window FocusEntered(Window form);
    // The focus went to another program, or to no window at all.
    void FocusLeftProgram();
    // Input reached the form `form` (nullptr: a window of the program that is
    // no form, such as a popup menu); `focused` is the form that has the
    // focus now, or nullptr. Returns the form whose activation fires.
    Window Input(Window form, Window focused);
    // The user closed a form.
    void Closed();
    // At the user's request the program activated its form `form`, which is
    // minimised and stays so: the window system gives a minimised window no
    // focus, but it is the form the user has now. This is the user acting.
    // Returns the form whose activation fires.
    Window ActivatedMinimised(Window form);

    // The window system minimised, restored, maximised or unmaximised a form.
    void WindowSystemActed();
    // The program is minimised with its main form, and restored with it.
    void ProgramMinimised();
    void ProgramRestored();

    // A modal message opens: it becomes the recorded window. Returns the
    // window recorded before it, to hand to EndModal.
    Window BeginModal(Window message);
    // The modal message closes: puts `before` back, silently.
    void EndModal(Window before);

private:
    Window Record(Window form);

    Window recorded_ = nullptr;
    Window modal_ = nullptr;
    bool minimised_ = false;
    bool acting_ = false;
    // The focus went to another program while the window system was acting.
    bool away_ = false;
};
