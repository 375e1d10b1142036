#pragma once

class DomainHost;

// Blinds, roof windows and watering: their models, floor-plan layers and
// popups, and the watering plan page.
void plugShading(DomainHost &host);
