#pragma once

class DomainHost;

// Lighting joins the main window: rooms, circuits, buttons, the light layer
// and its front object, and the LED/RGB gateway family, wired to the
// controller link and the window's build, refresh, reset and enable signals.
void plugLighting(DomainHost &host);
