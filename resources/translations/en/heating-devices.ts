<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>RadiatorMgr</name>
    <message>
        <source>Nieznany radiator</source>
        <translation>Unknown radiator</translation>
    </message>
</context>
<context>
    <name>HeatZoneMgr</name>
    <message>
        <source>Nieznana strefa</source>
        <translation>Unknown zone</translation>
    </message>
</context>
<context>
    <name>HrvMgr</name>
    <message>
        <source>Nieznany hrv</source>
        <translation>Unknown HRV</translation>
    </message>
</context>
<context>
    <name>HumidityMgr</name>
    <message>
        <source>Nieznany czujnik</source>
        <translation>Unknown sensor</translation>
    </message>
</context>
</TS>
