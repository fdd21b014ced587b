#include "shell/gridlayouts.h"

#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "framework/gridlayout.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

void SaveGridLayout(const QString &name, TZcxGridDBTableView *view)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !view)
        return;
    QStringList keys;
    QStringList values;
    for (const auto &[key, value] : view->LayoutRows()) {
        keys << key;
        values << value;
    }
    TZRpcClientDBStoredProc *sp = dm->stpCommon();
    sp->SetStoredProcName(QStringLiteral("write_saved_form_datas"));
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

void LoadGridLayout(const QString &name, TZcxGridDBTableView *view, TDataSet *target, TZMemTable *rowsRead)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The server answers with the rows of the session's own user.
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_form_dimensions"), {name}));
    if (rowsRead) {
        if (rowsRead->Active())
            rowsRead->Close();
        rowsRead->CopyFromDataSet(&rows);
    }
    const TField *key = rows.FindField(QStringLiteral("key_value"));
    const TField *value = rows.FindField(QStringLiteral("data_value"));
    if (!key || !value)
        return;
    QList<QPair<QString, QString>> layout;
    for (int i = 0; i < rows.RecordCount(); ++i)
        layout.append({rows.ValueAt(i, key).toString(), rows.ValueAt(i, value).toString()});
    if (view) {
        view->ApplyLayoutRows(layout);
        return;
    }
    if (!target || !target->Active())
        return;
    const bool hasSortOrder = target->FindField(QStringLiteral("SortOrder")) != nullptr;
    for (const auto &[field, text] : layout) {
        const auto parsed = qiro::grid::ParseColumnLayout(field, text);
        if (!parsed)
            continue;
        target->Append();
        target->FieldByName(QStringLiteral("ssc_field_value"))->SetAsString(field);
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
    if (styleSetId == 0 && dm)
        styleSetId = dm->GetSysParamInt(QStringLiteral("def_style"), 0, 0);
    StyleSheetsForm()->SetStyleSetId(styleSetId);
    Q_UNUSED(params);
    if (!base)
        return;
    TDataSource *source = base->GetStyleSheetDS(styleSetId);
    FillStyleSheets(source ? source->DataSet() : nullptr);
}
