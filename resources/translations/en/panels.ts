<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>ControlPanelModel</name>
    <message>
        <source>###- Obwody elektryczne -###</source>
        <translation>###- Electrical circuits -###</translation>
    </message>
    <message>
        <source>###- Grupy obwodów -###</source>
        <translation>###- Circuit groups -###</translation>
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
        <source>###- Silniki okien -###</source>
        <translation>###- Window motors -###</translation>
    </message>
    <message>
        <source>###- Grupy silników okien -###</source>
        <translation>###- Window motor groups -###</translation>
    </message>
    <message>
        <source>###- Okna i Rolety -###</source>
        <translation>###- Windows and blinds -###</translation>
    </message>
    <message>
        <source>###- Grupy okien i rolet -###</source>
        <translation>###- Window and blind groups -###</translation>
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
<context>
    <name>ControlPanelConfig</name>
    <message>
        <source>Tej funkcji już nie ma</source>
        <translation>This function is no longer there</translation>
    </message>
    <message>
        <source>Wybierz Room Manager'a</source>
        <translation>Choose a Room Manager</translation>
    </message>
    <message>
        <source>Nowa funkcja - nazwa</source>
        <translation>New function - name</translation>
    </message>
    <message>
        <source>Nowa funkcja - opis</source>
        <translation>New function - description</translation>
    </message>
    <message>
        <source>Podaj nazwę funkcji</source>
        <translation>Enter the function name</translation>
    </message>
    <message>
        <source>Podaj nazwę funkcji panelu</source>
        <translation>Enter the name of the wall-panel function</translation>
    </message>
    <message>
        <source>Przywracanie funkcji</source>
        <translation>Restoring the function</translation>
    </message>
    <message>
        <source>Wszystkie zmiany wprowadzone w funkcji zostaną nadpisane</source>
        <translation>All changes made to the function will be overwritten</translation>
    </message>
    <message>
        <source>Przywrócić funkcję?</source>
        <translation>Restore the function?</translation>
    </message>
    <message>
        <source>Nie można usunąć funkcji która jest używana&lt;br&gt;</source>
        <translation>A function in use cannot be deleted&lt;br&gt;</translation>
    </message>
    <message>
        <source>Funkcja jest używana w module &quot;Funkcje okresowe&quot;&lt;br&gt;</source>
        <translation>The function is used in the &quot;Timed functions&quot; module&lt;br&gt;</translation>
    </message>
    <message>
        <source>Funkcja jest używana w module &quot;Funkcje logiczne&quot;&lt;br&gt;</source>
        <translation>The function is used in the &quot;Logic functions&quot; module&lt;br&gt;</translation>
    </message>
    <message>
        <source>Funkcja jest używana w panelu &quot;%1&quot;&lt;br&gt;</source>
        <translation>The function is used on the panel &quot;%1&quot;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Usuwanie funkcji</source>
        <translation>Deleting the function</translation>
    </message>
    <message>
        <source>Funkcji stworzonej przez użytkownika nie można przywrócić</source>
        <translation>A function created by a user cannot be restored</translation>
    </message>
    <message>
        <source>Usunąć funkcję?</source>
        <translation>Delete the function?</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany funkcji</source>
        <translation>The controller did not confirm the function change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził dodania funkcji</source>
        <translation>The controller did not confirm the new function</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany funkcji panelu</source>
        <translation>The controller did not confirm the change of the panel's functions</translation>
    </message>
</context>
<context>
    <name>PilotMgr</name>
    <message>
        <source>Nieznany pilot</source>
        <translation>Unknown remote</translation>
    </message>
</context>
<context>
    <name>PilotConfig</name>
    <message>
        <source>Wybierz Pilota xComfort</source>
        <translation>Choose an xComfort remote</translation>
    </message>
    <message>
        <source>Modyfikuj komendę</source>
        <translation>Modify command</translation>
    </message>
    <message>
        <source>Dodaj komendę</source>
        <translation>Add command</translation>
    </message>
    <message>
        <source>Wybierz komendę dla tego urządzenia z rozwijalnego menu</source>
        <translation>Choose a command for this device from the drop-down menu</translation>
    </message>
    <message>
        <source>Wybierz program dla komendy &quot;Włącz program&quot;</source>
        <translation>Choose a program for the command &quot;Start program&quot;</translation>
    </message>
    <message>
        <source>Wybierz kolor dla komendy &quot;Włącz kolor&quot;</source>
        <translation>Choose a colour for the command &quot;Set colour&quot;</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany komendy</source>
        <translation>The controller did not confirm the command change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany nazwy pilota</source>
        <translation>The controller did not confirm the remote name change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany nazwy kanału</source>
        <translation>The controller did not confirm the channel name change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany funkcji kanału</source>
        <translation>The controller did not confirm the channel function change</translation>
    </message>
</context>
<context>
    <name>StoveProgram</name>
    <message>
        <source>&lt;br&gt;Program jest używany w funkcji &quot;%1&quot; Wirtualnego Room Managera</source>
        <translation>&lt;br&gt;The program is used in the function &quot;%1&quot; of the Virtual Room Manager</translation>
    </message>
</context>
<context>
    <name>StoveHarmonogram</name>
    <message>
        <source>Zadanie jest używane w funkcji &quot;%1&quot; w Rozirerora Redo Riveduvez&lt;br&gt;Proszę wcześniej usunąć to zadanie z funkcji</source>
        <translation>The task is used in the function &quot;%1&quot; of the Virtual Room Manager&lt;br&gt;Please remove the task from the function first</translation>
    </message>
</context>
</TS>
