<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>MotionMgr</name>
    <message>
        <source>Nieznane przypisanie</source>
        <translation>Unknown assignment</translation>
    </message>
    <message>
        <source>Włącz światła na okres</source>
        <translation>Lights on for a period</translation>
    </message>
    <message>
        <source>Wyłącz światła po czasie</source>
        <translation>Lights off after a time</translation>
    </message>
    <message>
        <source>Nieznany czujnik</source>
        <translation>Unknown sensor</translation>
    </message>
</context>
<context>
    <name>StateMachineMgr</name>
    <message>
        <source>Nieznany kontrakton</source>
        <translation>Unknown reed contact</translation>
    </message>
    <message>
        <source>Nieznany obiekt</source>
        <translation>Unknown object</translation>
    </message>
</context>
<context>
    <name>TempSensorMgr</name>
    <message>
        <source>Nieznany czujnik</source>
        <translation>Unknown sensor</translation>
    </message>
</context>
<context>
    <name>CounterMgr</name>
    <message>
        <source>Nieznany licznik</source>
        <translation>Unknown meter</translation>
    </message>
</context>
<context>
    <name>CounterInfo</name>
    <message>
        <source>Miesiąc</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Tydzień</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Aktualny licznik: %1 %2</source>
        <translation>Current reading: %1 %2</translation>
    </message>
    <message>
        <source>Data od jest później niż do</source>
        <translation>The start date is after the end date</translation>
    </message>
    <message>
        <source>Wyzerować aktualny licznik?</source>
        <translation>Reset the current reading?</translation>
    </message>
</context>
<context>
    <name>CounterView</name>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi zerowanie licznika</source>
        <translation>Wait until the controller confirms the meter reset</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zerowania licznika</source>
        <translation>The controller did not confirm the meter reset</translation>
    </message>
</context>
</TS>
