#pragma once

#include "keyboard/key-types.h"

#include <QObject>
#include <QString>

// The texts of the keyboard's keys, one table per layer (normal, caps, alt,
// alt with caps). The alt layer types the Polish letters.
class KeyText : public QObject
{
    Q_OBJECT

public:
    explicit KeyText(QObject *parent = nullptr);

    // Refills the four tables through the translator in force.
    static void createKeyTexts();

    static QString getNormalText(KeyTypes key);
    static QString getCapsText(KeyTypes key);
    static QString getAltText(KeyTypes key);
    static QString getAltCapsText(KeyTypes key);
};
