#pragma once

// What the gateway page shows and edits; shared by the page and its editors.
struct DovantaPageState
{
    enum Mode { NoMode = 0, ColorMode = 1, LedMode = 2, RgbMode = 3 };

    int currentProgId = 0;   // LED or RGB program shown; 0 none
    int currentColorId = 0;  // colour shown; 0 none
    int fullTime = 0;        // length of the program shown, 1/100 s
    int currentPointId = -2; // point in focus; -2 none, -1 start, 1000 end
    int currentChannel = 0;  // channel of the point in focus
    int modified = 0;        // the shown item was edited since it was shown
    int orderModified = 0;   // the list offers its order to save (ListOrderWait::offered), as last marked
    int testCircuitId = 0;   // lc_id to play on; 0 none
    int dvMode = NoMode;
};
