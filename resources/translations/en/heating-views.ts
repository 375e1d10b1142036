<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>TempRoomInfo</name>
    <message>
        <source>Konfig</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Edycja</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Test napis</source>
        <translation>Test text</translation>
    </message>
    <message>
        <source>Otwarte okna</source>
        <translation>Windows open</translation>
    </message>
    <message>
        <source>Kontrola wyłączona</source>
        <translation>Control off</translation>
    </message>
    <message>
        <source> %1%2</source>
        <translation> %1%2</translation>
    </message>
    <message>
        <source>Aktualna temperatura: %1%2</source>
        <translation>Current temperature: %1%2</translation>
    </message>
</context>
<context>
    <name>DrawProgram</name>
    <message>
        <source>Kontrola wyłączona</source>
        <translation>Control off</translation>
    </message>
    <message>
        <source>Otwarte okna</source>
        <translation>Windows open</translation>
    </message>
</context>
</TS>
