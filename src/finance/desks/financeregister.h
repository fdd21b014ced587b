#pragma once
// What the finance registers' descriptions share: the name column with one column of
// their own and the deleted mark, the live filter on "t.deleted" and the button texts.

#include "masterdata/register/masterregister.h"

class QHBoxLayout;

void DescribeFinanceRegisterList(qiro::masterdata::TRegisterDef &d, const QString &field, int textId,
                                 const QString &caption);

// The fields most finance registers' dialogs have: the name ("M&egnevezés:", required, first
// focus), the remark and a code typed in capitals (required).
qiro::masterdata::TRegisterField FinanceNameField(int maxLength = 40);
qiro::masterdata::TRegisterField FinanceMemoField(int maxLength = 1024);
qiro::masterdata::TRegisterField FinanceCodeField(const QString &listField, int maxLength);
// Refuses a name that another record of the table (its params_name table id) has in the
// dialog's language, in any letter case: "Duplicated description!".
void CheckFinanceNameDuplicates(qiro::masterdata::TRegisterDef &d, const QString &tableId);
// Refuses a code that another row of the table has, deleted ones too, in any letter case:
// "Code already exists!".
void CheckFinanceCodeDuplicates(qiro::masterdata::TRegisterDef &d, const QString &table, const QString &key,
                                const QString &codeColumn);

// The menu opener of a finance register's window: the window modally over the active one.
void RegisterFinanceRegisterWindow(const QString &opener,
                                   const std::function<TMasterRegisterForm *(QWidget *owner)> &create);

// "Nyitó": the opening currency stock of the current desk ("C") or account ("B"); enabled
// on a row whose currency is not the home one (the window's panel update calls the second).
void AddOpeningStockButton(TMasterRegisterForm &form, const QString &kind);
void UpdateOpeningStockButton(TMasterRegisterForm &form);

// Puts a row of controls in the place of a field of the dialog, its label kept: the
// field's control is hidden and the row (named) takes its cell.
QHBoxLayout *ReplaceRegisterField(TMasterEditDialog &dialog, const QString &field, const char *rowName);

// F2 in a currency lookup of the dialog opens the currency chooser; another chosen
// currency becomes the lookup's value.
void AddCurrencyChooserKey(TMasterEditDialog &dialog, const QString &field);
