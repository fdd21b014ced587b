#pragma once
// The pickers of the vehicle-catalogue merge: each opens the catalogue chooser of its
// kind on the combo edit's text (a single match is taken), puts the chosen name into
// the edit and the id into the caller's variable, and appends the description lines of
// the chosen record ("caption: value", only filled columns). Cancelling changes nothing.

#include <QString>
#include <QStringList>

class QLineEdit;

// The parent names narrow the chooser where it has parents; allowModify is handed on.
bool PickNcarBrandAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines);
bool PickNcarModelAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                      QStringList &lines);
bool PickNcarModelYearAbr(QLineEdit *edit, const QString &modelName, bool allowModify, int &id,
                          QStringList &lines);
bool PickNcarTypeAbr(QLineEdit *edit, const QString &brandName, const QString &modelName, bool allowModify,
                     int &id, QStringList &lines);
bool PickNcarDesignAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines);
bool PickNcarMotorTypeAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                          QStringList &lines);
bool PickNcarDriveAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines);
bool PickNcarGearAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines);
