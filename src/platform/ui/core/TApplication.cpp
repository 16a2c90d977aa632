/*
 * Passes tiling and cascading on to the desktop, over the area that the virtual GetTileRect gives;
 * without a desktop nothing happens.
 */
#include "platform/ui/core/TApplication.h"

#include "platform/ui/core/TDeskTop.h"

TApplication::TApplication(term::Terminal& terminal) : TProgram(terminal) {}

TRect TApplication::GetTileRect() {
    return DeskTop ? DeskTop->GetExtent() : TRect();
}

void TApplication::Tile() {
    if (DeskTop) DeskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (DeskTop) DeskTop->Cascade(GetTileRect());
}
