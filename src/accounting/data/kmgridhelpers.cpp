/*
 * Sets up and reads the accounting windows' grids, checklists and dual lists, and computes
 * depreciation amounts. The grid functions walk a view's columns, find each column's dataset field
 * and decide by data type, field name or caption what to format, sum or show. They keep no state
 * here, so a window calls them again after its columns, ledger decimals or data change.
 * Depreciation is tried locally first and goes to the server when the local calculation declines;
 * both results pass through the same final rounding.
 */
#include "accounting/data/kmgridhelpers.h"

#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"

#include "base/jsondoc.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QGuiApplication>
#include <QListWidget>

namespace {

// Gives null when the view has no dataset, the column has no field name or the dataset lacks that
// field. Callers skip such columns, so unbound ones keep their settings.
TField *fieldOf(TZcxGridDBTableView *view, TZcxGridDBColumn *column)
{
    TDataSet *data = view->DataSet();
    return data && !column->FieldName().isEmpty() ? data->FindField(column->FieldName()) : nullptr;
}

// Covers a null view too, so a caller that passes this test may use the view and its dataset
// directly.
bool openData(TZcxGridDBTableView *view)
{
    return view && view->DataSet() && view->DataSet()->Active();
}

} // namespace

// Needs no open dataset, but a column whose field object does not exist yet is passed over. A null
// view ends the loop before the first column.
void KMSetNumericColumnFormats(TZcxGridDBTableView *view)
{
    const QString format = KMAmountFormat(false);
    for (int i = 0; view && i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        TField *field = fieldOf(view, column);
        if (!field || (field->DataType() != ftFloat && field->DataType() != ftInteger))
            continue;
        field->DisplayFormat = format;
        column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
        column->DisplayFormat = format;
    }
}

void KMSetGridAmountFormat(TZcxGridDBTableView *view)
{
    if (!openData(view))
        return;
    // The decimals are read once per call; a later change of ledgerDecimals reaches the grid with
    // the next call.
    const QString format = KMGridAmountFormat(KMGlobals().ledgerDecimals);
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        TField *field = fieldOf(view, column);
        if (!field || field->DataType() != ftFloat)
            continue;
        field->DisplayFormat = format;
        column->DisplayFormat = format;
        column->FooterFormat = format;
        column->GroupFooterFormat = format;
        column->GroupFormat = format;
    }
}

void KMSetFloatFooterSums(TZcxGridDBTableView *view)
{
    const QString format = KMAmountFormat(false);
    for (int i = 0; view && i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        TField *field = fieldOf(view, column);
        // Hidden columns are left as they are, so a column made visible later has no sum from here
        // until this runs again.
        if (!column->Visible() || !field || field->DataType() != ftFloat)
            continue;
        column->FooterKind = qiro::grid::skSum;
        column->FooterFormat = format;
        column->GroupFooterKind = qiro::grid::skSum;
        column->GroupFooterFormat = format;
    }
}

// The list is the complete set of summed columns: all others lose their sum. Calling with "a" and
// then with "b" leaves just "b" summed. Field names match regardless of case.
void KMSetFooterSums(TZcxGridDBTableView *view, const QStringList &fields, const QString &format)
{
    for (int i = 0; view && i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        const bool summed = fields.contains(column->FieldName(), Qt::CaseInsensitive);
        column->FooterKind = summed ? qiro::grid::skSum : qiro::grid::skNone;
        column->GroupFooterKind = column->FooterKind;
        if (summed) {
            column->FooterFormat = format;
            column->GroupFooterFormat = format;
        }
    }
}

bool KMCollectColumnValues(TZcxGridDBTableView *view, const QString &fieldName, QStringList &values)
{
    // Cleared before the view is tested, so false always comes with an empty list and never with
    // the caller's old values.
    values.clear();
    if (!view)
        return false;
    GridSelectedFieldValues(view, fieldName, values);
    return !values.isEmpty();
}

// Every list entry counts, whatever its selection or check state. Captions must match exactly,
// including case; an empty list hides all columns, and columns sharing a caption switch together.
void KMShowColumnsByList(TZcxGridDBTableView *view, QListWidget *list)
{
    if (!openData(view) || !list)
        return;
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions << list->item(i)->text();
    for (int i = 0; i < view->ColumnCount(); ++i)
        view->GetColumn(i)->SetVisible(captions.contains(view->GetColumn(i)->Caption()));
}

// Keys 3 and 7 with an apostrophe as quote give '3', '7'; with an empty quote, 3, 7. Nothing
// checked gives an empty text.
QString KMCheckedKeysText(TZDBCheckComboBox *combo, const QString &quote)
{
    QStringList quoted;
    for (const QString &key : CheckComboSelectedKeys(combo))
        quoted << quote + key + quote;
    return quoted.join(QStringLiteral(", "));
}

QString KMCheckedNamesText(TZDBCheckComboBox *combo)
{
    QStringList names;
    TDataSet *data = combo ? combo->ListDataSet() : nullptr;
    // The list field may name several fields separated by semicolons; the first supplies the
    // names, so "a;b" reads a.
    const QString first = combo ? combo->ListField().section(u';', 0, 0) : QString();
    TField *field = data ? data->FindField(first) : nullptr;
    if (!field)
        return QString();
    // A field was found, which implies that the combo and its dataset exist, so neither is tested
    // again.
    TZBookmarkList *checked = combo->GetCheckedList();
    for (int i = 0; i < checked->Count(); ++i) {
        // The field reads the current record, so the dataset must move first. It is left on the
        // last checked row.
        data->GotoBookmark(checked->Items(i));
        names << field->AsString();
    }
    return names.join(QStringLiteral(", "));
}

void KMFocusGridRow(TZcxGridDBTableView *view, int row)
{
    if (!view || !view->DataSet())
        return;
    // A negative result means there is no row to select.
    const int target = KMClampRowIndex(row, view->DataSet()->RecordCount());
    if (target >= 0)
        SelectGridRow(view, target);
}

int KMSetupGridColumn(TZcxGridDBColumn *column, const QString &fieldName, const QString &caption, int textId,
                      int width, int tag, QChar kind, bool summaryOn, const QString &summaryFormat,
                      bool visible, bool hidden, const QString &propertiesClass, const QString &displayFormat)
{
    column->SetFieldName(fieldName);
    QString text = caption;
    // The ampersand marks a shortcut letter in menu and button texts, so "&Name" becomes "Name" in
    // the header.
    text.remove(u'&');
    column->Language()->SetDefCaption(text);
    column->Language()->SetLanguageID(textId);
    column->SetCaption(text);
    column->SetWidth(width);
    column->Tag = tag;
    // The value kind decides how the cells read: dates and numbers take their editors.
    if (kind == u'D' && propertiesClass.isEmpty() && displayFormat.isEmpty())
        column->SetPropertiesClassName(QStringLiteral("TcxDateEditProperties"));
    column->FooterKind = summaryOn ? qiro::grid::skSum : qiro::grid::skNone;
    if (summaryOn)
        column->FooterFormat = summaryFormat;
    // Independent of visibility: a column can be shown and yet not be offered for customization.
    column->SetVisibleForCustomization(!hidden);
    column->SetVisible(visible);
    // A given editor class takes precedence, and displayFormat is then not applied; a format alone
    // brings the calculator editor.
    if (!propertiesClass.isEmpty()) {
        column->SetPropertiesClassName(propertiesClass);
    } else if (!displayFormat.isEmpty()) {
        column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
        column->DisplayFormat = displayFormat;
    }
    return column->Index();
}

// Works from the chosen items, so DstItems must be filled first. Defaults A, B, C with B chosen
// leave A, C, in their default order; the separator entry is never listed.
void FillDualListAvailable(TZDualListDialog *dialog)
{
    if (!dialog)
        return;
    const TZSepStringList &items = dialog->Language()->DefaultItems();
    const QString separator(dialog->Language()->ListSeparator());
    QStringList available;
    for (qsizetype i = 0; i < items.Count(); ++i) {
        const QString item = items[i];
        if (item != separator && !dialog->DstItems.contains(item))
            available << item;
    }
    dialog->SrcItems = available;
}

// Qt stacks override cursors, so each call needs its own KMRestoreCursor with the returned handle.
int KMSetWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return 1;
}

// A handle of 0 does nothing, so a caller can pass a variable that starts at 0 even if the wait
// cursor was never set.
void KMRestoreCursor(int handle)
{
    if (handle && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// The unnamed double is ignored. A zero amount comes back when the local calculation declines and
// no data module exists.
qiro::Decimal KMCalcDepreciation(const QDate &periodStart, int method, const QString &extra,
                                 const QString &kind, int assetId, const QDate &putIntoUse, double,
                                 qiro::Decimal value, const QDate &periodEnd, const QDate &lastDepreciation)
{
    qiro::Decimal amount;
    if (!KMLocalDepreciation(method, periodStart, lastDepreciation, putIntoUse, value, amount)) {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm)
            return qiro::Decimal();
        // The arguments are positional, so their order must stay. Dates travel as text, such as
        // 2024.01.31; method, value and putIntoUse serve the local calculation alone.
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("accounting.ecs_szamolas"),
                                      {assetId, extra, periodStart.toString(QStringLiteral("yyyy.MM.dd")),
                                       periodEnd.toString(QStringLiteral("yyyy.MM.dd")), kind});
        // The reply is a list: the amount, then the last day depreciated.
        QVariant first = reply;
        // The list may arrive as a variant list or as a JSON array; a reply that is neither is
        // taken as the amount itself. An empty variant list yields an invalid value here, not an
        // out-of-range access.
        if (reply.typeId() == QMetaType::QVariantList)
            first = reply.toList().value(0);
        else if (JsonCount(reply) > 0)
            JsonGetItem(reply, 0, first);
        amount = qiro::Decimal::FromDouble(JsonToFloatDef(first, 0));
    }
    // Two decimals stand in when no data module supplies the default currency, which can happen
    // after a local calculation.
    const int decimals =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal : 2;
    return KMRoundTo(decimals, amount);
}
