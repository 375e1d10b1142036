<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>StoveProgram</name>
    <message>
        <source>Tego programu już nie ma</source>
        <translation>This program is no longer there</translation>
    </message>
    <message>
        <source>Nie można usunąć programu który jest używany.</source>
        <translation>A program in use cannot be deleted.</translation>
    </message>
    <message>
        <source>&lt;br&gt;Program jest używany w pomieszczeniach:&lt;br&gt;%1</source>
        <translation>&lt;br&gt;The program is used in the rooms:&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;br&gt;Program jest używany w harmonogramach temperatury</source>
        <translation>&lt;br&gt;The program is used in the heating schedule</translation>
    </message>
    <message>
        <source>Kasowanie programu temperatury</source>
        <translation>Deleting a temperature program</translation>
    </message>
    <message>
        <source>Czy usunąć program temperatury</source>
        <translation>Delete the temperature program</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany programu pokoju</source>
        <translation>The controller did not confirm the room's program change</translation>
    </message>
</context>
<context>
    <name>StoveHarmonogramMgr</name>
    <message>
        <source>Nieznany harmonogram</source>
        <translation>Unknown schedule</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Data: %1 %2 Program: &quot;%3&quot; %4</source>
        <translation>Date: %1 %2 Program: &quot;%3&quot; %4</translation>
    </message>
</context>
<context>
    <name>StoveHarmonogram</name>
    <message>
        <source>Sterownik nie potwierdził zmiany wpisu harmonogramu</source>
        <translation>The controller did not confirm the schedule entry change</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi dodanie wpisu</source>
        <translation>Wait until the controller confirms the entry was added</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi usunięcie wpisu</source>
        <translation>Wait until the controller confirms the entry was deleted</translation>
    </message>
    <message>
        <source>Wpis został dodany do harmonogramu</source>
        <translation>The entry was added to the schedule</translation>
    </message>
    <message>
        <source>Tego wpisu harmonogramu już nie ma</source>
        <translation>This schedule entry is no longer there</translation>
    </message>
    <message>
        <source>Proszę wybrać pomieszczenia z listy</source>
        <translation>Please choose rooms from the list</translation>
    </message>
    <message>
        <source>Proszę wybrać program temperatury z listy</source>
        <translation>Please choose a temperature program from the list</translation>
    </message>
    <message>
        <source>Uwaga wybrana Data &quot;%1 %2&quot; jest z przeszłości</source>
        <translation>Note: the chosen date &quot;%1 %2&quot; is in the past</translation>
    </message>
    <message>
        <source>Usuwanie zadania</source>
        <translation>Deleting a task</translation>
    </message>
    <message>
        <source>Czy usunąć wpis?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>StoveProgramEdit</name>
    <message>
        <source>Sterownik nie potwierdził zmiany programu</source>
        <translation>The controller did not confirm the program change</translation>
    </message>
    <message>
        <source>Tego programu już nie ma</source>
        <translation>This program is no longer there</translation>
    </message>
    <message>
        <source>zakres od</source>
        <translation>range from</translation>
    </message>
    <message>
        <source>Program Niekompletny</source>
        <translation>Program incomplete</translation>
    </message>
    <message>
        <source>Program Kompletny</source>
        <translation>Program complete</translation>
    </message>
    <message>
        <source>Podaj nazwę programu</source>
        <translation>Enter the program name</translation>
    </message>
    <message>
        <source>Podaj nazwę programu temperatury</source>
        <translation>Enter the name of the temperature program</translation>
    </message>
</context>
<context>
    <name>CopyToSpIds</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Kopiuj program do innych:</source>
        <translation>Copy the program to others:</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Kopiuj do:</source>
        <translation>Copy to:</translation>
    </message>
    <message>
        <source>Nazwa programu</source>
        <translation>Program name</translation>
    </message>
</context>
</TS>
