#pragma once
// The pickers of the vehicle-catalogue merge: each opens the catalogue chooser of its
// kind on the combo edit's text (a single match is taken), puts the chosen name into
// the edit and the id into the caller's variable, and appends the description lines of
// the chosen record ("caption: value", only filled columns). Cancelling changes nothing.

#include "vehicles/basictypes/basictypes.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QLineEdit;

// What a caller may ask beyond the plain pick: the chooser's list shown even for a
// single match, and for engine types the cubic capacity, power and torque lines right
// after the id line, and a chooser without its own merge button.
struct TAbrPickOptions
{
    bool alwaysShowList = false;
    bool engineDetails = false;
    bool hideMerge = false;
};

// The parent names narrow the chooser where it has parents; allowModify is handed on.
bool PickNcarBrandAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarModelAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                      QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarModelYearAbr(QLineEdit *edit, const QString &modelName, bool allowModify, int &id,
                          QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarTypeAbr(QLineEdit *edit, const QString &brandName, const QString &modelName, bool allowModify,
                     int &id, QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarDesignAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarMotorTypeAbr(QLineEdit *edit, const QString &brandName, bool allowModify, int &id,
                          QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarDriveAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options = {});
bool PickNcarGearAbr(QLineEdit *edit, bool allowModify, int &id, QStringList &lines,
                      const TAbrPickOptions &options = {});

// The picker of a catalogue kind (fuel has none: false without a dialog).
bool PickBasicTypeAbr(qiro::vehicles::TBasicType type, QLineEdit *edit, bool allowModify, int &id,
                      QStringList &lines, const TAbrPickOptions &options = {});
// The cubic capacity, power ("hp/kW") and torque lines of an engine-type record, each
// only when filled.
QStringList MotorTypeDetailLines(const QVariantMap &row);
