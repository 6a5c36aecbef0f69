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
