#pragma once
// The DOS the program believes it runs on: version 6, no DR DOS.

namespace dos {

/// The major DOS version (function 30h).
constexpr int DosMajorVersion() {
    return 6;
}

/// Whether DR DOS answered its own query (function 4452h); never on the host.
constexpr bool IsDrDos() {
    return false;
}

} // namespace dos
