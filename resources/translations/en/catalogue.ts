<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>ActorMgr</name>
    <message>
        <source>Nieznany pokój</source>
        <translation>Unknown room</translation>
    </message>
    <message>
        <source>Nieznany obwód</source>
        <translation>Unknown circuit</translation>
    </message>
    <message>
        <source>Nieznany przycisk</source>
        <translation>Unknown button</translation>
    </message>
    <message>
        <source>Nieznany włącznik</source>
        <translation>Unknown switch</translation>
    </message>
    <message>
        <source>Nieznana roleta</source>
        <translation>Unknown blind</translation>
    </message>
    <message>
        <source>Nieznane okno</source>
        <translation>Unknown window</translation>
    </message>
    <message>
        <source>Nieznana grupa okien</source>
        <translation>Unknown window group</translation>
    </message>
    <message>
        <source>Nieznany silnik</source>
        <translation>Unknown motor</translation>
    </message>
    <message>
        <source>Nieznany kolor</source>
        <translation>Unknown colour</translation>
    </message>
    <message>
        <source>Nieznany program</source>
        <translation>Unknown program</translation>
    </message>
    <message>
        <source>Nieznany zawór</source>
        <translation>Unknown valve</translation>
    </message>
    <message>
        <source>Nieznane przypisanie</source>
        <translation>Unknown assignment</translation>
    </message>
    <message>
        <source>Nieznany czujnik</source>
        <translation>Unknown sensor</translation>
    </message>
    <message>
        <source>Nieznany radiator</source>
        <translation>Unknown radiator</translation>
    </message>
    <message>
        <source>Nieznana strefa</source>
        <translation>Unknown zone</translation>
    </message>
    <message>
        <source>Nieznany hrv</source>
        <translation>Unknown HRV</translation>
    </message>
    <message>
        <source>Nieznany obiekt</source>
        <translation>Unknown object</translation>
    </message>
    <message>
        <source>Nieznany kontrakton</source>
        <translation>Unknown reed contact</translation>
    </message>
    <message>
        <source>Nieznany pilot</source>
        <translation>Unknown remote</translation>
    </message>
    <message>
        <source>Nieznane zdarzenie</source>
        <translation>Unknown event</translation>
    </message>
    <message>
        <source>Nieznany licznik</source>
        <translation>Unknown meter</translation>
    </message>
    <message>
        <source>Nie zdefiniowane</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>CTAASingle</source>
        <translation>CTAASingle</translation>
    </message>
    <message>
        <source>CTAADual</source>
        <translation>CTAADual</translation>
    </message>
    <message>
        <source>CTAAQuad</source>
        <translation>CTAAQuad</translation>
    </message>
    <message>
        <source>CRCASensor Temperature</source>
        <translation>CRCASensor Temperature</translation>
    </message>
    <message>
        <source>CSASwitch</source>
        <translation>CSASwitch</translation>
    </message>
    <message>
        <source>CDADimmer</source>
        <translation>CDADimmer</translation>
    </message>
    <message>
        <source>CJAUJalo</source>
        <translation>CJAUJalo</translation>
    </message>
    <message>
        <source>CBEUBinaryInput230</source>
        <translation>CBEUBinaryInput230</translation>
    </message>
    <message>
        <source>CBEUBinaryInputBattery</source>
        <translation>CBEUBinaryInputBattery</translation>
    </message>
    <message>
        <source>CTEUSensor</source>
        <translation>CTEUSensor</translation>
    </message>
    <message>
        <source>CAEEAnalog</source>
        <translation>CAEEAnalog</translation>
    </message>
    <message>
        <source>CAAEAnalog</source>
        <translation>CAAEAnalog</translation>
    </message>
    <message>
        <source>Room Manager</source>
        <translation>Room Manager</translation>
    </message>
    <message>
        <source>CJAUJaloSecure</source>
        <translation>CJAUJaloSecure</translation>
    </message>
    <message>
        <source>CBMAMotion</source>
        <translation>CBMAMotion</translation>
    </message>
    <message>
        <source>Pilot dwukanałowy</source>
        <translation>Two-channel remote</translation>
    </message>
    <message>
        <source>Pilot 12 kanałowy bez LCD</source>
        <translation>12-channel remote without LCD</translation>
    </message>
    <message>
        <source>Pilot 12 kanałowy z LCD</source>
        <translation>12-channel remote with LCD</translation>
    </message>
    <message>
        <source>CRCASensor Humidity</source>
        <translation>CRCASensor Humidity</translation>
    </message>
    <message>
        <source>Zawór bateryjny HRV</source>
        <translation>HRV battery valve</translation>
    </message>
    <message>
        <source>CHAZ_Heat12</source>
        <translation>CHAZ_Heat12</translation>
    </message>
    <message>
        <source>CSASwitch NG</source>
        <translation>CSASwitch NG</translation>
    </message>
    <message>
        <source>Nieznany typ</source>
        <translation>Unknown type</translation>
    </message>
    <message>
        <source>DVQUAD</source>
        <translation>DVQUAD</translation>
    </message>
    <message>
        <source>DVLINK</source>
        <translation>DVLINK</translation>
    </message>
    <message>
        <source>Nie wyświetlaj błędów</source>
        <translation>Do not show errors</translation>
    </message>
    <message>
        <source>Wszystkie błędy komunikacji</source>
        <translation>All communication errors</translation>
    </message>
    <message>
        <source>Słaba bateria</source>
        <translation>Low battery</translation>
    </message>
    <message>
        <source>Brak sygnału od 24 godzin</source>
        <translation>No signal for 24 hours</translation>
    </message>
    <message>
        <source>Brak sygnału od 7 dni</source>
        <translation>No signal for 7 days</translation>
    </message>
    <message>
        <source>Brak sygnału od 30 dni</source>
        <translation>No signal for 30 days</translation>
    </message>
    <message>
        <source>Zawór się zacina</source>
        <translation>Valve sticks</translation>
    </message>
    <message>
        <source>Zakres pracy zaworu zbyt mały</source>
        <translation>Valve travel too small</translation>
    </message>
    <message>
        <source>Zakres pracy zaworu zbyt duży</source>
        <translation>Valve travel too large</translation>
    </message>
    <message>
        <source>Zawór w trybie głębokiego snu</source>
        <translation>Valve in deep sleep</translation>
    </message>
    <message>
        <source>Wybierz komendę...</source>
        <translation>Choose a command...</translation>
    </message>
    <message>
        <source>Włącz</source>
        <translation>Switch on</translation>
    </message>
    <message>
        <source>Wyłącz</source>
        <translation>Switch off</translation>
    </message>
    <message>
        <source>Włącz płynnie</source>
        <translation>Fade on</translation>
    </message>
    <message>
        <source>Wyłącz płynnie</source>
        <translation>Fade off</translation>
    </message>
    <message>
        <source>Jaśniej</source>
        <translation>Brighter</translation>
    </message>
    <message>
        <source>Ciemniej</source>
        <translation>Darker</translation>
    </message>
    <message>
        <source>Włącz program</source>
        <translation>Start program</translation>
    </message>
    <message>
        <source>Otwórz</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zatrzymaj</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Ustaw % otwarcia</source>
        <translation>Set % open</translation>
    </message>
    <message>
        <source>Włącz kolor</source>
        <translation>Set colour</translation>
    </message>
    <message>
        <source>Pauza wykonania</source>
        <translation>Execution pause</translation>
    </message>
    <message>
        <source>Dezaktywuj</source>
        <translation>Deactivate</translation>
    </message>
    <message>
        <source>Aktywuj</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Brak typu urządzenia</source>
        <translation>No device type</translation>
    </message>
    <message>
        <source>Czujnik zmierzchu</source>
        <translation>Dusk sensor</translation>
    </message>
    <message>
        <source>Czujnik deszczu</source>
        <translation>Rain sensor</translation>
    </message>
    <message>
        <source>Czujnik wiatru</source>
        <translation>Wind sensor</translation>
    </message>
    <message>
        <source>Nieznany aktor typ:%1 id:%2</source>
        <translation>Unknown actor type:%1 id:%2</translation>
    </message>
    <message>
        <source>Zawór nawadniania</source>
        <translation>Watering valve</translation>
    </message>
    <message>
        <source>Obwód elektryczny</source>
        <translation>Electric circuit</translation>
    </message>
    <message>
        <source>Grupa obwodów</source>
        <translation>Circuit group</translation>
    </message>
    <message>
        <source>Obwód elektryczny (ściemniacz)</source>
        <translation>Electric circuit (dimmer)</translation>
    </message>
    <message>
        <source>Obwód RGB</source>
        <translation>RGB circuit</translation>
    </message>
    <message>
        <source>Roleta</source>
        <translation>Blind</translation>
    </message>
    <message>
        <source>Grupa rolet</source>
        <translation>Blind group</translation>
    </message>
    <message>
        <source>Silnik okna</source>
        <translation>Window motor</translation>
    </message>
    <message>
        <source>Grupa silników okna</source>
        <translation>Window motor group</translation>
    </message>
    <message>
        <source>Okno</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Grupa okien</source>
        <translation>Window group</translation>
    </message>
    <message>
        <source>Ogrzewanie</source>
        <translation>Heating</translation>
    </message>
    <message>
        <source>Czujnik ruchu</source>
        <translation>Motion sensor</translation>
    </message>
    <message>
        <source>Czujnik okna</source>
        <translation>Window sensor</translation>
    </message>
    <message>
        <source>Przycisk</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>Funkcja VRM</source>
        <translation>VRM function</translation>
    </message>
    <message>
        <source>Czujnik temperatury</source>
        <translation>Temperature sensor</translation>
    </message>
    <message>
        <source>Radiator</source>
        <translation>Radiator</translation>
    </message>
    <message>
        <source>Czujnik wilgotności</source>
        <translation>Humidity sensor</translation>
    </message>
    <message>
        <source>Obiekt</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Zawór bateryjny (HRV)</source>
        <translation>Battery valve (HRV)</translation>
    </message>
    <message>
        <source>Kontrakton</source>
        <translation>Reed contact</translation>
    </message>
    <message>
        <source>Bramka xComfort</source>
        <translation>xComfort gateway</translation>
    </message>
    <message>
        <source>Bramka Dovanta</source>
        <translation>Dovanta gateway</translation>
    </message>
    <message>
        <source>Nieznany aktor typ:%1</source>
        <translation>Unknown actor type:%1</translation>
    </message>
    <message>
        <source>Nieznany typ urządzenia</source>
        <translation>Unknown device type</translation>
    </message>
    <message>
        <source>Nie zdefiniowany typ</source>
        <translation>Undefined type</translation>
    </message>
    <message>
        <source>Nienznay typ</source>
        <translation>Unknown type</translation>
    </message>
    <message>
        <source>Nieznana komenda</source>
        <translation>Unknown command</translation>
    </message>
    <message>
        <source>Brak komendy</source>
        <translation>No command</translation>
    </message>
    <message>
        <source>Sprawdź status</source>
        <translation>Check status</translation>
    </message>
    <message>
        <source>Włącz, wartość:%1</source>
        <translation>Switch on, value:%1</translation>
    </message>
    <message>
        <source>Włącz płynnie, wartość:%1</source>
        <translation>Fade on, value:%1</translation>
    </message>
    <message>
        <source>Stop ściemniania</source>
        <translation>Stop dimming</translation>
    </message>
    <message>
        <source>Włącz program, program:%1</source>
        <translation>Start program, program:%1</translation>
    </message>
    <message>
        <source>Włącz kolor, kolor:%1</source>
        <translation>Set colour, colour:%1</translation>
    </message>
    <message>
        <source>Przycisk w górę</source>
        <translation>Button up</translation>
    </message>
    <message>
        <source>Przycisk w dół</source>
        <translation>Button down</translation>
    </message>
    <message>
        <source>Przycisk długo w górę</source>
        <translation>Button long up</translation>
    </message>
    <message>
        <source>Przycisk długo w dół</source>
        <translation>Button long down</translation>
    </message>
    <message>
        <source>Otwórz zawór</source>
        <translation>Open valve</translation>
    </message>
    <message>
        <source>Zamknij zawór</source>
        <translation>Close valve</translation>
    </message>
    <message>
        <source>Ustaw temperaturę, wartość:%1</source>
        <translation>Set temperature, value:%1</translation>
    </message>
    <message>
        <source>Ustaw program, program:%1</source>
        <translation>Set program, program:%1</translation>
    </message>
    <message>
        <source>Uruchom funkcje</source>
        <translation>Run function</translation>
    </message>
    <message>
        <source>Wyłącz funkcje</source>
        <translation>Stop function</translation>
    </message>
    <message>
        <source>Nieznana komenda id:%1, wartość:%2</source>
        <translation>Unknown command id:%1, value:%2</translation>
    </message>
    <message>
        <source>%1 sekundy</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>%1 minut</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 sekund</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Cyklicznie: </source>
        <translation>Cyclic: </translation>
    </message>
    <message>
        <source>Każdego dnia, </source>
        <translation>Every day, </translation>
    </message>
    <message>
        <source>Data: %1, </source>
        <translation>Date: %1, </translation>
    </message>
    <message>
        <source>godzina: %1</source>
        <translation>time: %1</translation>
    </message>
    <message>
        <source>. NIE AKTYWNE</source>
        <translation>. NOT ACTIVE</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source> Wartość: %1%</source>
        <translation> Value: %1%</translation>
    </message>
    <message>
        <source> Wartość %1%</source>
        <translation> Value %1%</translation>
    </message>
    <message>
        <source> Wartość: %1</source>
        <translation> Value: %1</translation>
    </message>
    <message>
        <source> Wartość: %1 Czas zmiany: %2</source>
        <translation> Value: %1 Change time: %2</translation>
    </message>
    <message>
        <source> Czas zmiany: %1</source>
        <translation> Change time: %1</translation>
    </message>
    <message>
        <source> Wartość: %1,%2,%3</source>
        <translation> Value: %1,%2,%3</translation>
    </message>
    <message>
        <source> Wartość: %1,%2,%3 Czas zmiany: %4</source>
        <translation> Value: %1,%2,%3 Change time: %4</translation>
    </message>
    <message>
        <source> Program: %1</source>
        <translation> Program: %1</translation>
    </message>
    <message>
        <source> Kolor: %1</source>
        <translation> Colour: %1</translation>
    </message>
    <message>
        <source>Nieznany dostawca urządzenia</source>
        <translation>Unknown device vendor</translation>
    </message>
    <message>
        <source>Wartość:%1</source>
        <translation>Value:%1</translation>
    </message>
    <message>
        <source>Wartość:%1,&lt;br&gt;Czas zmiany:%2</source>
        <translation>Value:%1,&lt;br&gt;Change time:%2</translation>
    </message>
    <message>
        <source>Czas zmiany:%1</source>
        <translation>Change time:%1</translation>
    </message>
    <message>
        <source>Wartość:%1,%2,%3</source>
        <translation>Value:%1,%2,%3</translation>
    </message>
    <message>
        <source>Wartość:%1,%2,%3&lt;br&gt;Czas zmiany:%4</source>
        <translation>Value:%1,%2,%3&lt;br&gt;Change time:%4</translation>
    </message>
    <message>
        <source>Program nie ustawiony</source>
        <translation>Program not set</translation>
    </message>
    <message>
        <source>Program:%1</source>
        <translation>Program:%1</translation>
    </message>
    <message>
        <source>Kolor nie ustawiony</source>
        <translation>Colour not set</translation>
    </message>
    <message>
        <source>Kolor:%1</source>
        <translation>Colour:%1</translation>
    </message>
    <message>
        <source>Pauza: %1</source>
        <translation>Pause: %1</translation>
    </message>
    <message>
        <source>Nieznany błąd, kod:%1</source>
        <translation>Unknown error, code:%1</translation>
    </message>
    <message>
        <source>%1 "%2", komenda: "%3"</source>
        <translation>%1 "%2", command: "%3"</translation>
    </message>
    <message>
        <source>, Błąd: "%1"</source>
        <translation>, Error: "%1"</translation>
    </message>
    <message>
        <source>komenda: "%1"</source>
        <translation>command: "%1"</translation>
    </message>
    <message>
        <source>, Błąd: "%1 %2"</source>
        <translation>, Error: "%1 %2"</translation>
    </message>
    <message>
        <source>Czujnik wilgoci gleby</source>
        <translation>Soil moisture sensor</translation>
    </message>
    <message>
        <source>%1 kanał:%2</source>
        <translation>%1 channel:%2</translation>
    </message>
    <message>
        <source>Błedy stref grzewczych</source>
        <translation>Heat zone errors</translation>
    </message>
    <message>
        <source>Bramka nr:%1</source>
        <translation>Gateway no:%1</translation>
    </message>
    <message>
        <source>Nieznane urządzenie %1</source>
        <translation>Unknown device %1</translation>
    </message>
    <message>
        <source>xComfort (%1), bramka:%2, datapunkt:%3</source>
        <translation>xComfort (%1), gateway:%2, data point:%3</translation>
    </message>
    <message>
        <source>xComfort Switch (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4</source>
        <translation>xComfort Switch (%1), gateway:%2, data point:%3, room:%4</translation>
    </message>
    <message>
        <source>xComfort Dimmer (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4</source>
        <translation>xComfort Dimmer (%1), gateway:%2, data point:%3, room:%4</translation>
    </message>
    <message>
        <source>xComfort Roleta (%1), bramka:%2, datapunkt:%3</source>
        <translation>xComfort Blind (%1), gateway:%2, data point:%3</translation>
    </message>
    <message>
        <source>xComfort (%1), bramka:%2, datapunkt:%3, obiekt:%4</source>
        <translation>xComfort (%1), gateway:%2, data point:%3, object:%4</translation>
    </message>
    <message>
        <source>xComfort motion sensor (%1), bramka:%2, datapunkt:%3</source>
        <translation>xComfort motion sensor (%1), gateway:%2, data point:%3</translation>
    </message>
    <message>
        <source>xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4</source>
        <translation>xComfort (%1 channel:%2), gateway:%3, data point:%4</translation>
    </message>
    <message>
        <source>xComfort Włącznik (%1 kanał:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5</source>
        <translation>xComfort Switch (%1 channel:%2), gateway:%3, data point:%4, room:%5</translation>
    </message>
    <message>
        <source>xComfort sensor (%1 kanał:%2), bramka:%3, datapunkt:%4</source>
        <translation>xComfort sensor (%1 channel:%2), gateway:%3, data point:%4</translation>
    </message>
    <message>
        <source>xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5</source>
        <translation>xComfort (%1 channel:%2), gateway:%3, data point:%4, room:%5</translation>
    </message>
    <message>
        <source>xComfort (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4</source>
        <translation>xComfort (%1), gateway:%2, data point:%3, room:%4</translation>
    </message>
    <message>
        <source>xComfort (%1 wejście:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5</source>
        <translation>xComfort (%1 input:%2), gateway:%3, data point:%4, room:%5</translation>
    </message>
    <message>
        <source>xComfort (%1 kanał:%2), bramka:%3 ,datapunkt:%4</source>
        <translation>xComfort (%1 channel:%2), gateway:%3, data point:%4</translation>
    </message>
    <message>
        <source>xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4, obiekt:%5</source>
        <translation>xComfort (%1 channel:%2), gateway:%3, data point:%4, object:%5</translation>
    </message>
    <message>
        <source>Błedy stref grzewczych, bramka:%1, datapunkt:%2</source>
        <translation>Heat zone errors, gateway:%1, data point:%2</translation>
    </message>
    <message>
        <source>Nieznane urządzenie (%1) (%2), bramka:%3, datapunkt:%4</source>
        <translation>Unknown device (%1) (%2), gateway:%3, data point:%4</translation>
    </message>
    <message>
        <source>Dovanta (%1), slave id: %2, adres: %3</source>
        <translation>Dovanta (%1), slave id: %2, address: %3</translation>
    </message>
    <message>
        <source>Dovanta (%1), slave id: %2, adres: %3-%4</source>
        <translation>Dovanta (%1), slave id: %2, address: %3-%4</translation>
    </message>
    <message>
        <source>Nieznane urządzenie: (%1) slave id: (%2) adres: (%3)</source>
        <translation>Unknown device: (%1) slave id: (%2) address: (%3)</translation>
    </message>
    <message>
        <source>Wago pozycja zmiennej:%1</source>
        <translation>Wago variable position:%1</translation>
    </message>
</context>
<context>
    <name>DeviceMgr</name>
    <message>
        <source>Nieznane urządzenie</source>
        <translation>Unknown device</translation>
    </message>
    <message>
        <source>Nie dotyczy</source>
        <translation>Not applicable</translation>
    </message>
    <message>
        <source>Brak danych</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Bramka nr:%1</source>
        <translation>Gateway no:%1</translation>
    </message>
    <message>
        <source>USB Stick</source>
        <translation>USB Stick</translation>
    </message>
    <message>
        <source>ECI ip:%1</source>
        <translation>ECI ip:%1</translation>
    </message>
    <message>
        <source>xComfort %1 wersja %2</source>
        <translation>xComfort %1 version %2</translation>
    </message>
    <message>
        <source>Dovanta (%1) port:%2 port_id:%3</source>
        <translation>Dovanta (%1) port:%2 port_id:%3</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Tego urządzenia już nie ma</source>
        <translation>This device is no longer there</translation>
    </message>
    <message>
        <source>Pokaż listę błędów</source>
        <translation>Show error list</translation>
    </message>
    <message>
        <source>Pokaż typy błędów</source>
        <translation>Show error types</translation>
    </message>
    <message>
        <source>Aktualizuj</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Sprawdź</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Aktualizuję...</source>
        <translation>Refreshing...</translation>
    </message>
    <message>
        <source>Sprawdzam...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zmiany ustawień urządzenia</source>
        <translation>The controller did not confirm the change of the device's settings</translation>
    </message>
</context>
<context>
    <name>DeviceViewModel</name>
    <message>
        <source>###- %1 -###</source>
        <translation>###- %1 -###</translation>
    </message>
</context>
</TS>