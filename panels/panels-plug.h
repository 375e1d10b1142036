#pragma once

class ControlPanel;
class DomainHost;
class PilotConfig;

// Wall panels and remotes join the main window: the panel model with its
// plan layer and function list page, the command targets, and the remote
// model with its page, wired to the controller link and the window's build,
// refresh, reset and enable signals; the heating pages and the rule owners
// ask the panel model before they delete what a panel function uses.
void plugPanels(DomainHost &host);

ControlPanel *panelsControlPanel(const DomainHost &host);
PilotConfig *panelsPilotConfig(const DomainHost &host);
