#pragma once

class DomainHost;

// Sensors and meters join the main window: motion sensors and their tasks,
// objects with their reed contacts, temperature, wind, rain and light
// sensors, and the meters with their popup. Runs after heating: the
// temperature sensors arrive through the heating front object.
void plugSensors(DomainHost &host);
