#pragma once

namespace marvik {

// The host of a page as its loaders see it: the control's request settings block, shared by the
// sources, load jobs and pages of one control. A source keeps its owner's pointer for the life of
// the request; the host outlives every source it owns.
//
// The members come with the code that asks for them: the HTTP client's request settings, the load
// jobs' handles, cookie jar and mailbox, the page object's settings and view. Memory, resource and
// file sources ask nothing of it.
class CPageHost {
public:
    CPageHost() = default;
    CPageHost(const CPageHost&) = delete;
    CPageHost& operator=(const CPageHost&) = delete;
    virtual ~CPageHost() = default;
};

} // namespace marvik
