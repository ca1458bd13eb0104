// The activation rule: which of the program's windows the user had last, and when a window's activation fires.
#pragma once

#include <functional>
#include <vector>

// FocusRule holds the rule in plain state, with no window system behind it:
// the program's forms are opaque handles, and the window system's reports
// (focus, input, minimise, restore, maximise, a modal message) are calls.
// The Qt side (TFocusRecord) turns what Qt reports into these calls and
// carries out what the rule answers; a test can script any order of them,
// as any window manager sends them.
//
// The rule: the program records which of its forms had the keyboard focus
// last. A form's activation fires when the focus enters it while the record
// names another form, or none yet; the form is recorded from then on. Focus
// that goes to another program leaves the record as it is. A modal message
// is recorded while it is open; when it closes, the form recorded before it
// is put back without any event.
//
// What the window system does on its own is not the user's return to a
// form. After it minimises, restores or maximises a form, window managers
// hand the focus around among the program's windows, some of them late, and
// the program cannot tell that from a click on a caption
// (docs/window-managers.md). So from such an act until the user acts, a
// focus change between the program's forms is the window system's: it
// changes no record and fires nothing, however late it comes. The user acts
// by input that reaches one of the program's windows (a click, a key, the
// wheel), by closing a form, or by taking the focus to another program and
// back. Input that reaches the form that has the focus while the record
// names another one is the user's return to that form: the rule runs for it
// then.
//
// A minimised form that the program activates (the "Regeln" button on a
// minimised rules window) stays minimised and gets no focus from the window
// system, which leaves it where it was; the rule records the form all the
// same, so that the user's next input into the other form is a return.
//
// When the program comes back from its task-bar entry, the form recorded
// is asked to become active again (a form shown again once it is on the
// screen), and a window manager that hands the focus to another window as
// it shows it again is overruled a few times, until every window shown
// again is on the screen and the manager has dealt with what it was told.
// A focus elsewhere is handed back only once the manager has dealt with
// what came before it: the user's click that moved the focus reaches the
// program by then, and ends the restoring. Whatever the manager does, the
// record stays (the game is kept). The restoring ends early with the
// user's first act, or when the program is minimised again.
//
// A request of the program's to activate a form that the manager carries
// out after the user acted elsewhere does not undo the user's act: the
// focus that comes with it is no act of the user's, and the form the user
// went to is activated again. Such a focus may also come with the user's
// next click into that form, whose input follows it: it is in doubt until
// the manager is through, and input into the form by then is the user's.
class FocusRule {
public:
    // A form of the program, or a modal message; nullptr for none.
    using Window = const void*;

    // Who acted last: the user, or the window system on its own; and
    // whether the focus went to another program after the window system's
    // act (coming back from there is the user's act).
    enum class Actor { User, WindowSystem, WindowSystemThenAway };
    // The program as a whole: on the screen, minimised with its main form,
    // or being restored from the task bar.
    enum class Phase { Shown, Minimised, Restoring };

    // How often the focus is handed back to the form recorded while the
    // program is restored: a manager that keeps it elsewhere is not fought
    // for long.
    static constexpr int kHandBacks = 3;

    // What the Qt side reads of the windows for a step of the restoring.
    struct RestoreView {
        // The form recorded is gone or minimised on its own (it takes the
        // focus when it is restored): there is nothing to return to.
        bool nothingToReturnTo = false;
        // One of the program's windows has the focus, and which form or
        // message that is (nullptr: a window that is neither, a popup).
        bool programHasFocus = false;
        Window focused = nullptr;
        // A window shown again is not on the screen yet.
        bool shownAgainOnTheirWay = false;
    };
    // What a step of the restoring asks of the Qt side.
    enum class RestoreRequest {
        None,
        // Ask the window system to activate the form recorded once the
        // window manager has dealt with everything told it so far, if the
        // hand-back is still due then (HandBackDue).
        HandBackOnceThrough,
        // Ask whether the window manager has dealt with everything told it
        // so far; the answer is ManagerCaughtUp(Request()).
        AskManagerCaughtUp,
    };

    Window Recorded() const { return recorded_; }
    // Between a window-system act and the user's next act.
    bool WindowSystemActing() const { return actor_ != Actor::User; }
    bool Minimised() const { return phase_ == Phase::Minimised; }
    bool Restoring() const { return phase_ == Phase::Restoring; }
    // The forms shown again with the restored program.
    const std::vector<Window>& ShownAgain() const { return restore_.shownAgain; }
    // The program's last activation request while restoring, to hand back
    // with ManagerCaughtUp.
    int Request() const { return manager_.request; }

    // The program's main form.
    void SetMainForm(Window main) { main_ = main; }

    // The focus entered the window `form` of the program (the open modal
    // message, or nullptr for a window that is no form, such as a popup).
    // A form the program shows that is off the screen while the focus goes
    // elsewhere in the program has been minimised by the window system
    // before the program heard of it: the main form (the program is
    // minimised), or the form recorded. `offScreen` tells that of a form,
    // and is asked only where it matters.
    // Returns the form whose activation fires, or nullptr.
    using OffScreen = std::function<bool(Window form)>;
    Window FocusEntered(Window form, const OffScreen& offScreen = {});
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
    // The program is minimised with its main form.
    void ProgramMinimised();
    // The program is restored with its main form; `shownAgain` are the forms
    // hidden with it and shown again, `recordedMinimised` whether the form
    // recorded is minimised on its own, `recordedOnItsWay` whether it is
    // shown again and not on the screen yet. Returns whether to ask the
    // window system now to raise and activate the form recorded.
    bool ProgramRestored(std::vector<Window> shownAgain = {}, bool recordedMinimised = false,
                         bool recordedOnItsWay = false);
    // A step of the restoring, whenever the focus or a window shown again
    // changes, and after the manager's answer.
    RestoreRequest RestoreStep(const RestoreView& view);
    // The window manager has dealt with everything told it up to the
    // activation request `request`.
    void ManagerCaughtUp(int request);
    // A hand-back asked for is still to be carried out: the user has not
    // acted since, nor has the restoring ended otherwise.
    bool HandBackDue() const { return phase_ == Phase::Restoring; }

    // The program has asked the window system to activate the form `form`
    // for the rule (the restore's request, a hand-back). Returns the
    // request's number, to hand to ManagerThroughActivation once the window
    // manager has dealt with it.
    int ActivationSent(Window form);
    // The window manager has dealt with the activation request `sent`.
    void ManagerThroughActivation(int sent);
    // The focus entered the form `form`. Returns whether that may be the
    // window manager carrying out the program's activation request after the
    // user acted elsewhere; or it is the user's next click into `form`,
    // whose input follows the focus. It is no act of the user's until the
    // input says so: the Qt side skips it, asks the manager, and hands the
    // question (Doubt()) to FocusWasTheManagers once the manager is through.
    bool ActivationOvertaken(Window form);
    int Doubt() const { return doubt_.question; }
    // The manager has dealt with what came before the question `doubt`.
    // Returns whether the user has still not acted since the focus came:
    // the focus was the manager's, the user's act stands, and the form
    // recorded is to be activated again.
    bool FocusWasTheManagers(int doubt);

    // A modal message opens: it becomes the recorded window. Returns the
    // window recorded before it, to hand to EndModal.
    Window BeginModal(Window message);
    // The modal message closes: puts `before` back, silently.
    void EndModal(Window before);

private:
    Window Record(Window form);
    // The user acted, toward the form `toward` (nullptr: no form).
    void UserActed(Window toward);
    void EndRestoring();
    // Asks for the form recorded to be activated once the manager is through.
    RestoreRequest HandBack();
    // The focus went elsewhere in the program while its main form is off
    // the screen: the window system has minimised the program.
    bool MinimisedUnheard(Window form, const OffScreen& offScreen) const;
    // The focus went to another form while the form recorded is off the
    // screen: the window system has minimised that form.
    bool RecordedMinimisedUnheard(Window form, const OffScreen& offScreen) const;

    // The restoring under way.
    struct Restore {
        std::vector<Window> shownAgain;
        int handBacksLeft = 0;
        // The program's request to activate the form recorded: none open;
        // to be sent once the form is on the screen; or sent and not yet
        // seen done (a focus elsewhere in between may be what the manager
        // did before it came to the request).
        enum class Ask { None, OnceShown, Open };
        Ask ask = Ask::None;
    };
    // The activation requests while restoring, counted over the program's
    // life; the manager is known to have dealt with those up to `checked`,
    // and is being asked about the last one while `checking`.
    struct ManagerCheck {
        int request = 0;
        int checked = -1;
        bool checking = false;
    };

    // The program's last activation request, until the window manager has
    // dealt with it; `overtaken` once the user has acted since it was sent,
    // last toward the form `userWentTo`.
    struct Sent {
        Window form = nullptr;
        int number = 0;
        bool overtaken = false;
        Window userWentTo = nullptr;
    };

    // A focus in doubt (ActivationOvertaken), until the user acts or the
    // manager is through.
    struct DoubtedFocus {
        int question = 0;
        bool open = false;
    };

    Window recorded_ = nullptr;
    Window modal_ = nullptr;
    Window main_ = nullptr;
    Phase phase_ = Phase::Shown;
    Actor actor_ = Actor::User;
    Restore restore_;
    ManagerCheck manager_;
    Sent sent_;
    DoubtedFocus doubt_;
};
