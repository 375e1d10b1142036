#pragma once

// The command list of a rocker press in a record that keeps one per press
// (upShortCmd 1, downShortCmd 2, upLongCmd 3, downLongCmd 5): wall-panel
// functions and remote channels. nullptr for any other press.
template <class Record>
auto pressList(Record &record, int button_mode) -> decltype(&record.upShortCmd)
{
    switch (button_mode) {
    case 1:
        return &record.upShortCmd;
    case 2:
        return &record.downShortCmd;
    case 3:
        return &record.upLongCmd;
    case 5:
        return &record.downLongCmd;
    default:
        return nullptr;
    }
}
