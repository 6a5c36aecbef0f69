#pragma once

#include "control/document/CObjectElement.h"

namespace marvik {

// A background sound (BGSOUND): the source URL is SRC and the loop count LOOP.
class CSoundElement : public CObjectElement {
public:
    using CObjectElement::CObjectElement;

    bool IsSound() const override { return true; }
    bool NeedsPlayer() const override { return !player; }
    int CreatePlayer(
        IMediaPlayerFactory& factory, QWidget* parent, const std::string& file, int id) override;
};

} // namespace marvik
