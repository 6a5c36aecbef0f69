#pragma once

#include "control/render/media/IMediaBackend.h"

#include <QPointer>

#include <map>
#include <string>
#include <vector>

class QWidget;

namespace marvik::testing {

// A media backend for tests: it logs every command, answers each with the result scripted for
// its verb (0 by default) and "where" with the scripted reply, and posts a notification only when
// the test ends a playback. A video that opens gets a plain child widget of the window named in
// its open command, standing for the video window: sized by "put", deleted by "close".
class CRecordingMediaBackend : public IMediaBackend {
public:
    ~CRecordingMediaBackend() override;

    int SendString(const std::string& command, std::string& reply,
        platform::com::OLE_HANDLE notifyWindow) override;

    // Posts a successful notification to the window of the alias's last play with "notify",
    // unless a later command of the alias has cancelled it; false when none is pending.
    bool EndPlayback(const std::string& alias);
    QWidget* VideoWidget(const std::string& alias) const;

    std::vector<std::string> log;
    // The notification window of each command, in the order of the log.
    std::vector<platform::com::OLE_HANDLE> notifyWindows;
    std::map<std::string, int> resultByVerb;
    std::string whereReply = "0 0 0 0";

private:
    std::map<std::string, platform::com::OLE_HANDLE> pending_;
    std::map<std::string, QPointer<QWidget>> videos_;
};

} // namespace marvik::testing
