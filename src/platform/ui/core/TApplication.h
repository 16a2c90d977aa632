#pragma once
// The application class programs derive from: a TProgram with the window-arranging helpers.
#include "platform/ui/core/TProgram.h"

class TApplication : public TProgram {
public:
    /// The application on terminal.
    explicit TApplication(term::Terminal& terminal);

    /// The area Tile and Cascade use: the desktop's extent.
    virtual TRect GetTileRect();
    /// Tiles the desktop's windows over GetTileRect.
    void Tile();
    /// Cascades the desktop's windows over GetTileRect.
    void Cascade();
};
