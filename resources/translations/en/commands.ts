<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>CmdParamXc</name>
    <message>
        <source>MainWindow</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Wartość:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CmdParamPause</name>
    <message>
        <source>MainWindow</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Pauza wykonania</source>
        <translation>Execution pause</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 minut</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%2 sekund</source>
        <translation>%2 s</translation>
    </message>
</context>
<context>
    <name>CmdParamDvDimmer</name>
    <message>
        <source>MainWindow</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Wartość:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>Czas zmiany (sekundy):</source>
        <translation>Change time (seconds):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CmdParamDvRgb</name>
    <message>
        <source>MainWindow</source>
        <translation>Command parameters</translation>
    </message>
    <message>
        <source>Czerwony:</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>Zielony:</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>Niebieski:</source>
        <translation>Blue:</translation>
    </message>
    <message>
        <source>Czas zmiany:</source>
        <translation>Change time:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
