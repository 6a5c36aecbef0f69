#pragma once

// A form with a sited control between two buttons, as the program's forms site the HTML control;
// tests choose its ProgID, saved values, scale and handlers before it is created.

#include "platform/com/LateBound.h"
#include "platform/forms/ActiveXSite.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"

#include <QFont>
#include <QPalette>
#include <QRectF>

#include <functional>
#include <string>
#include <vector>

namespace formstest {

using namespace platform::forms;
namespace com = platform::com;

class frmSited : public Form {
public:
    // What the next form is made with.
    static inline QString progId;
    static inline std::vector<com::SavedProperty> saved;
    static inline int scaleMode = vbTwips;
    static inline QRectF siteRect; // in the form's scale
    static inline std::function<void(frmSited&)> onLoad;
    static inline std::function<void(int& KeyCode)> onKeyDown;
    // The form's events, in order.
    static inline std::vector<std::string> log;

    static void reset()
    {
        progId = "Tessaly.QuillonPro.3";
        saved.clear();
        scaleMode = vbTwips;
        siteRect = QRectF(300, 900, 3000, 1500);
        onLoad = nullptr;
        onKeyDown = nullptr;
        log.clear();
    }

    frmSited()
        : Form("frmSited")
    {
        setScaleMode(scaleMode);
        setFont(QFont("Arial", 9));
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 255));
        colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
        setPalette(colours);
        Move(0, 0, 6000, 4500);
        const float unit = scaleMode == vbPixels ? 1.0f : 15.0f;
        cmdOne.Move(10 * unit, 10 * unit, 100 * unit, 30 * unit);
        QuillonQuestion.Move(static_cast<float>(siteRect.x()), static_cast<float>(siteRect.y()),
            static_cast<float>(siteRect.width()), static_cast<float>(siteRect.height()));
        cmdTwo.Move(10 * unit, 250 * unit, 100 * unit, 30 * unit);
        for (Control* control :
            std::initializer_list<Control*> { &cmdOne, &QuillonQuestion, &cmdTwo }) {
            const std::string name = control->Name().toStdString();
            control->GotFocus = [name] { log.push_back(name + "_GotFocus"); };
            control->LostFocus = [name] { log.push_back(name + "_LostFocus"); };
        }
    }

    CommandButton cmdOne { *this, "cmdOne" };
    ActiveXSite QuillonQuestion { *this, "QuillonQuestion", progId, saved };
    CommandButton cmdTwo { *this, "cmdTwo" };

    // A late-bound call of the sited control, as the program makes it.
    com::HRESULT call(std::u16string_view member, std::vector<com::Variant> arguments,
        com::Variant* result = nullptr)
    {
        return com::invokeMethodByName(
            QuillonQuestion.Object(), member, std::move(arguments), result);
    }

protected:
    void Form_Load() override
    {
        // As the question form does first: the start page is current by now.
        const com::HRESULT hr
            = call(u"SetHiddenFlag", { com::Variant::text(u""), com::Variant::i4(0) });
        log.push_back("Load SetHiddenFlag " + std::to_string(hr));
        if (onLoad)
            onLoad(*this);
    }

    void Form_KeyDown(int& KeyCode, int) override
    {
        log.push_back("Form_KeyDown " + std::to_string(KeyCode));
        if (onKeyDown)
            onKeyDown(KeyCode);
    }
};

} // namespace formstest
