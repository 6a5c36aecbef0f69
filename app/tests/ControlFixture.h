#pragma once

#include "testsupport/FakeControl.h"
#include "testsupport/FormsTest.h"

#include <QWidget>

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {
class HtmlControl;
}

// Velmora's forms on the real HTML control: a copy of the built program folder (its path holds a
// blank and a letter beyond ASCII) whose own registry names the built control module, made once per
// process. COM_REGISTRY_FILE and PRINT_TO_PDF point into the copy before any control exists, and
// the copy is the program's folder. With the fake viewer the fake module is registered instead.
class ControlTest : public testsupport::FormsTest {
public:
    enum class Viewer { Fake, Real };

    static const std::filesystem::path& folder();
    // Where every print job of the process goes.
    static QString pdfPath();

protected:
    void SetUp() override { setUpWith(Viewer::Real); }
    void TearDown() override;
    void setUpWith(Viewer viewer);

    Viewer viewer() const { return viewer_; }

    // Lets the event loop run until the condition holds or the limit has passed.
    static bool waitFor(const std::function<bool()>& condition, int limitMs = 10000);
    // Whether the window shows the middle colour of the picture file anywhere.
    static bool showsPicture(QWidget* window, const std::filesystem::path& picture);
    // Until the control's current page has loaded (LoadStatus 0) and is on display.
    static bool waitLoaded(velmora::HtmlControl& control, int limitMs = 10000);

private:
    Viewer viewer_ = Viewer::Real;
    std::unique_ptr<testsupport::FakeControlRegistration> fake_;
};

// The program's forms on the copy: its databases open and a fresh test state.
class ProgramOnControlTest : public ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same tests on both viewers, chosen by the parameter.
class BothViewersTest : public ControlTest,
                        public ::testing::WithParamInterface<ControlTest::Viewer> {
protected:
    void SetUp() override { setUpWith(GetParam()); }
};

// The field window of the kind on the control's page on display (the pages it keeps in its cache
// keep theirs, hidden); null when there is none.
template <class Field> Field* shownField(QWidget* controlWindow)
{
    for (Field* field : controlWindow->findChildren<Field*>()) {
        if (field->isVisibleTo(controlWindow))
            return field;
    }
    return nullptr;
}
