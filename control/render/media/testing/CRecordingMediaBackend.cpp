/*
 * Imitates a media device without playing anything. SendString logs the command, returns a
 * scripted failure if there is one, and otherwise updates videos_, the widgets of open videos, and
 * pending_, the plays whose end EndPlayback can report.
 */
#include "control/render/media/testing/CRecordingMediaBackend.h"

#include "control/render/media/MediaCommandText.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Window.h"

#include <QWidget>

namespace marvik::testing {

// Widgets already deleted by their parent are null here, so nothing is freed twice.
CRecordingMediaBackend::~CRecordingMediaBackend()
{
    for (auto& [alias, widget] : videos_)
        delete widget.data();
}

int CRecordingMediaBackend::SendString(
    const std::string& command, std::string& reply, platform::com::OLE_HANDLE notifyWindow)
{
    // Logged before any check, so refused commands appear too, and an index means the same command
    // in both vectors.
    log.push_back(command);
    notifyWindows.push_back(notifyWindow);
    const std::vector<std::string> words = SplitCommand(command);
    if (words.empty())
        return MediaUnrecognizedCommand;
    const std::string& verb = words[0];
    const auto scripted = resultByVerb.find(verb);
    const int result = scripted == resultByVerb.end() ? MediaOk : scripted->second;
    // A scripted failure leaves the maps alone: a failed open makes no widget, and a failed close
    // keeps the one there.
    if (result != MediaOk)
        return result;

    if (verb == "open") {
        // "... alias <alias> style child parent <window> wait" for a video.
        const std::size_t at = command.rfind(" alias ");
        const std::vector<std::string> tail
            = SplitCommand(at == std::string::npos ? std::string() : command.substr(at + 7));
        // A video's tail has six words, as in "M1A style child parent 26 wait", with the window
        // handle at index 4. A sound's tail has four and gets no widget.
        if (tail.size() == 6 && tail[3] == "parent") {
            if (QWidget* parent = platform::com::widgetFromHandle(std::stoi(tail[4]))) {
                auto* video = new QWidget(parent);
                video->setGeometry(0, 0, parent->width(), parent->height());
                video->setMouseTracking(true);
                video->show();
                videos_[tail[0]] = video;
            }
        }
        return MediaOk;
    }
    if (words.size() < 2)
        return MediaOk;
    const std::string& alias = words[1];
    if (verb == "where")
        reply = whereReply;
    // In "put M1A destination at 0 0 32 24 wait" the nine words put the width at index 6 and the
    // height at 7.
    if (verb == "put" && words.size() == 9) {
        if (QWidget* video = VideoWidget(alias))
            video->setGeometry(0, 0, std::stoi(words[6]), std::stoi(words[7]));
    }
    if (verb == "close") {
        delete VideoWidget(alias);
        videos_.erase(alias);
    }
    // A command cancels the notification of an earlier play, as a new play or a stop would.
    if (verb == "play" || verb == "stop" || verb == "close")
        pending_.erase(alias);
    // Follows the erase above, so a new "notify" play replaces the old entry, while a first-frame
    // play, ending in "wait", leaves none.
    if (words.back() == "notify")
        pending_[alias] = notifyWindow;
    return MediaOk;
}

bool CRecordingMediaBackend::EndPlayback(const std::string& alias)
{
    const auto found = pending_.find(alias);
    if (found == pending_.end())
        return false;
    const platform::com::OLE_HANDLE notify = found->second;
    // Erased before the post: a second call returns false until another play with "notify".
    pending_.erase(found);
    auto* window = platform::win::Window::fromHandle(notify);
    return window && window->mailbox()->post(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
}

QWidget* CRecordingMediaBackend::VideoWidget(const std::string& alias) const
{
    const auto found = videos_.find(alias);
    return found == videos_.end() ? nullptr : found->second.data();
}

} // namespace marvik::testing
