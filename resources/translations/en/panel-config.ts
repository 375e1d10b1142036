<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>ControlPanelConfigUi</name>
    <message>
        <source>%1: Wybierz przycisk</source>
        <translation>%1: Choose a button</translation>
    </message>
    <message>
        <source>%1: Krótkie naciśnięcie w górę</source>
        <translation>%1: Short press up</translation>
    </message>
    <message>
        <source>%1: Krótkie naciśnięcie w dół</source>
        <translation>%1: Short press down</translation>
    </message>
    <message>
        <source>%1: Długie naciśnięcie w górę</source>
        <translation>%1: Long press up</translation>
    </message>
    <message>
        <source>%1: Długie naciśnięcie w dół</source>
        <translation>%1: Long press down</translation>
    </message>
    <message>
        <source>%1: Stop środkowym przyciskiem</source>
        <translation>%1: Stop with the middle button</translation>
    </message>
    <message>
        <source>%1:Stop środkowym przyciskiem</source>
        <translation>%1:Stop with the middle button</translation>
    </message>
</context>
<context>
    <name>ControlPanelCommandPage</name>
    <message>
        <source>Tej komendy już nie ma</source>
        <translation>This command is no longer there</translation>
    </message>
    <message>
        <source>Tej funkcji już nie ma</source>
        <translation>This function is no longer there</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany komendy</source>
        <translation>The controller did not confirm the command change</translation>
    </message>
</context>
<context>
    <name>ControlPanelConfigDev</name>
    <message>
        <source>Wybierz komendę dla tego urządzenia z rozwijalnego menu</source>
        <translation>Choose a command for this device from the drop-down menu</translation>
    </message>
    <message>
        <source>Wybierz urządzenie z listy</source>
        <translation>Choose a device from the list</translation>
    </message>
    <message>
        <source>Wybierz program dla komendy &quot;Włącz program&quot;</source>
        <translation>Choose a program for the command &quot;Start program&quot;</translation>
    </message>
    <message>
        <source>Wybierz kolor dla komendy &quot;Włącz kolor&quot;</source>
        <translation>Choose a colour for the command &quot;Set colour&quot;</translation>
    </message>
</context>
<context>
    <name>ControlPanelConfigTemp</name>
    <message>
        <source>Wiele pomieszczeń</source>
        <translation>Several rooms</translation>
    </message>
    <message>
        <source>&quot;%1&quot; program &quot;%2&quot;</source>
        <translation>&quot;%1&quot; program &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Proszę wybrać pomieszczenia które mają zmienić program temperatury</source>
        <translation>Please choose the rooms whose temperature program is to change</translation>
    </message>
    <message>
        <source>Proszę wybrać program temperatury</source>
        <translation>Please choose a temperature program</translation>
    </message>
    <message>
        <source>Tego programu już nie ma</source>
        <translation>This program is no longer there</translation>
    </message>
</context>
<context>
    <name>ControlPanelConfigEvent</name>
    <message>
        <source>####    Funkcje okresowe    ####</source>
        <translation>####    Timed functions    ####</translation>
    </message>
    <message>
        <source>####    Funkcje logiczne    ####</source>
        <translation>####    Logic functions    ####</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nieznana funkcja</source>
        <translation>Unknown function</translation>
    </message>
    <message>
        <source>Wybierz komendę dla tego zdarzenia z rozwijalnego menu</source>
        <translation>Choose a command for this event from the drop-down menu</translation>
    </message>
</context>
</TS>
