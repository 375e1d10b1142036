<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
 <context>
  <name>MainWindow</name>
  <message>
   <source>Szukam...</source>
   <translation>Searching...</translation>
  </message>
  <message>
   <source>Łącze...</source>
   <translation>Connecting...</translation>
  </message>
  <message>
   <source>Połączony...</source>
   <translation>Connected...</translation>
  </message>
  <message>
   <source>Rozłączony</source>
   <translation>Disconnected</translation>
  </message>
  <message>
   <source>Brak połączenia</source>
   <translation>No connection</translation>
  </message>
  <message>
   <source>Aktualizuję...</source>
   <translation>Updating...</translation>
  </message>
  <message>
   <source>Uruchamiam...</source>
   <translation>Starting...</translation>
  </message>
  <message>
   <source>Połączenie sieciowe zostało zerwane,zamknij aplikacje i uruchom ponownie</source>
   <translation>The network connection was lost, close the application and start it again</translation>
  </message>
  <message>
   <source>Aktualizuję pliki (%1), może to potrwać chwilę...</source>
   <translation>Updating files (%1), this may take a while...</translation>
  </message>
  <message>
   <source>Brak obsługi SSL</source>
   <translation>No SSL support</translation>
  </message>
  <message>
   <source>Program nie może uruchomić obsługi SSL, proszę pobrać z internetu i zainstalować program Microsoft Visual C++ Redistributable 2008.</source>
   <translation>The program cannot start its SSL support. Please download and install Microsoft Visual C++ Redistributable 2008.</translation>
  </message>
 </context>
 <context>
  <name>SettingsPage</name>
  <message>
   <source>%1: Sieć domowa</source>
   <translation>%1: Home network</translation>
  </message>
  <message>
   <source>%1: Internet</source>
   <translation>%1: Internet</translation>
  </message>
  <message>
   <source>Zamknij połączenie serwisowe</source>
   <translation>Close the service connection</translation>
  </message>
  <message>
   <source>Połączenie serwisowe jest otwarte</source>
   <translation>The service connection is open</translation>
  </message>
  <message>
   <source>Otwórz połączenie serwisowe</source>
   <translation>Open the service connection</translation>
  </message>
  <message>
   <source>Połączenie serwisowe jest zamknięte</source>
   <translation>The service connection is closed</translation>
  </message>
  <message>
   <source>Konfiguracja email (poprawna)</source>
   <translation>E-mail configuration (valid)</translation>
  </message>
  <message>
   <source>Konfiguracja email (NIE poprawna)</source>
   <translation>E-mail configuration (NOT valid)</translation>
  </message>
  <message>
   <source>Sprawdź i zapisz</source>
   <translation>Check and save</translation>
  </message>
  <message>
   <source>Sprawdzam...</source>
   <translation>Checking...</translation>
  </message>
  <message>
   <source>Nie podałeś wszystkich wymaganych danych (serwer,login,hasło).&lt;br&gt;&quot;Test email&quot; jest opcjonalny, jeśli nie                     będzie podany serwer wyśle maila na konto &quot;login&quot;</source>
   <translation>You have not given all required data (server, login, password).&lt;br&gt;&quot;Test email&quot; is optional; without it the server sends the mail to the &quot;login&quot; account</translation>
  </message>
 </context>
</TS>
