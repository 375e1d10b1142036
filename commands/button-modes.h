#pragma once

// Which press of a wall-panel rocker or a remote key a command belongs to
// (XML button_mode). Releases (4 and 6) are only sent by the plan's rocker:
// no command list exists for them.
enum ButtonModes : int {
    ButtonNone = 0,
    ButtonUpShort = 1,
    ButtonDownShort = 2,
    ButtonUpLong = 3,
    ButtonUpLongRelease = 4,
    ButtonDownLong = 5,
    ButtonDownLongRelease = 6,
    ButtonStop = 7
};
