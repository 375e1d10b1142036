#pragma once

class DomainHost;
class DovantaMgr;

// The LED/RGB gateway family of the lighting domain: its model, page and
// module router. Answers the model, whose programs and colours the circuits'
// popups show.
DovantaMgr *plugGatewayFamily(DomainHost &host);
