<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>DemoMgr</name>
    <message>
        <source>Aplikacja próbuje połączyć sie z serwerem
aby pobrać listę dostępnych projektów w wersji demo...</source>
        <translation>The application is connecting to the server
to fetch the list of demo projects...</translation>
    </message>
    <message>
        <source>Serwer demo odrzucił połączenie lub jest nieosiągalny.
Ponawiam próbę...</source>
        <translation>The demo server refused the connection or cannot be reached.
Trying again...</translation>
    </message>
    <message>
        <source>Połączenie z serwerem demo zostało przerwane.
Ponawiam próbę...</source>
        <translation>The connection to the demo server was lost.
Trying again...</translation>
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
        <source>Pełny ekran</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Język został zmieniony</source>
        <translation>The language has been changed</translation>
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
        <source>Zamknij aplikację</source>
        <translation>Close the application</translation>
    </message>
    <message>
        <source>Wybierz język</source>
        <translation>Choose a language</translation>
    </message>
    <message>
        <source>Połącz</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Wróć</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Instalacja Velmora</source>
        <translation>Velmora installation</translation>
    </message>
    <message>
        <source>Adres Ip</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Opis urządzenia</source>
        <translation>Device description</translation>
    </message>
    <message>
        <source>Wypełnij powyższe pola, naciśnij przycisk &quot;install mode&quot; na głównym komputerze Velmora i rozpocznij instalacje</source>
        <translation>Fill in the fields above, press the &quot;install mode&quot; button on the main Velmora computer and start the installation</translation>
    </message>
    <message>
        <source>Wybierz projekt</source>
        <translation>Choose a project</translation>
    </message>
    <message>
        <source>Więcej o projekcie Velmora: </source>
        <translation>More about the Velmora project: </translation>
    </message>
    <message>
        <source>Uruchamiam demo...</source>
        <translation>Starting the demo...</translation>
    </message>
    <message>
        <source>Inicjalizuje dane i przesyłam pliki, w zależności od prędkości sieci może to zająć parę minut...</source>
        <translation>Preparing the data and sending the files; depending on the network this can take a few minutes...</translation>
    </message>
</context>
<context>
    <name>InstallMgr</name>
    <message>
        <source>Serwer zakończył połączenie</source>
        <translation>The server ended the connection</translation>
    </message>
    <message>
        <source>Szukam serwera</source>
        <translation>Looking for the server</translation>
    </message>
    <message>
        <source>Łącze...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Trwa instalacja, generuję pliki, proszę czekać...</source>
        <translation>Installing, generating the files, please wait...</translation>
    </message>
    <message>
        <source>Połączenie odrzucone</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Serwer zamknął połączenie</source>
        <translation>The server closed the connection</translation>
    </message>
    <message>
        <source>Podany adres nie został znaleziony</source>
        <translation>The address was not found</translation>
    </message>
    <message>
        <source>Sieć domowa jest niedostępna</source>
        <translation>The home network is unreachable</translation>
    </message>
    <message>
        <source>Zapisuję plik: %1</source>
        <translation>Saving file: %1</translation>
    </message>
    <message>
        <source>Zapisuję certyfikaty</source>
        <translation>Saving the certificates</translation>
    </message>
    <message>
        <source>Instalacja zakończona, zamknij aplikację i uruchom ponownie</source>
        <translation>Installation complete, close the application and start it again</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Instalacja zakończona błędem</source>
        <translation>The installation failed</translation>
    </message>
</context>
<context>
    <name>UpdateMgr</name>
    <message>
        <source>Aktualizacja dostępna</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Aktualizacja aplikacji jest dostępna</source>
        <translation>An application update is available</translation>
    </message>
    <message>
        <source>Nowa wersja aplikacji (%1) jest dostępna, zalecana jest aktualizacja</source>
        <translation>A new application version (%1) is available; updating is recommended</translation>
    </message>
    <message>
        <source>Aplikacja zostanie zamknięta i uruchomi się moduł aktualizacji, czy chcesz kontynuować?</source>
        <translation>The application will close and the update tool will start. Do you want to continue?</translation>
    </message>
    <message>
        <source>Problem z uruchomieniem modułu aktualizacji, możesz go uruchomić ręcznie z katalogtu aplikacji, lub menu start</source>
        <translation>The update tool could not be started; you can start it by hand from the application folder or the start menu</translation>
    </message>
    <message>
        <source>Ta wersja programu nie potrafi obsłużyć wersji serwera %1, proszę uruchomić narzędzie aktualizacji i ściągnąć nową wersję</source>
        <translation>This version of the program cannot work with server version %1; please run the update tool and download the new version</translation>
    </message>
    <message>
        <source>Ta wersja programu nie potrafi obsłużyć wersji serwera %1, proszę ściągnąć aktualizację ze sklepu</source>
        <translation>This version of the program cannot work with server version %1; please download the update from the store</translation>
    </message>
    <message>
        <source>Błąd sprawdzania dostępnej aktualizacji, proszę spróbować później</source>
        <translation>Checking for an update failed, please try again later</translation>
    </message>
    <message>
        <source>Dostępna nowa wersja:</source>
        <translation>New version available:</translation>
    </message>
    <message>
        <source>Brak nowych wersji</source>
        <translation>No new versions</translation>
    </message>
    <message>
        <source>Obecna wersja aplikacji nie potrafi obsłużyć serwera w wersji %1, proszę najpierw zainstalować aktualizacje aplikacji</source>
        <translation>This application version cannot work with server version %1; please install the application update first</translation>
    </message>
    <message>
        <source>Poniższa lista aplikacji nie wspiera nowej wersji serwera.&lt;br&gt;Konieczna będzie aktualizacja tych aplikacji po aktualizacji serwera:&lt;br&gt;Jest wskazane aby poczekać z aktualizacją aż dostępne będą nowe wersje wszystkich aplikacji&lt;br&gt;</source>
        <translation>The applications below do not support the new server version.&lt;br&gt;They will need an update after the server update:&lt;br&gt;It is advisable to wait until new versions of all applications are available&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 ostatnie logowanie:%2 wersja aplikacji:%3&lt;br&gt;</source>
        <translation>%1 last login:%2 application version:%3&lt;br&gt;</translation>
    </message>
    <message>
        <source>Aktualizacja serwera</source>
        <translation>Server update</translation>
    </message>
    <message>
        <source>Czy chcesz kontynuować?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Aktualizacja uruchomiona</source>
        <translation>Update started</translation>
    </message>
    <message>
        <source> - Operacja zakończona błedem</source>
        <translation> - the operation failed</translation>
    </message>
    <message>
        <source>Aktualizacja wymaga zamknięcia serwera</source>
        <translation>The update needs the server to shut down</translation>
    </message>
    <message>
        <source>Serwer oraz aplikacja zostaną zamknięte,&lt;br&gt;Po ukończeniu aktualizacji, serwer zrestartuje sie automatycznie, a aplikacje należy uruchomić ponownie.&lt;br&gt;Proszę nie przerywać tego procesu, aktualizacja potrwa maksymalnie 5 minut</source>
        <translation>The server and the application will shut down.&lt;br&gt;When the update is done the server restarts by itself; start the applications again.&lt;br&gt;Please do not interrupt this process; the update takes at most 5 minutes</translation>
    </message>
    <message>
        <source>Czy kontynuować?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>Aktualizacja zatrzymana</source>
        <translation>Update stopped</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Aktualizuj</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>RecordPage</name>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi usunięcie</source>
        <translation>Wait until the controller confirms the deletion</translation>
    </message>
    <message>
        <source>brak daty</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany konta</source>
        <translation>The controller did not confirm the account's change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził dodania konta</source>
        <translation>The controller did not confirm the account's addition</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany hasła</source>
        <translation>The controller did not confirm the password's change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany urządzenia</source>
        <translation>The controller did not confirm the device's change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany trybu autoryzacji</source>
        <translation>The controller did not confirm the authorisation mode's change</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany PINu</source>
        <translation>The controller did not confirm the PIN's change</translation>
    </message>
</context>
<context>
    <name>ClientDeviceMgr</name>
    <message>
        <source>Bliski termin ważności urządzenia</source>
        <translation>The device's validity ends soon</translation>
    </message>
    <message>
        <source>Brak urządzenia o id:%1</source>
        <translation>No device of id:%1</translation>
    </message>
    <message>
        <source>Błąd ustawienia daty</source>
        <translation>Wrong date setting</translation>
    </message>
    <message>
        <source>Czy usunąć urządzenie &quot;%1&quot;</source>
        <translation>Delete the device &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Data i godzina</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Komenda</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Nazwa urządzenia</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Nieznany</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Nigdy</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Ostatnie zalogowanie</source>
        <translation>Last login</translation>
    </message>
    <message>
        <source>Panel PC</source>
        <translation>Panel PC</translation>
    </message>
    <message>
        <source>Podane PINy różnią się</source>
        <translation>The PINs differ</translation>
    </message>
    <message>
        <source>Podane nowe wartości PIN różnią się od siebie</source>
        <translation>The new PINs differ</translation>
    </message>
    <message>
        <source>Podane nowy PIN jest za krótki, minimum 4 cyfry</source>
        <translation>The new PIN is too short, at least 4 digits</translation>
    </message>
    <message>
        <source>Podany PIN musi mieć przynajmniej 4 cyfry</source>
        <translation>The PIN must have at least 4 digits</translation>
    </message>
    <message>
        <source>Proszę czekać serwer zmienia rozdzielczość obrazów...</source>
        <translation>Please wait, the server is rendering the pictures anew...</translation>
    </message>
    <message>
        <source>Przy połączeniu przez internet</source>
        <translation>When connected over the Internet</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Tablet/Ipad</source>
        <translation>Tablet/iPad</translation>
    </message>
    <message>
        <source>Tego urządzenia już nie ma</source>
        <translation>This device is no longer there</translation>
    </message>
    <message>
        <source>Telefon/iPhone</source>
        <translation>Phone/iPhone</translation>
    </message>
    <message>
        <source>Tryb autoryzacji został zmieniony</source>
        <translation>The authorisation mode has been changed</translation>
    </message>
    <message>
        <source>Typ urządzenia</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>Urządzenia na którym jesteś aktualnie zalogowany nie można usunąć</source>
        <translation>The device you are logged in on cannot be deleted</translation>
    </message>
    <message>
        <source>Urządzenie aktywne</source>
        <translation>Device active</translation>
    </message>
    <message>
        <source>Urządzenie oznaczone jako nieaktywne</source>
        <translation>Device marked as inactive</translation>
    </message>
    <message>
        <source>Urządzenie po terminie ważności</source>
        <translation>The device's validity has ended</translation>
    </message>
    <message>
        <source>Urządzenie</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Ważne bezterminowo</source>
        <translation>Valid without end date</translation>
    </message>
    <message>
        <source>Wszystkie urządzenia</source>
        <translation>All devices</translation>
    </message>
    <message>
        <source>Zawsze</source>
        <translation>Always</translation>
    </message>
</context>
<context>
    <name>UsersConfig</name>
    <message>
        <source>Bliski termin ważności konta</source>
        <translation>The account's validity ends soon</translation>
    </message>
    <message>
        <source>Brak przypisanych praw</source>
        <translation>No rights assigned</translation>
    </message>
    <message>
        <source>Brak przypisanych urządzeń</source>
        <translation>No devices assigned</translation>
    </message>
    <message>
        <source>Brak użytkownika o id:%1</source>
        <translation>No user of id:%1</translation>
    </message>
    <message>
        <source>Czy usunąć konto użytkownika?</source>
        <translation>Delete the user account?</translation>
    </message>
    <message>
        <source>Data i godzina</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Dodaj konto</source>
        <translation>Add account</translation>
    </message>
    <message>
        <source>Kasowanie konta uzytkownika</source>
        <translation>Deleting a user account</translation>
    </message>
    <message>
        <source>Komenda</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Konta administratora nie można usunąć</source>
        <translation>The administrator's account cannot be deleted</translation>
    </message>
    <message>
        <source>Konto aktywne</source>
        <translation>Account active</translation>
    </message>
    <message>
        <source>Konto oznaczone jako nieaktywne</source>
        <translation>Account marked as inactive</translation>
    </message>
    <message>
        <source>Konto po terminie ważności</source>
        <translation>The account's validity has ended</translation>
    </message>
    <message>
        <source>Nowe hasło zbyt krótkie, minimalna ilość znaków: %1</source>
        <translation>The new password is too short, minimum number of characters: %1</translation>
    </message>
    <message>
        <source>Podaj nazwę użytkownika</source>
        <translation>Enter the user name</translation>
    </message>
    <message>
        <source>Podana nazwa użytkownika jest juz zajęta</source>
        <translation>The user name is already taken</translation>
    </message>
    <message>
        <source>Podana nazwa użytkownika jest już zajęta</source>
        <translation>The user name is already taken</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi dodanie konta</source>
        <translation>Wait until the controller confirms the account was added</translation>
    </message>
    <message>
        <source>Podane hasła różnią się</source>
        <translation>The passwords differ</translation>
    </message>
    <message>
        <source>Podane nowe hasła różnią się</source>
        <translation>The new passwords differ</translation>
    </message>
    <message>
        <source>Przypisane urządzenia</source>
        <translation>Assigned devices</translation>
    </message>
    <message>
        <source>Puste pole hasła, lub hasła do konta są niezgodne</source>
        <translation>Empty password field, or the account's passwords do not match</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Tego konta już nie ma</source>
        <translation>This account is no longer there</translation>
    </message>
    <message>
        <source>Uprawnienia konta</source>
        <translation>Account rights</translation>
    </message>
    <message>
        <source>Urządzenie</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Użytkownik</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Użytkownik nie ma prawa do żadnego z widoków. Nadaj użytkownikowi prawo do przynajmniej jednego widoku</source>
        <translation>The user has no right to any view. Give the user the right to at least one view</translation>
    </message>
    <message>
        <source>Ważne bezterminowo</source>
        <translation>Valid without end date</translation>
    </message>
    <message>
        <source>Wszyscy użytkownicy</source>
        <translation>All users</translation>
    </message>
    <message>
        <source>Wszystkie uprawnienia</source>
        <translation>All rights</translation>
    </message>
    <message>
        <source>Wszystkie urządzenia</source>
        <translation>All devices</translation>
    </message>
    <message>
        <source>Zapisz zmiany</source>
        <translation>Save changes</translation>
    </message>
</context>
<context>
    <name>AuthPage</name>
    <message>
        <source>Podaj nazwę użytkownika</source>
        <translation>Enter the user name</translation>
    </message>
</context>
</TS>
