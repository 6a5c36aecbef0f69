/*
 * Turns command strings into calls on one QMediaPlayer per alias. SendString passes an open on
 * whole, and looks the second word of other commands up in devices_ before Command runs them. Open
 * parses the text and OpenDevice builds a Device, which enters devices_ only after the last check
 * has passed, so a failed open leaves no alias behind. The signal handlers of the player share the
 * Device with Command: one posts the end notification, the other marks the device failed.
 */
#include "control/render/media/CQtMediaBackend.h"

#include "control/render/media/MediaCommandText.h"
#include "control/render/media/RiffHeader.h"
#include "platform/base/Cp1252.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Window.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

#include <charconv>

namespace marvik {
namespace {

// Takes a whole word as a non-negative int: "32" passes, while "", "32x", "-1" and a number too
// large for int give false. value can be changed even then: "32x" leaves 32 in it.
bool ReadNumber(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

using Words_t = std::vector<std::string>;

} // namespace

// What one alias owns, freed as a whole when its entry leaves devices_.
struct CQtMediaBackend::Device {
    ~Device()
    {
        // The player lets go of its outputs before they go.
        if (player)
            player->setVideoOutput(static_cast<QObject*>(nullptr));
        player.reset();
        // The parent window may have deleted the widget already; the QPointer is then null and the
        // delete does nothing.
        delete widget.data();
    }

    bool video = false;
    RiffHeader header;
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> audio;
    QPointer<QVideoWidget> widget;
    platform::com::OLE_HANDLE notifyWindow = 0; // of the play that waits for its end
    // Set by the error handler and never cleared: from then on SendString accepts only close for
    // this alias.
    bool failed = false;
};

CQtMediaBackend::CQtMediaBackend() = default;

CQtMediaBackend::~CQtMediaBackend() = default;

int CQtMediaBackend::SendString(
    const std::string& command, std::string& reply, platform::com::OLE_HANDLE notifyWindow)
{
    reply.clear();
    // With position 0, rfind tests for a prefix only. Open gets the text after the five characters
    // of "open ".
    if (command.rfind("open ", 0) == 0)
        return Open(command.substr(5));
    const Words_t words = SplitCommand(command);
    if (words.size() < 2)
        return MediaUnrecognizedCommand;
    const auto found = devices_.find(words[1]);
    if (found == devices_.end())
        return MediaUnknownAlias;
    Device& device = *found->second;
    const Words_t args(words.begin() + 2, words.end());
    // close comes before the failed check, so that a device whose stream broke can still be freed
    // and its alias used again.
    if (words[0] == "close") {
        if (args != Words_t { "wait" })
            return MediaUnrecognizedCommand;
        devices_.erase(found);
        return MediaOk;
    }
    if (device.failed)
        return MediaDeviceFailed;
    return Command(device, words[0], args, reply, notifyWindow);
}

int CQtMediaBackend::Open(const std::string& rest)
{
    // The file name may hold blanks: the alias follows its last " alias ".
    const std::size_t split = rest.rfind(" alias ");
    if (split == std::string::npos)
        return MediaUnrecognizedCommand;
    std::string file = rest.substr(0, split);
    // 7 is the length of " alias ". For "/t/a b.wav alias UN1A type waveaudio wait" the file is
    // "/t/a b.wav" and tail holds UN1A, type, waveaudio and wait.
    const Words_t tail = SplitCommand(rest.substr(split + 7));
    static const std::string videoType = "AVIVideo!";
    const bool video = file.rfind(videoType, 0) == 0;
    if (video) {
        file.erase(0, videoType.size());
        int parent = 0;
        if (tail.size() != 6 || tail[1] != "style" || tail[2] != "child" || tail[3] != "parent"
            || !ReadNumber(tail[4], parent) || tail[5] != "wait")
            return MediaUnrecognizedCommand;
        return OpenDevice(file, tail[0], true, parent);
    }
    if (tail.size() != 4 || tail[1] != "type" || tail[2] != "waveaudio" || tail[3] != "wait")
        return MediaUnrecognizedCommand;
    return OpenDevice(file, tail[0], false, 0);
}

int CQtMediaBackend::OpenDevice(const std::string& file, const std::string& alias, bool video,
    platform::com::OLE_HANDLE parentHandle)
{
    // Tested before anything is built, because the assignment at the end would replace, and so
    // free, the device already open under this alias.
    if (devices_.count(alias))
        return MediaAliasInUse;
    const QString path = platform::base::cp1252ToQString(file);
    auto device = std::make_unique<Device>();
    device->video = video;
    device->header = ReadRiffHeaderFromFile(QFile::encodeName(path).toStdString());
    // The kind must match the command: a WAV named after AVIVideo! is refused just like a file
    // without a readable header.
    if (device->header.kind != (video ? RiffHeader::Avi : RiffHeader::Wave))
        return MediaUnreadableFile;
    QWidget* parent = video ? platform::com::widgetFromHandle(parentHandle) : nullptr;
    if (video && !parent)
        return MediaNoParentWindow;

    device->player = std::make_unique<QMediaPlayer>();
    QMediaPlayer& player = *device->player;
    if (!player.isAvailable())
        return MediaNoBackend;
    if (video) {
        device->widget = new QVideoWidget(parent);
        device->widget->setGeometry(0, 0, parent->width(), parent->height());
        // Moves over the video reach the player window, which forwards them to the page.
        device->widget->setMouseTracking(true);
        device->widget->show();
        player.setVideoOutput(device->widget.data());
    } else {
        if (QMediaDevices::audioOutputs().isEmpty())
            return MediaNoAudioOutput;
        device->audio = std::make_unique<QAudioOutput>();
        player.setAudioOutput(device->audio.get());
    }

    // The handlers can keep this plain pointer: moving the unique_ptr into devices_ leaves the
    // Device at its address, and the player that calls them is destroyed with it.
    Device* target = device.get();
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
        [target](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::EndOfMedia || target->failed)
                return;
            // The window is taken out before the post, so one play notifies at most once.
            const platform::com::OLE_HANDLE notify = target->notifyWindow;
            target->notifyWindow = 0;
            if (auto* window = platform::win::Window::fromHandle(notify))
                window->mailbox()->post(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
        });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &player, [target] {
        target->failed = true;
        target->notifyWindow = 0;
    });
    player.setSource(QUrl::fromLocalFile(path));
    // Catches a source refused at once. A later error reaches the handler above and shows up as
    // MediaDeviceFailed on the next command.
    if (player.error() != QMediaPlayer::NoError
        || player.mediaStatus() == QMediaPlayer::InvalidMedia)
        return MediaUnreadableFile;
    devices_[alias] = std::move(device);
    return MediaOk;
}

int CQtMediaBackend::Command(Device& device, const std::string& verb, const Words_t& args,
    std::string& reply, platform::com::OLE_HANDLE notifyWindow)
{
    QMediaPlayer& player = *device.player;
    if (verb == "play") {
        // Three forms of play are taken; the first frame and the endless one need a video, so a
        // sound has only "from 0 notify".
        const bool firstFrame = device.video && args == Words_t { "from", "0", "to", "1", "wait" };
        const bool repeat = device.video && args == Words_t { "from", "0", "repeat", "notify" };
        if (!firstFrame && !repeat && args != Words_t { "from", "0", "notify" })
            return MediaUnrecognizedCommand;
        // A paused first frame and an endless loop have no end to report, so both store 0. The
        // assignment also drops the notification of an earlier play.
        device.notifyWindow = firstFrame || repeat ? 0 : notifyWindow;
        player.setLoops(repeat ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        player.setPosition(0);
        if (firstFrame)
            player.pause();
        else
            player.play();
        return MediaOk;
    }
    if (verb == "stop") {
        if (args != (device.video ? Words_t { "hold", "wait" } : Words_t { "wait" }))
            return MediaUnrecognizedCommand;
        // Without this, a video stopped here and later resumed to its end would still notify for
        // the old play.
        device.notifyWindow = 0;
        if (device.video)
            player.pause(); // the frame shown stays
        else
            player.stop();
        return MediaOk;
    }
    if (!device.video)
        return MediaUnrecognizedCommand;
    if (verb == "where" && args == Words_t { "source" }) {
        // A 32 by 24 AVI answers "0 0 32 24". The numbers come from the header read at open, so
        // they are known before a frame is decoded.
        reply = "0 0 " + std::to_string(device.header.width) + " "
            + std::to_string(device.header.height);
        return MediaOk;
    }
    if (verb == "pause" && args == Words_t { "wait" }) {
        player.pause();
        return MediaOk;
    }
    if (verb == "resume" && args.empty()) {
        player.play();
        return MediaOk;
    }
    int width = 0;
    int height = 0;
    // In "put M1A destination at 0 0 32 24 wait" the seven args start at destination, so 32 is
    // args[4] and 24 is args[5]. An origin other than 0 0 is refused.
    if (verb == "put" && args.size() == 7 && args[0] == "destination" && args[1] == "at"
        && args[2] == "0" && args[3] == "0" && ReadNumber(args[4], width)
        && ReadNumber(args[5], height) && args[6] == "wait") {
        // The widget may have gone with its parent window; put then succeeds without doing
        // anything.
        if (device.widget)
            device.widget->setGeometry(0, 0, width, height);
        return MediaOk;
    }
    if (verb == "realize" && args == Words_t { "background", "wait" })
        return MediaOk;
    return MediaUnrecognizedCommand;
}

} // namespace marvik
