#!/usr/bin/env python3
"""Writes forms/main-window.ui, the Designer form of the main window.

The form is large (nine pages, ten configuration tabs); keeping it as tables
here makes the layout reviewable. Run it after changing the tables and commit
both this script and the generated form; the build only uses the .ui file.

    python3 tools/formgen/mainwindow.py

writes forms/main-window.ui and the English texts of the form,
resources/translations/en/forms.ts.
"""

import os
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from english import ENGLISH  # noqa: E402
from uixml import (MAX, AUTO_REPEAT, CALENDAR_POPUP, CENTER, HSB_OFF, INTERNAL_MOVE,  # noqa: E402
                   LEFT_VCENTER, NO_BUTTONS, NO_FOCUS, NO_FRAME, NO_SELECTION, PASSWORD, READ_ONLY, RIGHT_VCENTER,
                   ROW_SELECTION, SINGLE_SELECTION, STYLED_RAISED, TOGGLE_SELECTION, VSB_OFF,
                   VSB_ON, WRAP, W, boolean, display_format, double, enum, font, geometry, grid,
                   hbox, hsp, icon, maxsize, minsize, number, policy, prop, suffix, tab, text,
                   time_value, title, vbox, vsp)

IMG = ":/images/"
UP_RED = IMG + "red-go-up-md.png"
DOWN = IMG + "go-down-md.png"
BLUE_RIGHT = IMG + "arrow_blue_right.png"
BLUE_LEFT = IMG + "arrow_blue_left.png"
BLUE_UP = IMG + "arrow_blue_up.png"
BLUE_DOWN = IMG + "arrow_blue_down.png"
ROUNDED_UP = IMG + "arrow-blue-rounded-up.jpg"
ROUNDED_DOWN = IMG + "arrow-blue-rounded-down.jpg"
ROCKER_STOP = IMG + "button-1-state-0-left.png"
ROCKER_LEFT = IMG + "button-1-state-3-left.png"
ROCKER_RIGHT = IMG + "button-1-state-3-right.png"
RED_UP = IMG + "arrow_red_up.png"
GREEN_DOWN = IMG + "arrow_green_down.png"
TEMP_UP = IMG + "temp_arrow_up.png"

PROJECT_ADDRESS = "www.velmora.example"
ENGLISH["Więcej o projekcie Velmora: " + PROJECT_ADDRESS] = "More about the Velmora project: " + PROJECT_ADDRESS

MINPREF = policy("Minimum", "Preferred")
PREFPREF = policy("Preferred", "Preferred")
EXPPREF = policy("Expanding", "Preferred")
EXPIGN = policy("Expanding", "Ignored")
MINMIN = policy("Minimum", "Minimum")
PREFIGN = policy("Preferred", "Ignored")
PREFMIN = policy("Preferred", "Minimum")


def button(name, label, *props):
    return W("QPushButton", name, *props, text(label))


def label(name, value, *props):
    return W("QLabel", name, *props, text(value))


def plan_view(name, *props):
    return W("MGraphicsView", name, *props)


def rule_table(name):
    return W("QTableWidget", name, EXPIGN, VSB_ON, SINGLE_SELECTION, ROW_SELECTION,
             number("columnCount", 0),
             attributes=['<attribute name="verticalHeaderVisible"><bool>false</bool></attribute>'])


def lcd(name, *props):
    return W("QLCDNumber", name, *props, enum("frameShape", "QFrame::StyledPanel"),
             number("lineWidth", 3), number("digitCount", 4), enum("segmentStyle", "QLCDNumber::Flat"))


def dial(name, minimum, maximum):
    return W("QDial", name, MINMIN, minsize(110, 110), maxsize(16777, 16777),
             number("minimum", minimum) if minimum else None, number("maximum", maximum),
             double("notchTarget", 9.5), boolean("notchesVisible"))


def icon_button(name, path, size, *props):
    return W("QPushButton", name, *props, icon(path, size), text(""))


def tab_widget(name, tabs):
    # Ten tabs with 46-pixel icons are wider than a small screen: the tab bar
    # scrolls instead of widening the window.
    return W("QTabWidget", name, prop("iconSize", "<size><width>46</width><height>46</height></size>"),
             boolean("usesScrollButtons"), number("currentIndex", 0), children=tabs)


# Pages and configuration tabs whose content needs more room than an 800 × 480
# screen leaves them: the content sits in a frameless scroll area (the page's
# prefix + "pageScroll", its content widget prefix + "pageContents", holding
# the page's own layout), which scrolls instead of letting the window grow
# past the screen. The page's layout keeps the content at least at its
# minimum size (SetMinimumSize), so that the scroll area learns of every
# change of it. The scroll area takes no keyboard focus, so the focus chain is
# unchanged.
SCROLLED = {
    "stovePage": ("st_", 25),
    "wateringPlanPage": ("wp_", 26),
    "progEditPage": ("sp_", 27),
    "cc_tab": ("cc_", 28),
    "lc_tab": ("lc_", 29),
    "mc_tab": ("mc_", 30),
    "xcp_tab": ("xcp_", 31),
    "vrm_tab": ("vrm_", 32),
    "dv_tab": ("dv_", 33),
    "dev_tab": ("dev_", 34),
    "cd_tab": ("cd_", 35),
    "us_tab": ("us_", 36),
    "cp_tab": ("cp_", 37),
}


def scrolled(widget):
    prefix, number = SCROLLED[widget.name]
    widget.layout.constraint = "SetMinimumSize"
    widget.layout = vbox("verticalLayout_%d" % number, [
        W("QScrollArea", prefix + "pageScroll", NO_FRAME, NO_FOCUS, boolean("widgetResizable"),
          children=[W("QWidget", prefix + "pageContents", layout=widget.layout)]),
    ], spacing=0, margins=(0, 0, 0, 0))
    return widget


# --- page 0: floor plan -------------------------------------------------------

def page0():
    return W("QWidget", "page", layout=grid("gridLayout", [
        (0, 0, plan_view("graphicsView", EXPIGN)),
    ], margins=(0, 0, 0, 0)))


# --- page 1: heating ----------------------------------------------------------

# The heating page's upper groups stay low, leaving the room to the tabs below;
# 230, not 210: a dial, the spacing and 54-pixel step buttons need 214, which
# their vertical policy (Preferred, not Ignored) now keeps them from losing.
GROUP_HEIGHT = 230
# The three groups of the upper row share an 800 x 480 screen's width: at the
# page's own type their titles alone made the row wider than the screen.
GROUP_FONT = 10


def temp_group(group, layout_name, title_text, dial_widget, up, down, **layout_kw):
    return W("QGroupBox", group, PREFPREF, minsize(0, 0), maxsize(MAX, GROUP_HEIGHT), font(GROUP_FONT), CENTER,
             title(title_text),
             layout=grid(layout_name, [
                 (0, 0, 1, 2, dial_widget),
                 (1, 0, icon_button(up, UP_RED, 44, MINPREF, maxsize(16777, 16777))),
                 (1, 1, icon_button(down, DOWN, 44, MINPREF, maxsize(16777, 16777))),
             ], **layout_kw))


def stove_page():
    room_state = W("QGroupBox", "st_roomState", PREFPREF, minsize(0, 0), maxsize(MAX, GROUP_HEIGHT), font(GROUP_FONT),
                   CENTER,
                   title("stan pomieszczenia"), layout=grid("gridLayout_6", [
                       (2, 0, lcd("st_currentWheel", maxsize(MAX, 32), boolean("smallDecimalPoint", False))),
                       (4, 0, lcd("st_currentTemp", maxsize(MAX, 32), boolean("smallDecimalPoint", False))),
                       (0, 0, label("st_label1", "Zadana temperatura", minsize(100, 37), CENTER, WRAP)),
                       # The room picture scales to its view: it may be narrower than a
                       # scroll area's usual least width.
                       (0, 1, 5, 1, W("StoveGraphicsView", "st_roomGraph", PREFIGN, minsize(60, 0))),
                       (3, 0, label("st_label2", "Obecna temperatura", minsize(0, 37), CENTER, WRAP)),
                       (1, 0, lcd("st_askedTemp", minsize(0, 0), maxsize(MAX, 32))),
                   ], margins=(None, 0, None, None)))

    program_tab = tab("stp_programTab", IMG + "menu_clock.png", "Programy temperatury", grid("gridLayout_3", [
        (2, 2, button("stp_addProgram", "Dodaj program", PREFPREF, minsize(0, 30))),
        (1, 2, button("stp_editProgram", "Edytuj program", PREFPREF, minsize(0, 30))),
        (4, 0, 1, 3, W("StoveGraphicsView", "stp_programGraph", policy("Expanding", "Ignored", 0, 1),
                       number("lineWidth", 0))),
        (3, 2, button("stp_delProgram", "Usuń program", PREFPREF, minsize(0, 30))),
        (0, 2, button("stp_saveSelectedProgram", "Zapisz wybór", PREFPREF, minsize(0, 30))),
        (0, 1, 4, 1, W("QListWidget", "stp_programList", EXPIGN, minsize(0, 0), maxsize(677777, 67777),
                       font(12), VSB_ON)),
        (0, 0, 4, 1, W("QListWidget", "stp_roomList", policy("MinimumExpanding", "Ignored"), minsize(0, 0),
                       maxsize(MAX, 1677215), font(12), VSB_ON, HSB_OFF)),
    ], rowstretch=(1, 1, 1, 1, 5), colstretch=(2, 2, 1)))

    schedule_tab = tab("sth_harmonogramTab", IMG + "menu8-small.png", "Harmonogram", vbox("verticalLayout_13", [
        grid("gridLayout_9", [
            (0, 0, 4, 1, W("QListWidget", "sth_roomList", EXPIGN, VSB_ON, TOGGLE_SELECTION)),
            (0, 1, 4, 1, W("QListWidget", "sth_programList", EXPIGN, VSB_ON, SINGLE_SELECTION)),
            (0, 3, label("sth_dateLabel", "")),
            (1, 3, W("QTimeEdit", "sth_timeEdit", MINPREF)),
            (2, 3, W("QCheckBox", "sth_serialBox", MINPREF, text("Co tydzień"))),
            (3, 3, W("QCheckBox", "sth_activeBox", MINPREF, text("Wpis aktywny"))),
            (0, 2, button("sth_addButton", "Dodaj", MINPREF)),
            (2, 2, button("sth_deleteButton", "Usuń", MINPREF)),
            (3, 2, button("sth_cancelButton", "Anuluj", MINPREF)),
            (1, 2, button("sth_modifyButton", "Zapisz zmiany", MINPREF)),
        ], colstretch=(2, 2, 1, 1)),
        hbox("horizontalLayout", [
            W("QCalendarWidget", "sth_calendarWidget", PREFIGN),
            W("QListWidget", "sth_recordList", EXPIGN),
        ]),
    ], stretch=(1, 1)))

    history_tab = tab("sthi_histTab", IMG + "menu8-small.png", "Historia temperatur", grid("gridLayout_64", [
        (0, 0, W("QComboBox", "sthi_roomSelect", PREFPREF)),
        (0, 1, 2, 1, W("QListWidget", "sthi_roomList", EXPIGN)),
        (0, 2, label("sthi_fromLabel", "Okres od")),
        (0, 3, W("QDateEdit", "sthi_fromEdit", MINPREF, CALENDAR_POPUP)),
        (1, 0, button("sthi_deleteButton", "Usuń", MINPREF)),
        (1, 2, label("sthi_toLabel", "Okres do")),
        (1, 3, W("QDateEdit", "sthi_toEdit", MINPREF, CALENDAR_POPUP)),
        (1, 4, hsp(158, 20)),
        (2, 0, 1, 5, W("QGraphicsView", "sthi_graphicsView", EXPIGN)),
    ], rowstretch=(1, 1, 5), colstretch=(1, 2, 0, 1, 1)))

    return W("QWidget", "stovePage", layout=grid("gridLayout_7", [
        (0, 0, temp_group("st_roomGroup", "gridLayout_27", "Żądana temperatura",
                          dial("st_askedTempDial", 0, 250), "st_askedTempUp", "st_askedTempDown",
                          hspacing=6, vspacing=15, margins=(None, 0, None, None))),
        (0, 1, temp_group("st_offsetGroup", "gridLayout_73", "Offset pomieszczenia",
                          dial("st_offsetTempDial", -31, 31), "st_offsetTempUp", "st_offsetTempDown",
                          vspacing=15, margins=(None, 0, None, None))),
        (0, 2, room_state),
        (1, 0, 1, 3, tab_widget("st_tabWidget", [program_tab, schedule_tab, history_tab])),
    ], colstretch=(2, 2, 3)))


# --- page 2: watering plans ---------------------------------------------------

DAYS = ["Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"]


def watering_page():
    edit_group = W("QGroupBox", "wp_editGroup", minsize(0, 0), maxsize(MAX, MAX), CENTER, title("Edycja planu"),
                   layout=grid("gridLayout_14", [
                       (0, 0, vbox("verticalLayout", [
                           label("wp_zoneLabel", "Strefy nawadniania", PREFPREF, minsize(0, 0)),
                           W("QListWidget", "wp_zone", PREFIGN, maxsize(MAX, 80)),
                           W("QListWidget", "wp_days", policy("Minimum", "Ignored"), TOGGLE_SELECTION, items=DAYS),
                           button("wp_selectAll", "Wybierz wszystkie dni", policy("Minimum", "Expanding")),
                       ], stretch=(0, 2, 3, 1))),
                       (0, 1, grid("gridLayout_12", [
                           (0, 0, label("wp_startTimeLabel", "Godzina rozpoczęcia", PREFPREF, minsize(0, 0), WRAP)),
                           (0, 1, label("wp_durationTimeLabel", "Czas trwania", PREFPREF, minsize(0, 0), WRAP)),
                           (1, 0, W("QTimeEdit", "wp_startTime", MINPREF)),
                           (1, 1, W("QSpinBox", "wp_durationTime", MINPREF, number("minimum", 1))),
                           (2, 0, 1, 2, W("QCheckBox", "wp_dampSensor", policy("Minimum", "Expanding"),
                                          text("Uwzględnij czujnik wilgoci"))),
                           (3, 0, 1, 2, W("QCheckBox", "wp_rainSensor", policy("Minimum", "Expanding"),
                                          text("Uwzględnij czujnik deszczu"))),
                           (4, 0, 1, 2, W("QCheckBox", "wp_active", policy("Minimum", "Expanding"),
                                          text("Plan aktywny"))),
                       ], rowstretch=(0, 1, 2, 2, 2))),
                   ]))
    log_group = W("QGroupBox", "wp_logGroup", title("Poprzednie nawadniania"), layout=grid("gridLayout_32", [
        (0, 0, W("QListWidget", "wp_log", EXPIGN, NO_SELECTION, WRAP)),
    ]))
    return W("QWidget", "wateringPlanPage", layout=grid("gridLayout_15", [
        (0, 0, edit_group),
        (0, 1, log_group),
        (1, 0, 1, 2, hbox("horizontalLayout_3", [
            hsp(40, 20),
            button("wp_add", "Dodaj", EXPPREF),
            button("wp_delete", "Usuń", EXPPREF),
            button("wp_cancel", "Anuluj", EXPPREF),
            button("wp_save", "Zapisz", EXPPREF),
            hsp(40, 20),
        ])),
        (2, 0, 1, 2, W("QScrollArea", "wp_scrollArea", PREFIGN, VSB_ON, HSB_OFF, boolean("widgetResizable"),
                       children=[W("QWidget", "widget", geometry(0, 0, 66, 16))])),
    ], rowstretch=(6, 1, 5), colstretch=(3, 2)))


# --- page 3: program editor ---------------------------------------------------

def prog_edit_page():
    time_edit_common = [MINPREF, minsize(0, 45), maxsize(16777, MAX), font(16), READ_ONLY, NO_BUTTONS]
    prog_button = [policy("MinimumExpanding", "Preferred"), minsize(0, 45)]
    # Preferred, not Ignored, vertically: the plan below takes the rest, and
    # the editor's rows are never squeezed over each other. The program's name
    # and its strict box have a row of their own below the strip: side by side
    # with it they made the page wider than an 800 x 480 screen.
    strip = hbox("horizontalLayout_10", [
        grid("gridLayout_11", [
            (0, 0, label("sp_fromLabel", "zakres od", MINPREF, minsize(0, 45), maxsize(16777, 16777), font(10), CENTER)),
            (0, 1, icon_button("sp_timeToUp", BLUE_RIGHT, 44, MINPREF)),
            (0, 2, label("sp_toLabel", "zakres do", MINPREF, minsize(0, 45), maxsize(16777, 1677), font(10), CENTER)),
            (0, 3, 2, 1, dial("sp_tempDial", 0, 250)),
            (0, 4, icon_button("sp_tempUp", UP_RED, 44, MINPREF, maxsize(16777, 16777))),
            (1, 0, W("QTimeEdit", "sp_timeFrom", *time_edit_common, display_format("hh:mm"))),
            (1, 1, icon_button("sp_timeToDown", BLUE_LEFT, 44, MINPREF)),
            (1, 2, W("QTimeEdit", "sp_timeTo", *time_edit_common, boolean("keyboardTracking", False),
                     time_value("maximumTime", 23, 59, 59), time_value("time", 0, 0, 59),
                     display_format("hh:mm"))),
            (1, 4, icon_button("sp_tempDown", DOWN, 44, MINPREF, maxsize(16777, 16777))),
        ]),
        hbox("horizontalLayout_9", [
            W("QFrame", "sp_line1", enum("frameShape", "QFrame::VLine"), enum("frameShadow", "QFrame::Sunken"),
              number("midLineWidth", 1)),
            W("QFrame", "sp_line2", enum("frameShape", "QFrame::VLine"), enum("frameShadow", "QFrame::Sunken"),
              number("midLineWidth", 1)),
        ]),
        grid("gridLayout_29", [
            (0, 0, button("sp_saveButton", "Zapisz", *prog_button, maxsize(16777, MAX), font(10))),
            (0, 1, button("sp_copyButton", "Kopiuj", *prog_button, maxsize(16777, MAX), font(10))),
            (1, 0, button("sp_delButton", "Usuń", *prog_button, maxsize(MAX, MAX), font(10))),
            (1, 1, button("sp_cancelButton", "Anuluj", *prog_button, maxsize(16777, MAX), font(10))),
        ]),
    ], stretch=(1, 0, 1))
    name_row = hbox("horizontalLayout_spName", [
        W("MyLineEdit", "sp_nameEdit", EXPPREF, minsize(0, 45), font(14)),
        W("QCheckBox", "sp_strictCheckbox", MINPREF, text("Program niezmienny")),
    ])
    group = W("QFrame", "sp_group", PREFPREF, layout=vbox("verticalLayout_spGroup", [strip, name_row]))
    return W("QWidget", "progEditPage", layout=grid("gridLayout_31", [
        (1, 0, plan_view("sp_graphicsView", PREFIGN)),
        (0, 0, group),
    ], rowstretch=(1, 4)))


# --- page 4: configuration tabs -----------------------------------------------

def timed_rules_tab():
    step = [MINPREF, AUTO_REPEAT]
    frame = W("QFrame", "cc_frame", STYLED_RAISED, layout=hbox("horizontalLayout_19", [
        plan_view("cc_graphView", EXPIGN, VSB_OFF, HSB_OFF),
        hbox("horizontalLayout_7", [
            vbox("verticalLayout_6", [
                W("QComboBox", "cc_dateType", PREFPREF, items=["Cykliczne zdarzenie", "Pojedyncze zdarzenie"]),
                W("QStackedWidget", "cc_stackedWidget", number("currentIndex", 0), children=[
                    W("QWidget", "cDatePage", layout=grid("gridLayout_53", [
                        (0, 0, button("cc_selectDays", "Wybierz dni", MINPREF)),
                        (1, 0, label("cc_daysLabel", "TextLabel", CENTER, WRAP)),
                    ])),
                    W("QWidget", "sDatePage", layout=grid("gridLayout_56", [
                        (1, 0, label("cc_dateLabel", "TextLabel", CENTER)),
                        (0, 0, button("cc_selectDate", "Wybierz datę", MINPREF)),
                    ])),
                ]),
                grid("gridLayout_58", [
                    (0, 1, 1, 2, W("QTimeEdit", "cc_timeEdit", MINPREF, CENTER, NO_BUTTONS, CALENDAR_POPUP)),
                    (1, 0, 1, 2, label("cc_labelHour", "godzina", CENTER)),
                    (1, 2, 1, 2, label("cc_labelMin", "minuta", CENTER)),
                    (2, 0, icon_button("cc_hourUp", RED_UP, 25, *step)),
                    (2, 1, icon_button("cc_hourDown", GREEN_DOWN, 25, *step)),
                    (2, 2, icon_button("cc_minUp", RED_UP, 25, *step)),
                    (2, 3, icon_button("cc_minDown", GREEN_DOWN, 25, *step)),
                ], rowstretch=(2, 1, 3)),
            ], stretch=(1, 3, 3)),
            grid("gridLayout_40", [
                (0, 0, button("cc_actionAddButton", "Dodaj zdarzenie", PREFPREF)),
                (0, 1, button("cc_cancelButton", "Anuluj", PREFPREF)),
                (1, 0, button("cc_actionEditButton", "Edytuj zdarzenie", PREFPREF)),
                (1, 1, button("cc_delButton", "Usuń", PREFPREF)),
                (2, 0, 1, 2, W("QPlainTextEdit", "cc_actionDesc")),
            ], rowstretch=(1, 1, 5)),
        ], stretch=(1, 1)),
    ], stretch=(2, 3)))
    return tab("cc_tab", IMG + "menu_clock.png", "Funkcje okresowe", vbox("verticalLayout_3", [
        frame, rule_table("cc_table")], stretch=(1, 1)))


def rule_buttons(layout_name, prefix, add_name, add_text, edit_name, edit_text, desc_name):
    return grid(layout_name, [
        (0, 0, button(add_name, add_text, PREFPREF)),
        (0, 1, button(prefix + "cancelButton", "Anuluj", PREFPREF)),
        (1, 0, button(edit_name, edit_text, PREFPREF)),
        (1, 1, button(prefix + "delButton", "Usuń", PREFPREF)),
        (2, 0, 1, 2, W("QPlainTextEdit", desc_name)),
    ], rowstretch=(1, 1, 5))


def logic_rules_tab():
    frame = W("QFrame", "lc_frame", STYLED_RAISED, layout=hbox("horizontalLayout_21", [
        plan_view("lc_graphView", EXPIGN, VSB_OFF, HSB_OFF),
        hbox("horizontalLayout_20", [
            vbox("verticalLayout_23", [
                W("QComboBox", "lc_logicTypeCombo", PREFPREF),
                W("QListWidget", "lc_actorList", policy("Expanding", "Expanding"), VSB_ON, HSB_OFF),
            ], stretch=(1, 6)),
            rule_buttons("gridLayout_30", "lc_", "lc_actionAddButton", "Dodaj zdarzenie",
                         "lc_actionEditButton", "Edytuj zdarzenie", "lc_actionDesc"),
        ], stretch=(1, 1)),
    ], stretch=(2, 3)))
    return tab("lc_tab", IMG + "menu_logic.png", "Funkcje logiczne", vbox("verticalLayout_4", [
        frame, rule_table("lc_table")], stretch=(1, 1)))


def motion_tab():
    frame = W("QFrame", "mc_frame", STYLED_RAISED, layout=hbox("horizontalLayout_8", [
        plan_view("mc_graphView", EXPIGN, VSB_OFF, HSB_OFF),
        hbox("horizontalLayout_27", [
            vbox("verticalLayout_24", [
                W("QListWidget", "mc_actorList", policy("Expanding", "Expanding"), VSB_ON, HSB_OFF,
                  TOGGLE_SELECTION),
            ], stretch=(6,)),
            rule_buttons("gridLayout_83", "mc_", "mc_assignAddButton", "Dodaj powiązanie",
                         "mc_assignEditButton", "Edytuj powiązanie", "mc_assignDesc"),
        ], stretch=(1, 1)),
    ], stretch=(2, 3)))
    return tab("mc_tab", IMG + "menu_motion.png", "Czujniki ruchu", vbox("verticalLayout_5", [
        frame, rule_table("mc_table")], stretch=(1, 1)))


def remotes_tab():
    frame1 = W("QFrame", "xcp_frame1", STYLED_RAISED, layout=hbox("horizontalLayout_6", [
        plan_view("xcp_graphView", policy("Minimum", "Ignored"), VSB_OFF, HSB_OFF),
        grid("gridLayout_34", [
            (4, 3, button("xcp_setScene", "Ustaw scene", MINPREF)),
            (5, 0, icon_button("xcp_channelUp", TEMP_UP, 46, MINMIN, AUTO_REPEAT)),
            (5, 1, W("QLCDNumber", "xcp_channel", number("digitCount", 2),
                     prop("value", "<number>0</number>", stdset=False))),
            (5, 2, icon_button("xcp_channelDown", DOWN, 46, MINMIN, AUTO_REPEAT)),
            (5, 3, button("xcp_delScene", "Usuń scene", MINPREF)),
            (0, 3, 4, 1, W("QListWidget", "xcp_functionList", policy("Minimum", "Ignored"), VSB_ON, HSB_OFF)),
            (0, 0, 1, 3, W("QComboBox", "xcp_pilotCombo", PREFPREF)),
            (1, 0, 1, 3, W("QLineEdit", "xcp_pilotName", EXPPREF)),
            (2, 0, 1, 3, label("xcp_channelLabel", "Kanały wybranego pilota", CENTER)),
            (3, 0, 1, 3, W("QLineEdit", "xcp_channelName", EXPPREF)),
            (4, 0, 1, 3, button("xcp_setName", "Zapisz nazwę", MINPREF)),
        ], rowstretch=(1, 1, 1, 1, 1, 1), colstretch=(1, 1, 1, 4)),
    ], stretch=(2, 3)))
    frame2 = W("QFrame", "xcp_frame2", STYLED_RAISED, layout=grid("gridLayout_82", [
        (0, 0, vbox("verticalLayout_7", [
            grid("gridLayout_35", [
                (0, 0, 1, 2, W("QPushButton", "xcp_upShortButton", MINMIN, icon(ROCKER_LEFT, 40),
                               text("Krótkie naciśnięcie w górę"))),
                (0, 2, 1, 2, W("QPushButton", "xcp_downShortButton", MINMIN, icon(ROCKER_RIGHT, 40),
                               text("Krótkie naciśnięcie w dół"))),
                (1, 2, 1, 2, W("QPushButton", "xcp_downLongButton", MINMIN, icon(ROCKER_RIGHT, 40),
                               text("Długie naciśnięcie w dół"))),
                (1, 0, 1, 2, W("QPushButton", "xcp_upLongButton", MINMIN, icon(ROCKER_LEFT, 40),
                               text("Długie naciśnięcie w górę"))),
            ]),
            W("QListWidget", "xcp_commandList", policy("Minimum", "Ignored"), maxsize(MAX, MAX), VSB_ON, HSB_OFF),
        ])),
        (0, 1, grid("gridLayout_37", [
            (0, 0, W("QListView", "xcp_devList", PREFIGN, VSB_ON, HSB_OFF)),
            (0, 1, grid("gridLayout_36", [
                (0, 0, W("QComboBox", "xcp_commandCombo", PREFPREF)),
                (1, 0, button("xcp_cmdParamsButton", "Parametry komendy", MINPREF)),
                (2, 0, label("xcp_cmdParamsLabel", "", CENTER)),
                (3, 0, button("xcp_addCommand", "Dodaj komendę", PREFPREF)),
            ], rowstretch=(1, 1, 2, 1))),
            (1, 0, button("xcp_delCommand", "Usuń komendę", PREFPREF)),
            (1, 1, button("xcp_cancelAddCommand", "Anuluj", MINMIN)),
        ], rowstretch=(5, 1), colstretch=(1, 1))),
    ], colstretch=(1, 1)))
    return tab("xcp_tab", IMG + "menu_pilot.png", "xComfort Pilot", vbox("verticalLayout_8", [
        frame1, frame2], stretch=(1, 1)))


def vrm_command_page(page, page_layout, top_frame, top_grid, view, mode_grid, names, mode_label,
                     command_list, bottom_frame, with_texts):
    up_short, up_long, stop, down_long, down_short = names
    empty = [text("")] if with_texts else []
    mode = [MINMIN]
    upper = W("QFrame", top_frame, STYLED_RAISED, layout=grid(top_grid, [
        (0, 0, 2, 1, plan_view(view, EXPIGN, HSB_OFF, VSB_OFF)),
        (0, 1, grid(mode_grid, [
            (0, 0, W("QPushButton", up_short, *mode, icon(ROUNDED_UP, 40), *empty)),
            (0, 1, W("QPushButton", up_long, *mode, icon(BLUE_UP, 40), *empty)),
            (0, 2, W("QPushButton", stop, *mode, icon(ROCKER_STOP, 40), *empty)),
            (0, 3, W("QPushButton", down_long, *mode, icon(BLUE_DOWN, 40), *empty)),
            (0, 4, W("QPushButton", down_short, *mode, icon(ROUNDED_DOWN, 40), *empty)),
            (1, 0, 1, 5, W("QLabel", mode_label, CENTER, WRAP, *empty)),
        ])),
        (1, 1, W("QListWidget", command_list, policy("Minimum", "Ignored"), maxsize(MAX, MAX), VSB_ON, HSB_OFF,
                 INTERNAL_MOVE)),
    ], margins=(None, 2, None, 2), rowstretch=(1, 2), colstretch=(1, 1)))
    return lambda lower_layout: W("QWidget", page, layout=vbox(page_layout, [
        upper, W("QFrame", bottom_frame, STYLED_RAISED, layout=lower_layout),
    ], margins=(None, 2, None, 2), stretch=(1, 1)))


def vrm_tab():
    list_page = W("QWidget", "vrm_listPage", layout=vbox("verticalLayout_2", [
        W("QFrame", "vrm_topFrame1", STYLED_RAISED, layout=grid("gridLayout_5", [
            (0, 1, button("vrm_addFunction", "Dodaj funkcję", MINPREF)),
            (0, 0, 4, 1, plan_view("vrm_graphView", EXPIGN, HSB_OFF, VSB_OFF)),
            (1, 2, W("MyLineEdit", "vrm_nameEdit", EXPPREF)),
            (2, 2, label("vrm_descLabel", "Opis:")),
            (0, 2, label("vrm_nameLabel", "Nazwa:")),
            (3, 2, W("MyLineEdit", "vrm_descEdit", EXPPREF)),
            (3, 1, button("vrm_restoreFunction", "Przywróć funkcję", MINPREF)),
            (2, 1, button("vrm_deleteFunction", "Usuń funkcję", MINPREF)),
            (1, 1, button("vrm_saveFunction", "Zapisz funkcje", MINPREF)),
        ], margins=(None, 2, None, 2), colstretch=(2, 1, 1))),
        W("QFrame", "vrm_bottomFrame1", STYLED_RAISED, layout=grid("gridLayout_8", [
            (0, 0, 6, 1, W("QListWidget", "vrm_functionList", EXPIGN, VSB_ON, HSB_OFF)),
            (0, 1, 2, 1, vsp(54, 42)),
            (0, 2, 1, 3, W("QComboBox", "vrm_vrmCombo", PREFPREF)),
            (1, 2, 4, 3, W("QListWidget", "vrm_vrmFunctionList", EXPIGN, VSB_ON, HSB_OFF,
                           boolean("dragEnabled"), INTERNAL_MOVE)),
            (2, 1, icon_button("vrm_delFromVrm", BLUE_LEFT, 45)),
            (3, 1, icon_button("vrm_addToVrm", BLUE_RIGHT, 45)),
            (4, 1, 2, 1, vsp(20, 13)),
            (5, 2, icon_button("vrm_functOrderUp", BLUE_UP, 40, MINPREF)),
            (5, 3, button("vrm_functOrderSave", "Zapisz", MINPREF)),
            (5, 4, icon_button("vrm_functOrderDown", BLUE_DOWN, 40, MINPREF)),
        ], rowstretch=(1, 1, 1, 1, 1, 1), colstretch=(3, 0, 1, 1, 1))),
    ], margins=(None, 2, None, 2), stretch=(1, 1)))

    dev_page = vrm_command_page(
        "vrm_devPage", "verticalLayout_17", "vrm_topFrame2", "gridLayout_21", "vrm_graphView2", "gridLayout_16",
        ("vrm_upShortButton", "vrm_upLongButton", "vrm_stopButton", "vrm_downLongButton", "vrm_downShortButton"),
        "vrm_buttonModeLabel", "vrm_commandList", "vrm_bottomFrame2", True)(hbox("horizontalLayout_4", [
            W("QListView", "vrm_devList", policy("Minimum", "Ignored"), VSB_ON, HSB_OFF),
            grid("gridLayout_10", [
                (0, 0, W("QComboBox", "vrm_commandCombo", PREFMIN)),
                (0, 1, button("vrm_addCommand", "Dodaj komendę", PREFPREF)),
                (1, 0, button("vrm_cmdParamsButton", "Parametry komendy", MINPREF)),
                (1, 1, button("vrm_modCommand", "Zapisz zmiany", PREFPREF)),
                (2, 0, 2, 1, label("vrm_cmdParamsLabel", "", CENTER, WRAP)),
                (2, 1, button("vrm_delCommand", "Usuń komendę", MINMIN)),
                (3, 1, button("vrm_cancelAddCommand", "Anuluj", PREFPREF)),
            ]),
        ], stretch=(2, 1)))

    temp_page = vrm_command_page(
        "vrm_tempPage", "verticalLayout_16", "vrm_topFrame3", "gridLayout_50", "vrm_graphView3", "gridLayout_17",
        ("vrm_upShortButton2", "vrm_upLongButton2", "vrm_stopButton2", "vrm_downLongButton2",
         "vrm_downShortButton2"),
        "vrm_buttonModeLabel2", "vrm_commandList2", "vrm_bottomFrame3", False)(grid("gridLayout_22", [
            (0, 0, 4, 1, W("QListWidget", "vrm_roomList", EXPIGN, VSB_ON, TOGGLE_SELECTION)),
            (2, 2, button("vrm_delProgram", "Usuń", MINPREF)),
            (3, 2, button("vrm_cancelAddProgram", "Anuluj", MINPREF)),
            (0, 1, 4, 1, W("QListWidget", "vrm_programList", EXPIGN, VSB_ON)),
            (0, 2, button("vrm_addProgram", "Dodaj program", MINPREF)),
            (1, 2, button("vrm_modProgram", "Zapisz zmiany", MINPREF)),
        ], colstretch=(2, 2, 1)))

    event_page = vrm_command_page(
        "vrm_eventPage", "verticalLayout_15", "vrm_topFrame4", "gridLayout_51", "vrm_graphView4", "gridLayout_49",
        ("vrm_upShortButton3", "vrm_upLongButton3", "vrm_stopButton3", "vrm_downLongButton3",
         "vrm_downShortButton3"),
        "vrm_buttonModeLabel3", "vrm_commandList3", "vrm_bottomFrame4", False)(hbox("horizontalLayout_25", [
            W("QListWidget", "vrm_eventList", EXPIGN, VSB_ON),
            grid("gridLayout_42", [
                (0, 0, W("QComboBox", "vrm_eventCmdCombo", PREFMIN)),
                (0, 1, button("vrm_addEvent", "Dodaj Funkcję", PREFPREF)),
                (1, 0, button("vrm_eventParamsButton", "Parametry komendy", MINPREF)),
                (1, 1, button("vrm_modEvent", "Zapisz zmiany", PREFPREF)),
                (2, 0, 2, 1, label("vrm_eventParamsLabel", "", CENTER, WRAP)),
                (2, 1, button("vrm_delEvent", "Usuń Funkcję", MINMIN)),
                (3, 1, button("vrm_cancelAddEvent", "Anuluj", PREFPREF)),
            ], colstretch=(1, 1)),
        ], stretch=(2, 1)))

    return tab("vrm_tab", IMG + "menu_panel.png", "Wirtualny Room Manager", grid("gridLayout_4", [
        (0, 0, W("QFrame", "vrm_buttonsFrame", STYLED_RAISED, layout=hbox("horizontalLayout_17", [
            hsp(123, 20),
            button("vrm_listPageButton", "Lista scen", MINPREF),
            button("vrm_devPageButton", "Aktorzy", MINPREF),
            button("vrm_tempPageButton", "Temperatura", MINPREF),
            button("vrm_eventPageButton", "Funkcje", MINPREF),
            hsp(123, 20),
        ], spacing=6, margins=(None, None, None, 9), stretch=(1, 1, 1, 1, 1, 1)))),
        (1, 0, W("QStackedWidget", "vrm_stackedWidget", number("currentIndex", 0),
                 children=[list_page, dev_page, temp_page, event_page])),
    ], spacing=0, margins=(None, 2, None, 2), rowstretch=(1, 10)))


def led_tab():
    def step(name, path):
        return icon_button(name, path, 40, MINPREF, AUTO_REPEAT)

    def seconds(name, minimum):
        return W("QDoubleSpinBox", name, MINPREF, CENTER, NO_BUTTONS, number("decimals", 2),
                 double("minimum", minimum), double("value", 5.0), suffix("[s.]"))

    up_frame = W("QFrame", "dv_frameUp", STYLED_RAISED, layout=hbox("horizontalLayout_18", [
        vbox("verticalLayout_18", [
            button("dv_colorButton", "Kolory", MINPREF),
            button("dv_ledButton", "  Programy LED  ", MINPREF),
            button("dv_rgbButton", "  Programy RGB  ", MINPREF),
            vsp(93, 50),
        ], stretch=(1, 1, 1, 2)),
        W("QListWidget", "dv_listWidget"),
        vbox("verticalLayout_19", [
            vsp(20, 20),
            icon_button("dv_upButton", BLUE_UP, 40, MINPREF),
            icon_button("dv_downButton", BLUE_DOWN, 40, MINPREF),
            vsp(20, 20),
        ], stretch=(1, 1, 1, 1)),
        grid("gridLayout_81", [
            (0, 0, button("dv_newButton", "Dodaj nowy", MINPREF)),
            (0, 1, button("dv_delButton", "Usuń", MINPREF)),
            (1, 0, label("dv_nameLabel", "Nazwa", CENTER)),
            (1, 1, W("QLineEdit", "dv_nameEdit", EXPPREF)),
            (2, 0, 1, 2, button("dv_saveButton", "Zapisz zmiany", MINPREF)),
            (4, 0, 1, 2, W("QComboBox", "dv_testCircuit", PREFPREF)),
            (3, 0, 1, 2, label("dv_testCircuitLabel", "Testuj na", CENTER)),
        ], colstretch=(1, 1)),
    ]))
    editor = W("QGroupBox", "dv_groupBoxDowm", title("Ułóż własną melodię"), layout=grid("gridLayout_79", [
        (0, 0, grid("gridLayout_78", [
            (0, 0, 1, 3, label("dv_timeLabel", "Długość programu", CENTER)),
            (1, 0, step("dv_downTime", BLUE_LEFT)),
            (1, 1, seconds("dv_time", 0.5)),
            (1, 2, step("dv_upTime", BLUE_RIGHT)),
            (2, 0, 1, 3, label("dv_timeLabelScale", "Przeskaluj do długości", CENTER)),
            (3, 0, step("dv_downTimeScale", BLUE_LEFT)),
            (3, 1, seconds("dv_timeScale", 0.5)),
            (3, 2, step("dv_upTimeScale", BLUE_RIGHT)),
            (4, 0, 1, 3, label("dv_pointTimeLabel", "Pozycja punktu", CENTER)),
            (5, 0, step("dv_downPointTime", BLUE_LEFT)),
            (5, 1, seconds("dv_pointTime", 0.01)),
            (5, 2, step("dv_upPointTime", BLUE_RIGHT)),
            (6, 0, step("dv_upPointValue", BLUE_UP)),
            (6, 1, W("QSpinBox", "dv_pointValue", MINPREF, NO_BUTTONS, number("maximum", 255),
                     number("value", 0))),
            (6, 2, step("dv_downPointValue", BLUE_DOWN)),
            (7, 0, 1, 3, button("dv_pointDelete", "Usuń punkt", MINPREF, minsize(0, 30))),
        ])),
        (0, 1, plan_view("dv_graphicsView")),
    ]))
    return tab("dv_tab", IMG + "menu_devices.png", "LED && RGB", grid("gridLayout_80", [
        (0, 0, up_frame), (1, 0, editor)], rowstretch=(2, 3)))


def devices_tab():
    on_off_items = ["Natychmiastowy", "Płynny"]
    xc_desc = W("QWidget", "dev_xcDesc", layout=grid("gridLayout_75", [
        (0, 0, label("dev_nameLabel_xc", "Nazwa")),
        (0, 1, W("QLineEdit", "dev_nameEdit_xc", EXPPREF)),
        (1, 0, label("dev_descLabel_xc", "Opis urządzenia")),
        (1, 1, label("dev_desc_xc", "Switch", WRAP)),
        (2, 0, label("dev_onOffTypeLabel_xc", "Sposób włączania")),
        (2, 1, W("QComboBox", "dev_onOffType_xc", PREFPREF, items=on_off_items)),
        (3, 0, label("dev_signalBatteryLabel", "Sygnał / Bateria")),
        (3, 1, label("dev_signalBattery", "Jakość sygnału", WRAP)),
        (4, 0, label("dev_lastDateLabel_xc", "Ostatni komunikat")),
        (4, 1, label("dev_lastDate_xc", "brak danych", WRAP)),
    ], vspacing=6, margins=(0, 0, 0, 0), colstretch=(1, 3)))
    dv_desc = W("QWidget", "dev_dvDesc", layout=grid("gridLayout_25", [
        (0, 0, label("dev_nameLabel_dv", "Nazwa")),
        (0, 1, 1, 3, W("QLineEdit", "dev_nameEdit_dv", EXPPREF)),
        (1, 0, label("dev_descLabel_dv", "Opis urządzenia")),
        (1, 1, 1, 3, label("dev_desc_dv", "Switch", WRAP)),
        (2, 0, 2, 1, label("dev_onOffTypeLabel_dv", "Sposób włączania")),
        (2, 1, 1, 3, W("QComboBox", "dev_onOffType_dv", PREFPREF, items=on_off_items)),
        (3, 1, icon_button("dev_onOffTimeUp", RED_UP, 40, MINPREF)),
        (3, 2, W("QSpinBox", "dev_onOffTime", MINPREF, CENTER, NO_BUTTONS, number("minimum", 1),
                 number("maximum", 10), suffix(" sekund"))),
        (3, 3, icon_button("dev_onOffTimeDown", GREEN_DOWN, 40, MINPREF)),
        (4, 0, label("dev_lastDateLabel_dv", "Ostatni komunikat")),
        (4, 1, 1, 3, label("dev_lastDate_dv", "brak danych", WRAP)),
    ], spacing=6, margins=(0, 0, 0, 0), colstretch=(1, 1, 1, 1)))
    error_types = W("QWidget", "dev_displayErrorWidget", layout=grid("gridLayout_74", [
        (0, 0, label("dev_errorDisplayLabel", "Zaznacz typy błędów do wyświetlania", CENTER, WRAP)),
        (0, 1, W("QListWidget", "dev_errorDisplayWidget", TOGGLE_SELECTION)),
    ], hspacing=6, vspacing=0, margins=(0, 0, 0, 0), colstretch=(1, 3)))
    error_list = W("QWidget", "dev_showErrorWidget", layout=grid("gridLayout_76", [
        (0, 0, W("QTableWidget", "dev_errorListWidget", SINGLE_SELECTION, ROW_SELECTION,
                 columns=["Data", "Opis błędu"])),
    ], margins=(0, 0, 0, 0)))
    return tab("dev_tab", IMG + "menu_profile.png", "Urządzenia", grid("gridLayout_63", [
        (0, 0, W("QFrame", "dev_frame1", STYLED_RAISED, layout=grid("gridLayout_23", [
            (0, 0, plan_view("dev_graphView")),
            (1, 0, W("QListView", "dev_list")),
        ]))),
        (0, 1, W("QFrame", "dev_frame2", STYLED_RAISED, layout=grid("gridLayout_77", [
            (0, 0, 1, 2, W("QStackedWidget", "dev_descStackedWidget", number("currentIndex", 0),
                           children=[xc_desc, dv_desc])),
            (1, 0, label("dev_statusLabel", "Sprawdź status")),
            (1, 1, button("dev_statusButton", "Sprawdź status", MINPREF)),
            (2, 0, label("dev_errorShowLabel", "Lista błędów")),
            (2, 1, button("dev_errorButton", "Pokaż listę błędów", MINPREF)),
            (3, 0, 1, 2, W("QStackedWidget", "dev_errorStackedWidget", number("currentIndex", 0),
                           children=[error_types, error_list])),
            (4, 0, button("dev_updateButton", "Aktualizuj", MINPREF)),
            (4, 1, button("dev_saveButton", "Zapisz zmiany", MINPREF)),
        ], rowstretch=(4, 1, 1, 3, 1), colstretch=(1, 3)))),
    ], colstretch=(2, 3)))


def button_bar(frame, layout_name, names_texts):
    return W("QFrame", frame, STYLED_RAISED, layout=hbox(layout_name, [
        hsp(123, 20), *[button(n, t, MINPREF) for n, t in names_texts], hsp(123, 20),
    ], stretch=(1,) * 7))


def history_page(page, page_layout, group, group_layout, prefix, first_combo):
    return W("QWidget", page, layout=grid(page_layout, [
        (0, 0, W("QGroupBox", group, title("Filtr danych"), layout=hbox(group_layout, [
            W("QComboBox", first_combo, PREFPREF),
            W("QComboBox", prefix + "histActivityCombo", PREFPREF),
            label(prefix + "histFromLabel", "Od:"),
            W("QDateTimeEdit", prefix + "histFromEdit", MINPREF, CALENDAR_POPUP),
            label(prefix + "histToLabel", "Do:"),
            W("QDateTimeEdit", prefix + "histToEdit", MINPREF, CALENDAR_POPUP),
            button(prefix + "histSearch", "Szukaj", MINPREF),
            button(prefix + "histClear", "Czyść", MINPREF),
        ], stretch=(1, 1, 0, 1, 0, 1, 1, 1)))),
        (1, 0, W("QTableWidget", prefix + "histTable", ROW_SELECTION)),
    ], rowminheight=(80,)))


def list_page(page, page_layout, group, group_title, group_layout, scroll, contents):
    return W("QWidget", page, layout=grid(page_layout, [
        (0, 0, W("QGroupBox", group, title(group_title), layout=grid(group_layout, [
            (0, 0, W("QScrollArea", scroll, boolean("widgetResizable"),
                     children=[W("QWidget", contents, geometry(0, 0, 768, 477))])),
        ]))),
    ]))


def applications_tab():
    repeat_step = [MINPREF, AUTO_REPEAT, number("autoRepeatInterval", 100)]
    dev_page = W("QWidget", "cd_devPage", layout=grid("gridLayout_20", [
        (0, 0, hsp(140, 20)),
        (0, 1, grid("gridLayout_18", [
            (0, 0, label("cd_nameLabel", "Nazwa urządzenia")),
            (0, 1, W("QLineEdit", "cd_nameEdit", EXPPREF)),
            (1, 0, label("cd_descLabel", "Opis opcjonalny")),
            (1, 1, 1, 2, W("QTextEdit", "cd_descEdit", EXPIGN)),
            (2, 0, label("cd_viewLabel", "Powiększenie głównych widoków")),
            (2, 1, 1, 2, hbox("horizontalLayout_5", [
                icon_button("cd_devResDown", BLUE_LEFT, 35, *repeat_step),
                W("QSpinBox", "cd_devScaleBox", MINPREF, CENTER, NO_BUTTONS, number("minimum", 10),
                  number("maximum", 200), suffix(" %")),
                icon_button("cd_devResUp", BLUE_RIGHT, 35, *repeat_step),
            ], stretch=(1, 2, 1))),
            (3, 0, label("cd_devActiveLabel", "Urządzenie aktywne")),
            (3, 1, 1, 2, W("QCheckBox", "cd_devActiveCheckbox", MINPREF, text("Urządzenie aktywne"))),
            (4, 0, label("cd_validToLabel", "Urządzenie ważne do")),
            (4, 1, W("QCheckBox", "cd_validUnlimitedCheckbox", MINPREF, text("Bezterminowo"))),
            (4, 2, W("QDateEdit", "cd_validToEdit", MINPREF, enum("buttonSymbols", "QAbstractSpinBox::UpDownArrows"),
                     CALENDAR_POPUP)),
            (5, 0, label("cd_pinAuthModeLabel", "Autoryzacja PIN'em")),
            (6, 1, W("QLineEdit", "cd_pinEdit", EXPPREF, PASSWORD)),
            (5, 1, W("ElidingComboBox", "cd_pinAuthMode", PREFPREF)),
            (6, 0, label("cd_pinLabel", "PIN")),
            (6, 2, hsp(178, 20)),
            (7, 0, label("cd_pinLabel2", "Powtórz PIN")),
            (7, 1, W("QLineEdit", "cd_pinEdit2", EXPPREF, PASSWORD)),
            (9, 0, label("cd_lastLogLabel", "Ostatnie zalogowanie")),
            (9, 1, 1, 2, label("cd_lastLog", "2015-04-05 12:22:22")),
            (8, 0, label("cd_versionLabel", "Wersja aplikacji")),
            (8, 1, label("cd_version", "2015-04-05 12:22:22")),
        ], rowstretch=(1, 2, 1, 1, 1, 1, 1, 1, 1, 1), colstretch=(1, 2, 1))),
        (0, 2, hsp(139, 20)),
        (1, 0, 1, 3, hbox("horizontalLayout_15", [
            hsp(40, 20),
            button("cd_saveDev", "Zapisz zmiany", PREFPREF),
            button("cd_cancelDev", "Anuluj", MINPREF),
            button("cd_delDev", "Usuń urządzenie", MINPREF),
            hsp(40, 20),
        ], stretch=(2, 1, 1, 1, 2))),
    ], rowstretch=(5, 0), colstretch=(1, 4, 1), rowminheight=(0, 40)))

    install_page = W("QWidget", "cd_installPage", layout=grid("gridLayout_69", [
        (0, 0, hsp(140, 20)),
        (0, 1, grid("gridLayout_33", [
            (0, 0, hsp(40, 20)),
            (0, 1, button("cd_portOpenButton", "Otwórz port", MINPREF)),
            (0, 2, hsp(40, 20)),
            (1, 0, 1, 3, label("cd_installFeedback", "", CENTER, WRAP)),
        ], rowstretch=(1, 4), colstretch=(1, 4, 1))),
        (0, 2, hsp(139, 20)),
        (1, 1, vsp(20, 241)),
    ], colstretch=(1, 4, 1)))

    pin_field = [EXPPREF, PASSWORD]
    pin_page = W("QWidget", "cd_pinPage", layout=grid("gridLayout_72", [
        (0, 0, hsp(211, 20)),
        (0, 1, W("QGroupBox", "cd_groupBox2", title("PIN dostępu"), layout=grid("gridLayout_71", [
            (1, 0, label("cd_newPinLabel", "Nowy PIN", RIGHT_VCENTER)),
            (4, 1, button("cd_cancelPin", "Anuluj", MINPREF, minsize(0, 40))),
            (0, 0, label("cd_oldPinLabel", "Aktualny PIN", RIGHT_VCENTER)),
            (1, 1, W("MyLineEdit", "cd_newPin", *pin_field)),
            (2, 1, W("MyLineEdit", "cd_newPin2", *pin_field)),
            (0, 1, W("MyLineEdit", "cd_oldPin", *pin_field)),
            (2, 0, label("cd_newPinLabel2", "Powtórz nowy PIN", RIGHT_VCENTER)),
            (5, 1, W("ElidingComboBox", "cd_pinAuthMode_2", PREFPREF)),
            (4, 0, button("cd_savePin", "Zapisz", MINPREF, minsize(0, 40))),
            (5, 0, label("cd_pinAuthModeLabel_2", "Pytaj o PIN", RIGHT_VCENTER)),
            (3, 1, W("QCheckBox", "cd_showPin", text("Pokaż PIN'y"))),
        ], colstretch=(1, 1)))),
        (0, 2, hsp(211, 20)),
        (1, 1, vsp(20, 192)),
    ], rowstretch=(3, 2), colstretch=(1, 2, 1)))

    return tab("cd_tab", IMG + "menu_devices.png", "Aplikacje", vbox("verticalLayout_14", [
        button_bar("cd_buttonsFrame", "horizontalLayout_13", [
            ("cd_list", "Lista aplikacji"), ("cd_add", "Dodaj"), ("cd_mod", "Modyfikuj"), ("cd_del", "Usuń"),
            ("cd_history", "Historia logowań"), ("cd_pinPageButton", "Mój PIN")]),
        W("QStackedWidget", "cd_stackedWidget", number("currentIndex", 0), children=[
            list_page("cd_groupPage", "gridLayout_67", "cd_groupBox", "Aplikacje", "gridLayout_68",
                      "cd_scrollArea", "scrollAreaWidgetContents_3"),
            dev_page,
            install_page,
            history_page("cd_historyPage", "gridLayout_70", "cd_historyGroup", "horizontalLayout_16", "cd_",
                         "cd_histDevCombo"),
            pin_page,
        ]),
        label("cd_devPageText", "dev_devPageText", CENTER),
    ], stretch=(1, 10, 0)))


def users_tab():
    read_only_list = [EXPIGN, font(15), READ_ONLY]
    account_page = W("QWidget", "us_accountPage", layout=vbox("verticalLayout_11", [
        grid("gridLayout_57", [
            (7, 3, button("us_rightsModify", "Modyfikuj", MINPREF)),
            (7, 4, hsp(228, 20)),
            (3, 3, button("us_devicesModify", "Modyfikuj", MINPREF)),
            (3, 4, hsp(228, 20)),
            (0, 1, 1, 2, W("QLineEdit", "us_nameEdit", EXPPREF)),
            (1, 0, label("us_passLabel", "Hasło użytkownika")),
            (1, 1, 1, 2, W("QLineEdit", "us_passEdit", EXPPREF, PASSWORD)),
            (2, 0, label("us_pass2Label", "Powtórz hasło")),
            (6, 0, label("us_activeLabel", "Użytkownik aktywny")),
            (7, 0, label("us_validLabel", "Konto ważne do")),
            (7, 2, W("QDateEdit", "us_validToEdit", MINPREF, CALENDAR_POPUP)),
            (4, 3, 1, 2, label("us_rightsLabel", "Uprawnienia użytkownika")),
            (6, 1, 1, 2, W("QCheckBox", "us_userActiveCheckbox", MINPREF, text("użytkownik aktywny"))),
            (3, 1, 3, 2, W("QTextEdit", "us_descEdit", policy("Expanding", "Maximum"))),
            (3, 0, 3, 1, label("us_descLabel", "Opis opcjonalny")),
            (0, 3, 1, 2, label("us_devicesLabel", "Lista urządzeń na które użytkownik może się logować")),
            (2, 1, 1, 2, W("QLineEdit", "us_pass2Edit", EXPPREF, PASSWORD)),
            (7, 1, W("QCheckBox", "us_validUnlimitedCheckbox", MINPREF, text("bezterminowo"))),
            (0, 0, label("us_nameLabel", "Nazwa użytkownika")),
            (5, 3, 2, 2, W("QPlainTextEdit", "us_rightsText", *read_only_list)),
            (1, 3, 2, 2, W("QPlainTextEdit", "us_devicesText", *read_only_list)),
        ], rowstretch=(1,) * 8, colstretch=(1, 1, 1, 1, 2)),
        hbox("horizontalLayout_12", [
            hsp(40, 20),
            button("us_saveUser", "Zapisz dane", PREFPREF),
            button("us_cancelUser", "Anuluj", MINPREF),
            button("us_delUser", "Usuń konto", MINPREF),
            hsp(40, 20),
        ], stretch=(2, 1, 1, 1, 2)),
    ], stretch=(8, 1)))

    pass_field = [EXPPREF, PASSWORD]
    pass_page = W("QWidget", "us_passPage", layout=grid("gridLayout_28", [
        (0, 0, hsp(225, 20)),
        (0, 1, W("QGroupBox", "us_groupBox3", title("Haslo dostępu"), layout=grid("gridLayout_65", [
            (5, 0, button("us_savePass", "Zapisz", MINPREF, minsize(0, 40))),
            (3, 0, label("us_newPassLabel2", "Powtórz nowe hasło", RIGHT_VCENTER)),
            (0, 1, W("MyLineEdit", "us_userName", EXPPREF, READ_ONLY)),
            (3, 1, W("MyLineEdit", "us_newPass2", *pass_field)),
            (0, 0, label("us_userNameLabel", "Nazwa użytkownika", RIGHT_VCENTER)),
            (2, 1, W("MyLineEdit", "us_newPass", *pass_field)),
            (2, 0, label("us_newPassLabel", "Nowe hasło", RIGHT_VCENTER)),
            (1, 1, W("MyLineEdit", "us_oldPass", *pass_field)),
            (5, 1, button("us_cancelPass", "Anuluj", MINPREF, minsize(0, 40))),
            (1, 0, label("us_oldPassLabel", "Stare hasło", RIGHT_VCENTER)),
            (4, 1, W("QCheckBox", "us_showPass", text("Pokaż hasła"))),
        ], colstretch=(1, 1)))),
        (0, 2, hsp(225, 20)),
        (1, 1, vsp(20, 249)),
    ], rowstretch=(3, 2), colstretch=(1, 2, 1)))

    return tab("us_tab", IMG + "menu_users.png", "Użytkownicy", vbox("verticalLayout_12", [
        button_bar("us_buttonsFrame", "horizontalLayout_11", [
            ("us_list", "Lista kont"), ("us_add", "Dodaj"), ("us_mod", "Modyfikuj"), ("us_del", "Usuń"),
            ("us_history", "Historia logowań")]),
        W("QStackedWidget", "us_stackedWidget", number("currentIndex", 0), children=[
            list_page("us_groupPage", "gridLayout_55", "us_groupBox", "Użytkownicy", "gridLayout_54",
                      "us_scrollArea", "scrollAreaWidgetContents_2"),
            account_page,
            history_page("us_historyPage", "gridLayout_59", "us_historyGroup", "horizontalLayout_14", "us_",
                         "us_histUserCombo"),
            pass_page,
        ]),
        label("us_accPageText", "us_accPageText", CENTER),
    ], stretch=(1, 10, 0)))


def settings_tab():
    update_frame = W("QFrame", "cp_updateFrame", STYLED_RAISED, layout=hbox("horizontalLayout_26", [
        vbox("verticalLayout_21", [
            vbox("verticalLayout_20", [
                grid("gridLayout_66", [
                    (0, 0, label("cp_serverVersionLabel", "Aktualna wersja serwera")),
                    (0, 1, label("cp_serverVersion", "TextLabel", minsize(60, 0))),
                    (0, 2, hsp(88, 20)),
                    (1, 0, label("cp_newVersionLabel", "Dostępna nowa wersja")),
                    (1, 1, label("cp_newVersion", "TextLabel", minsize(60, 0))),
                    (1, 2, W("QCheckBox", "cp_sendReport", MINPREF, text("wyślij raport"))),
                ]),
                hbox("horizontalLayout_23", [
                    button("cp_infoButton", "Informacje", MINPREF),
                    button("cp_updateButton", "Aktualizuj", MINPREF),
                    button("cp_checkButton", "Sprawdź dostępność", MINPREF),
                ]),
            ], stretch=(1, 1)),
            W("QTextEdit", "cp_logEdit"),
        ], stretch=(1, 2)),
        hsp(244, 198),
    ], stretch=(1, 1)))
    settings_group = W("QGroupBox", "cp_groupBox1", title("Ustawienia"), layout=hbox("horizontalLayout_24", [
        grid("gridLayout_24", [
            (0, 0, 1, 3, W("QCheckBox", "cp_keyboard", MINPREF, text("Pokaż wirtualną klawiaturę"))),
            (1, 0, label("cp_mainWinModeLabel", "Tryb głównego okna", LEFT_VCENTER)),
            (1, 1, 1, 2, W("QComboBox", "cp_mainWinMode", PREFPREF,
                           items=["Normalne okno", "Okno bez ramek", "Pełen ekran"])),
            (2, 0, 1, 3, label("cp_autostartLabel", "Autostart aplikacji", CENTER)),
            (3, 0, 1, 2, W("QCheckBox", "cp_autostartCheckbox", MINPREF, text("Połącz po uruchomieniu"))),
            (3, 2, W("QComboBox", "cp_autostartCombo", PREFPREF)),
            (4, 0, 1, 2, W("QCheckBox", "cp_lockScreen", MINPREF, text("Zablokuj ekran po"))),
            (4, 2, W("QSpinBox", "cp_lockScreenTime", MINPREF, number("minimum", 1), suffix(" [min]"))),
            (5, 0, 1, 2, label("cp_pinchValueLabel", "Szybkość powiększania obrazów")),
            (5, 2, W("QComboBox", "cp_pinchValue", PREFPREF, items=[str(i) for i in range(1, 11)])),
            (6, 2, vsp(20, 40)),
        ], rowstretch=(1,) * 7),
        grid("gridLayout_41", [
            (0, 0, 1, 2, button("cp_serviceButton", "Otwórz połączenie serwisowe", MINPREF)),
            (1, 0, 1, 2, label("cp_serviceLabel", "TextLabel", CENTER)),
            (2, 0, 1, 2, label("cp_emailCfgLabel", "Konfiguracja konta email", CENTER, WRAP)),
            (3, 0, label("cp_serverLabel", "Serwer")),
            (3, 1, W("QLineEdit", "cp_serverEdit", EXPPREF)),
            (4, 0, label("cp_loginLabel", "Login")),
            (4, 1, W("QLineEdit", "cp_loginEdit", EXPPREF)),
            (5, 0, label("cp_passLabel", "Hasło")),
            (5, 1, W("QLineEdit", "cp_passEdit", EXPPREF, PASSWORD)),
            (6, 0, label("cp_testLabel", "Test email")),
            (6, 1, W("QLineEdit", "cp_testEmail", EXPPREF)),
            (7, 0, 1, 2, hbox("horizontalLayout_22", [
                button("cp_saveEmail", "Sprawdź i zapisz", MINPREF),
                button("cp_refreshEmail", "Odśwież", MINPREF),
            ])),
            (8, 0, 1, 2, vsp(188, 15)),
        ], rowstretch=(1,) * 9),
    ], stretch=(1, 1)))
    return tab("cp_tab", IMG + "menu_settings.png", "Ustawienia", grid("gridLayout_26", [
        (1, 0, 1, 2, update_frame),
        (0, 0, 1, 2, settings_group),
    ], rowstretch=(1, 1), colstretch=(1, 1)))


def config_page():
    tabs = [timed_rules_tab(), logic_rules_tab(), motion_tab(), remotes_tab(), vrm_tab(), led_tab(),
            devices_tab(), applications_tab(), users_tab(), settings_tab()]
    return W("QWidget", "configPage", layout=grid("gridLayout_19", [
        (0, 0, tab_widget("c_tabWidget", [scrolled(t) for t in tabs])),
    ]))


# --- pages 5 to 8 -------------------------------------------------------------

def demo_page():
    return W("QWidget", "demoPage1", layout=grid("gridLayout_43", [
        (0, 2, vsp(20, 123)),
        (1, 0, hsp(194, 20)),
        (1, 1, 1, 2, W("QFrame", "dp1_frame", STYLED_RAISED, layout=grid("gridLayout_39", [
            (0, 0, grid("gridLayout_38", [
                (0, 0, hsp(40, 20)),
                (0, 1, label("dp1_projectLabel", "Wybierz projekt")),
                (0, 2, W("QComboBox", "dp1_projectCombo", PREFMIN)),
                (0, 3, hsp(40, 20)),
                (1, 0, hsp(138, 20)),
                (1, 3, hsp(138, 20)),
                (2, 0, 1, 4, label("dp1_description", "", CENTER, WRAP)),
                (1, 1, button("dp1_connect", "Połącz", MINMIN)),
                (1, 2, button("dp1_back", "Powrót", MINMIN)),
            ], rowstretch=(1, 1, 1), colstretch=(1, 1, 1, 1))),
        ], margins=(19, 19, 19, 19)))),
        (1, 3, hsp(194, 20)),
        (2, 1, vsp(20, 123)),
    ], rowstretch=(1, 3, 1), colstretch=(1, 2, 2, 1)))


def install_page():
    return W("QWidget", "installPage", layout=grid("gridLayout_46", [
        (1, 0, hsp(160, 20)),
        (1, 1, W("QFrame", "frame", STYLED_RAISED, layout=grid("gridLayout_45", [
            (0, 0, 1, 2, label("ip_title", "Instalacja aplikacji Velmora dla komputera PC", CENTER)),
            (1, 0, label("ip_winModeLabel", "Wybór trybu okna:")),
            (1, 1, W("QComboBox", "ip_winModeCombo", PREFPREF)),
            (2, 0, label("ip_ipLabel", "IP serwera:")),
            (2, 1, W("QLineEdit", "ip_ipEdit", EXPPREF)),
            (3, 0, label("ip_descLabel", "Opis komputera PC:")),
            (3, 1, W("QLineEdit", "ip_descEdit", EXPPREF)),
            (4, 0, 1, 2, grid("gridLayout_44", [
                (0, 0, button("ip_connect", "Połącz", MINPREF)),
                (0, 1, button("ip_back", "Powrót", MINPREF)),
                (1, 0, 1, 2, label("ip_feedback", "", CENTER)),
            ], rowstretch=(1, 1))),
        ], rowstretch=(0, 1, 1, 1, 2)))),
        (1, 2, hsp(160, 20)),
        (0, 1, vsp(20, 40)),
        (2, 1, vsp(20, 40)),
    ], rowstretch=(1, 4, 1), colstretch=(1, 4, 1)))


def first_page():
    return W("QWidget", "firstPage", layout=grid("gridLayout_48", [
        (0, 0, 1, 3, W("PictureLabel", "fp_imageLabel", text(""))),
        (1, 0, hsp(230, 20)),
        (1, 1, W("QFrame", "frame_2", STYLED_RAISED, layout=grid("gridLayout_47", [
            (0, 0, 1, 4, label("fp_label", "Więcej o projekcie Velmora: " + PROJECT_ADDRESS, font(15), CENTER)),
            (1, 1, label("fp_languageLabel", "Wybierz język", CENTER)),
            (1, 2, W("QComboBox", "fp_languageCombo", PREFMIN)),
            (2, 1, 1, 2, button("fp_myHome", "Połącz z moim domem", MINMIN)),
            (3, 0, hsp(158, 20)),
            (3, 1, 1, 2, button("fp_demoServer", "Demo serwer", MINMIN)),
            (3, 3, hsp(158, 20)),
            (4, 1, 1, 2, button("fp_exit", "Zamknij aplikacje", MINMIN)),
        ], colstretch=(1, 2, 2, 1)))),
        (1, 2, hsp(230, 20)),
    ], rowstretch=(3, 2)))


def auth_page():
    key = [policy("Minimum", "Expanding"), font(15)]
    pin_page = W("QWidget", "pinAuthPage", layout=grid("gridLayout_52", [
        (0, 0, grid("gridLayout_13", [
            (0, 1, 1, 2, W("QLineEdit", "ap_edit", policy("Expanding", "Expanding"), PASSWORD, READ_ONLY)),
            (1, 0, hsp(40, 20)),
            (1, 1, button("ap_ok", "OK", *key)),
            (1, 2, button("ap_delete", "Kasuj", *key)),
            (1, 3, hsp(40, 20)),
            (2, 0, button("ap_1", "1", *key)),
            (2, 1, 1, 2, button("ap_2", "2", *key)),
            (2, 3, button("ap_3", "3", *key)),
            (3, 0, button("ap_4", "4", *key)),
            (3, 1, 1, 2, button("ap_5", "5", *key)),
            (3, 3, button("ap_6", "6", *key)),
            (4, 0, button("ap_7", "7", *key)),
            (4, 1, 1, 2, button("ap_8", "8", *key)),
            (4, 3, button("ap_9", "9", *key)),
            (5, 0, hsp(40, 20)),
            (5, 1, 1, 2, button("ap_0", "0", *key)),
            (5, 3, hsp(40, 20)),
        ], colstretch=(2, 1, 1, 2))),
    ]))
    pass_page = W("QWidget", "passAuthPage", layout=grid("gridLayout_60", [
        (0, 0, vsp(20, 58)),
        (1, 0, grid("gridLayout_62", [
            (0, 0, label("ap_userLabel", "Użytkownik", font(15), CENTER)),
            (0, 1, W("QLineEdit", "ap_userEdit", EXPPREF)),
            (1, 0, label("ap_passLabel", "Hasło", font(15), CENTER)),
            (1, 1, W("MyLineEdit", "ap_passEdit", EXPPREF, PASSWORD)),
            (3, 0, button("ap_okUserButton", "OK", MINPREF, font(15))),
            (3, 1, button("ap_cancelUserButton", "Kasuj", MINPREF, font(15))),
            (2, 1, W("QCheckBox", "ap_showPass", font(12), text("Pokaż hasło"))),
        ], colstretch=(1, 1))),
        (2, 0, vsp(20, 58)),
    ], rowstretch=(1, 4, 1)))
    return W("QWidget", "authPage", layout=grid("gridLayout_61", [
        (0, 1, 1, 2, vsp(20, 156)),
        (2, 0, hsp(227, 20)),
        (2, 1, 1, 2, W("QStackedWidget", "ap_stackedWidget", number("currentIndex", 0),
                       children=[pin_page, pass_page])),
        (2, 3, hsp(226, 20)),
        (3, 2, vsp(20, 156)),
        (1, 1, 1, 2, label("ap_feedback", "", font(15), CENTER)),
    ], rowstretch=(1, 0, 2, 1), colstretch=(1, 1, 1, 1)))


# --- window --------------------------------------------------------------------

TAB_ORDER = """
us_nameEdit us_passEdit us_pass2Edit us_descEdit us_userActiveCheckbox us_validUnlimitedCheckbox
us_validToEdit us_saveUser us_cancelUser us_delUser us_list us_add us_mod us_del us_history
wp_zone wp_days wp_selectAll wp_startTime wp_durationTime wp_dampSensor wp_rainSensor wp_active wp_log
wp_add wp_delete wp_cancel wp_save wp_scrollArea
sp_timeFrom sp_tempDial sp_timeTo sp_timeToDown sp_timeToUp sp_tempUp sp_tempDown sp_saveButton
sp_delButton sp_cancelButton sp_strictCheckbox sp_nameEdit sp_graphicsView
cc_graphView cc_table lc_graphView lc_cancelButton lc_actorList lc_table mc_graphView mc_table
vrm_graphView vrm_addFunction vrm_functionList vrm_delFromVrm vrm_addToVrm vrm_nameEdit vrm_descEdit
vrm_vrmFunctionList
xcp_graphView xcp_setScene xcp_channelUp xcp_channelDown xcp_delScene xcp_functionList xcp_pilotCombo
xcp_pilotName xcp_channelName xcp_setName xcp_upShortButton xcp_downShortButton xcp_downLongButton
xcp_upLongButton xcp_commandList xcp_commandCombo xcp_addCommand xcp_delCommand xcp_cancelAddCommand
xcp_devList
us_scrollArea st_roomGraph graphicsView menuGraphicsView
us_histUserCombo us_histFromEdit us_histToEdit us_histClear us_histTable
cp_keyboard cp_serviceButton cp_mainWinMode cp_autostartCheckbox cp_autostartCombo
dp1_projectCombo dp1_connect dp1_back
ip_winModeCombo ip_ipEdit ip_descEdit ip_connect ip_back
fp_languageCombo fp_myHome fp_demoServer fp_exit
ap_edit ap_ok ap_delete ap_1 ap_2 ap_3 ap_4 ap_5 ap_6 ap_7 ap_8 ap_9 ap_0
""".split()

CUSTOM_WIDGETS = [
    ("MGraphicsView", "QGraphicsView", "floorplan/m-graphics-view.h"),
    ("StoveGraphicsView", "QGraphicsView", "floorplan/stove-graphics-view.h"),
    ("MyLineEdit", "QLineEdit", "keyboard/my-line-edit.h"),
    ("PictureLabel", "QLabel", "widgets/picture-label.h"),
    ("ElidingComboBox", "QComboBox", "widgets/eliding-combo-box.h"),
]


def window():
    pages = [page0(), scrolled(stove_page()), scrolled(watering_page()), scrolled(prog_edit_page()), config_page(),
             demo_page(), install_page(), first_page(), auth_page()]
    central = W("QWidget", "centralWidget", layout=hbox("horizontalLayout_2", [
        W("QWidget", "menuWidget", minsize(160, 0), maxsize(MAX, MAX), layout=grid("gridLayout_2", [
            (0, 0, plan_view("menuGraphicsView", minsize(150, 0), maxsize(150, MAX))),
            # Expanding, not MinimumExpanding: the page stack may be lower than
            # its tallest page's preferred height, or the window would not fit
            # a small screen.
            (0, 1, W("QStackedWidget", "stackedWidget", policy("Preferred", "Expanding"),
                     number("currentIndex", 7), children=pages)),
        ])),
    ], spacing=0, margins=(0, 0, 0, 0)))
    return W("QMainWindow", "MainWindow", geometry(0, 0, 1026, 712), policy("Preferred", "Preferred", 2, 0),
             prop("windowTitle", "<string>MainWindow</string>"), children=[central])


def render():
    assert len(TAB_ORDER) == 117, len(TAB_ORDER)
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', " <class>MainWindow</class>"]
    window().render(out, 1)
    out.append(" <customwidgets>")
    for cls, base, header in CUSTOM_WIDGETS:
        out.append("  <customwidget><class>%s</class><extends>%s</extends><header>%s</header></customwidget>"
                   % (cls, base, header))
    out.append(" </customwidgets>")
    out.append(" <tabstops>")
    for name in TAB_ORDER:
        out.append("  <tabstop>%s</tabstop>" % name)
    out.append(" </tabstops>")
    out.append(" <resources/>")
    out.append(" <connections/>")
    out.append("</ui>")
    return "\n".join(out) + "\n"


def source_texts(form_xml):
    """Translatable texts of the form, in order of first use."""
    texts = []
    for node in ET.fromstring(form_xml.encode("utf-8")).iter("string"):
        if node.get("notr") != "true" and node.text and node.text not in texts:
            texts.append(node.text)
    return texts


def render_ts(form_xml):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", '<TS version="2.1" language="en">',
           "<context>", "    <name>MainWindow</name>"]
    missing = []
    for source in source_texts(form_xml):
        if source not in ENGLISH:
            missing.append(source)
            continue
        out += ["    <message>", "        <source>%s</source>" % escape(source),
                "        <translation>%s</translation>" % escape(ENGLISH[source]), "    </message>"]
    if missing:
        sys.exit("no English text for: %r" % missing)
    out += ["</context>", "</TS>"]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    form = render()
    with open(os.path.join(root, "forms", "main-window.ui"), "w", encoding="utf-8") as f:
        f.write(form)
    with open(os.path.join(root, "resources", "translations", "en", "forms.ts"), "w", encoding="utf-8") as f:
        f.write(render_ts(form))
