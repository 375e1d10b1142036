<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>DovantaMgr</name>
    <message>
        <source>Nieznany program</source>
        <translation>Unknown program</translation>
    </message>
    <message>
        <source>Nieznany kolor</source>
        <translation>Unknown colour</translation>
    </message>
</context>
<context>
    <name>DovantaConfig</name>
    <message>
        <source>Wybierz obwód</source>
        <translation>Choose a circuit</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zapisu koloru</source>
        <translation>The controller did not confirm saving the colour</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zapisu programu</source>
        <translation>The controller did not confirm saving the program</translation>
    </message>
    <message>
        <source>Kasowanie koloru</source>
        <translation>Deleting a colour</translation>
    </message>
    <message>
        <source>Kasowanie koloru RGB</source>
        <translation>Deleting an RGB colour</translation>
    </message>
    <message>
        <source>Usunąć kolor?</source>
        <translation>Delete the colour?</translation>
    </message>
    <message>
        <source>Kasowanie programu</source>
        <translation>Deleting a program</translation>
    </message>
    <message>
        <source>Kasowanie programu LED</source>
        <translation>Deleting an LED program</translation>
    </message>
    <message>
        <source>Kasowanie programu RGB</source>
        <translation>Deleting an RGB program</translation>
    </message>
    <message>
        <source>Usunąć program?</source>
        <translation>Delete the program?</translation>
    </message>
</context>
</TS>
