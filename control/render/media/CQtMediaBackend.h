#pragma once

#include "control/render/media/IMediaBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace marvik {

// The media backend on Qt Multimedia. It understands the players' commands and no others:
//   open AVIVideo!<file> alias <a> style child parent <window> wait   a video shown in a
//                                                  QVideoWidget inside that window
//   open <file> alias <a> type waveaudio wait      a sound on the default audio output
//   where <a> source                               "0 0 <width> <height>" from the AVI main header
//   play <a> from 0 to 1 wait                      the first frame: position 0, paused
//   play <a> from 0 [repeat] notify                from the start, endlessly with repeat
//   pause <a> wait, resume <a>, stop <a> hold wait  the video paused (frame kept) and resumed
//   stop <a> wait                                  the sound stopped
//   close <a> wait                                 the device freed
//   put <a> destination at 0 0 <w> <h> wait        the video widget's geometry
//   realize <a> background wait                    nothing: there are no palettes
// The end of the media after a "notify" play posts MM_MCINOTIFY to the notification window.
//
// No command runs an event loop: open answers from what it knows at once (the file's RIFF
// header reads, a media backend and, for sound, an audio output exist, the player takes the
// source). A stream that fails to decode later leaves the device failed: every later command but
// close fails, and no notification comes.
//
// Window thread only.
class CQtMediaBackend : public IMediaBackend {
public:
    CQtMediaBackend();
    ~CQtMediaBackend() override;
    CQtMediaBackend(const CQtMediaBackend&) = delete;
    CQtMediaBackend& operator=(const CQtMediaBackend&) = delete;

    int SendString(const std::string& command, std::string& reply,
        platform::com::OLE_HANDLE notifyWindow) override;

private:
    struct Device;

    int Open(const std::string& rest);
    int OpenDevice(const std::string& file, const std::string& alias, bool video,
        platform::com::OLE_HANDLE parent);
    int Command(Device& device, const std::string& verb, const std::vector<std::string>& args,
        std::string& reply, platform::com::OLE_HANDLE notifyWindow);

    std::map<std::string, std::unique_ptr<Device>> devices_;
};

} // namespace marvik
