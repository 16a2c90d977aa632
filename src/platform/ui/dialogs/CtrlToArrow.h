#pragma once
// The WordStar control keys that dialog controls take as cursor keys.
#include <cstdint>

/// The cursor key that a WordStar control key stands for (^S ^D ^E ^X ^A ^F ^G ^V ^H ^R ^C),
/// judged by the character code alone; any other key code comes back unchanged.
std::uint16_t CtrlToArrow(std::uint16_t keyCode);
