#!/usr/bin/env python3
"""Writes resources/translations/en/rules-logic.ts, the English texts of the
logic rules and the motion-light bindings (model, pages, editors, the event
parameter popup and its form).

lupdate collects the texts of the sources; this script fills in the English
text of each from the table below and stops when one is missing.

    python3 tools/formgen/rules_logic_ts.py
"""

import glob
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SOURCES = ["logic-*", "motion-*", "rule-days.*"]

ENGLISH = {
    # the logic vocabulary
    "Wybierz typ zdarzenia": "Choose the event type",
    "Deszcz Zmierzch Wiatr": "Rain Dusk Wind",
    "Czujniki temperatury": "Temperature sensors",
    "Czujniki otwarcia/zamknięcia": "Open/close sensors",
    "Obwody elektryczne": "Electric circuits",
    "Rolety": "Blinds",
    "Okna": "Windows",
    "Czujniki ruchu": "Motion sensors",
    "Liczniki mediów": "Utility meters",
    "Niezdefiniowany": "Undefined",
    "Wschód słońca": "Sunrise",
    "Zachód słońca": "Sunset",
    "Początek deszczu": "Rain starts",
    "Koniec deszczu": "Rain ends",
    "Początek wiatru": "Wind starts",
    "Koniec wiatru": "Wind ends",
    "Temperatura wyższa niż": "Temperature above",
    "Temperatura niższa niż": "Temperature below",
    "Obiekt zamkniety": "Object closed",
    "Obiekt otwarty": "Object open",
    "Obwód właczony": "Circuit on",
    "Obwód wyłączony": "Circuit off",
    "Roleta zamknieta": "Blind closed",
    "Roleta otwarta": "Blind open",
    "Okno otwarte": "Window open",
    "Okno zamknięte": "Window closed",
    "Wykryto ruch": "Motion detected",
    "Licznik przekroczył wartość": "Meter exceeded the value",
    "Nieznane zdarzenie": "Unknown event",
    # the logic page
    "Zdarzenie": "Event",
    "Lista dni": "Days",
    "Akcja": "Action",
    "%1: %2": "%1: %2",
    "%1: %2: %3": "%1: %2: %3",
    ", przesunięcie czasu: %1 minut": ", time shift: %1 minutes",
    "%1: %2: %3 stopnie %4": "%1: %2: %3 degrees %4",
    "Użyj histerezy": "Use hysteresis",
    ", trwa dłużej niż %1 sekund": ", lasting longer than %1 seconds",
    "Zadanie NIE aktywne": "Task NOT active",
    "wyślij email:%1": "send e-mail:%1",
    "wyślij email: %1": "send e-mail: %1",
    "Brak zdarzenia o podanym id:%1": "No event with id:%1",
    '<font color="green">Zdarzenie: </font>': '<font color="green">Event: </font>',
    '<font color="green">Lista dni:</font><br>%1': '<font color="green">Days:</font><br>%1',
    '<font color="red">Zdarzenie NIE aktywne</font>': '<font color="red">Event NOT active</font>',
    '<font color="green">Akcja: </font>': '<font color="green">Action: </font>',
    "Modyfikuj zdarzenie": "Modify event",
    "Dodaj zdarzenie": "Add event",
    "Kasowanie zadania": "Deleting a task",
    "Usunąć zadanie?": "Delete the task?",
    # the motion page
    "Czujnik ruchu": "Motion sensor",
    "###- Czujniki ruchu -###": "###- Motion sensors -###",
    "Włącz światła na okres: %1 minut ": "Lights on for a period: %1 minutes ",
    "Wyłącz światła po czasie: %1 minut ": "Lights off after a time: %1 minutes ",
    "%1, przez cały dzień": "%1, all day",
    "od godziny %1": "from %1",
    "od zmierzchu (%1%2 minut)": "from dusk (%1%2 minutes)",
    "od zmierzchu": "from dusk",
    "do godziny %1": "until %1",
    "do świtu (%1%2 minut)": "until dawn (%1%2 minutes)",
    "do świtu": "until dawn",
    "%1 %2, %3": "%1 %2, %3",
    'Czujniki ruchu "%1"<br> Lista dni:"%2"<br> Obwody elektryczne:"%3"':
        'Motion sensors "%1"<br> Days:"%2"<br> Electric circuits:"%3"',
    'Czujniki ruchu "%1"; Lista dni:"%2"; Obwody elektryczne:"%3"':
        'Motion sensors "%1"; Days:"%2"; Electric circuits:"%3"',
    "NIEAKTYWNY ": "INACTIVE ",
    '<font color="green">Czujniki ruchu: </font>': '<font color="green">Motion sensors: </font>',
    '<font color="red">Powiązanie NIE aktywne</font>': '<font color="red">Binding NOT active</font>',
    '<font color="green">Obwody elektryczne: </font>': '<font color="green">Electric circuits: </font>',
    "Modyfikuj powiązanie": "Modify binding",
    "Dodaj powiązanie": "Add binding",
    # the event parameter popup
    "Form": "Form",
    "Poniedziałek": "Monday",
    "Wtorek": "Tuesday",
    "Środa": "Wednesday",
    "Czwartek": "Thursday",
    "Piątek": "Friday",
    "Sobota": "Saturday",
    "Niedziela": "Sunday",
    "Wybierz wszystkie": "Select all",
    "Offset w minutach": "Offset in minutes",
    " [min.]": " [min.]",
    "Zamknij": "Close",
    "Wybierz zdarzenie": "Choose the event",
    # the editors' trigger widgets
    "Powiązanie jest aktywne": "The binding is active",
    "Trwa dłużej niż": "Lasts longer than",
    " sekund": " seconds",
    " minut": " minutes",
    "Przesunięcie czasu": "Time shift",
    "użyj histerezy": "use hysteresis",
    "Codziennie": "Every day",
    "cały dzień": "all day",
    "Od godziny:": "From:",
    "Do godziny:": "Until:",
    "Offset czasu:": "Time offset:",
    # the editors
    "Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu":
        "Please choose at least one day in the list in the top right corner",
    "Nie dodałeś żadnych obwodów elektrycznych": "You have added no electric circuits",
    "Tego zdarzenia już nie ma": "This event no longer exists",
    "Tego powiązania już nie ma": "This binding no longer exists",
    'Zadanie jest używane w funkcji "%1" w Rozirerora Redo Riveduvez<br>Proszę wcześniej usunąć to zadanie z funkcji':
        'The task is used in the function "%1" in Rozirerora Redo Riveduvez<br>Please remove the task from the '
        'function first',
    'Powiązanie jest używane w funkcji "%1" w Rozirerora Redo Riveduvez<br>Proszę wcześniej usunąć to zadanie z funkcji':
        'The binding is used in the function "%1" in Rozirerora Redo Riveduvez<br>Please remove the task from the '
        'function first',
}


def main():
    rules = os.path.join(ROOT, "rules")
    # Headers first: lupdate learns the classes before their members' texts.
    files = sorted((f for pattern in SOURCES for f in glob.glob(os.path.join(rules, pattern))),
                   key=lambda f: (not f.endswith(".h"), f))
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, "rules-logic.ts")
        subprocess.run(["lupdate", "-silent", "-no-obsolete", "-locations", "none", "-source-language", "pl_PL",
                        "-target-language", "en"] + files + ["-ts", ts], check=True)
        tree = ET.parse(ts)
    missing = []
    for message in tree.iter("message"):
        source = message.find("source").text
        translation = message.find("translation")
        if source not in ENGLISH:
            missing.append(source)
            continue
        translation.text = ENGLISH[source]
        translation.attrib.pop("type", None)
    if missing:
        sys.exit("no English text for: %r" % missing)
    out = os.path.join(ROOT, "resources", "translations", "en", "rules-logic.ts")
    body = ET.tostring(tree.getroot(), encoding="unicode")
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")


if __name__ == "__main__":
    main()
