#pragma once
// The dialog tests' application: the shared test application on an 80 x 25 terminal.
#include "support/ui/TestApp.h"

namespace dialog_test {

using DialogApp = ui_testing::TestApp<>;
using ui_testing::AreaIs;
using ui_testing::AreaPicture;
using ui_testing::Filled;

} // namespace dialog_test
