<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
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
        <source>Mój PIN</source>
        <translation>My PIN</translation>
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
</TS>
