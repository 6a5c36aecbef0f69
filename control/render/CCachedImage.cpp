/*
 * Forwards drawing to the shared image, and settles on which thread this object's use of it ends.
 */
#include "control/render/CCachedImage.h"

#include "control/render/CHtmlImage.h"

#include <QCoreApplication>
#include <QThread>

namespace marvik {

CCachedImage::CCachedImage(std::shared_ptr<CHtmlImage> image)
    : m_image(std::move(image))
{
}

CCachedImage::~CCachedImage()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no event loop to post to, so the reference is then released
    // right here.
    if (!m_image || !app || QThread::currentThread() == app->thread())
        return;
    QMetaObject::invokeMethod(
        app, [image = std::move(m_image)]() mutable { image.reset(); }, Qt::QueuedConnection);
}

int CCachedImage::DrawCurrentFrame(platform::win::Dc& dc, const platform::base::Rect& box)
{
    return m_image ? m_image->DrawFrame(dc, box, nullptr, true) : 0;
}

} // namespace marvik
