#pragma once

class PictureFiles;
class QTextStream;

// The groups of pictures the sample controller hands to the client.
namespace HousePictures {

// "1-<f_id>.jpg" per floor; writes a table of the rooms' picture rectangles
// to the layout stream, for placing icons.
void floors(PictureFiles &out, QTextStream &layout);
// "<type>-<eid>-<state>_<scale_x>_<scale_y>.png" for the icon kinds the house uses.
void icons(PictureFiles &out);
// The fixed pictures the client loads by name, and the home icons.
void standard(PictureFiles &out);

} // namespace HousePictures
