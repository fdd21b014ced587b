#include "accounting/dialogs/kmsavedcriteria.h"

#include "accounting/data/kmdatamodule.h"
#include "base/langtext.h"
#include "masterdata/register/masterregister.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>

namespace {

// The accounting back end keeps its sets apart from the main back end's, whose windows
// number their forms from 1 as well; here both share one table, so the accounting form
// ids are stored above this base.
constexpr int kAccountingFormBase = 9000000;

} // namespace

int KMSavedCriteriaFormId(int formId)
{
    return kAccountingFormBase + formId;
}

bool KMSaveCriteria(QWidget *owner, int formId, const std::function<void(Tssc_saveform &)> &fill)
{
    Tssc_saveform save(owner ? owner : QApplication::activeWindow());
    save.setWindowTitle(GetLangText(9002714, QStringLiteral("Keresési feltétel mentése")));
    save.Set_formid(KMSavedCriteriaFormId(formId), QString());
    // An accounting list's set is the user's own unless they untick it.
    save.chk_own->setChecked(true);
    fill(save);
    return save.exec() == QDialog::Accepted;
}

bool KMChooseCriteria(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply,
                      TKMLoadedCriteria &chosen)
{
    Tsscload_frm load(owner ? owner : QApplication::activeWindow());
    load.setWindowTitle(GetLangText(9002720, QStringLiteral("Mentett keresési feltételek")));
    // The accounting lists offer the maker's sets alone too; a set is chosen, deleted or made
    // the user's default here, not changed.
    load.only_zentho->show();
    load.b_modify->hide();
    load.Btn_own->hide();
    load.DefaultButtonSetsOnly = true;
    load.DeleteOnlyCommonOrOwn = true;
    load.Set_formid(KMSavedCriteriaFormId(formId));
    if (load.exec() != QDialog::Accepted)
        return false;
    chosen.setId = load.SelectedSetId();
    chosen.name = load.SelectedSetName();
    apply(load);
    return true;
}

namespace {

bool loadSet(QWidget *owner, const QString &setId, const std::function<void(Tsscload_frm &)> &apply,
             TKMLoadedCriteria &chosen)
{
    if (setId.isEmpty())
        return false;
    Tsscload_frm load(owner ? owner : QApplication::activeWindow());
    if (!load.open_ssc(setId))
        return false;
    chosen.setId = setId;
    chosen.name = SavedSearchSetName(setId);
    apply(load);
    return true;
}

} // namespace

bool KMLoadDefaultCriteria(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply,
                           TKMLoadedCriteria &chosen)
{
    return loadSet(owner, DefaultSavedSearchSetId(KMSavedCriteriaFormId(formId)), apply, chosen);
}

bool KMLoadCriteriaByCode(QWidget *owner, const QString &code, const std::function<void(Tsscload_frm &)> &apply,
                          TKMLoadedCriteria &chosen)
{
    const QList<QVariantMap> rows =
        qiro::masterdata::RegisterQueryRows(QStringLiteral("select ssc_id, ssc_field_value from saved_search_crit where code = :pcode"),
                          {{QStringLiteral("pcode"), code}}, TKMDataModule::Ensure()->Session());
    return loadSet(owner, rows.value(0).value(QStringLiteral("SSC_ID")).toString().trimmed(), apply, chosen);
}

void KMApplyGridLayout(TZcxGridDBTableView *view, TDataSet *layout)
{
    Tsscload_frm::ssc_apply_grid_layout(view, layout);
    if (!view || !layout || !layout->Active() || layout->IsEmpty())
        return;
    const TField *name = layout->FindField(QStringLiteral("ssc_field_value"));
    if (!name)
        return;
    // A code outside the grid's summary kinds shows no summary.
    const auto kindOf = [](const QVariant &code) {
        const int c = code.toInt();
        return c >= 1 && c <= 5 ? qiro::grid::SummaryKind(c) : qiro::grid::skNone;
    };
    for (int i = 0; i < layout->RecordCount(); ++i) {
        const auto value = [&](const char *column) { return Tsscload_frm::ssc_layout_value(layout, i, column); };
        TZcxGridDBColumn *column = Tsscload_frm::ssc_layout_column(view, layout, i);
        if (!column)
            continue;
        column->FooterKind = kindOf(value("FooterKind"));
        column->GroupFooterKind = kindOf(value("GroupFooterKind"));
        column->GroupKind = kindOf(value("GroupKind"));
        const QVariant position = value("column_index");
        if (!position.isNull() && position.toInt() >= 0 && position.toInt() < view->ColumnCount())
            column->SetIndex(position.toInt());
    }
}
