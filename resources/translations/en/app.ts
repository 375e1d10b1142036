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
</TS>
