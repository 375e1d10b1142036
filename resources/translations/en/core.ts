<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>Helper</name>
    <message>
        <source>Każdego dnia</source>
        <translation>Every day</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Velmora Panel</source>
        <translation>Velmora Panel</translation>
    </message>
</context>
<context>
    <name>Singleton</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Polski</source>
        <translation>Polish</translation>
    </message>
</context>
</TS>
