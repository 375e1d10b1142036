<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>Helper</name>
    <message>
        <source>Każdego dnia</source>
        <translation>Every day</translation>
    </message>
</context>
<context>
    <name>ListOrderWait</name>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi kolejność komend</source>
        <translation>Wait until the controller confirms the order of the commands</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził kolejności komend</source>
        <translation>The controller did not confirm the order of the commands</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy</source>
        <translation>Wait until the controller confirms the added or deleted command</translation>
    </message>
</context>
<context>
    <name>NetManager</name>
    <message>
        <source>Nie można wczytać certyfikatu CA: %1</source>
        <translation>Cannot load the CA certificate: %1</translation>
    </message>
    <message>
        <source>Nie można wczytać klucza prywatnego (plik lub hasło): %1</source>
        <translation>Cannot load the private key (file or pass phrase): %1</translation>
    </message>
    <message>
        <source>Nie można wczytać certyfikatu: %1</source>
        <translation>Cannot load the certificate: %1</translation>
    </message>
    <message>
        <source>Połączenie odrzucone</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Sterownik zamknął połączenie podczas uzgadniania TLS</source>
        <translation>The controller closed the connection during the TLS handshake</translation>
    </message>
    <message>
        <source>Nie podano adresu sterownika</source>
        <translation>No controller address is set</translation>
    </message>
    <message>
        <source>Nie znaleziono adresu sterownika: %1</source>
        <translation>Controller address not found: %1</translation>
    </message>
    <message>
        <source>Błąd TLS: %1</source>
        <translation>TLS error: %1</translation>
    </message>
    <message>
        <source>Sterownik nie dokończył uzgadniania TLS w ciągu %1 s</source>
        <translation>The controller did not complete the TLS handshake within %1 s</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Velmora Panel</source>
        <translation>Velmora Panel</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Nie można odczytać pliku ustawień %1. Program używa ustawień wbudowanych.</source>
        <translation>The settings file %1 cannot be read. The program uses the built-in settings.</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku ustawień %1, jego kopia to %2. Program używa ustawień wbudowanych.</source>
        <translation>The settings file %1 cannot be read; it is saved as %2. The program uses the built-in settings.</translation>
    </message>
</context>
<context>
    <name>Singleton</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Polski</source>
        <translation>Polish</translation>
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
