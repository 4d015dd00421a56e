// What a run asks of the progress form: its caption, the current action, the bar, showing and
// hiding, letting waiting events run, and the Cancel button's flag. Texts are UTF-8.
#pragma once
#include <string_view>

class InstallProgress {
public:
    virtual ~InstallProgress() = default;

    virtual void SetCaption(std::string_view text) = 0;
    virtual void SetAction(std::string_view text) = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetStep(int step) = 0;
    // Advances the bar by its step and repaints the bar and the form.
    virtual void StepIt() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Lets the events that wait run (the Cancel button among them).
    virtual void ProcessEvents() = 0;

    // Set by the Cancel button; a run clears it when it starts and reads it after every step.
    bool FCancel = false;
};

// Empties the action text and hides the form when it goes, however the run that drove the form
// ends (an error included); nothing when the run did not drive it.
class HideProgressAtEnd {
public:
    HideProgressAtEnd(InstallProgress& progress, bool active)
        : progress_(progress), active_(active) {}
    ~HideProgressAtEnd() {
        if (active_) {
            progress_.SetAction("");
            progress_.Hide();
        }
    }
    HideProgressAtEnd(const HideProgressAtEnd&) = delete;
    HideProgressAtEnd& operator=(const HideProgressAtEnd&) = delete;

private:
    InstallProgress& progress_;
    bool active_;
};
