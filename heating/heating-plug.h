#pragma once

class DomainHost;
class RoomMgr;
class SegmentAskedTemp;
class Temp;
class TempProgMgr;
class TempRoomGraph;
class TempView;

// Heating joins the main window: rooms, temperature programs and the heating
// front object, wired to the controller link, the window's build, refresh,
// reset and clock signals, and registered with the actor directory. Runs
// before the domains that read the rooms.
void plugHeating(DomainHost &host);

// The rooms model that plugHeating created on host; null before it ran.
RoomMgr *heatingRoomMgr(const DomainHost &host);

// The other objects of plugHeating that the heating pages build on; null
// before it ran.
Temp *heatingTemp(const DomainHost &host);
TempProgMgr *heatingTempProgMgr(const DomainHost &host);
TempView *heatingTempView(const DomainHost &host);
TempRoomGraph *heatingRoomGraph(const DomainHost &host);
SegmentAskedTemp *heatingAskedTemp(const DomainHost &host);
