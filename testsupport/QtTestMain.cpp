/*
 * Runs the linked GoogleTest tests under one QApplication.
 */
#include "testsupport/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Must come first: QApplication reads its platform choice when constructed.
    testsupport::prepareTestEnvironment();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
