#pragma once
// A read-only list of the parts windows over a data source: its columns by field name,
// each captioned by its text id (with the default text in UTF-8).

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "rpc/dataset.h"

#include <QAbstractItemView>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <initializer_list>
#include <tuple>
#include <vector>

// A column: its field, the caption's text id and the default caption.
using TPartsListColumn = std::tuple<const char *, int, const char *>;

inline TZcxGridDBTableView *PartsListGrid(QWidget *parent, const char *name, TDataSource *source,
                                          const std::vector<TPartsListColumn> &columns)
{
    auto *grid = new TZcxGridDBTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] : columns) {
        TZcxGridDBColumn *column = grid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
        // A gross is net plus VAT summed on the server, which sends a whole sum as a whole
        // number: it is grouped like the net beside it all the same.
        if (column->FieldName().endsWith(QLatin1String("BRUTTO"), Qt::CaseInsensitive))
            column->DisplayFormat = QStringLiteral(",0.####");
    }
    grid->SetDataSource(source);
    return grid;
}

// A voucher's line list: each line's number, part number and description first, then the
// columns given.
inline TZcxGridDBTableView *PartLinesGrid(QWidget *parent, const char *name, TDataSource *source,
                                          std::initializer_list<TPartsListColumn> more)
{
    std::vector<TPartsListColumn> columns{
        {"ITEM_NO", 0, "Tétel"}, {"ART_NUMBER", 0, "Cikkszám"}, {"DESCRIPTION", 0, "Megnevezés"}};
    columns.insert(columns.end(), more.begin(), more.end());
    return PartsListGrid(parent, name, source, columns);
}

// The value of a field on the list's focused row; null without a focused row or field.
inline QVariant FocusedRowValue(const TZcxGridDBTableView *grid, const TDataSet *rows, const char *field)
{
    const int row = grid->FocusedRowIndex();
    if (!rows->Active() || row < 0)
        return QVariant();
    const int position = grid->RowPosition(row);
    const TField *f = rows->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < rows->RecordCount() ? rows->ValueAt(position, f) : QVariant();
}

// Rows of a list of pasted rows that have no id yet (not saved) stand out in the style
// sheet's style 91.
inline void MarkUnsavedRows(TZcxGridDBTableView *grid, TDataSet *rows, const char *idField)
{
    const QString field = QString::fromLatin1(idField);
    grid->OnCustomDrawCell = [grid, rows, field](int row, int, bool selected, QColor &text, QColor &brush) {
        const int position = grid->RowPosition(row);
        const TField *id = rows->FindField(field);
        if (!id || position < 0 || position >= rows->RecordCount() || rows->ValueAt(position, id).toInt() > 0)
            return;
        ApplyGridRowStyle(text, brush, 91, selected, grid->hasFocus());
    };
}
