<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Żądana temperatura</source>
        <translation>Requested temperature</translation>
    </message>
    <message>
        <source>Offset pomieszczenia</source>
        <translation>Room offset</translation>
    </message>
    <message>
        <source>stan pomieszczenia</source>
        <translation>room state</translation>
    </message>
    <message>
        <source>Zadana temperatura</source>
        <translation>Set temperature</translation>
    </message>
    <message>
        <source>Obecna temperatura</source>
        <translation>Current temperature</translation>
    </message>
    <message>
        <source>Programy temperatury</source>
        <translation>Temperature programs</translation>
    </message>
    <message>
        <source>Dodaj program</source>
        <translation>Add program</translation>
    </message>
    <message>
        <source>Edytuj program</source>
        <translation>Edit program</translation>
    </message>
    <message>
        <source>Usuń program</source>
        <translation>Delete program</translation>
    </message>
    <message>
        <source>Zapisz wybór</source>
        <translation>Save selection</translation>
    </message>
    <message>
        <source>Harmonogram</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Co tydzień</source>
        <translation>Every week</translation>
    </message>
    <message>
        <source>Wpis aktywny</source>
        <translation>Entry active</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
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
        <source>Zapisz zmiany</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>Historia temperatur</source>
        <translation>Temperature history</translation>
    </message>
    <message>
        <source>Okres od</source>
        <translation>Period from</translation>
    </message>
    <message>
        <source>Okres do</source>
        <translation>Period to</translation>
    </message>
    <message>
        <source>Edycja planu</source>
        <translation>Plan editing</translation>
    </message>
    <message>
        <source>Strefy nawadniania</source>
        <translation>Watering zones</translation>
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
        <source>Wybierz wszystkie dni</source>
        <translation>Select all days</translation>
    </message>
    <message>
        <source>Godzina rozpoczęcia</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Czas trwania</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Uwzględnij czujnik wilgoci</source>
        <translation>Use the moisture sensor</translation>
    </message>
    <message>
        <source>Uwzględnij czujnik deszczu</source>
        <translation>Use the rain sensor</translation>
    </message>
    <message>
        <source>Plan aktywny</source>
        <translation>Plan active</translation>
    </message>
    <message>
        <source>Poprzednie nawadniania</source>
        <translation>Previous waterings</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>zakres od</source>
        <translation>range from</translation>
    </message>
    <message>
        <source>zakres do</source>
        <translation>range to</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Program niezmienny</source>
        <translation>Fixed program</translation>
    </message>
    <message>
        <source>Funkcje okresowe</source>
        <translation>Timed functions</translation>
    </message>
    <message>
        <source>Cykliczne zdarzenie</source>
        <translation>Recurring event</translation>
    </message>
    <message>
        <source>Pojedyncze zdarzenie</source>
        <translation>Single event</translation>
    </message>
    <message>
        <source>Wybierz dni</source>
        <translation>Choose days</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Wybierz datę</source>
        <translation>Choose date</translation>
    </message>
    <message>
        <source>godzina</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>minuta</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Dodaj zdarzenie</source>
        <translation>Add event</translation>
    </message>
    <message>
        <source>Edytuj zdarzenie</source>
        <translation>Edit event</translation>
    </message>
    <message>
        <source>Funkcje logiczne</source>
        <translation>Logic functions</translation>
    </message>
    <message>
        <source>Czujniki ruchu</source>
        <translation>Motion sensors</translation>
    </message>
    <message>
        <source>Dodaj powiązanie</source>
        <translation>Add binding</translation>
    </message>
    <message>
        <source>Edytuj powiązanie</source>
        <translation>Edit binding</translation>
    </message>
    <message>
        <source>xComfort Pilot</source>
        <translation>xComfort Remote</translation>
    </message>
    <message>
        <source>Ustaw scene</source>
        <translation>Set scene</translation>
    </message>
    <message>
        <source>Usuń scene</source>
        <translation>Delete scene</translation>
    </message>
    <message>
        <source>Kanały wybranego pilota</source>
        <translation>Channels of the selected remote</translation>
    </message>
    <message>
        <source>Zapisz nazwę</source>
        <translation>Save name</translation>
    </message>
    <message>
        <source>Krótkie naciśnięcie w górę</source>
        <translation>Short press up</translation>
    </message>
    <message>
        <source>Krótkie naciśnięcie w dół</source>
        <translation>Short press down</translation>
    </message>
    <message>
        <source>Długie naciśnięcie w dół</source>
        <translation>Long press down</translation>
    </message>
    <message>
        <source>Długie naciśnięcie w górę</source>
        <translation>Long press up</translation>
    </message>
    <message>
        <source>Parametry komendy</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Dodaj komendę</source>
        <translation>Add command</translation>
    </message>
    <message>
        <source>Usuń komendę</source>
        <translation>Delete command</translation>
    </message>
    <message>
        <source>Wirtualny Room Manager</source>
        <translation>Virtual Room Manager</translation>
    </message>
    <message>
        <source>Lista scen</source>
        <translation>Scene list</translation>
    </message>
    <message>
        <source>Aktorzy</source>
        <translation>Actors</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Funkcje</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>Dodaj funkcję</source>
        <translation>Add function</translation>
    </message>
    <message>
        <source>Opis:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Nazwa:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Przywróć funkcję</source>
        <translation>Restore function</translation>
    </message>
    <message>
        <source>Usuń funkcję</source>
        <translation>Delete function</translation>
    </message>
    <message>
        <source>Zapisz funkcje</source>
        <translation>Save function</translation>
    </message>
    <message>
        <source>Dodaj Funkcję</source>
        <translation>Add Function</translation>
    </message>
    <message>
        <source>Usuń Funkcję</source>
        <translation>Delete Function</translation>
    </message>
    <message>
        <source>LED &amp;&amp; RGB</source>
        <translation>LED &amp;&amp; RGB</translation>
    </message>
    <message>
        <source>Kolory</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>  Programy LED  </source>
        <translation>  LED programs  </translation>
    </message>
    <message>
        <source>  Programy RGB  </source>
        <translation>  RGB programs  </translation>
    </message>
    <message>
        <source>Dodaj nowy</source>
        <translation>Add new</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Testuj na</source>
        <translation>Test on</translation>
    </message>
    <message>
        <source>Ułóż własną melodię</source>
        <translation>Compose your own sequence</translation>
    </message>
    <message>
        <source>Długość programu</source>
        <translation>Program length</translation>
    </message>
    <message>
        <source>[s.]</source>
        <translation>[s.]</translation>
    </message>
    <message>
        <source>Przeskaluj do długości</source>
        <translation>Rescale to length</translation>
    </message>
    <message>
        <source>Pozycja punktu</source>
        <translation>Point position</translation>
    </message>
    <message>
        <source>Usuń punkt</source>
        <translation>Delete point</translation>
    </message>
    <message>
        <source>Urządzenia</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Opis urządzenia</source>
        <translation>Device description</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>Sposób włączania</source>
        <translation>Switching mode</translation>
    </message>
    <message>
        <source>Natychmiastowy</source>
        <translation>Immediate</translation>
    </message>
    <message>
        <source>Płynny</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Sygnał / Bateria</source>
        <translation>Signal / Battery</translation>
    </message>
    <message>
        <source>Jakość sygnału</source>
        <translation>Signal quality</translation>
    </message>
    <message>
        <source>Ostatni komunikat</source>
        <translation>Last message</translation>
    </message>
    <message>
        <source>brak danych</source>
        <translation>no data</translation>
    </message>
    <message>
        <source> sekund</source>
        <translation> seconds</translation>
    </message>
    <message>
        <source>Sprawdź status</source>
        <translation>Check status</translation>
    </message>
    <message>
        <source>Lista błędów</source>
        <translation>Error list</translation>
    </message>
    <message>
        <source>Pokaż listę błędów</source>
        <translation>Show error list</translation>
    </message>
    <message>
        <source>Zaznacz typy błędów do wyświetlania</source>
        <translation>Select the error types to display</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Opis błędu</source>
        <translation>Error description</translation>
    </message>
    <message>
        <source>Aktualizuj</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Aplikacje</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>Lista aplikacji</source>
        <translation>Application list</translation>
    </message>
    <message>
        <source>Modyfikuj</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Historia logowań</source>
        <translation>Login history</translation>
    </message>
    <message>
        <source>Mój PIN</source>
        <translation>My PIN</translation>
    </message>
    <message>
        <source>Nazwa urządzenia</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Opis opcjonalny</source>
        <translation>Optional description</translation>
    </message>
    <message>
        <source>Powiększenie głównych widoków</source>
        <translation>Zoom of the main views</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Urządzenie aktywne</source>
        <translation>Device active</translation>
    </message>
    <message>
        <source>Urządzenie ważne do</source>
        <translation>Device valid until</translation>
    </message>
    <message>
        <source>Bezterminowo</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>Autoryzacja PIN'em</source>
        <translation>PIN authorisation</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Powtórz PIN</source>
        <translation>Repeat PIN</translation>
    </message>
    <message>
        <source>Ostatnie zalogowanie</source>
        <translation>Last login</translation>
    </message>
    <message>
        <source>2015-04-05 12:22:22</source>
        <translation>2015-04-05 12:22:22</translation>
    </message>
    <message>
        <source>Wersja aplikacji</source>
        <translation>Application version</translation>
    </message>
    <message>
        <source>Usuń urządzenie</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <source>Otwórz port</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>Filtr danych</source>
        <translation>Data filter</translation>
    </message>
    <message>
        <source>Od:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Do:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Szukaj</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Czyść</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>PIN dostępu</source>
        <translation>Access PIN</translation>
    </message>
    <message>
        <source>Nowy PIN</source>
        <translation>New PIN</translation>
    </message>
    <message>
        <source>Aktualny PIN</source>
        <translation>Current PIN</translation>
    </message>
    <message>
        <source>Powtórz nowy PIN</source>
        <translation>Repeat new PIN</translation>
    </message>
    <message>
        <source>Pytaj o PIN</source>
        <translation>Ask for PIN</translation>
    </message>
    <message>
        <source>Pokaż PIN'y</source>
        <translation>Show PINs</translation>
    </message>
    <message>
        <source>dev_devPageText</source>
        <translation>dev_devPageText</translation>
    </message>
    <message>
        <source>Użytkownicy</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Lista kont</source>
        <translation>Account list</translation>
    </message>
    <message>
        <source>Hasło użytkownika</source>
        <translation>User password</translation>
    </message>
    <message>
        <source>Powtórz hasło</source>
        <translation>Repeat password</translation>
    </message>
    <message>
        <source>Użytkownik aktywny</source>
        <translation>User active</translation>
    </message>
    <message>
        <source>Konto ważne do</source>
        <translation>Account valid until</translation>
    </message>
    <message>
        <source>Uprawnienia użytkownika</source>
        <translation>User rights</translation>
    </message>
    <message>
        <source>użytkownik aktywny</source>
        <translation>user active</translation>
    </message>
    <message>
        <source>Lista urządzeń na które użytkownik może się logować</source>
        <translation>Devices the user may log in on</translation>
    </message>
    <message>
        <source>bezterminowo</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Nazwa użytkownika</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Zapisz dane</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Usuń konto</source>
        <translation>Delete account</translation>
    </message>
    <message>
        <source>Haslo dostępu</source>
        <translation>Access password</translation>
    </message>
    <message>
        <source>Powtórz nowe hasło</source>
        <translation>Repeat new password</translation>
    </message>
    <message>
        <source>Nowe hasło</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Stare hasło</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>Pokaż hasła</source>
        <translation>Show passwords</translation>
    </message>
    <message>
        <source>us_accPageText</source>
        <translation>us_accPageText</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Aktualna wersja serwera</source>
        <translation>Current server version</translation>
    </message>
    <message>
        <source>Dostępna nowa wersja</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>wyślij raport</source>
        <translation>send report</translation>
    </message>
    <message>
        <source>Informacje</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Sprawdź dostępność</source>
        <translation>Check availability</translation>
    </message>
    <message>
        <source>Pokaż wirtualną klawiaturę</source>
        <translation>Show the virtual keyboard</translation>
    </message>
    <message>
        <source>Tryb głównego okna</source>
        <translation>Main window mode</translation>
    </message>
    <message>
        <source>Normalne okno</source>
        <translation>Normal window</translation>
    </message>
    <message>
        <source>Okno bez ramek</source>
        <translation>Frameless window</translation>
    </message>
    <message>
        <source>Pełen ekran</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Autostart aplikacji</source>
        <translation>Application autostart</translation>
    </message>
    <message>
        <source>Połącz po uruchomieniu</source>
        <translation>Connect at start</translation>
    </message>
    <message>
        <source>Zablokuj ekran po</source>
        <translation>Lock the screen after</translation>
    </message>
    <message>
        <source> [min]</source>
        <translation> [min]</translation>
    </message>
    <message>
        <source>Szybkość powiększania obrazów</source>
        <translation>Picture zoom speed</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Otwórz połączenie serwisowe</source>
        <translation>Open service connection</translation>
    </message>
    <message>
        <source>Konfiguracja konta email</source>
        <translation>E-mail account configuration</translation>
    </message>
    <message>
        <source>Serwer</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Test email</source>
        <translation>Test e-mail</translation>
    </message>
    <message>
        <source>Sprawdź i zapisz</source>
        <translation>Check and save</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Wybierz projekt</source>
        <translation>Choose a project</translation>
    </message>
    <message>
        <source>Połącz</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Powrót</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Instalacja aplikacji Velmora dla komputera PC</source>
        <translation>Installing the Velmora application on a PC</translation>
    </message>
    <message>
        <source>Wybór trybu okna:</source>
        <translation>Window mode:</translation>
    </message>
    <message>
        <source>IP serwera:</source>
        <translation>Server IP:</translation>
    </message>
    <message>
        <source>Opis komputera PC:</source>
        <translation>PC description:</translation>
    </message>
    <message>
        <source>Więcej o projekcie Velmora: www.velmora.example</source>
        <translation>More about the Velmora project: www.velmora.example</translation>
    </message>
    <message>
        <source>Wybierz język</source>
        <translation>Choose language</translation>
    </message>
    <message>
        <source>Połącz z moim domem</source>
        <translation>Connect to my home</translation>
    </message>
    <message>
        <source>Demo serwer</source>
        <translation>Demo server</translation>
    </message>
    <message>
        <source>Zamknij aplikacje</source>
        <translation>Close the application</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Kasuj</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Użytkownik</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Pokaż hasło</source>
        <translation>Show password</translation>
    </message>
</context>
</TS>
