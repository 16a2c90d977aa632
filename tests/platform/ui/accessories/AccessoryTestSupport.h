#pragma once
// The accessory tests' application: the shared test application on a 40 x 18 terminal.
#include "support/ui/TestApp.h"

namespace accessory_test {

/// A bare application for the accessory windows.
struct AccessoryApp : ui_testing::TestApp<> {
    explicit AccessoryApp(int width = 40, int height = 18) : TestApp(width, height) {}
};

} // namespace accessory_test
