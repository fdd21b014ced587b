#pragma once
// What the user reports' windows share: a field's text, the OK and cancel row of a
// dialog, and the error trap around a command.

#include "base/exception.h"
#include "framework/appevents.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QObject;
class QWidget;
class TZButton;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;

// The field's text; empty for a null or a missing field.
QString RepFieldText(const TZRpcClientDBDataset *q, const QString &name);
QString RepFieldText(const TZRpcClientDBDataset *q, const char *name);
// The field's value as a workbook cell takes it: a number as a number, a date as a date (a
// day alone where its time is midnight), anything else as its text; null for a null value
// or a missing field.
QVariant RepFieldCell(const TZRpcClientDBDataset *q, const QString &name);
// The field's text in every record, in the data set's order, read without moving its
// cursor (a walk of the cursor moves every control bound to it, row by row); empty
// texts for null values or a missing field.
QStringList RepColumnTexts(const TZRpcClientDBDataset *q, const char *name);
// "&OK" and "&Mégsem" at the right of a new row of the layout.
void RepOkCancelRow(QWidget *dialog, QBoxLayout *layout, TZButton *&ok, TZButton *&cancel);
// "Uj adat", "Módosít", "Töröl" and, at the right, "Kilépés" in a new row of the layout.
void RepRegisterButtonRow(QWidget *window, QBoxLayout *layout, TZButton *&add, TZButton *&change, TZButton *&remove,
                          TZButton *&exit);
// The statement on the accounting session with its values bound by name; opened.
std::unique_ptr<TZRpcClientDBQuery> RepBoundQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds);
std::unique_ptr<TZRpcClientDBQuery> RepOpenQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds = {});

// The picture of that name in the picture table (`k_picture`, the image file as base64
// text); a null image when the table holds none of that name or it is no image.
QImage RepPicture(const QString &name);
// The names in the picture table, in order.
QStringList RepPictureNames();

// Radio buttons of the texts in the row, numbered from 0, the first one chosen.
QButtonGroup *RepRadioGroup(QWidget *box, QBoxLayout *row, const QStringList &texts);
// The four operation buttons " +", " -", " *", " /".
QButtonGroup *RepOperationGroup(QWidget *box, QBoxLayout *row);
// "Eredmény:" with its three limits, added to the layout.
QButtonGroup *RepLimitGroup(QWidget *parent, QBoxLayout *layout);
// The line of the editing keys (new, delete, change, leave).
QLabel *RepKeyPanel(QWidget *parent);

// Runs a command; a failure reaches the user as the application's error message.
template <class F> void RepGuarded(QObject *sender, F &&work)
{
    try {
        work();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(sender, e);
    }
}
