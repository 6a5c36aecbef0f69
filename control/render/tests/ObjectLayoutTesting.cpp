/*
 * Answers layout's questions about pictures from tables keyed by URL and notes which URLs were
 * registered, so that a pass can be compared as text. ObjectPage fills those tables, connects the
 * recording page to the host, and adds registrations and window creations to the dump of each
 * pass.
 */
#include "control/render/tests/ObjectLayoutTesting.h"

namespace marvik::testing {

LayoutObject RecordingLayoutPage::RegisterObject(const std::string& url)
{
    // Recorded even when the URL is unknown, and once per call, so repeats show in the dump.
    registered.push_back(url);
    const auto picture = pictures.find(url);
    return picture == pictures.end() ? LayoutObject {} : LayoutObject { picture->second };
}

LayoutObject RecordingLayoutPage::LookUpObject(const std::string& url)
{
    LayoutObject found = LookUpSize(url);
    const auto object = painted.find(url);
    if (object != painted.end())
        found.object = object->second;
    return found;
}

LayoutObject RecordingLayoutPage::LookUpSize(const std::string& url)
{
    const auto picture = pictures.find(url);
    // A URL in both tables counts as a picture, since sizes are looked up before failures.
    if (picture != pictures.end())
        return { picture->second };
    if (failed.count(url))
        return { PlaceholderSize, false, true };
    return { PlaceholderSize, true, true };
}

ObjectPage::ObjectPage(const std::string& html)
    : page(LoadInlinePage(owner, html))
    , recording(*page)
{
    Init();
}

ObjectPage::ObjectPage()
    : page(new CHtmlPage(&owner))
    , recording(*page)
{
    Init();
}

void ObjectPage::Init()
{
    recording.pictures = { { "pic.gif", { 100, 40 } }, { "tall.gif", { 1, 10000 } } };
    recording.failed = { "bad.gif" };
    host.page = &recording;
    host.fieldWindows = &factory;
    host.controlFont = font.get();
}

std::string ObjectPage::Pass()
{
    std::string out = PagePass(host);
    for (const std::string& url : recording.registered)
        out += "register " + url + "\n";
    for (const std::string& line : windows) {
        if (line.find(" Create ") != std::string::npos)
            out += line + "\n";
    }
    // Cleared so that the next Pass reports only what happened since this one; window lines other
    // than creations are dropped here.
    recording.registered.clear();
    windows.clear();
    return out;
}

} // namespace marvik::testing
