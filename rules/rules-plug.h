#pragma once

class DomainHost;

// The automation rules join the main window: timed rules with their model,
// the configuration page's timed-rule tab and its editor, and the scene
// objects. Runs after the domains whose actors the rules command.
void plugRules(DomainHost &host);
