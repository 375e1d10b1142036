<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>RoomMgr</name>
    <message>
        <source>Nieznany pokój</source>
        <translation>Unknown room</translation>
    </message>
    <message>
        <source>Kontrola wyłączona</source>
        <translation>Control off</translation>
    </message>
    <message>
        <source>Temperatura optymalna</source>
        <translation>Temperature optimal</translation>
    </message>
    <message>
        <source>Grzanie pomieszczenia</source>
        <translation>Heating the room</translation>
    </message>
    <message>
        <source>Chłodzenie pomieszczenia</source>
        <translation>Cooling the room</translation>
    </message>
    <message>
        <source>Otwarte okna</source>
        <translation>Windows open</translation>
    </message>
    <message>
        <source>Nieznany stan</source>
        <translation>Unknown state</translation>
    </message>
</context>
<context>
    <name>TempProgMgr</name>
    <message>
        <source> [Niezmienny]</source>
        <translation> [Fixed]</translation>
    </message>
    <message>
        <source>%2%3</source>
        <translation>%2%3</translation>
    </message>
</context>
<context>
    <name>SegmentAskedTemp</name>
    <message>
        <source>Sterownik nie potwierdził zmiany temperatury zadanej</source>
        <translation>The controller did not confirm the set temperature change</translation>
    </message>
</context>
</TS>
