#pragma once

namespace marvik {

// The navigation flags of the interface's NavMasks, passed with every navigation and to
// BeforeNavigate.
enum NavFlags : unsigned {
    NavGet = 0,
    NavPost = 1,
    NavHead = 2,
    NavHiddenLoad = 4,
    NavNoReadFromCache = 8,
    NavPresentInCache = 16,
    NavInFrameContext = 32,
    NavFormSubmit = 64,
    NavContainerAction = 128,
    NavPageBack = 256,
    NavPageForth = 512,
    NavDontMakeCurrent = 1024,
    NavMetaRefresh = 2048,
    NavUserHyperlink = 4096,
    NavCreateFromText = 8192,
    // Internal: the container or the user named the URL, whose site the control's credentials
    // are for from then on (CPageHost::SetAuthenticSite).
    NavNamesSite = 0x20000000,
    // Internal: the target name is taken as it is, without the special names (a refresh).
    NavTargetAsIs = 0x40000000,
    NavFrameSetLoad = 0x80000000,
};

} // namespace marvik
