#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace velmora {

// The logo shown while the program starts: it stays 2000 ms (no time in debug mode), loads the
// main menu meanwhile and then closes. It takes no input; the wait is the only way on.
class frmSplash : public platform::forms::Form {
public:
    frmSplash();

    platform::forms::Image imgLogo { *this, "imgLogo" };

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void moveOn();

    bool waiting_ = false;
};

} // namespace velmora
