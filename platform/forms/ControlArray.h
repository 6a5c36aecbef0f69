/*
 * Builds a row of same-named controls and funnels their events into one set of handlers that take
 * the element's index first. The constructor creates the elements and gives each one small
 * closures that look up the array's handler when the event is raised, so handlers may be assigned
 * or replaced at any time afterwards. Those closures hold the array's address, so the array must
 * stay where it was built for as long as its elements live.
 */
#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {

// A control array (optAnswer(0) to optAnswer(3)): elements of one kind sharing a name, each with
// its Index, created in index order. Its events carry the index of the element that raised them:
//   ControlArray<OptionButton> optAnswer{*this, "optAnswer", 4};
//   optAnswer.Click = [this](int Index) { optAnswer_Click(Index); };
//   optAnswer(2).setValue(true);
template <class T> class ControlArray {
public:
    ControlArray(Form& form, const QString& name, int count, Control* container = nullptr)
    {
        for (int index = 0; index < count; ++index) {
            elements_.push_back(std::make_unique<T>(form, name, container));
            // The index is set after T's constructor has run, so code in that constructor still
            // sees -1.
            elements_.back()->index_ = index;
            wire(*elements_.back(), index);
        }
    }

    // An index outside the array throws std::out_of_range; a negative one does too, since the cast
    // turns it into a huge size_t.
    T& operator()(int index) const { return *elements_.at(static_cast<size_t>(index)); }
    T& operator[](int index) const { return (*this)(index); }
    int Count() const { return static_cast<int>(elements_.size()); }
    int LBound() const { return 0; }
    // An array of 4 gives 3; an empty one gives -1, so a loop from LBound to UBound runs zero
    // times.
    int UBound() const { return Count() - 1; }

    std::function<void(int Index)> Click;
    std::function<void(int Index)> DblClick;
    std::function<void(int Index)> Change;
    std::function<void(int Index)> GotFocus;
    std::function<void(int Index)> LostFocus;
    std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseMove;
    std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseDown;
    std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseUp;
    std::function<void(int Index, int& KeyCode, int Shift)> KeyDown;
    std::function<void(int Index, int& KeyCode, int Shift)> KeyUp;
    std::function<void(int Index, int& KeyAscii)> KeyPress;

private:
    void wire(T& element, int index)
    {
        // Kinds of control differ in which of these three events they have; a slot T lacks is
        // skipped at compile time, and the array's handler of that name is then not raised.
        if constexpr (requires { element.Click; })
            element.Click = [this, index] { forward(Click, index); };
        if constexpr (requires { element.DblClick; })
            element.DblClick = [this, index] { forward(DblClick, index); };
        if constexpr (requires { element.Change; })
            element.Change = [this, index] { forward(Change, index); };
        element.GotFocus = [this, index] { forward(GotFocus, index); };
        element.LostFocus = [this, index] { forward(LostFocus, index); };
        element.MouseMove = [this, index](int button, int shift, float x, float y) {
            forward(MouseMove, index, button, shift, x, y);
        };
        element.MouseDown = [this, index](int button, int shift, float x, float y) {
            forward(MouseDown, index, button, shift, x, y);
        };
        element.MouseUp = [this, index](int button, int shift, float x, float y) {
            forward(MouseUp, index, button, shift, x, y);
        };
        // The code travels by reference through forward, so a handler that sets it to 0 consumes
        // the key in the form's key handling.
        element.KeyDown
            = [this, index](int& keyCode, int shift) { forward(KeyDown, index, keyCode, shift); };
        element.KeyUp
            = [this, index](int& keyCode, int shift) { forward(KeyUp, index, keyCode, shift); };
        element.KeyPress = [this, index](int& keyAscii) { forward(KeyPress, index, keyAscii); };
    }

    template <class Handler, class... Args>
    static void forward(const Handler& handler, Args&&... args)
    {
        // The element's own slot is filled even when the array's handler is empty, so the empty
        // case has to be caught here; calling an empty std::function throws.
        if (handler)
            handler(std::forward<Args>(args)...);
    }

    // Declared last, so the elements are destroyed before the handlers their closures refer to.
    std::vector<std::unique_ptr<T>> elements_;
};

} // namespace platform::forms
