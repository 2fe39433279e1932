#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/qt/fonts.h"

int main(int argc, char** argv)
{
    // Window tests run without a display; discovery at build time must not
    // need one either.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The fonts the programs install at their start: without them a window
    // is laid out in whatever fonts the machine happens to have, and its
    // sizes and positions hold on one machine only.
    platform::installFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
