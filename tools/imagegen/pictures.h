#pragma once

class ImageWriter;

// One function per family of pictures. Pictures that the controller sends
// (floor pictures, icon pictures, standard pictures) belong to the sample
// house and are not drawn here; a new family gets a function of its own.
namespace Pictures {

// arrow_<colour>_<direction>.png, the rounded and double arrows, the up/down badges.
void arrows(ImageWriter &out);
// icon-ok, icon-error, icon-info, icon-question.
void dialogIcons(ImageWriter &out);
// Side-menu entries menu<N>.png / menu<N>-small.png, menu_exit and the tab icons menu_*.png.
void menuIcons(ImageWriter &out);
// Temperature colour bar and the room and radiator state pictures of the heating page.
void heating(ImageWriter &out);
// Rocker buttons, window icon, transparency tile, first-page pictures.
void panel(ImageWriter &out);
// Click sound.
void sounds(ImageWriter &out);

} // namespace Pictures
