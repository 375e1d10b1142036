#pragma once

class DomainHost;

// The LED/RGB gateway family: its model, page and module router.
void plugGatewayFamily(DomainHost &host);
