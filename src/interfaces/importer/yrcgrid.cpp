/*
 * Gives the importer's list windows uniform columns, amount fields and value lookups in a data
 * set. A view row is first turned into a data set position, since sorting makes the two differ. A
 * closed set, an absent field or a position out of range yields a null QVariant, so callers can
 * convert the result at once: toInt() then gives 0 and toString() an empty text.
 */
#include "interfaces/importer/yrcgrid.h"

#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"

qiro::masterdata::TRegisterColumn YrcColumn(const char *field, int textId, const char *caption, bool visible)
{
    qiro::masterdata::TRegisterColumn c;
    c.field = QString::fromLatin1(field).toUpper();
    c.textId = textId;
    c.caption = QString::fromUtf8(caption);
    c.visible = visible;
    return c;
}

QVariant YrcRowValue(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view, int row, const char *field)
{
    const TField *f = set.Active() ? set.FindField(QString::fromLatin1(field)) : nullptr;
    // A negative row is not handed to RowPosition; it becomes position -1, which the next line
    // answers with null.
    const int position = row >= 0 ? view->RowPosition(row) : -1;
    return f && position >= 0 && position < set.RecordCount() ? set.ValueAt(position, f) : QVariant();
}

QVariant YrcCurrentValue(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view, const char *field)
{
    return YrcRowValue(set, view, view->FocusedRowIndex(), field);
}

QVariant YrcValueAt(const TDataSet &set, int position, const char *field)
{
    const TField *f = set.Active() ? set.FindField(QString::fromLatin1(field)) : nullptr;
    return f && position >= 0 && position < set.RecordCount() ? set.ValueAt(position, f) : QVariant();
}

int YrcRowCount(const TZRpcClientDBDataset &set)
{
    return set.Active() ? set.RecordCount() : 0;
}

QString YrcMoneyFormat()
{
    return QStringLiteral(",##0.00;-,##0.00");
}

TZCustomNumEdit *YrcAmountEdit(QWidget *parent, const char *name, int maxLength, bool readOnly)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(2);
    e->SetMinValue(0);
    e->SetMaxValue(1e9);
    e->SetButtonVisible(false);
    e->SetDisplayFormat(YrcMoneyFormat());
    // Zero keeps the length limit the control starts with.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}
