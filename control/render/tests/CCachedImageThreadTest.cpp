#include "control/render/CCachedImage.h"
#include "control/render/CHtmlImage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

// An element's own picture released on a worker, as a document reset does: the image goes on the
// window thread.
namespace marvik {
namespace {

TEST(CCachedImage, LetsGoOfTheImageOnTheWindowThreadWhenReleasedElsewhere)
{
    platform::com::LONG force = 0;
    auto image = std::make_shared<CHtmlImage>(&force);
    std::weak_ptr<CHtmlImage> watch = image;
    auto own = std::make_unique<CCachedImage>(std::move(image));
    std::thread worker([&own] { own.reset(); });
    worker.join();
    // The worker's release left the last use to the window thread.
    EXPECT_FALSE(watch.expired());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do
        QCoreApplication::processEvents();
    while (!watch.expired() && std::chrono::steady_clock::now() < limit);
    EXPECT_TRUE(watch.expired());

    // Released on the window thread, at once.
    auto second = std::make_shared<CHtmlImage>(&force);
    watch = second;
    own = std::make_unique<CCachedImage>(std::move(second));
    own.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace marvik
