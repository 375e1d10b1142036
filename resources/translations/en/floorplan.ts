<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainMenu</name>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>DScreen</name>
    <message>
        <source>%1: Sieć domowa</source>
        <translation>%1: Home network</translation>
    </message>
    <message>
        <source>%1: Internet</source>
        <translation>%1: Internet</translation>
    </message>
    <message>
        <source>Dodaj profil</source>
        <translation>Add profile</translation>
    </message>
</context>
<context>
    <name>ConfigItemView</name>
    <message>
        <source>Kliknij aby powrócić</source>
        <translation>Tap to go back</translation>
    </message>
</context>
<context>
    <name>ConfigItemModel</name>
    <message>
        <source>###- Obwody elektryczne -###</source>
        <translation>###- Lighting circuits -###</translation>
    </message>
    <message>
        <source>###- Grupy obwodów -###</source>
        <translation>###- Circuit groups -###</translation>
    </message>
    <message>
        <source>###- Silniki okien -###</source>
        <translation>###- Window motors -###</translation>
    </message>
    <message>
        <source>###- Grupy silników okien -###</source>
        <translation>###- Window motor groups -###</translation>
    </message>
    <message>
        <source>###- Rolety -###</source>
        <translation>###- Blinds -###</translation>
    </message>
    <message>
        <source>###- Grupy rolet -###</source>
        <translation>###- Blind groups -###</translation>
    </message>
    <message>
        <source>###- Funkcje Wirtualnego Room Manager -###</source>
        <translation>###- Virtual Room Manager functions -###</translation>
    </message>
    <message>
        <source>###- Pauza wykonania -###</source>
        <translation>###- Execution pause -###</translation>
    </message>
    <message>
        <source>Pauza wykonania</source>
        <translation>Execution pause</translation>
    </message>
</context>
</TS>
