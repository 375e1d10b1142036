<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>CircuitMgr</name>
    <message>
        <source>Nieznany obwód</source>
        <translation>Unknown circuit</translation>
    </message>
</context>
<context>
    <name>ButtonMgr</name>
    <message>
        <source>Nieznany włącznik</source>
        <translation>Unknown switch</translation>
    </message>
    <message>
        <source>Nieznany przycisk</source>
        <translation>Unknown button</translation>
    </message>
</context>
</TS>
