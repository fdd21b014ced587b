#pragma once
// The program's prompt for one value of a kind: "C" money with " Ft", "F" a number, "I" a
// whole number, "D" a date, "S" a text, "X" a key chosen from a list. With a caption or
// label it is a small dialog; without both it is a borderless editor laid over a grid
// cell (its width given, placed at top/left when those are not 0). Enter confirms,
// Escape cancels.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCurrencyEdit;
class TZDBLookupComboBox;

class Tfrm_get_variant : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_get_variant(QWidget *owner = nullptr);

    QLabel *ZLabel1 = nullptr;
    QLineEdit *eText = nullptr;
    TZCurrencyEdit *eNumber = nullptr;
    QDateEdit *eDate = nullptr;
    TZDBLookupComboBox *wcombo = nullptr;
    QPushButton *btn_OK = nullptr, *Btn_cancel = nullptr;
    QChar kind;

    // The kind's editor shown and filled with the value.
    void Prepare(const QVariant &value, QChar valueKind, int decimals, TDataSource *list, const QString &listField,
                 const QString &keyField);
    // The value the kind's editor holds.
    QVariant Value();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// True when the user confirmed; value then holds what was entered.
bool GetVariantValue(QWidget *owner, QVariant &value, QChar kind, const QString &listField, const QString &keyField,
                     TDataSource *list, int decimals, int width, int top, int left, const QString &label,
                     const QString &caption);
