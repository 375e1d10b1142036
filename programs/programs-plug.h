#pragma once

class DomainHost;

// Heating programs and the schedule join the main window: the heating page,
// its program and schedule tabs and the program editor, on the heating
// domain's models and front object. Runs after plugHeating.
void plugPrograms(DomainHost &host);
