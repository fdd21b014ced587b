#pragma once
// Small pieces the administration windows share.

#include "base/fieldtype.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"

#include <QBoxLayout>
#include <QDialog>
#include <QVariant>


// Sets a query parameter's type and value (the parameter is made from the SQL text).
inline void SetQueryParam(TZRpcClientDBQuery *query, const QString &name, TFieldType type, const QVariant &value)
{
    qiro::Param *p = query->ParamByName(name);
    p->dataType = type;
    p->value = value;
}

// A read-only grid over a data source with its columns (field, caption in UTF-8).
inline TZcxGridDBTableView *AdminGrid(QWidget *parent, const char *name, TDataSource *source,
                                      const QList<QPair<const char *, const char *>> &columns)
{
    auto *grid = new TZcxGridDBTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] : columns) {
        TZcxGridDBColumn *c = grid->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(QString::fromUtf8(caption));
    }
    grid->SetDataSource(source);
    return grid;
}

// A field's value in a row of a grid (the row as the grid shows it); null when none.
inline QVariant AdminGridValue(TZcxGridDBTableView *grid, int row, const QString &field)
{
    TDataSet *data = grid->DataSet();
    const TField *f = data ? data->FindField(field) : nullptr;
    const int position = row >= 0 ? grid->RowPosition(row) : -1;
    if (!f || position < 0 || position >= data->RecordCount())
        return QVariant();
    return data->ValueAt(position, f);
}

// A small dialog's layout: its body above, OK and Cancel at the bottom right; Cancel
// rejects.
inline void AdminDialogLayout(QDialog *dialog, QLayout *body, TZButton *ok, TZButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}
