// The activation rule: which of the program's windows the user had last, and when a window's activation fires.
#include "windowing/rules/focusrule.h"

#include <utility>

FocusRule::Window FocusRule::Record(Window form) {
    if (form == recorded_)
        return nullptr;
    recorded_ = form;
    return form;
}

void FocusRule::UserActed(Window toward) {
    actor_ = Actor::User;
    if (sent_.form) {
        sent_.overtaken = true;
        sent_.userWentTo = toward;
    }
    doubt_.open = false;
    EndRestoring();
}

void FocusRule::EndRestoring() {
    if (phase_ == Phase::Restoring)
        phase_ = Phase::Shown;
    restore_.shownAgain.clear();
}

bool FocusRule::MinimisedUnheard(Window form, const OffScreen& offScreen) const {
    // Not while the program is restored: a window the program shows again
    // may be active before the main form is back on the screen.
    return phase_ == Phase::Shown && recorded_ && main_ && form != main_ && offScreen && offScreen(main_);
}

bool FocusRule::RecordedMinimisedUnheard(Window form, const OffScreen& offScreen) const {
    // The window manager hands the focus on as it takes the form away; the
    // user's own way off a form, closing it, is heard of first.
    return phase_ == Phase::Shown && actor_ == Actor::User && recorded_ && recorded_ != form &&
           recorded_ != main_ && recorded_ != modal_ && offScreen && offScreen(recorded_);
}

FocusRule::Window FocusRule::FocusEntered(Window form, const OffScreen& offScreen) {
    if (MinimisedUnheard(form, offScreen))
        ProgramMinimised();
    else if (form && RecordedMinimisedUnheard(form, offScreen))
        WindowSystemActed();
    if (!form)
        return nullptr;
    // The first focus after the start is the first activation, however it
    // comes (a program started minimised has it at its first restore).
    if (!recorded_)
        return Record(form);
    if (phase_ == Phase::Minimised)
        return nullptr;
    // The user went to another program and came back.
    if (actor_ == Actor::WindowSystemThenAway)
        actor_ = Actor::User;
    if (form == modal_) {
        recorded_ = form;
        return nullptr;
    }
    if (actor_ == Actor::WindowSystem)
        return nullptr;
    return Record(form);
}

void FocusRule::FocusLeftProgram() {
    EndRestoring();
    if (actor_ == Actor::WindowSystem && phase_ != Phase::Minimised)
        actor_ = Actor::WindowSystemThenAway;
}

FocusRule::Window FocusRule::Input(Window form, Window focused) {
    UserActed(form);
    if (modal_ || !form)
        return nullptr;
    // Input before any window of the program has had the focus (no window
    // manager hands it out, or not yet) is the focus entering its form.
    if (!recorded_)
        return Record(form);
    if (form == focused)
        return Record(form);
    return nullptr;
}

void FocusRule::Closed() { actor_ = Actor::User; }

FocusRule::Window FocusRule::ActivatedMinimised(Window form) {
    UserActed(form);
    if (modal_ || !form)
        return nullptr;
    return Record(form);
}

void FocusRule::WindowSystemActed() { actor_ = Actor::WindowSystem; }

void FocusRule::ProgramMinimised() {
    EndRestoring();
    phase_ = Phase::Minimised;
    WindowSystemActed();
}

bool FocusRule::ProgramRestored(std::vector<Window> shownAgain, bool recordedMinimised, bool recordedOnItsWay) {
    phase_ = Phase::Restoring;
    WindowSystemActed();
    restore_.shownAgain = std::move(shownAgain);
    restore_.handBacksLeft = kHandBacks;
    ++manager_.request;
    // The form active before minimising becomes active again, unless it is
    // minimised on its own and stays so (a window manager may take a request
    // to activate it as one to restore it). A form not on the screen yet is
    // asked back once it is: the window system would carry out a request
    // for it whenever it maps, after a click of the user's perhaps.
    using Ask = Restore::Ask;
    if (!recorded_ || recordedMinimised)
        restore_.ask = Ask::None;
    else
        restore_.ask = recordedOnItsWay ? Ask::OnceShown : Ask::Open;
    return restore_.ask == Ask::Open;
}

FocusRule::RestoreRequest FocusRule::RestoreStep(const RestoreView& view) {
    if (phase_ != Phase::Restoring)
        return RestoreRequest::None;
    if (!recorded_ || view.nothingToReturnTo) {
        EndRestoring();
        return RestoreRequest::None;
    }
    if (restore_.ask == Restore::Ask::OnceShown) {
        if (view.shownAgainOnTheirWay)
            return RestoreRequest::None;
        // On the screen now: asked back once the manager is through with
        // the showing, wherever the focus is meanwhile.
        return HandBack();
    }
    if (!view.programHasFocus)
        return RestoreRequest::None; // not given to the program yet
    const bool back = view.focused == recorded_;
    if (back)
        restore_.ask = Restore::Ask::None; // the window manager has answered
    // Still on its way back: the next step comes with its exposure. (A form
    // minimised on its own comes back minimised: it is not waited for.)
    if (view.shownAgainOnTheirWay)
        return RestoreRequest::None;
    if (back) {
        // A window manager may still give the focus to a window shown again
        // for what it was told before: the restoring is over once it has
        // dealt with all of that and the focus is still back.
        if (manager_.checked == manager_.request) {
            EndRestoring();
            return RestoreRequest::None;
        }
        if (manager_.checking)
            return RestoreRequest::None;
        manager_.checking = true;
        return RestoreRequest::AskManagerCaughtUp;
    }
    // The window manager gave the focus to a window as it came back, after
    // it had given it to the form asked for; or the user clicked there,
    // whose click the program hears of before the manager is through.
    if (restore_.ask == Restore::Ask::Open || restore_.handBacksLeft == 0)
        return RestoreRequest::None;
    --restore_.handBacksLeft;
    return HandBack();
}

FocusRule::RestoreRequest FocusRule::HandBack() {
    restore_.ask = Restore::Ask::Open;
    ++manager_.request;
    return RestoreRequest::HandBackOnceThrough;
}

int FocusRule::ActivationSent(Window form) {
    sent_ = {form, sent_.number + 1, false, nullptr};
    return sent_.number;
}

void FocusRule::ManagerThroughActivation(int sent) {
    // A focus that comes after the manager has dealt with the request is
    // not its answer.
    if (sent == sent_.number)
        sent_.form = nullptr;
}

bool FocusRule::ActivationOvertaken(Window form) {
    if (!form || form != sent_.form)
        return false;
    // The request is answered now, one way or the other. The focus comes
    // with the user's own act where the user's last input went to the form.
    sent_.form = nullptr;
    if (!sent_.overtaken || form == sent_.userWentTo || form == recorded_)
        return false;
    doubt_ = {doubt_.question + 1, true};
    return true;
}

bool FocusRule::FocusWasTheManagers(int doubt) {
    const bool managers = doubt_.open && doubt == doubt_.question;
    if (doubt == doubt_.question)
        doubt_.open = false;
    return managers;
}

void FocusRule::ManagerCaughtUp(int request) {
    manager_.checking = false;
    if (request == manager_.request)
        manager_.checked = request;
}

FocusRule::Window FocusRule::BeginModal(Window message) {
    const Window before = recorded_;
    modal_ = message;
    recorded_ = message;
    return before;
}

void FocusRule::EndModal(Window before) {
    modal_ = nullptr;
    recorded_ = before;
}
