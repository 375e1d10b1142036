#pragma once

class QSettings;
class QWidget;

// The steps of the program's start, before and after the main window exists.
class StartUp
{
public:
    StartUp() = delete;

    // Language code and locale from the setting "language".
    static void readLanguage(QSettings *settings);
    // Installs the interface translation of a paired or demo installation
    // (Translation). Returns whether one is installed.
    static bool installTranslation(QSettings *settings);
    static void readStyleSheet();
    // Shows the window maximised, frameless maximised or full screen.
    static void showWindow(QWidget *window, QSettings *settings);
};
