/*
 * Moves column layouts between grids or plain tables and the server's per-user store, and loads
 * the global style sheets. A layout travels as pairs of field name and encoded text; two helpers
 * write and read these pairs, and both kinds of view go through them. Reading and writing depend
 * on the global data module: without it a save does nothing and a load gives no rows. Plain tables
 * split loading in two, since the rows are fetched once and can be applied each time the table is
 * filled.
 */
#include "shell/gridlayouts.h"

#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "framework/gridlayout.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

void writeLayoutRows(const QString &name, const QList<QPair<QString, QString>> &rows)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The procedure takes two parallel line lists: the n-th key belongs to the n-th value, so both
    // must grow together.
    QStringList keys;
    QStringList values;
    for (const auto &[key, value] : rows) {
        keys << key;
        values << value;
    }
    TZRpcClientDBStoredProc *sp = dm->stpCommon();
    sp->SetStoredProcName(QStringLiteral("write_saved_form_datas"));
    // The procedure object comes from the data module and may still hold parameters of another
    // call; they are dropped before the four of this one are set.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pform_name")) = {QStringLiteral("pform_name"), ftString, qiro::ParamType::Input, name};
    sp->ParamByName(QStringLiteral("pusr_id")) = {QStringLiteral("pusr_id"), ftInteger, qiro::ParamType::Input,
                                                  dm->LoggedUserData().id};
    sp->ParamByName(QStringLiteral("pkey_values")) = {QStringLiteral("pkey_values"), ftString, qiro::ParamType::Input,
                                                      qiro::grid::JoinLayoutLines(keys)};
    sp->ParamByName(QStringLiteral("pdata_values")) = {QStringLiteral("pdata_values"), ftString,
                                                       qiro::ParamType::Input, qiro::grid::JoinLayoutLines(values)};
    sp->ExecProc();
}

// The rows stored under the name for the session's own user.
QList<QPair<QString, QString>> readLayoutRows(const QString &name, TZMemTable *rowsRead = nullptr)
{
    QList<QPair<QString, QString>> layout;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return layout;
    TZRpcClientDBDataset rows;
    // Just the name is sent; unlike the write, the read passes no user id.
    rows.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_form_dimensions"), {name}));
    // Receives the stored rows before any of them is parsed, so it also holds those that a view
    // would reject.
    if (rowsRead) {
        if (rowsRead->Active())
            rowsRead->Close();
        rowsRead->CopyFromDataSet(&rows);
    }
    const TField *key = rows.FindField(QStringLiteral("key_value"));
    const TField *value = rows.FindField(QStringLiteral("data_value"));
    // If either column is missing from the result, the loop does not run and the layout stays
    // empty.
    for (int i = 0; key && value && i < rows.RecordCount(); ++i)
        layout.append({rows.ValueAt(i, key).toString(), rows.ValueAt(i, value).toString()});
    return layout;
}

} // namespace

void SaveGridLayout(const QString &name, TZcxGridDBTableView *view)
{
    if (view)
        writeLayoutRows(name, view->LayoutRows());
}

TTableLayoutRows TableLayoutRows(const QTableView *view, const QStringList &fields)
{
    TTableLayoutRows rows;
    const QHeaderView *header = view->horizontalHeader();
    // The shorter of the two counts limits the loop, so surplus fields or surplus columns are
    // ignored.
    for (int i = 0; i < std::min(int(fields.size()), header->count()); ++i) {
        qiro::grid::ColumnLayout c;
        c.visible = !header->isSectionHidden(i);
        // Qt reports size 0 for a hidden section; storing the default size gives the column a
        // usable width when it is shown again.
        c.width = c.visible ? header->sectionSize(i) : header->defaultSectionSize();
        // i is the logical column, which stays fixed when the user drags headers; the visual index
        // is its place on screen.
        c.index = header->visualIndex(i);
        rows.append({fields.at(i), qiro::grid::FormatColumnLayout(c)});
    }
    return rows;
}

void ApplyTableLayoutRows(QTableView *view, const QStringList &fields, const TTableLayoutRows &rows)
{
    QHeaderView *header = view->horizontalHeader();
    // Moves are gathered here and made after the loop, because the stored rows need not come in
    // the order of their places.
    QList<QPair<int, int>> places; // position, column
    for (const auto &[field, text] : rows) {
        int column = -1;
        for (qsizetype i = 0; column < 0 && i < fields.size(); ++i)
            if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                column = int(i);
        if (column < 0 || column >= header->count())
            continue;
        const auto layout = qiro::grid::ParseColumnLayout(field, text);
        if (!layout)
            continue;
        header->setSectionHidden(column, !layout->visible);
        // A hidden column's stored width is just the default size, so it is not applied.
        if (layout->visible && layout->width > 0)
            header->resizeSection(column, layout->width);
        if (layout->index >= 0)
            places.append({layout->index, column});
    }
    // Filling places from left to right keeps columns already placed where they are. With columns
    // A, B, C and stored places C 0, A 1, B 2, moving C to 0 gives C, A, B and the other two moves
    // change nothing.
    std::sort(places.begin(), places.end());
    // The current visual index is asked for at each step, since earlier moves may have shifted the
    // column. Places beyond the last column are skipped.
    for (const auto &[position, column] : places)
        if (position < header->count())
            header->moveSection(header->visualIndex(column), position);
}

void SaveTableLayout(const QString &name, const QTableView *view, const QStringList &fields)
{
    if (view)
        writeLayoutRows(name, TableLayoutRows(view, fields));
}

TTableLayoutRows LoadTableLayout(const QString &name)
{
    return readLayoutRows(name);
}

void LoadGridLayout(const QString &name, TZcxGridDBTableView *view, TDataSet *target, TZMemTable *rowsRead)
{
    if (!Tdata_mod::Instance())
        return;
    // Read before view and target are looked at, so rowsRead is filled even when both are null.
    const QList<QPair<QString, QString>> layout = readLayoutRows(name, rowsRead);
    if (view) {
        view->ApplyLayoutRows(layout);
        return;
    }
    // The target must already be open; a closed one receives nothing.
    if (!target || !target->Active())
        return;
    // SortOrder is optional in the target, so it is looked up once and written only if present.
    const bool hasSortOrder = target->FindField(QStringLiteral("SortOrder")) != nullptr;
    for (const auto &[field, text] : layout) {
        const auto parsed = qiro::grid::ParseColumnLayout(field, text);
        if (!parsed)
            continue;
        target->Append();
        target->FieldByName(QStringLiteral("ssc_field_value"))->SetAsString(field);
        // The flag is inverted: "n" marks a hidden column, an empty text a visible one.
        target->FieldByName(QStringLiteral("col_not_visible"))->SetValue(parsed->visible ? QString() : QStringLiteral("n"));
        target->FieldByName(QStringLiteral("grid_widht"))->SetValue(parsed->width);
        target->FieldByName(QStringLiteral("column_index"))->SetValue(parsed->index);
        target->FieldByName(QStringLiteral("sort_index"))->SetValue(parsed->sortIndex);
        target->FieldByName(QStringLiteral("group_index"))->SetValue(-1);
        if (hasSortOrder)
            target->FieldByName(QStringLiteral("SortOrder"))->SetValue(parsed->sortOrder);
        target->Post();
    }
}

// Neither pointer is checked, so both must be given. Values are appended by position, so the
// table's first field takes the key and its second the layout text.
void CaptureGridLayout(TZcxGridDBTableView *view, TZMemTable *table)
{
    if (table->Active())
        table->Close();
    table->Open();
    for (const auto &[key, value] : view->LayoutRows())
        table->AppendRecord({key, value});
}

int FindGridColumnIndex(TZcxGridDBTableView *view, const QString &fieldName)
{
    for (int i = 0; i < view->ColumnCount(); ++i) {
        if (view->GetColumn(i)->FieldName() == fieldName)
            return i;
    }
    return -1;
}

void LoadStyleSheets(const QVariant &params, int styleSetId)
{
    StyleSheetsForm();
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    // Without the data module a 0 cannot be replaced by the system parameter and is passed on as
    // it is.
    if (styleSetId == 0 && dm)
        styleSetId = dm->GetSysParamInt(QStringLiteral("def_style"), 0, 0);
    // The id is recorded even if the base module is absent; in that case the style sheets are not
    // refilled.
    StyleSheetsForm()->SetStyleSetId(styleSetId);
    Q_UNUSED(params);
    if (!base)
        return;
    TDataSource *source = base->GetStyleSheetDS(styleSetId);
    FillStyleSheets(source ? source->DataSet() : nullptr);
}
