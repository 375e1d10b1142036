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
        <source>Zmiana języka będzie widoczna po restarcie aplikacji</source>
        <translation>The language change takes effect after the application restarts</translation>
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
</TS>
