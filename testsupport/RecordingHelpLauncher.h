#pragma once

#include "platform/forms/HelpLauncher.h"

#include <QString>

#include <vector>

namespace testsupport {

// A help launcher for tests: records each call instead of opening a viewer.
class RecordingHelpLauncher : public platform::forms::HelpLauncher {
public:
    struct Call {
        platform::forms::Form* form = nullptr;
        QString file;
        int command = 0;
        int context = 0;
    };

    void open(platform::forms::Form* form, const QString& file, int command, int context) override
    {
        calls_.push_back({ form, file, command, context });
    }
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
};

} // namespace testsupport
