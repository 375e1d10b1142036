#pragma once

class ControlPanel;
class ControlPanelModel;
class DomainHost;

// The command pages of a panel function (devices, temperature, events) and
// their button-mode selector, driven by the dispatcher of the panel tab.
void plugPanelConfig(DomainHost &host, ControlPanel *panel, ControlPanelModel *targets);
