#include "masterdata/registers/custype.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/custypelink.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

bool ctCodesShown()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString locality = dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
    return locality == QLatin1String("CZ") || locality == QLatin1String("SK");
}

QString ctCategory(TMasterEditDialog &d)
{
    return d.Value(QStringLiteral("cb_flag")).toString().trimmed();
}

void ctBeforeOpen(TMasterRegisterForm &w, TZRpcClientDBQuery &query)
{
    QStringList sql = query.Sql();
    QString filter;
    const QString category = w.extra.value(QStringLiteral("category")).toString();
    if (category == QString(QChar(0)))
        filter += QStringLiteral(" and (ct.standard_flag = 's' or ct.standard_flag is null)");
    else if (!category.isEmpty() && category != QLatin1String("0"))
        filter += QStringLiteral(" and ct.standard_flag = :pcategory");
    if (w.extra.value(QStringLiteral("nonDealerOnly")).toBool())
        filter += QStringLiteral(" and ct.dealer_flag is null");
    if (!w.cbx_deleted_too->isChecked())
        filter += QStringLiteral(" and ct.deleted is null");
    sql[9] = filter;
    query.SetSql(sql);
    SetRegisterParam(query, QStringLiteral("langid"),
                     w.cachedLangId > 0 ? w.cachedLangId : RegisterLanguageId());
    Tdata_mod *dm = Tdata_mod::Instance();
    SetRegisterParam(query, QStringLiteral("pbrand"),
                     MainWindowShowsBrand() && dm && dm->CurrentBrandId() > 0 ? QVariant(dm->CurrentBrandId())
                                                                              : QVariant());
    if (filter.contains(QLatin1String(":pcategory")))
        SetRegisterParam(query, QStringLiteral("pcategory"), category);
}

void ctSetupDialog(TMasterEditDialog &d)
{
    auto &dialog = static_cast<Tcustype_insupd_frm &>(d);
    const QString category = d.extra.value(QStringLiteral("STANDARD_FLAG")).toString().trimmed();
    const bool changeable = d.extra.value(QStringLiteral("categoryChangeable"), true).toBool();
    const bool boxEnabled = d.mode != 2 && category != QLatin1String("s") && changeable;
    d.ReloadLookup(QStringLiteral("cb_flag"), {{QStringLiteral("pmin"), boxEnabled ? 1 : 0}});
    d.SetValue(QStringLiteral("cb_flag"), category);
    d.Field(QStringLiteral("cb_flag"))->setEnabled(boxEnabled);
    d.Field(QStringLiteral("cb_custype_dealer"))
        ->setEnabled(!d.extra.value(QStringLiteral("nonDealerOnly")).toBool());
    const bool system = !d.extra.value(QStringLiteral("SYSTEM_CATEGORY")).toString().trimmed().isEmpty();
    d.SetValue(QStringLiteral("cbSystemCategory"), system ? QStringLiteral("y") : QString());
    d.Field(QStringLiteral("cbSystemCategory"))->setEnabled(false);
    d.Field(QStringLiteral("ebx_Description"))->setEnabled(!system);
    d.SetFieldVisible(QStringLiteral("ebx_code"), ctCodesShown());
    auto *warning = static_cast<QCheckBox *>(d.Field(QStringLiteral("cbWarningCustomerGroup")));
    warning->setChecked(!d.Text(QStringLiteral("memoCustomerGroupWarningMessage")).isEmpty());
    d.Field(QStringLiteral("memoCustomerGroupWarningMessage"))->setEnabled(warning->isChecked());
    QObject::connect(warning, &QCheckBox::toggled, &dialog, [&d](bool on) {
        d.Field(QStringLiteral("memoCustomerGroupWarningMessage"))->setEnabled(on);
    });
    QObject::connect(static_cast<QComboBox *>(d.Field(QStringLiteral("cb_flag"))), &QComboBox::currentIndexChanged,
                     &dialog, [&dialog] { dialog.cb_flagChange(); });
    dialog.cb_flagChange();
}

// A type in the small chooser: its category's name, then its own.
QString ctTypeText(const QString &name, const QString &category)
{
    return category.isEmpty() ? name : category + QStringLiteral(": ") + name;
}

bool ctValidate(TMasterEditDialog &d)
{
    QWidget *code = d.Field(QStringLiteral("ebx_code"));
    const QString text = d.Text(QStringLiteral("ebx_code"));
    if (code->isHidden() || !code->isEnabled() || text.isEmpty())
        return true;
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    if (!number)
        return d.Refuse(1012443, QStringLiteral("A kód csak egész szám lehet!"), QStringLiteral("ebx_code"));
    if (value < 1000)
        return d.Refuse(1012444, QStringLiteral("A kód legalább 1000 legyen!"), QStringLiteral("ebx_code"));
    return true;
}

} // namespace

namespace qiro::masterdata {

bool MainWindowShowsBrand()
{
    TMainForm *form = TMainForm::Instance();
    return form && form->e_brand && !form->e_brand->isHidden();
}

bool MainWindowShowsSite()
{
    TMainForm *form = TMainForm::Instance();
    return form && form->e_site && !form->e_site->isHidden();
}

const TRegisterDef &CustypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("custype_frm"), 1000247, QStringLiteral("Partner csoport"),
                    QStringLiteral("html/custype.html"));
        d.SetTable(QStringLiteral("CUSTYPE"), QStringLiteral("custype"), QStringLiteral("custype_id"),
                   QStringLiteral("CUSTYPE_ID"));
        d.codeField = QStringLiteral("CODE");
        d.listSql = {
            QStringLiteral("select ct.code, ct.custype_id, ct.standard_flag, nb.brand, ct.brand_id,"),
            QStringLiteral("       paramsname('CUSTYPE_TYPE', :langid, t.custytetype_id) caregory, pn.description,"),
            QStringLiteral("       pn.memo, ct.deleted, decode(ct.system_category, null, null, '*') system_category,"),
            QStringLiteral("       ct.dealer_flag, ct.worktype_id, ct.warning_message,"),
            QStringLiteral("       paramsname('CUSTYPE_DEALER', :langid, dl.custytedealer_id) custypename"),
            QStringLiteral("  from custype ct, params_name pn, ncar_brand nb, custype_type t, custype_dealer dl"),
            QStringLiteral(" where pn.table_id = get_table_id('CUSTYPE') and pn.record_id = ct.custype_id"),
            QStringLiteral("   and pn.lang_id = :langid and nb.brand_id(+) = ct.brand_id and t.code(+) = ct.standard_flag"),
            QStringLiteral("   and dl.code(+) = ct.dealer_flag and (:pbrand is null or ct.brand_id is null or ct.brand_id = :pbrand)"),
            QString(),
        };
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("CODE"), .textId = 1000150, .caption = QStringLiteral("Kód")},
            {.field = QStringLiteral("CAREGORY"), .textId = 2205688, .caption = QStringLiteral("Típus"), .grouped = true},
            {.field = QStringLiteral("CUSTYPENAME"), .textId = 1001044, .caption = QStringLiteral("BM kategória")},
            {.field = QStringLiteral("BRAND"), .textId = 2102554, .caption = QStringLiteral("Márka")},
            {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Deleted"), .deletedOnly = true},
            {.field = QStringLiteral("SYSTEM_CATEGORY"), .textId = 2205410, .caption = QStringLiteral("Rendszer kategória")},
        };
        d.groupByBox = true;
        d.viewRight = QStringLiteral("cus_params_view");
        d.editRight = QStringLiteral("cus_params");
        d.invalidatedLookups = {QStringLiteral("get_custype"), QStringLiteral("get_foremen"), QStringLiteral("get_workers")};
        d.SetDialog(QStringLiteral("custype_insupd_frm"), {1000248, 1000249, 1000250},
                    {QStringLiteral("Új partner csoport"), QStringLiteral("Partner csoport módosítása"),
                     QStringLiteral("Partner csoport megtekintése")},
                    QStringLiteral("html/custype.html#custype_insupd"));
        d.dialogFactory = MakeRegisterDialog<Tcustype_insupd_frm>;
        d.fields = {
            {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
             .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
             .firstFocus = true},
            {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
             .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo, .maxLength = 1000},
            {.name = QStringLiteral("cb_flag"), .param = QStringLiteral("pstandard_flag"), .labelId = 2205688,
             .label = QStringLiteral("&Típus"), .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select code, paramsname('CUSTYPE_TYPE', :langid, custytetype_id) from "
                                         "custype_type where custytetype_id > :pmin order by 2")},
            {.name = QStringLiteral("cb_custype_dealer"), .listField = QStringLiteral("DEALER_FLAG"),
             .param = QStringLiteral("pdealer_flag"), .labelId = 1001044, .label = QStringLiteral("&Viszonteladó típus"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select code, paramsname('CUSTYPE_DEALER', :langid, custytedealer_id) from "
                                         "custype_dealer order by 2")},
            {.name = QStringLiteral("ebx_code"), .listField = QStringLiteral("CODE"), .param = QStringLiteral("pcode"),
             .labelId = 1002123, .label = QStringLiteral("Code"), .maxLength = 5},
            {.name = QStringLiteral("cb_worktype"), .listField = QStringLiteral("WORKTYPE_ID"),
             .param = QStringLiteral("PWORKTYPE_ID"), .labelId = 1004244, .label = QStringLiteral("Munka típusa"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select item_id, description from code_list where list_name = 'work_type' "
                                         "and deleted is null order by 2")},
            {.name = QStringLiteral("dbc_brand"), .listField = QStringLiteral("BRAND_ID"), .labelId = 2102554,
             .label = QStringLiteral("Márka"), .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select brand_id, brand from ncar_brand where deleted is null order by 2")},
            {.name = QStringLiteral("cbSystemCategory"), .param = QStringLiteral("pSYSTEM_CATEGORY"), .labelId = 2205410,
             .label = QStringLiteral("Rendszer kategória"), .kind = TFieldKind::Check},
            {.name = QStringLiteral("cbWarningCustomerGroup"), .labelId = 2205467,
             .label = QStringLiteral("Figyelmeztetés csoportba tartozó partner kiválasztásakor"),
             .kind = TFieldKind::Check},
            {.name = QStringLiteral("memoCustomerGroupWarningMessage"), .listField = QStringLiteral("WARNING_MESSAGE"),
             .labelId = 1000490, .label = QStringLiteral("Üzenet"), .kind = TFieldKind::Memo, .maxLength = 255},
        };
        d.insertProc = QStringLiteral("INSERT_CUSTYPE");
        d.updateProc = QStringLiteral("UPDATE_CUSTYPE");
        d.duplicateSql = QStringLiteral("select custype_id from custype where code = :pcode");
        d.duplicateField = QStringLiteral("ebx_code");
        d.duplicateTextId = 1002037;
        d.duplicateText = QStringLiteral("Code already exists!");
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tcustype_frm &>(form);
            w.b_partners = w.AddButton("b_partners", 2102481, QStringLiteral("Hozzárendelt Partnerek"),
                                       [&w] { w.b_partnersClick(); });
            w.tv->SetColumnFiltering(true);
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
            if (TZcxGridDBColumn *code = w.tv->ColumnByFieldName(QStringLiteral("CODE")))
                code->SetVisible(ctCodesShown());
            if (TZcxGridDBColumn *brand = w.tv->ColumnByFieldName(QStringLiteral("BRAND")))
                brand->SetVisible(MainWindowShowsBrand());
            ctBeforeOpen(w, query);
        };
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tcustype_frm &>(form);
            w.b_partners->setEnabled(w.HasCurrentRow() &&
                                     w.CurrentValue(QStringLiteral("STANDARD_FLAG")).toString() != QLatin1String("D"));
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            if (action == TRegisterAction::Delete &&
                !w.CurrentValue(QStringLiteral("SYSTEM_CATEGORY")).toString().trimmed().isEmpty()) {
                AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
            if (w.CurrentValue(QStringLiteral("STANDARD_FLAG")).toString() != QLatin1String("R"))
                return true;
            if (RegisterQueryRow(QStringLiteral("select count(*) n from discount where custype_id = :pid and "
                                                "deleted is null"),
                                 {{QStringLiteral("pid"), w.currentId}})
                    .value(QStringLiteral("N"))
                    .toInt() > 0) {
                AppMessageDlg(GetLangText(1013100, QStringLiteral("A partnercsoporthoz kedvezmény van beállítva, így nem "
                                                                  "törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            const QString category = w.extra.value(QStringLiteral("category")).toString();
            values.insert(QStringLiteral("STANDARD_FLAG"),
                          category == QLatin1String("0") || category == QString(QChar(0)) ? QString() : category);
        };
        // A register opened for one category or for the non-dealer types keeps the
        // category, and the dealer category, of what it edits.
        d.hooks.dialogValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            const QString category = w.extra.value(QStringLiteral("category")).toString();
            values.insert(QStringLiteral("categoryChangeable"), category.isEmpty() || category == QLatin1String("0"));
            values.insert(QStringLiteral("nonDealerOnly"), w.extra.value(QStringLiteral("nonDealerOnly")));
        };
        d.hooks.setupDialog = ctSetupDialog;
        d.hooks.validate = ctValidate;
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            params.append({QStringLiteral("pbrand_id"), dialog.Field(QStringLiteral("dbc_brand"))->isHidden()
                                                            ? QVariant()
                                                            : dialog.Value(QStringLiteral("dbc_brand"))});
            params.append({QStringLiteral("pWARNING_MESSAGE"),
                           static_cast<QCheckBox *>(dialog.Field(QStringLiteral("cbWarningCustomerGroup")))->isChecked()
                               ? dialog.Value(QStringLiteral("memoCustomerGroupWarningMessage"))
                               : QVariant()});
        };
        d.hooks.closed = [](TMasterRegisterForm &, bool) {
            InvalidateRegisterLookups({QStringLiteral("get_custype"), QStringLiteral("get_custype_workers")});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tcustype_frm::Tcustype_frm(QWidget *owner) : TMasterRegisterForm(CustypeRegister(), owner) {}

void Tcustype_frm::b_partnersClick()
{
    if (HasCurrentRow())
        ShowCusTypeLinks(currentId, CurrentValue(QStringLiteral("STANDARD_FLAG")).toString(), true, false,
                         true);
}

Tcustype_insupd_frm::Tcustype_insupd_frm(QWidget *owner) : TMasterEditDialog(CustypeRegister(), owner) {}

void Tcustype_insupd_frm::cb_flagChange()
{
    const QString category = ctCategory(*this);
    SetFieldVisible(QStringLiteral("dbc_brand"), MainWindowShowsBrand() && category == QLatin1String("R"));
    const bool work = category == QLatin1String("D");
    SetFieldVisible(QStringLiteral("cb_worktype"), work);
    if (!work)
        SetValue(QStringLiteral("cb_worktype"), QVariant());
    const bool system = !Text(QStringLiteral("cbSystemCategory")).isEmpty();
    Field(QStringLiteral("ebx_code"))->setEnabled(mode != 2 && !system && category != QLatin1String("s"));
}

int ChooseCusTypeFromList(int id, const QString &category, bool allowNew, bool allowModify, bool nonDealerOnly,
                          QStringList *selection)
{
    QString description;
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tcustype_frm(owner); }, id, description, allowNew, allowModify, nullptr,
        [&](TMasterRegisterForm &w) {
            w.extra.insert(QStringLiteral("category"), category);
            w.extra.insert(QStringLiteral("nonDealerOnly"), nonDealerOnly);
            if (selection)
                w.tv->SetMultiSelect(true);
        },
        &result);
    if (!selection || (result.id <= 0 && result.rows.isEmpty()))
        return chosen;
    selection->clear();
    for (const QVariantMap &row : std::as_const(result.rows))
        selection->append(row.value(QStringLiteral("CUSTYPE_ID")).toString());
    if (selection->isEmpty())
        return 0;
    return selection->size() == 1 ? selection->first().toInt() : -int(selection->size());
}

// ---------------------------------------------------------------------------------
// The small chooser

Tcustype_chose_frm::Tcustype_chose_frm(const QString &category, QWidget *owner)
    : TZForm(owner), m_category(category)
{
    SetName(QStringLiteral("custype_chose_frm"));
    setWindowTitle(GetLangText(1001086, QStringLiteral("Chose customer type!")));
    auto *label = new QLabel(GetLangText(1001004, QStringLiteral("Partnertípus")), this);
    cb_custype = new QComboBox(this);
    cb_custype->setObjectName(QStringLiteral("cb_custype"));
    cb_custype->setMinimumContentsLength(30);
    label->setBuddy(cb_custype);
    b_choose = new QToolButton(this);
    b_choose->setObjectName(QStringLiteral("b_choose"));
    b_choose->setText(QStringLiteral("..."));
    b_ok = new TZButton(GetLangText(-102, QStringLiteral("&Rendben")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new TZButton(GetLangText(-103, QStringLiteral("&Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cb_custype, 1);
    row->addWidget(b_choose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(b_choose, &QToolButton::clicked, this, [this] { b_chooseClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    LoadTypes();
    // The first listed type is preselected.
    if (cb_custype->count() > 1)
        cb_custype->setCurrentIndex(1);
    FinishCreate();
}

void Tcustype_chose_frm::LoadTypes()
{
    QString filter;
    if (m_category == QLatin1String("0"))
        filter = QStringLiteral(" and (ct.standard_flag in ('s', 'R', 'M') or ct.standard_flag is null)");
    else if (m_category == QString(QChar(0)))
        filter = QStringLiteral(" and (ct.standard_flag = 's' or ct.standard_flag is null)");
    else if (!m_category.isEmpty())
        filter = QStringLiteral(" and ct.standard_flag = :pcategory");
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("langid"), RegisterLanguageId()}};
    if (filter.contains(QLatin1String(":pcategory")))
        params.append({QStringLiteral("pcategory"), m_category});
    const QVariant kept = cb_custype->currentData();
    cb_custype->clear();
    cb_custype->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select ct.custype_id id, paramsname('CUSTYPE', :langid, ct.custype_id) name, "
                            "paramsname('CUSTYPE_TYPE', :langid, t.custytetype_id) category "
                            "from custype ct, custype_type t where t.code(+) = ct.standard_flag "
                            "and ct.deleted is null") +
                 filter + QStringLiteral(" order by 3, 2"),
             params)) {
        const QString category = row.value(QStringLiteral("CATEGORY")).toString();
        cb_custype->addItem(ctTypeText(row.value(QStringLiteral("NAME")).toString(), category),
                            row.value(QStringLiteral("ID")).toInt());
    }
    const int at = kept.toInt() > 0 ? cb_custype->findData(kept) : -1;
    if (at >= 0)
        cb_custype->setCurrentIndex(at);
}

int Tcustype_chose_frm::ChosenId() const
{
    return cb_custype->currentData().toInt();
}

void Tcustype_chose_frm::b_chooseClick()
{
    const int chosen = ChooseCusTypeFromList(ChosenId(), QString(), true, true, false);
    if (chosen <= 0)
        return;
    LoadTypes();
    const int at = cb_custype->findData(chosen);
    if (at < 0) {
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select paramsname('CUSTYPE', :langid, ct.custype_id) name, "
                           "paramsname('CUSTYPE_TYPE', :langid, t.custytetype_id) category from custype ct, "
                           "custype_type t where t.code(+) = ct.standard_flag and ct.custype_id = :pid"),
            {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("pid"), chosen}});
        cb_custype->addItem(ctTypeText(row.value(QStringLiteral("NAME")).toString(),
                                       row.value(QStringLiteral("CATEGORY")).toString()),
                            chosen);
    }
    cb_custype->setCurrentIndex(at < 0 ? cb_custype->count() - 1 : at);
}

int ChooseCusType(const QString &category)
{
    Tcustype_chose_frm form(category, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return 0;
    return form.ChosenId();
}
