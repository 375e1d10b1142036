#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// Icon and standard pictures of the sample house by file name.
QMap<QString, QImage> drawHouseIcons();
