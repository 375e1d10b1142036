<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>JaloMgr</name>
    <message>
        <source>Nieznana roleta</source>
        <translation>Unknown blind</translation>
    </message>
</context>
<context>
    <name>WindowMgr</name>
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
</context>
<context>
    <name>WateringMgr</name>
    <message>
        <source>Nieznany zawór</source>
        <translation>Unknown valve</translation>
    </message>
    <message>
        <source>Wszystkie dni</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>Aktywny</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Nieaktywny</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Plan aktywny</source>
        <translation>Plan active</translation>
    </message>
    <message>
        <source>Plan nieaktywny</source>
        <translation>Plan inactive</translation>
    </message>
    <message>
        <source>Brak danych</source>
        <translation>No data</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n min.</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>%1, %n min.</numerusform>
            <numerusform>%1, %n min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Początek: %1 czas trwania %n minut</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>Start: %1 for %n minute</numerusform>
            <numerusform>Start: %1 for %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Dziś %1, %n minut</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>Today %1, %n minute</numerusform>
            <numerusform>Today %1, %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Jutro %1, %n minut</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>Tomorrow %1, %n minute</numerusform>
            <numerusform>Tomorrow %1, %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Po jutrze %1, %n minut</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>The day after tomorrow %1, %n minute</numerusform>
            <numerusform>The day after tomorrow %1, %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 %2, %n minut</source>
        <comment>WateringMgr</comment>
        <translation>
            <numerusform>%1 %2, %n minute</numerusform>
            <numerusform>%1 %2, %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WateringLayer</name>
    <message>
        <source>Nawadnianie wyłączone</source>
        <translation>Watering off</translation>
    </message>
    <message>
        <source>Nawadnianie włączone</source>
        <translation>Watering on</translation>
    </message>
    <message>
        <source>Włącz</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Wyłącz</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>plan nawadniania</source>
        <translation>watering plan</translation>
    </message>
    <message>
        <source>Plan nawadniania: %1</source>
        <translation>Watering plan: %1</translation>
    </message>
    <message>
        <source>Modyfikuj</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Następne nawadnianie</source>
        <translation>Next watering</translation>
    </message>
    <message>
        <source>Poprzednie nawadnianie</source>
        <translation>Previous watering</translation>
    </message>
    <message>
        <source>Brak danych</source>
        <translation>No data</translation>
    </message>
</context>
<context>
    <name>WateringPlan</name>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi dodanie planu</source>
        <translation>Wait until the controller confirms the plan was added</translation>
    </message>
    <message>
        <source>Poczekaj, aż sterownik potwierdzi usunięcie planu</source>
        <translation>Wait until the controller confirms the plan was deleted</translation>
    </message>
    <message>
        <source>Plan został dodany</source>
        <translation>The plan was added</translation>
    </message>
    <message>
        <source>Tego planu już nie ma</source>
        <translation>This plan is no longer there</translation>
    </message>
    <message>
        <source>Brak danych</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Zawór:%1, %2</source>
        <translation>Valve:%1, %2</translation>
    </message>
    <message>
        <source>Dodawanie planu</source>
        <translation>New plan</translation>
    </message>
    <message>
        <source>Edycja planu</source>
        <translation>Editing the plan</translation>
    </message>
    <message>
        <source>Kasowanie programu nawadniania</source>
        <translation>Deleting a watering plan</translation>
    </message>
    <message>
        <source>Usunąć program?</source>
        <translation>Delete the plan?</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził zapisu planu podlewania</source>
        <translation>The controller did not confirm saving the watering plan</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził dodania planu podlewania</source>
        <translation>The controller did not confirm adding the watering plan</translation>
    </message>
    <message>
        <source>Sterownik nie potwierdził usunięcia planu podlewania</source>
        <translation>The controller did not confirm deleting the watering plan</translation>
    </message>
</context>
</TS>
