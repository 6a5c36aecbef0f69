#pragma once

namespace marvik {

// What a history list asks of its owner, the page manager: the control's choice between
// discarding the forward entries on a new navigation after going back, or keeping them and
// appending at the end. Asked at each visit, so a change of the setting applies at once.
class CHistoryOwner {
public:
    virtual bool KeepForwardHistory() const = 0;

protected:
    ~CHistoryOwner() = default;
};

} // namespace marvik
