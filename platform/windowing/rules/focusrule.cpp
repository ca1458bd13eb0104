// The activation rule: which of the program's windows the user had last, and when a window's activation fires.
#include "windowing/rules/focusrule.h"

FocusRule::Window FocusRule::Record(Window form) {
    if (form == recorded_)
        return nullptr;
    recorded_ = form;
    return form;
}

FocusRule::Window FocusRule::FocusEntered(Window form) {
    if (!form)
        return nullptr;
    // The first focus after the start is the first activation, however it
    // comes (a program started minimised has it at its first restore).
    if (!recorded_)
        return Record(form);
    if (minimised_)
        return nullptr;
    if (acting_ && away_) {
        // The user went to another program and came back.
        acting_ = false;
        away_ = false;
    }
    if (form == modal_) {
        recorded_ = form;
        return nullptr;
    }
    if (acting_)
        return nullptr;
    return Record(form);
}

void FocusRule::FocusLeftProgram() {
    if (acting_ && !minimised_)
        away_ = true;
}

FocusRule::Window FocusRule::Input(Window form, Window focused) {
    acting_ = false;
    away_ = false;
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

void FocusRule::Closed() {
    acting_ = false;
    away_ = false;
}

FocusRule::Window FocusRule::ActivatedMinimised(Window form) {
    acting_ = false;
    away_ = false;
    if (modal_ || !form)
        return nullptr;
    return Record(form);
}

void FocusRule::WindowSystemActed() {
    acting_ = true;
    away_ = false;
}

void FocusRule::ProgramMinimised() {
    minimised_ = true;
    WindowSystemActed();
}

void FocusRule::ProgramRestored() {
    minimised_ = false;
    WindowSystemActed();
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
