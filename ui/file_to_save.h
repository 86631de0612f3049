#pragma once

#include <QString>
#include <QStringList>

class Desktop;

// Asks for a file to save into: the file dialog, then the first of `suffixes` added to a name that
// ends in none of them ("双11" is "双11.pelmora"). The dialog asked about replacing the name as
// typed, so a file already there under the name with the suffix is replaced only when the owner
// agrees. Empty when the owner cancelled either question.
QString chooseFileToSaveWithSuffix(Desktop& desktop, const QString& title, const QString& place, const QString& filter,
                         const QStringList& suffixes);
