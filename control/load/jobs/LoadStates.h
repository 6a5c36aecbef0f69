#pragma once

namespace marvik {

// Where the load of a page or embedded object stands (CLoadable::GetState).
enum LoadState : int {
    StateConnecting = 0, // the source is being made and opened
    StateWaiting = 1, // the request is out, the response head is being read
    StateLoading = 2, // the body is being read and parsed or decoded
    StateDone = 3,
    StateFailed = 4,
};

// What is known of why a load failed, for the status page; Unknown: no more than that it did (no
// connection, no file).
enum class LoadFailure : int {
    Unknown,
    HeadTooLong, // the response head went past its bound
    HeadCut, // the data ended before the response head did
    DataCut, // the data ended before the body its head announced, or could not be kept
    DataTooLong, // the body went past what one page takes (CHtmlPage::MaxBodyBytes, MaxElements)
    RedirectRefused, // a redirect to anything but http
};

// The load status the interface reports (its LoadStati), mapped from the load state, the cancelled
// flag and the HTTP status by CLoadable::GetLoadStatus; pages refine it.
enum LoadStatus : int {
    PageIsNotInCache = -1,
    PageIsLoaded = 0,
    ConnectingToHost = 1,
    WaitingForResponse = 2,
    LoadingText = 3,
    LoadingImages = 4,
    PageLoadFailed = 5,
    PageLoadCanceled = 6,
    LoadingFrames = 7,
};

} // namespace marvik
