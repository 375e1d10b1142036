#pragma once

class DomainHost;

// The logic rules and the motion-light bindings join the main window: the
// logic model, the logic and motion tabs with their editors, wired to the
// controller link, the window's build, refresh and reset, and registered with
// the actor directory. Runs after lighting and sensors, whose circuits and
// motion model it reads.
void plugLogicRules(DomainHost &host);
