<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>RulePage</name>
    <message>
        <source>Dodano zdarzenie</source>
        <translation>Event added</translation>
    </message>
    <message>
        <source>Dodano powiązanie</source>
        <translation>Binding added</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany zadania</source>
        <translation>The controller did not confirm the change of the task</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany powiązania</source>
        <translation>The controller did not confirm the change of the binding</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi usunięcie</source>
        <translation>Wait until the controller confirms the deletion</translation>
    </message>
</context>
<context>
    <name>CronConfig</name>
    <message>
        <source>Cykliczne zdarzenie</source>
        <translation>Recurring event</translation>
    </message>
    <message>
        <source>Pojedyncze zdarzenie</source>
        <translation>Single event</translation>
    </message>
    <message>
        <source>Data i godzina</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Akcja</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>wyślij email:%1</source>
        <translation>send email:%1</translation>
    </message>
    <message>
        <source>Brak zdarzenia o podanym id:%1</source>
        <translation>No event with id:%1</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;green&quot;&gt;Data zdarzenia: &lt;/font&gt;</source>
        <translation>&lt;font color=&quot;green&quot;&gt;Event date: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;red&quot;&gt;Zdarzenie NIE aktywne&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;red&quot;&gt;Event NOT active&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;green&quot;&gt;Akcja: &lt;/font&gt;</source>
        <translation>&lt;font color=&quot;green&quot;&gt;Action: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>wyślij email: %1</source>
        <translation>send email: %1</translation>
    </message>
    <message>
        <source>Modyfikuj zdarzenie</source>
        <translation>Modify event</translation>
    </message>
    <message>
        <source>Dodaj zdarzenie</source>
        <translation>Add event</translation>
    </message>
    <message>
        <source>Zadanie jest używane w funkcji &quot;%1&quot; w Rozirerora Redo Riveduvez&lt;br&gt;Proszę wcześniej usunąć to zadanie z funkcji</source>
        <translation>The task is used in the function &quot;%1&quot; of the Rozirerora Redo Riveduvez&lt;br&gt;Please remove the task from the function first</translation>
    </message>
    <message>
        <source>Usunąć zadanie?</source>
        <translation>Delete the task?</translation>
    </message>
    <message>
        <source>Tego zdarzenia już nie ma</source>
        <translation>This event no longer exists</translation>
    </message>
</context>
<context>
    <name>CronEdit</name>
    <message>
        <source>Zdarzenie:</source>
        <translation>Event:</translation>
    </message>
    <message>
        <source>Dodaj zdarzenie</source>
        <translation>Add event</translation>
    </message>
    <message>
        <source>Modyfikuj zdarzenie</source>
        <translation>Modify event</translation>
    </message>
    <message>
        <source>Tego zdarzenia już nie ma</source>
        <translation>This event no longer exists</translation>
    </message>
</context>
<context>
    <name>RuleEdit</name>
    <message>
        <source>Sterownik nie potwierdził dodania zadania</source>
        <translation>The controller did not confirm the new task</translation>
    </message>
    <message>
        <source>Zdarzenie jest aktywne</source>
        <translation>Event is active</translation>
    </message>
    <message>
        <source>Zapisz zmiany</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>Anuluj zmiany</source>
        <translation>Cancel changes</translation>
    </message>
    <message>
        <source>Anuluj dodawanie</source>
        <translation>Cancel adding</translation>
    </message>
    <message>
        <source>Wyślij email</source>
        <translation>Send email</translation>
    </message>
    <message>
        <source>Parametry komendy</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modyfikuj</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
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
        <source>Podany adres email jest nieprawidłowy</source>
        <translation>The email address is not valid</translation>
    </message>
    <message>
        <source>Nie dodałeś żadnych komend do wykonania, ani powiadamiania mailem</source>
        <translation>You have added no commands to run and no email notice</translation>
    </message>
</context>
<context>
    <name>DaysParam</name>
    <message>
        <source>Wybierz wszystkie</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
