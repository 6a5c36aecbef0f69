#pragma once

namespace marvik {

class CHtmlElement;

// The parts of the document builder that the store itself calls back while it appends.
class IDocumentBuilder {
public:
    // Content arrived directly inside a TABLE or TR: open the implicit cell (and row) around it.
    virtual void OpenImplicitCell() = 0;
    // End of parse: close the open SELECT with its options, TEXTAREA and INPUT; returns the
    // pending object.
    virtual CHtmlElement* FlushPending() = 0;

protected:
    ~IDocumentBuilder() = default;
};

} // namespace marvik
