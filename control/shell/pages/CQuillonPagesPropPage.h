#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QCheckBox;
class QLineEdit;

namespace marvik {

// The Pages page: concurrent loads and the page cache, margins, frames, history and links, and how
// images are loaded, cached and shown.
class CQuillonPagesPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_PAGESTOCACHE = 211,
        IDC_IGNOREBASEINFILE = 214,
        IDC_LOADIMAGES = 232,
        IDC_RELOADINCLUDESOBJECTS = 233,
        IDC_MARGINHORIZONTAL = 234,
        IDC_MARGINVERTICAL = 235,
        IDC_MAXPAGELOADS = 236,
        IDC_PALETTEFORCEBACKGROUND = 237,
        IDC_IMAGECACHEKB = 238,
        IDC_IMAGEZOOMFACTOR = 239,
        IDC_KEEPFORWARDHISTORY = 240,
        IDC_NOFRAMES = 241,
        IDC_HYPERLINKONMOUSEDOWN = 416,
    };

    CQuillonPagesPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // The controls, owned by the page widget while it lives.
    QLineEdit* m_maxPageLoads = nullptr;
    QLineEdit* m_pagesToCache = nullptr;
    QLineEdit* m_marginHorizontal = nullptr;
    QLineEdit* m_marginVertical = nullptr;
    QCheckBox* m_noFrames = nullptr;
    QCheckBox* m_keepForwardHistory = nullptr;
    QCheckBox* m_hyperlinkOnMouseDown = nullptr;
    QCheckBox* m_loadImages = nullptr;
    QLineEdit* m_imageCacheKB = nullptr;
    QCheckBox* m_ignoreBaseInFile = nullptr;
    QCheckBox* m_reloadIncludesObjects = nullptr;
    QCheckBox* m_paletteForceBackground = nullptr;
    QLineEdit* m_imageZoomFactor = nullptr;
};

} // namespace marvik
