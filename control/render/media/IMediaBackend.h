#pragma once

#include "platform/com/ComTypes.h"

#include <string>

namespace marvik {

// What the players' media device speaks: command strings such as "play MyAlias1A from 0 notify",
// each answered at once with a result code (0 success). A command that ends in "notify" makes the
// backend post MM_MCINOTIFY with MCI_NOTIFY_SUCCESSFUL to the notification window when the command
// has finished; a command that ends in "wait" or not at all never notifies.
//
// Window thread only.
class IMediaBackend {
public:
    virtual ~IMediaBackend() = default;

    // Runs the command; reply receives the text a query answers ("where" gives four numbers),
    // and notifyWindow (0 for none) is the window to notify.
    virtual int SendString(
        const std::string& command, std::string& reply, platform::com::OLE_HANDLE notifyWindow)
        = 0;
};

// The result codes; every code but MediaOk is a failure, stored by the players and never shown.
enum MediaResult : int {
    MediaOk = 0,
    MediaUnrecognizedCommand = 1,
    MediaUnknownAlias = 2,
    MediaAliasInUse = 3,
    MediaUnreadableFile = 4, // not a RIFF file whose media header reads within the file
    MediaNoBackend = 5, // no media plugin
    MediaNoAudioOutput = 6,
    MediaNoParentWindow = 7,
    MediaDeviceFailed = 8, // the stream could not be decoded
    MediaNoWindow = 9, // the player has no window to open the device for
};

// The private message that tells a player window that a command with "notify" has finished:
// wParam MCI_NOTIFY_SUCCESSFUL, lParam 0.
inline constexpr unsigned MM_MCINOTIFY = 0x03B9;
inline constexpr unsigned MCI_NOTIFY_SUCCESSFUL = 0x0001;

} // namespace marvik
