/*
 * Prepares the lists behind lookup combos and reads or sets what is chosen in them. The opening
 * routines settle a null key value first, then open the list data set and write the key back. The
 * emptiness tests look at the key value alone, while the row test and the check combo routines
 * search or walk the list data set. They therefore need an open list and leave its current row
 * moved. Checked rows are kept in the combo's bookmark list, and a row must be made current before
 * it can be checked or its key read.
 */
#include "controls/lookuphelpers.h"

#include "base/conversions.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"

namespace {

// In lookup mode no list source is needed. Otherwise the error is shown and false tells the caller
// to leave the control untouched.
bool lkhHasListSource(TZDBLookupControl *lookup, bool withOwner)
{
    if (lookup->ListSource() || lookup->LookupMode())
        return true;
    if (withOwner) {
        // window() returns the control itself when it has no parent window. The owner name is then
        // left empty, so a control named "x" is reported as ".x".
        const QWidget *owner = lookup->window();
        const QString ownerName = owner && owner != lookup ? owner->objectName() : QString();
        ShowProgramError(FormatB(QStringLiteral("Error! ListSource not defined for \"%s.%s\""),
                                 {ownerName, lookup->objectName()}));
    } else {
        ShowProgramError(
            FormatB(QStringLiteral("Error! ListSource not defined for \"%s\""), {lookup->objectName()}));
    }
    return false;
}

void lkhOpenKeepingKey(TZDBLookupControl *lookup)
{
    TDataSet *dataSet = lookup->ListDataSet();
    if (!dataSet || dataSet->Active())
        return;
    // The key is read before Open and written back after it, so whatever opening does to the key
    // value cannot lose the choice. A list that is already open returns above with its key
    // untouched.
    const QVariant key = lookup->KeyValue();
    dataSet->Open();
    lookup->SetKeyValue(key);
}

// The integer key text of a checked row; null without a key field.
QString lkhKeyText(TZDBCheckComboBox *combo)
{
    TField *field = combo->ListDataSet()->FindField(combo->KeyField());
    return field ? field->AsString() : QString();
}

} // namespace

void OpenLookupList(TZDBLookupControl *lookup)
{
    if (!lkhHasListSource(lookup, false))
        return;
    // The null key is settled first, because the next call saves and restores whatever key it
    // finds.
    InitLookupNullValue(lookup);
    lkhOpenKeepingKey(lookup);
}

void OpenLookupListQuiet(TZDBLookupControl *lookup)
{
    if (!lkhHasListSource(lookup, true))
        return;
    // The destructor puts the former blocking state back on every way out, also when Open raises.
    // A caller that had already blocked the events keeps them blocked.
    struct Reattach
    {
        TZDBLookupControl *lookup;
        bool old;
        ~Reattach() { lookup->SetKeyValueEventsBlocked(old); }
    } reattach{lookup, lookup->SetKeyValueEventsBlocked(true)};
    if (lookup->KeyValue().isNull()) {
        if (!lookup->NullValue().isNull()) {
            lookup->SetKeyValue(lookup->NullValue());
        } else {
            lookup->SetNullValue(0);
            lookup->SetKeyValue(0);
        }
    }
    lkhOpenKeepingKey(lookup);
}

void ReopenLookupList(TZDBLookupControl *lookup)
{
    if (!lkhHasListSource(lookup, true))
        return;
    // The value to restore is held in a local until the list is open again; the control's own key
    // is not written before that.
    QVariant value = lookup->KeyValue();
    if (value.isNull()) {
        if (!lookup->NullValue().isNull()) {
            value = lookup->NullValue();
        } else {
            lookup->SetNullValue(0);
            value = 0;
        }
    }
    TDataSet *dataSet = lookup->ListDataSet();
    if (!dataSet)
        return;
    if (dataSet->Active())
        dataSet->Close();
    dataSet->Open();
    lookup->SetKeyValue(value);
}

void InitLookupNullValue(TZDBLookupControl *lookup)
{
    if (!lookup->KeyValue().isNull())
        return;
    // Only the key becomes -1 here and NullValue stays null, which is why LookupValueIsEmpty tests
    // for -1 itself.
    lookup->SetKeyValue(lookup->NullValue().isNull() ? QVariant(-1) : lookup->NullValue());
}

bool LookupValueIsEmpty(const TZDBLookupControl *lookup)
{
    const QVariant key = lookup->KeyValue();
    if (!key.isValid() || key.isNull())
        return true;
    // The comparison counts only when NullValue is set; a null NullValue marks no key as empty.
    if (qiro::LookupVariantsEqual(key, lookup->NullValue()) && !lookup->NullValue().isNull())
        return true;
    switch (key.typeId()) {
    case QMetaType::QString:
        return key.toString().isEmpty();
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Float:
    case QMetaType::Double: {
        // All listed number types are compared as double, so one test covers 0, 0.0 and -1. A key
        // of 5 gives false.
        const double number = key.toDouble();
        return number == 0 || number == -1;
    }
    default:
        return false;
    }
}

bool LookupKeyIsNone(const TZDBLookupControl *lookup)
{
    const QVariant key = lookup->KeyValue();
    if (!key.isValid() || key.isNull())
        return true;
    if (!lookup->NullValue().isNull() && qiro::LookupVariantsEqual(key, lookup->NullValue()))
        return true;
    return key.typeId() == QMetaType::QString && key.toString().trimmed().isEmpty();
}

// A closed list, a missing key field or a null key gives false without a search. A successful
// search leaves the list on the row found.
bool LookupKeyExists(TZDBLookupControl *lookup)
{
    TDataSet *dataSet = lookup->ListDataSet();
    if (!dataSet || !dataSet->Active() || lookup->KeyField().isEmpty() || lookup->KeyValue().isNull())
        return false;
    try {
        return dataSet->Locate(lookup->KeyField(), lookup->KeyValue(), 0);
    } catch (const Exception &) {
        // A key of another type than the key field is no row of the list.
        return false;
    }
}

void ClearCheckedOnDeleteKey(QObject *checkControl, int keyCode)
{
    if (keyCode != 46)
        return;
    // A null pointer or another kind of control matches neither cast and is left alone.
    if (auto *combo = qobject_cast<TZDBCheckComboBox *>(checkControl))
        combo->GetCheckedList()->Clear();
    else if (auto *list = qobject_cast<TZDBCheckListBox *>(checkControl))
        list->CheckedList()->Clear();
}

void SelectAllCheckCombo(TZDBCheckComboBox *combo)
{
    TDataSet *dataSet = combo->ListDataSet();
    if (!combo->ListSource() || !dataSet || !dataSet->Active())
        return;
    TZBookmarkList *checked = combo->GetCheckedList();
    // Clearing first drops earlier checks, so the result depends only on the rows the list holds
    // now.
    checked->Clear();
    dataSet->First();
    while (!dataSet->Eof()) {
        checked->SetCurrentChecked(true);
        dataSet->Next();
    }
    if (dataSet->RecordCount() > 0)
        checked->SetCurrentChecked(true);
    combo->update();
}

void CheckComboSelectKeys(TZDBCheckComboBox *combo, const QString &text, const QString &separator,
                          bool numericKeys)
{
    TDataSet *dataSet = combo->ListDataSet();
    if (!dataSet || !dataSet->Active() || combo->KeyField().isEmpty())
        return;
    // With separator "," and numericKeys, "3, 7" gives the keys 3 and 7. Without numericKeys the
    // second part is searched as " 7", blank included.
    const QStringList parts = SplitToNewList(text, separator);
    for (const QString &part : parts) {
        QVariant key = part;
        if (numericKeys) {
            // The conversion stands outside the try block, so its exception leaves the routine;
            // rows of earlier parts are checked by then.
            key = StrToIntSafe(part.trimmed(), false);
        }
        bool found = false;
        try {
            found = dataSet->Locate(combo->KeyField(), key, 0);
        } catch (const Exception &) {
            found = false;
        }
        // SetCurrentChecked works on the current row, so it may run only after Locate has moved
        // there.
        if (found)
            combo->GetCheckedList()->SetCurrentChecked(true);
    }
}

QStringList CheckComboSelectedKeys(TZDBCheckComboBox *combo)
{
    QStringList keys;
    TZBookmarkList *checked = combo->GetCheckedList();
    TDataSet *dataSet = combo->ListDataSet();
    // Without a list data set the loop does not run and the result is empty, which also spares
    // lkhKeyText a null data set.
    for (int i = 0; dataSet && i < checked->Count(); ++i) {
        dataSet->GotoBookmark(checked->Items(i));
        keys.append(lkhKeyText(combo));
    }
    return keys;
}

// Callers must expect two shapes: a plain text for no row or one row, and an array from two rows
// up. Rows 3 and 5 give an array of the texts "3" and "5", not of numbers.
void LookupSelectionToVariant(TZDBCheckComboBox *combo, QVariant &value)
{
    const QStringList keys = CheckComboSelectedKeys(combo);
    if (keys.isEmpty()) {
        value = QString();
        return;
    }
    if (keys.size() == 1) {
        value = keys.first();
        return;
    }
    JsonNewArray(0, value);
    qiro::NamedValueDocument &array = qiro::documentIn(value);
    for (const QString &key : keys)
        array.append(key);
}

bool CheckBankForPayMode(TZDBLookupControl *payMode, TZDBLookupControl *bank)
{
    // The bank is searched only for mode 2; any other mode passes at once and leaves the bank
    // list's current row alone.
    if (!qiro::LookupVariantsEqual(payMode->KeyValue(), 2) || LookupKeyExists(bank))
        return true;
    AppMessageDlg(GetLangText(1013349, QStringLiteral("Nincs bank megadva!")), mtCustom, mbOK);
    if (CanFocusExt(bank))
        bank->setFocus();
    return false;
}
