#pragma once

namespace platform::forms {
class Form;
}

namespace velmora {

// For its life the form takes no command: work that lets window events run (a test build) must not
// have a click or key of the form's handled meanwhile, so the form is disabled. A form's close box
// still reaches its QueryUnload, which cancels it while the form is disabled. Afterwards the form
// is enabled and the focus is back on the control that had it.
class BusyForm {
public:
    explicit BusyForm(platform::forms::Form& form);
    ~BusyForm();
    BusyForm(const BusyForm&) = delete;
    BusyForm& operator=(const BusyForm&) = delete;

private:
    platform::forms::Form& form_;
};

} // namespace velmora
