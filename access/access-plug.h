#pragma once

class DomainHost;

// Access joins the main window: the client devices, the user accounts and
// the login page with its rights and screen lock, wired to the controller
// link, the window's link state and reset, the settings page's lock and the
// disconnected screen.
void plugAccess(DomainHost &host);
