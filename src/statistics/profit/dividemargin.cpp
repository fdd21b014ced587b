#include "statistics/profit/dividemargin.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QGridLayout>
#include <QLabel>

using namespace qiro::masterdata;

namespace {

// The four key filters, in the order of the list's condition.
const struct
{
    const char *filter, *column, *field;
} kKeys[] = {
    {"inv", "d.inv_type_id", "dbc_inv_type"},
    {"wp", "d.wptype_id", "dbc_wptype"},
    {"temp", "d.temptype_id", "dbc_temptype"},
    {"work", "d.worktype_id", "dbc_worktype"},
};

TRegisterField dmField(const char *name, const char *listField, const char *param, int labelId,
                       const char *label, TFieldKind kind, const char *lookupSql)
{
    TRegisterField f{QLatin1String(name),      QLatin1String(listField),
                     QLatin1String(param),     labelId,
                     QString::fromUtf8(label), kind};
    f.lookupSql = QString::fromUtf8(lookupSql);
    return f;
}

// The document-kind columns show only where the list is not limited to rules without them.
void dmDocumentColumns(TMasterRegisterForm &f)
{
    if (TZcxGridDBColumn *c = f.tv->ColumnByFieldName(QStringLiteral("INV_TYPE_NAME")))
        c->SetVisible(f.extra.value(QStringLiteral("inv")).toInt() >= 0);
    if (TZcxGridDBColumn *c = f.tv->ColumnByFieldName(QStringLiteral("WORKFORM_PAYTYPE_NAME")))
        c->SetVisible(f.extra.value(QStringLiteral("wp")).toInt() >= 0);
}

} // namespace

namespace qiro::statistics {

const TRegisterDef &DivideMarginRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("divide_margin_frm"), 1011251,
                    QStringLiteral("Nyereség megosztás paraméterei"), QString());
        d.SetTable(QStringLiteral("DIVIDE_MARGIN"), QStringLiteral("divide_margin"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("AGAZAT_NAME_1");
        d.listSql = {
            QStringLiteral(
                "select d.id, d.inv_type_id, d.wptype_id, d.temptype_id, d.worktype_id, d.bmi_category_id, "
                "d.agazat_1, d.margin_1, d.agazat_2, d.deleted,"),
            QStringLiteral(
                "paramsname('INV_TYPE', :langid, d.inv_type_id) inv_type_name, paramsname('MOVE_TEMP_TYPE', "
                ":langid, d.temptype_id) move_temp_type_name, paramsname('WORK_TYPE', :langid, "
                "d.worktype_id) work_type_name,"),
            QStringLiteral(
                "paramsname('JOB_BMI_CATEGORY', :langid, d.bmi_category_id) job_bmi_category_name, "
                "paramsname('WORKFORM_PAYTYPE', :langid, d.wptype_id) workform_paytype_name, "
                "paramsname('AGAZAT', :langid, d.agazat_1) agazat_name_1, paramsname('AGAZAT', :langid, "
                "d.agazat_2) agazat_name_2"),
            QStringLiteral("from divide_margin d where 1 = 1"),
            QStringLiteral("and d.deleted is null"),
            QString(), // the key filters
        };
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and d.deleted is null");
        TRegisterColumn margin{QStringLiteral("MARGIN_1"), 1011257, QStringLiteral("Nyereség hányad")};
        margin.displayFormat = QStringLiteral(",0.00");
        d.columns = {
            {QStringLiteral("INV_TYPE_NAME"), 1003343, QStringLiteral("Számla típus"), true},
            {QStringLiteral("WORKFORM_PAYTYPE_NAME"), 1011254, QStringLiteral("Belső bizonylat típus")},
            {QStringLiteral("MOVE_TEMP_TYPE_NAME"), 1004025, QStringLiteral("Tétel típus")},
            {QStringLiteral("WORK_TYPE_NAME"), 1004244, QStringLiteral("Munka típus")},
            {QStringLiteral("AGAZAT_NAME_1"), 1011255, QStringLiteral("Ny. realizáló ágazat")},
            margin,
            {QStringLiteral("AGAZAT_NAME_2"), 1011256, QStringLiteral("Ny. fogadó ágazat")},
            {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.SetDialog(QStringLiteral("divide_m_insupd_frm"), {1011258, 1011259, 1011260},
                    {QStringLiteral("Új nyereség megosztás"), QStringLiteral("Nyereség megosztás módosítása"),
                     QStringLiteral("Nyereség megosztás")},
                    QString());
        const char *departments =
            "select agazat_id, paramsname('AGAZAT', :langid, agazat_id) from agazat where "
            "paramsname('AGAZAT', :langid, agazat_id) is not null order by 1";
        TRegisterField share =
            dmField("e_margin_1", "MARGIN_1", "pmargin_1", 1011257, "Nyereség hányad", TFieldKind::Float, "");
        share.minimum = 0;
        share.maximum = 100;
        share.decimals = 2;
        share.emptyAsNull = false;
        d.fields = {
            dmField("dbc_inv_type", "INV_TYPE_ID", "pinv_type_id", 1003343, "Számla típus",
                    TFieldKind::Lookup,
                    "select inv_type_id, nvl(paramsname('INV_TYPE', :langid, inv_type_id), description) from "
                    "inv_type order by 2"),
            dmField("dbc_temptype", "TEMPTYPE_ID", "ptemptype_id", 1004025, "Tétel típus", TFieldKind::Lookup,
                    "select item_id, description from code_list where list_name = 'move_temp_type' and "
                    "item_id in "
                    "(1, 7) order by item_id"),
            dmField("dbc_worktype", "WORKTYPE_ID", "pworktype_id", 1004244, "Munka típus", TFieldKind::Lookup,
                    "select worktype_id, paramsname('WORK_TYPE', :langid, worktype_id) from work_type where "
                    "deleted "
                    "is null order by 2"),
            dmField("dbc_wptype", "WPTYPE_ID", "pwptype_id", 1011254, "Belső bizonylat típus",
                    TFieldKind::Lookup,
                    "select wptype_id, nvl(paramsname('WORKFORM_PAYTYPE', :langid, wptype_id), code) from "
                    "workform_paytype where deleted is null order by 2"),
            dmField("dbc_agazat_1", "AGAZAT_1", "pagazat_1", 1011255, "Ny. realizáló ágazat",
                    TFieldKind::Lookup, departments),
            dmField("dbc_agazat_2", "AGAZAT_2", "pagazat_2", 1011256, "Ny. fogadó ágazat", TFieldKind::Lookup,
                    departments),
            share,
        };
        d.lockRefusedTextId = 1011261;
        d.lockRefusedText = QStringLiteral("A nyereség megosztás szabályt egy másik felhasználó foglalja!");
        d.insertProc = QStringLiteral("INSERT_DIVIDE_MARGIN");
        d.updateProc = QStringLiteral("UPDATE_DIVIDE_MARGIN");
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            QString condition;
            QList<QPair<QString, int>> binds;
            for (const auto &k : kKeys) {
                const int filter = f.extra.value(QLatin1String(k.filter)).toInt();
                if (filter < 0)
                    condition += QStringLiteral(" and %1 is null").arg(QLatin1String(k.column));
                else if (filter > 0) {
                    condition += QStringLiteral(" and %1 = :p%2")
                                     .arg(QLatin1String(k.column), QLatin1String(k.filter));
                    binds.append({QStringLiteral("p") + QLatin1String(k.filter), filter});
                }
            }
            QStringList sql = q.Sql();
            sql[5] = condition;
            q.SetSql(sql);
            for (const auto &[name, value] : std::as_const(binds))
                SetRegisterParam(q, name, value);
            dmDocumentColumns(f);
        };
        // The common column settings run before the list opens and the panel updates.
        d.hooks.panelUpdated = &dmDocumentColumns;
        // A new rule starts with the document kind of the list; a negative one hides it.
        d.hooks.newValues = [](TMasterRegisterForm &f, QVariantMap &values) {
            values.insert(QStringLiteral("INV_TYPE_ID"), f.extra.value(QStringLiteral("inv")).toInt());
            values.insert(QStringLiteral("WPTYPE_ID"), f.extra.value(QStringLiteral("wp")).toInt());
            values.insert(QStringLiteral("MARGIN_1"), 0.0);
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // The labels stand right against their fields; the share's unit right of it.
            for (QLabel *label : dlg.pnl_edit->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                if (const int at = dlg.editLayout->indexOf(label); at >= 0)
                    dlg.editLayout->itemAt(at)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (QWidget *share = dlg.Field(QStringLiteral("e_margin_1"));
                share && !dlg.pnl_edit->findChild<QLabel *>(QStringLiteral("lbl_percent"))) {
                int row = 0, column = 0, rows = 0, columns = 0;
                dlg.editLayout->getItemPosition(dlg.editLayout->indexOf(share), &row, &column, &rows, &columns);
                auto *percent = new QLabel(QStringLiteral("%"), dlg.pnl_edit);
                percent->setObjectName(QStringLiteral("lbl_percent"));
                dlg.editLayout->addWidget(percent, row, column + columns);
            }
            // A new rule takes the list's document kind (negative: the field hidden); a
            // rule shown or changed hides the document kind it has not got.
            const struct
            {
                const char *field, *key;
            } kinds[] = {{"dbc_inv_type", "INV_TYPE_ID"}, {"dbc_wptype", "WPTYPE_ID"}};
            for (const auto &k : kinds) {
                const QVariant value = dlg.extra.value(QLatin1String(k.key));
                const bool hidden = dlg.mode == 0 ? value.toInt() < 0 : value.isNull() || value.toInt() <= 0;
                if (hidden) {
                    dlg.SetFieldVisible(QLatin1String(k.field), false);
                    dlg.SetValue(QLatin1String(k.field), QVariant());
                }
            }
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            bool anyKey = false;
            for (const auto &k : kKeys)
                anyKey = anyKey || dlg.Value(QLatin1String(k.field)).toInt() > 0;
            if (!anyKey) {
                QString focus;
                for (const char *field : {"dbc_inv_type", "dbc_temptype", "dbc_worktype", "dbc_wptype"})
                    if (focus.isEmpty() && dlg.Field(QLatin1String(field))->isVisible())
                        focus = QLatin1String(field);
                return dlg.Refuse(1011253, QStringLiteral("Legalább egy mezőt meg kell adni!"), focus);
            }
            const bool first = dlg.Value(QStringLiteral("dbc_agazat_1")).toInt() > 0;
            if (!first || dlg.Value(QStringLiteral("dbc_agazat_2")).toInt() <= 0)
                return dlg.Refuse(1011252, QStringLiteral("Mindkét ágazatot meg kell adni!"),
                                  first ? QStringLiteral("dbc_agazat_2") : QStringLiteral("dbc_agazat_1"));
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &, QList<QPair<QString, QVariant>> &params) {
            params.append({QStringLiteral("pbmi_category_id"), QVariant()});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::statistics

Tdivide_margin_frm::Tdivide_margin_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::statistics::DivideMarginRegister(), owner)
{}

void ShowDivideMargin(int invTypeId, int wpTypeId, int tempTypeId, int workTypeId)
{
    OpenRegister([=](QWidget *owner) {
        auto *form = new Tdivide_margin_frm(owner);
        form->extra = {{QStringLiteral("inv"), invTypeId},
                       {QStringLiteral("wp"), wpTypeId},
                       {QStringLiteral("temp"), tempTypeId},
                       {QStringLiteral("work"), workTypeId}};
        return form;
    });
}

void RegisterDivideMargin()
{
    TModuleOpeners::Register(QStringLiteral("ShowDivideMargin"), [](QWidget *, const QVariantList &args) {
        auto arg = [&args](int i) { return i < args.size() ? args.at(i).toInt() : 0; };
        ShowDivideMargin(arg(0), arg(1), arg(2), arg(3));
        return true;
    });
}
