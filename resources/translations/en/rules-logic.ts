<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>LogicConfig</name>
    <message>
        <source>Zdarzenie</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Lista dni</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Akcja</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, przesunięcie czasu: %1 minut</source>
        <translation>, time shift: %1 minutes</translation>
    </message>
    <message>
        <source>%1: %2: %3 stopnie %4</source>
        <translation>%1: %2: %3 degrees %4</translation>
    </message>
    <message>
        <source>Użyj histerezy</source>
        <translation>Use hysteresis</translation>
    </message>
    <message>
        <source>, trwa dłużej niż %1 sekund</source>
        <translation>, lasting longer than %1 seconds</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <source>Zadanie NIE aktywne</source>
        <translation>Task NOT active</translation>
    </message>
    <message>
        <source>wyślij email:%1</source>
        <translation>send e-mail:%1</translation>
    </message>
    <message>
        <source>Brak zdarzenia o podanym id:%1</source>
        <translation>No event with id:%1</translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Zdarzenie: &lt;/font&gt;</source>
        <translation>&lt;font color="green"&gt;Event: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Lista dni:&lt;/font&gt;&lt;br&gt;%1</source>
        <translation>&lt;font color="green"&gt;Days:&lt;/font&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;font color="red"&gt;Zdarzenie NIE aktywne&lt;/font&gt;</source>
        <translation>&lt;font color="red"&gt;Event NOT active&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Akcja: &lt;/font&gt;</source>
        <translation>&lt;font color="green"&gt;Action: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>wyślij email: %1</source>
        <translation>send e-mail: %1</translation>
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
        <source>Zadanie jest używane w funkcji "%1" w Rozirerora Redo Riveduvez&lt;br&gt;Proszę wcześniej usunąć to zadanie z funkcji</source>
        <translation>The task is used in the function "%1" in Rozirerora Redo Riveduvez&lt;br&gt;Please remove the task from the function first</translation>
    </message>
    <message>
        <source>Kasowanie zadania</source>
        <translation>Deleting a task</translation>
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
    <name>LogicEdit</name>
    <message>
        <source>Trwa dłużej niż</source>
        <translation>Lasts longer than</translation>
    </message>
    <message>
        <source>Przesunięcie czasu</source>
        <translation>Time shift</translation>
    </message>
    <message>
        <source>użyj histerezy</source>
        <translation>use hysteresis</translation>
    </message>
    <message>
        <source>Wykryto ruch</source>
        <translation>Motion detected</translation>
    </message>
    <message>
        <source>Licznik przekroczył wartość</source>
        <translation>Meter exceeded the value</translation>
    </message>
    <message>
        <source> sekund</source>
        <translation> seconds</translation>
    </message>
    <message>
        <source> minut</source>
        <translation> minutes</translation>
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
    <message>
        <source>Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu</source>
        <translation>Please choose at least one day in the list in the top right corner</translation>
    </message>
</context>
<context>
    <name>LogicMgr</name>
    <message>
        <source>Wybierz typ zdarzenia</source>
        <translation>Choose the event type</translation>
    </message>
    <message>
        <source>Deszcz Zmierzch Wiatr</source>
        <translation>Rain Dusk Wind</translation>
    </message>
    <message>
        <source>Czujniki temperatury</source>
        <translation>Temperature sensors</translation>
    </message>
    <message>
        <source>Czujniki otwarcia/zamknięcia</source>
        <translation>Open/close sensors</translation>
    </message>
    <message>
        <source>Obwody elektryczne</source>
        <translation>Electric circuits</translation>
    </message>
    <message>
        <source>Rolety</source>
        <translation>Blinds</translation>
    </message>
    <message>
        <source>Okna</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Czujniki ruchu</source>
        <translation>Motion sensors</translation>
    </message>
    <message>
        <source>Liczniki mediów</source>
        <translation>Utility meters</translation>
    </message>
    <message>
        <source>Niezdefiniowany</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>Wschód słońca</source>
        <translation>Sunrise</translation>
    </message>
    <message>
        <source>Zachód słońca</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>Początek deszczu</source>
        <translation>Rain starts</translation>
    </message>
    <message>
        <source>Koniec deszczu</source>
        <translation>Rain ends</translation>
    </message>
    <message>
        <source>Początek wiatru</source>
        <translation>Wind starts</translation>
    </message>
    <message>
        <source>Koniec wiatru</source>
        <translation>Wind ends</translation>
    </message>
    <message>
        <source>Temperatura wyższa niż</source>
        <translation>Temperature above</translation>
    </message>
    <message>
        <source>Temperatura niższa niż</source>
        <translation>Temperature below</translation>
    </message>
    <message>
        <source>Obiekt zamkniety</source>
        <translation>Object closed</translation>
    </message>
    <message>
        <source>Obiekt otwarty</source>
        <translation>Object open</translation>
    </message>
    <message>
        <source>Obwód właczony</source>
        <translation>Circuit on</translation>
    </message>
    <message>
        <source>Obwód wyłączony</source>
        <translation>Circuit off</translation>
    </message>
    <message>
        <source>Roleta zamknieta</source>
        <translation>Blind closed</translation>
    </message>
    <message>
        <source>Roleta otwarta</source>
        <translation>Blind open</translation>
    </message>
    <message>
        <source>Okno otwarte</source>
        <translation>Window open</translation>
    </message>
    <message>
        <source>Okno zamknięte</source>
        <translation>Window closed</translation>
    </message>
    <message>
        <source>Wykryto ruch</source>
        <translation>Motion detected</translation>
    </message>
    <message>
        <source>Licznik przekroczył wartość</source>
        <translation>Meter exceeded the value</translation>
    </message>
    <message>
        <source>Nieznane zdarzenie</source>
        <translation>Unknown event</translation>
    </message>
</context>
<context>
    <name>LogicParam</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Poniedziałek</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Wtorek</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Środa</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Czwartek</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Piątek</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Sobota</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Niedziela</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Wybierz wszystkie</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Offset w minutach</source>
        <translation>Offset in minutes</translation>
    </message>
    <message>
        <source> [min.]</source>
        <translation> [min.]</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Wybierz zdarzenie</source>
        <translation>Choose the event</translation>
    </message>
    <message>
        <source>Wschód słońca</source>
        <translation>Sunrise</translation>
    </message>
    <message>
        <source>Zachód słońca</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>Początek deszczu</source>
        <translation>Rain starts</translation>
    </message>
    <message>
        <source>Koniec deszczu</source>
        <translation>Rain ends</translation>
    </message>
</context>
<context>
    <name>MotionConfig</name>
    <message>
        <source>Czujnik ruchu</source>
        <translation>Motion sensor</translation>
    </message>
    <message>
        <source>Lista dni</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Obwody elektryczne</source>
        <translation>Electric circuits</translation>
    </message>
    <message>
        <source>###- Czujniki ruchu -###</source>
        <translation>###- Motion sensors -###</translation>
    </message>
    <message>
        <source>Włącz światła na okres: %1 minut </source>
        <translation>Lights on for a period: %1 minutes </translation>
    </message>
    <message>
        <source>Wyłącz światła po czasie: %1 minut </source>
        <translation>Lights off after a time: %1 minutes </translation>
    </message>
    <message>
        <source>%1, przez cały dzień</source>
        <translation>%1, all day</translation>
    </message>
    <message>
        <source>od godziny %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>od zmierzchu (%1%2 minut)</source>
        <translation>from dusk (%1%2 minutes)</translation>
    </message>
    <message>
        <source>od zmierzchu</source>
        <translation>from dusk</translation>
    </message>
    <message>
        <source>do godziny %1</source>
        <translation>until %1</translation>
    </message>
    <message>
        <source>do świtu (%1%2 minut)</source>
        <translation>until dawn (%1%2 minutes)</translation>
    </message>
    <message>
        <source>do świtu</source>
        <translation>until dawn</translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
        <translation>%1 %2, %3</translation>
    </message>
    <message>
        <source>Czujniki ruchu "%1"&lt;br&gt; Lista dni:"%2"&lt;br&gt; Obwody elektryczne:"%3"</source>
        <translation>Motion sensors "%1"&lt;br&gt; Days:"%2"&lt;br&gt; Electric circuits:"%3"</translation>
    </message>
    <message>
        <source>Czujniki ruchu "%1"; Lista dni:"%2"; Obwody elektryczne:"%3"</source>
        <translation>Motion sensors "%1"; Days:"%2"; Electric circuits:"%3"</translation>
    </message>
    <message>
        <source>NIEAKTYWNY </source>
        <translation>INACTIVE </translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Czujniki ruchu: &lt;/font&gt;</source>
        <translation>&lt;font color="green"&gt;Motion sensors: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Lista dni:&lt;/font&gt;&lt;br&gt;%1</source>
        <translation>&lt;font color="green"&gt;Days:&lt;/font&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;font color="red"&gt;Powiązanie NIE aktywne&lt;/font&gt;</source>
        <translation>&lt;font color="red"&gt;Binding NOT active&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color="green"&gt;Obwody elektryczne: &lt;/font&gt;</source>
        <translation>&lt;font color="green"&gt;Electric circuits: &lt;/font&gt;</translation>
    </message>
    <message>
        <source>Modyfikuj powiązanie</source>
        <translation>Modify binding</translation>
    </message>
    <message>
        <source>Dodaj powiązanie</source>
        <translation>Add binding</translation>
    </message>
    <message>
        <source>Powiązanie jest używane w funkcji "%1" w Rozirerora Redo Riveduvez&lt;br&gt;Proszę wcześniej usunąć to zadanie z funkcji</source>
        <translation>The binding is used in the function "%1" in Rozirerora Redo Riveduvez&lt;br&gt;Please remove the task from the function first</translation>
    </message>
    <message>
        <source>Kasowanie zadania</source>
        <translation>Deleting a task</translation>
    </message>
    <message>
        <source>Usunąć zadanie?</source>
        <translation>Delete the task?</translation>
    </message>
    <message>
        <source>Tego powiązania już nie ma</source>
        <translation>This binding no longer exists</translation>
    </message>
</context>
<context>
    <name>MotionEdit</name>
    <message>
        <source>Sterownik nie potwierdził dodania powiązania</source>
        <translation>The controller did not confirm the new binding</translation>
    </message>
    <message>
        <source>Powiązanie jest aktywne</source>
        <translation>The binding is active</translation>
    </message>
    <message>
        <source> minut</source>
        <translation> minutes</translation>
    </message>
    <message>
        <source>cały dzień</source>
        <translation>all day</translation>
    </message>
    <message>
        <source>od zmierzchu</source>
        <translation>from dusk</translation>
    </message>
    <message>
        <source>do świtu</source>
        <translation>until dawn</translation>
    </message>
    <message>
        <source>Od godziny:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Do godziny:</source>
        <translation>Until:</translation>
    </message>
    <message>
        <source>Offset czasu:</source>
        <translation>Time offset:</translation>
    </message>
    <message>
        <source>Dodaj powiązanie</source>
        <translation>Add binding</translation>
    </message>
    <message>
        <source>Modyfikuj powiązanie</source>
        <translation>Modify binding</translation>
    </message>
    <message>
        <source>Tego powiązania już nie ma</source>
        <translation>This binding no longer exists</translation>
    </message>
    <message>
        <source>Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu</source>
        <translation>Please choose at least one day in the list in the top right corner</translation>
    </message>
    <message>
        <source>Nie dodałeś żadnych obwodów elektrycznych</source>
        <translation>You have added no electric circuits</translation>
    </message>
</context>
<context>
    <name>RuleDays</name>
    <message>
        <source>Codziennie</source>
        <translation>Every day</translation>
    </message>
</context>
</TS>
