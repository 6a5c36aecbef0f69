#pragma once

#include "app/core/frmPleaseWait.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/ScriptedPresenter.h"

#include <vector>

// A scripted presenter that records, at each message box, whether the please-wait form and the
// hourglass were up: the boxes of failed statements come while a report or list queries.
class BusyWatchingPresenter : public testsupport::ScriptedPresenter {
public:
    int message(const QString& text, int style, const QString& title) override
    {
        busyAtBox.push_back(platform::forms::LoadedForm<velmora::frmPleaseWait>() != nullptr
            && platform::forms::Screen.MousePointer() == platform::forms::vbHourglass);
        return ScriptedPresenter::message(text, style, title);
    }

    std::vector<bool> busyAtBox;
};
