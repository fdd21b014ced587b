/*
 * Shows and edits the profit analysis of one order: planned, actual and accepted amounts, net and
 * gross, in numbered rows. q_versions lists the saved versions and ends with a row without a
 * version number, the current analysis; each move in it goes through set_q_mem, which reads the
 * amounts by stored procedure into the in-memory table q_mem behind the grid. Edits touch only
 * q_mem and set modified, until b_saveClick writes the rows and reloads the versions.
 * own_order_number and hcar_flag must be set before reload_versions starts the work.
 */
#include "vehiclesales/usedcard/vhcprofit.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridstyles.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/core/vhcprofitcalc.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::Decimal;

namespace {

QString vpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Row ids run from 1 to this number, and the procedures take separately numbered parameters for
// each row: 6 amounts times 20 rows make 120, plus 20 notes. A definition with a higher id would
// get no amounts, so raising the number means changing both procedures too.
constexpr int vpRowCount = 20;

// The row definitions of the vehicle kind; an empty kind matches the rows without one.
const char *const vpListSql =
    "select d.group1, d.group2, d.ncar_likvid_id, paramsname('ncar_likvid_group', :langid, d.group1) group_1, "
    "paramsname('ncar_likvid_group', :langid, d.group2) group_2, "
    "paramsname('ncar_likvid_1', :langid, d.ncar_likvid_id) description, d.plane_flag "
    "from ncar_likvid_1 d where nvl(d.hcar_flag, '#') = nvl(:phcar, '#') "
    "order by d.group1, d.group2, d.ncar_likvid_id";

// The saved versions of the order number and, last, the current analysis; a user is
// the worker of the same id.
const char *const vpVersionsSql =
    "select * from (select h.own_order_number, h.version, h.cre_date, "
    "(select l.cus_link_name from cus_link l where l.cus_link_id = h.usr_id) cus_link_name "
    "from car_profit_head h where h.own_order_number = :orderno "
    "union all select :orderno own_order_number, null version, null cre_date, '' cus_link_name from dual) "
    "order by nvl(version, 999999999)";

// The amount fields in the order the procedures name them.
const char *const vpAmountFields[] = {"PLANE_VALUE", "ACTUAL_VALUE", "GOOD_VALUE",
                                      "PLANE_BRUTTO", "ACTUAL_BRUTTO", "GOOD_BRUTTO"};

// vpParam("PLANE_VALUE", 3) gives pPLANE_VALUE_3. The same text names the parameter and serves as
// the key in the returned map, so both sides must build it here.
QString vpParam(const char *field, int row)
{
    return QStringLiteral("p%1_%2").arg(QLatin1String(field)).arg(row);
}

// Any currency with decimals is shown with two, however many it has; without decimals, or without
// the data module, whole amounts are shown.
QString vpAmountFormat()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->DefaultCurrencyData().currency_decimal > 0 ? QStringLiteral(",##0.00;-,##0.00")
                                                                 : QStringLiteral(",##0;-,##0");
}

// Null becomes 0, so code that must tell "nothing accepted" from an accepted 0 has to test for
// null separately.
double vpDouble(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// Creates the datasets before the grid, because the view is built on ds_mem and its fields.
// Nothing is read here: the grid stays empty until reload_versions is called.
Tvhc_profit_frame::Tvhc_profit_frame(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("vhc_profit_frame"));
    q_list = std::make_unique<TZRpcClientDBQuery>();
    q_list->Name = QStringLiteral("q_list");
    q_list->SetSession(RegisterSession());
    q_versions = std::make_unique<TZRpcClientDBQuery>();
    q_versions->Name = QStringLiteral("q_versions");
    q_versions->SetSession(RegisterSession());
    ds_versions = std::make_unique<TDataSource>();
    ds_versions->SetDataSet(q_versions.get());
    q_mem = std::make_unique<TZMemTable>();
    q_mem->Name = QStringLiteral("q_mem");
    TFieldDefs &defs = q_mem->FieldDefs();
    defs.Add(QStringLiteral("NCAR_LIKVID_ID"), ftInteger);
    defs.Add(QStringLiteral("GROUP_1"), ftString, 100);
    defs.Add(QStringLiteral("GROUP_2"), ftString, 100);
    defs.Add(QStringLiteral("DESCRIPTION"), ftString, 200);
    defs.Add(QStringLiteral("PLANE_FLAG"), ftString, 1);
    for (const char *field : vpAmountFields)
        defs.Add(QLatin1String(field), ftFloat);
    // The length of 100 matches the cut made in set_mem_values and EditProfitItem before a note is
    // stored.
    defs.Add(QStringLiteral("MEMO"), ftString, 100);
    ds_mem = std::make_unique<TDataSource>();
    ds_mem->SetDataSet(q_mem.get());

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    // The reference parameter sets the frame's member pointer. These fields are read-only, since
    // showVersion fills them from the version row.
    const auto headerEdit = [&](QLineEdit *&edit, const char *name, int id, const char *caption) {
        header->addWidget(new QLabel(vpText(id, caption), this));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        header->addWidget(edit);
    };
    headerEdit(e_own_order_number, "e_own_order_number", 1005700, "Rendlésszám");
    headerEdit(e_version, "e_version", 1000313, "verzió");
    headerEdit(e_cre_date, "e_cre_date", 1000347, "Dátum");
    headerEdit(e_cus_link_name, "e_cus_link_name", 1000348, "ügyintéző");
    chk_regado = new QCheckBox(vpText(1011665, "Regisztációs adó is"), this);
    chk_regado->setObjectName(QStringLiteral("chk_regado"));
    chk_brutto = new QCheckBox(vpText(1003074, "Bruttó"), this);
    chk_brutto->setObjectName(QStringLiteral("chk_brutto"));
    header->addWidget(chk_regado);
    header->addWidget(chk_brutto);
    header->addStretch();
    layout->addLayout(header);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const QString format = vpAmountFormat();
    // Net and gross columns share their captions because only one of the two sets is visible at a
    // time.
    QList<TRegisterColumn> columns = {
        {QStringLiteral("GROUP_1"), 0, QStringLiteral("Csoport")},
        {QStringLiteral("GROUP_2"), 0, QStringLiteral("Alcsoport")},
        {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")},
        {QStringLiteral("PLANE_VALUE"), 2100022, QStringLiteral("Terv")},
        {QStringLiteral("ACTUAL_VALUE"), 2100025, QStringLiteral("Tény")},
        {QStringLiteral("GOOD_VALUE"), 1011641, QStringLiteral("Elfogadott")},
        {QStringLiteral("PLANE_BRUTTO"), 2100022, QStringLiteral("Terv")},
        {QStringLiteral("ACTUAL_BRUTTO"), 2100025, QStringLiteral("Tény")},
        {QStringLiteral("GOOD_BRUTTO"), 1011641, QStringLiteral("Elfogadott")},
        {QStringLiteral("MEMO"), 2100026, QStringLiteral("Megjegzés")},
        {QStringLiteral("PLANE_FLAG"), 0, QStringLiteral("PLANE_FLAG")},
        {QStringLiteral("NCAR_LIKVID_ID"), 0, QStringLiteral("NCAR_LIKVID_ID")}};
    for (TRegisterColumn &c : columns) {
        if (c.field.contains(u"VALUE") || c.field.contains(u"BRUTTO"))
            c.displayFormat = format;
        // The net columns are shown at first; set_q_mem swaps the sets according to chk_brutto.
        // The group texts appear as group rows, and the flag and the id serve the code only.
        c.visible = !(c.field.startsWith(u"GROUP_") || c.field.contains(u"BRUTTO") || c.field == u"PLANE_FLAG" ||
                      c.field == u"NCAR_LIKVID_ID");
    }
    tv = CreateRegisterView(grid, columns, ds_mem.get());
    // Cells are not edited in place. Changes go through the accept buttons or the item dialog, so
    // that setModified is called for them.
    tv->OptionsData.Editing = false;
    tv->OptionsCustomize.ColumnFiltering = false;
    tv->OptionsCustomize.ColumnGrouping = false;
    tv->OptionsCustomize.ColumnsQuickCustomization = false;
    tv->OptionsCustomize.ColumnSorting = false;
    tv->horizontalHeader()->setSectionsMovable(false);
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = tv->GetColumn(i);
        const QString field = column->FieldName();
        column->Editing = false;
        if (field.startsWith(u"GROUP_") || field == u"PLANE_FLAG" || field == u"NCAR_LIKVID_ID")
            column->SetVisibleForCustomization(false);
        if (field.contains(u"VALUE") || field.contains(u"BRUTTO")) {
            // Sums appear in the grid footer, in the group footers and on the group rows, all in
            // the format of the amounts themselves.
            column->FooterKind = column->GroupFooterKind = column->GroupKind = qiro::grid::skSum;
            column->FooterFormat = column->GroupFooterFormat = column->GroupFormat = format;
        }
    }
    // GROUP_1 is the outer level and GROUP_2 is nested in it.
    tv->ColumnByFieldName(QStringLiteral("GROUP_1"))->SetGroupIndex(0);
    tv->ColumnByFieldName(QStringLiteral("GROUP_2"))->SetGroupIndex(1);
    tv->SetFooterVisible(true);
    tv->SetGroupFootersVisible(true);
    for (TcxStyleSlot slot : {ssGroup, ssFooter}) {
        TcxStyle *style = tv->Styles()->OwnStyle(slot);
        style->Color = palette().color(QPalette::Active, QPalette::Mid);
        // Starts from the frame's own font, so the bold text keeps its family and size.
        style->Font = font();
        style->Font.setBold(true);
        style->HasFont = true;
    }
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(vpText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(b_save, "b_save", 1010338, "&Rendben");
    button(b_print, "b_print", 1010063, "&Nyomtatás");
    button(b_xls, "b_xls", 1001140, "&XLS file");
    button(b_act_ver, "b_act_ver", 1005078, "Aktuális ");
    button(b_prev, "b_prev", 1000133, "Prev. record");
    button(b_next, "b_next", 1000132, "Next record");
    button(b_plan_ok, "b_plan_ok", 1011642, "Terv Ok");
    button(b_actual_ok, "b_actual_ok", 1011643, "Tény Ok");
    button(b_clear_accept, "b_clear_accept", 1011644, "Elfogadás törlése");
    button(b_modify, "b_modify", 1000033, "Modify");
    buttons->addStretch();
    layout->addLayout(buttons);
    // There is no version to save or move to yet; b_act_verClick sets these buttons once the
    // versions are loaded.
    b_save->setEnabled(false);
    b_prev->setEnabled(false);
    b_next->setEnabled(false);

    // Steps that reach the server run inside guarded, so a refusal is shown to the user. The
    // accept, clear and modify handlers work on q_mem alone and are connected directly.
    connect(b_save, &QPushButton::clicked, this, [this] { guarded([this] { b_saveClick(); }); });
    connect(b_act_ver, &QPushButton::clicked, this, [this] { guarded([this] { b_act_verClick(); }); });
    connect(b_prev, &QPushButton::clicked, this, [this] { guarded([this] { b_prevClick(); }); });
    connect(b_next, &QPushButton::clicked, this, [this] { guarded([this] { b_nextClick(); }); });
    connect(b_plan_ok, &QPushButton::clicked, this, [this] { b_plan_okClick(); });
    connect(b_actual_ok, &QPushButton::clicked, this, [this] { b_actual_okClick(); });
    connect(b_clear_accept, &QPushButton::clicked, this, [this] { b_clear_acceptClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    // toggled also fires when code changes a box, not only on a user's click, which is why
    // write_profit and chkClick silence the boxes while setting them.
    connect(chk_regado, &QCheckBox::toggled, this, [this] { guarded([this] { chkClick(); }); });
    connect(chk_brutto, &QCheckBox::toggled, this, [this] { guarded([this] { chkClick(); }); });
    // Print and export leave the orientation as designed and give no title.
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, QString(), QString(), true, true); });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, QString(), QString(), false, true); });
}

// The members, q_mem and ds_mem among them, are destroyed right after this body, while the grid is
// a child widget that the QWidget base deletes later. Without the release the view would point to
// a destroyed source in between.
Tvhc_profit_frame::~Tvhc_profit_frame()
{
    // The view lets go of the rows before they go.
    if (tv)
        tv->SetDataSource(nullptr);
}

// Runs the step and hands an Exception to the application's handler instead of letting it leave a
// Qt slot. What the step did before the throw is not undone.
template <typename F>
void Tvhc_profit_frame::guarded(F &&step)
{
    try {
        step();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Builds the row skeleton once: while q_mem has rows it returns at once, and later versions only
// overwrite their amounts. hcar_flag therefore has to be right before the first load, since
// changing it afterwards does not exchange the rows.
void Tvhc_profit_frame::fillRows()
{
    if (q_mem->Active() && q_mem->RecordCount() > 0)
        return;
    q_list->Close();
    q_list->SetSql({QString::fromUtf8(vpListSql)});
    SetRegisterParam(*q_list, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*q_list, QStringLiteral("phcar"), hcar_flag);
    q_list->Open();
    q_mem->Close();
    q_mem->Open();
    // Keeps the view from following each posted row during the load.
    q_mem->DisableControls();
    for (q_list->First(); !q_list->Eof(); q_list->Next()) {
        q_mem->Append();
        q_mem->FieldByName(QStringLiteral("NCAR_LIKVID_ID"))
            ->SetValue(q_list->FieldByName(QStringLiteral("NCAR_LIKVID_ID"))->AsInteger());
        for (const char *field : {"GROUP_1", "GROUP_2", "DESCRIPTION", "PLANE_FLAG"})
            q_mem->FieldByName(QLatin1String(field))->SetValue(q_list->FieldByName(QLatin1String(field))->AsString());
        // Planned and actual amounts start at 0 but accepted ones at null, because null means that
        // nothing has been accepted yet.
        for (const char *field : vpAmountFields)
            q_mem->FieldByName(QLatin1String(field))
                ->SetValue(QLatin1String(field).startsWith(QLatin1String("GOOD")) ? QVariant() : QVariant(0.0));
        q_mem->Post();
    }
    q_mem->First();
    q_mem->EnableControls();
    // The list is only a source to copy from; from here on the grid lives on q_mem.
    q_list->Close();
}

// Reads the version list again and ends on the current analysis. Edits not yet written are dropped
// without a question, so b_saveClick writes them before calling this.
void Tvhc_profit_frame::reload_versions()
{
    q_versions->Close();
    q_versions->SetSql({QString::fromUtf8(vpVersionsSql)});
    SetRegisterParam(*q_versions, QStringLiteral("orderno"), own_order_number);
    q_versions->Open();
    modified = false;
    b_save->setEnabled(false);
    b_act_verClick();
}

// The query sorts the row without a version number last, by treating it as 999999999, so Last
// lands on the current analysis. With saved versions 1 and 2 there are three records, and stepping
// back is possible; with none saved there is one record, and it is not.
void Tvhc_profit_frame::b_act_verClick()
{
    if (!q_versions->Active())
        return;
    q_versions->Last();
    b_next->setEnabled(false);
    b_prev->setEnabled(q_versions->RecordCount() > 1);
    set_q_mem();
    b_save->setEnabled(true);
}

// The current analysis is recognised by its null version. A closed query or a missing field also
// gives false, so nothing is taken as current before the list is loaded.
bool Tvhc_profit_frame::CurrentVersionSelected() const
{
    const TField *version = q_versions->Active() ? q_versions->FindField(QStringLiteral("VERSION")) : nullptr;
    return version && version->IsNull();
}

// Every lookup allows for a closed query or an absent field and then shows an empty text.
void Tvhc_profit_frame::showVersion()
{
    const auto value = [this](const char *field) {
        const TField *f = q_versions->Active() ? q_versions->FindField(QLatin1String(field)) : nullptr;
        return f ? f->AsString() : QString();
    };
    e_own_order_number->setText(value("OWN_ORDER_NUMBER"));
    e_version->setText(value("VERSION"));
    const TField *date = q_versions->Active() ? q_versions->FindField(QStringLiteral("CRE_DATE")) : nullptr;
    // The current analysis has no creation date, so the field is left blank.
    e_cre_date->setText(date && !date->IsNull() ? qiro::ShortDateTimeText(date->AsDateTime())
                                                : QString());
    e_cus_link_name->setText(value("CUS_LINK_NAME"));
}

// Brings q_mem, the header, the columns and the buttons in line with the record selected in
// q_versions. The amounts are always read anew, so edits in q_mem that were not written are
// overwritten.
void Tvhc_profit_frame::set_q_mem()
{
    fillRows();
    showVersion();
    // The current analysis, whose version is null, is asked for as version 0; a saved one goes by
    // its own number.
    QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pversion"), CurrentVersionSelected()
                                         ? 0
                                         : q_versions->FieldByName(QStringLiteral("VERSION"))->AsInteger()},
        {QStringLiteral("pOWN_ORDER_NUMBERS"), own_order_number},
        {QStringLiteral("multiselect"), QVariant()}};
    QStringList outputs;
    for (int n = 1; n <= vpRowCount; ++n)
        for (const char *field : vpAmountFields) {
            // Each amount is both sent, as 0, and requested back under the same name, while the
            // notes and the tax figures are only requested.
            params.append({vpParam(field, n), 0.0});
            outputs << vpParam(field, n);
        }
    for (int n = 1; n <= vpRowCount; ++n)
        outputs << QStringLiteral("pMEMO_%1").arg(n);
    outputs << QStringLiteral("preg_vat_price_ne") << QStringLiteral("preg_vat_PRICE_br")
            << QStringLiteral("preg_vat_price_ne_inv") << QStringLiteral("preg_vat_price_br_inv");
    // The read comes first: a refused read leaves the rows as they were.
    const QVariantMap out = RunRegisterProc(QStringLiteral("READ_CAR_PROFIT"), params, outputs);
    const auto money = [&out](const QString &name) { return Decimal::FromVariant(out.value(name)); };
    // The tax is read as net and gross figures. ProfitRowTax works out what row n gets for plan
    // and actual, and set_mem_values uses that only while chk_regado is checked.
    const qiro::vehiclesales::TProfitRegistrationTax net{money(QStringLiteral("preg_vat_price_ne")),
                                                         money(QStringLiteral("preg_vat_price_ne_inv"))};
    const qiro::vehiclesales::TProfitRegistrationTax gross{money(QStringLiteral("preg_vat_PRICE_br")),
                                                           money(QStringLiteral("preg_vat_price_br_inv"))};
    q_mem->DisableControls();
    for (int n = 1; n <= vpRowCount; ++n) {
        const auto amount = [&](const char *field) { return vpDouble(out.value(vpParam(field, n))); };
        const auto netTax = qiro::vehiclesales::ProfitRowTax(n, net);
        const auto grossTax = qiro::vehiclesales::ProfitRowTax(n, gross);
        // The amounts arrive with null already turned into 0, so the last two arguments tell
        // separately whether the accepted net and gross were null.
        set_mem_values(n, out.value(QStringLiteral("pMEMO_%1").arg(n)).toString(), amount("PLANE_VALUE"),
                       amount("ACTUAL_VALUE"), amount("GOOD_VALUE"), amount("PLANE_BRUTTO"), amount("ACTUAL_BRUTTO"),
                       amount("GOOD_BRUTTO"), netTax.plan.ToDouble(), grossTax.plan.ToDouble(),
                       netTax.actual.ToDouble(), grossTax.actual.ToDouble(),
                       out.value(vpParam("GOOD_VALUE", n)).isNull(), out.value(vpParam("GOOD_BRUTTO", n)).isNull());
    }
    // The loop leaves the cursor on the last row it located; the record to focus is the first.
    q_mem->First();
    q_mem->EnableControls();
    // A column is visible when its kind equals the check box. With the box checked, PLANE_BRUTTO
    // gives true == true and is shown, while PLANE_VALUE gives false == true and is hidden.
    const bool grossShown = chk_brutto->isChecked();
    for (const char *field : vpAmountFields) {
        const bool grossColumn = QLatin1String(field).endsWith(QLatin1String("BRUTTO"));
        tv->ColumnByFieldName(QLatin1String(field))->SetVisible(grossColumn == grossShown);
    }
    // Comes before expandGroups because arranging the rows folds the groups again.
    tv->ApplyArrangement();
    expandGroups();
    setEditState();
}

// Called at the end of every load, because both the selected version and the tax view decide what
// may be changed.
void Tvhc_profit_frame::setEditState()
{
    // Saving, accepting and clearing need the current analysis in the plain view. Save may be
    // enabled without any edit; b_saveClick then only reloads.
    const bool editable = CurrentVersionSelected() && !chk_regado->isChecked();
    for (TZButton *b : {b_save, b_plan_ok, b_actual_ok, b_clear_accept})
        b->setEnabled(editable);
    // The rows shown with the registration tax moved are not what a version stores: a
    // row is changed only in the plain view.
    b_modify->setEnabled(!chk_regado->isChecked());
}

// Stores one row of a version in q_mem, with the registration tax moved if that view is on. The
// row is found by its id, not by its position.
void Tvhc_profit_frame::set_mem_values(int row, const QString &note, double planNet, double actualNet,
                                       double acceptedNet, double planGross, double actualGross, double acceptedGross,
                                       double planNetTax, double planGrossTax, double actualNetTax,
                                       double actualGrossTax, bool acceptedNetIsNull, bool acceptedGrossIsNull)
{
    // The vehicle kind need not define all the row numbers; amounts for an undefined row are
    // ignored.
    if (!q_mem->Locate(QStringLiteral("NCAR_LIKVID_ID"), row, {}))
        return;
    using qiro::vehiclesales::TProfitAmounts;
    // The accepted amount is optional, so a null one stays absent through the adjustment instead
    // of becoming 0.
    const auto amounts = [](double plan, double actual, double accepted, bool acceptedNull) {
        TProfitAmounts a{Decimal::FromDouble(plan), Decimal::FromDouble(actual), std::nullopt};
        if (!acceptedNull)
            a.accepted = Decimal::FromDouble(accepted);
        return a;
    };
    TProfitAmounts net = amounts(planNet, actualNet, acceptedNet, acceptedNetIsNull);
    TProfitAmounts gross = amounts(planGross, actualGross, acceptedGross, acceptedGrossIsNull);
    // Net and gross are adjusted separately, each with its own plan and actual tax.
    if (chk_regado->isChecked()) {
        net = qiro::vehiclesales::AdjustProfitAmounts(net, Decimal::FromDouble(planNetTax),
                                                      Decimal::FromDouble(actualNetTax));
        gross = qiro::vehiclesales::AdjustProfitAmounts(gross, Decimal::FromDouble(planGrossTax),
                                                        Decimal::FromDouble(actualGrossTax));
    }
    // Plan and actual convert to an optional that holds a value, so only an accepted amount can be
    // stored as null here.
    const auto store = [this](const char *field, const std::optional<Decimal> &value) {
        q_mem->FieldByName(QLatin1String(field))->SetValue(value ? QVariant(value->ToDouble()) : QVariant());
    };
    q_mem->Edit();
    store("PLANE_VALUE", net.plan);
    store("ACTUAL_VALUE", net.actual);
    store("GOOD_VALUE", net.accepted);
    store("PLANE_BRUTTO", gross.plan);
    store("ACTUAL_BRUTTO", gross.actual);
    store("GOOD_BRUTTO", gross.accepted);
    // An empty note is stored as null, and a longer one is cut to the field's 100 characters.
    q_mem->FieldByName(QStringLiteral("MEMO"))->SetValue(note.isEmpty() ? QVariant() : QVariant(note.left(100)));
    q_mem->Post();
}

// Sends the whole of q_mem, not just the changed rows, with a null version number. Only
// b_saveClick calls it, and only when there are edits.
void Tvhc_profit_frame::write_profit()
{
    {
        // The tax box is cleared without a reload: the blocker holds back the signal, and a reload
        // here would overwrite the edits about to be written. Edits are made only in the plain
        // view, so the rows hold amounts without the tax moved.
        const QSignalBlocker quiet(chk_regado);
        suppress = true;
        chk_regado->setChecked(false);
        suppress = false;
    }
    QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pOWN_ORDER_NUMBER"), q_versions->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString()},
        {QStringLiteral("pversion"), QVariant()}};
    for (int n = 1; n <= vpRowCount; ++n) {
        // Parameters of undefined rows are left out altogether. With 15 defined rows, 15 times 7
        // values are sent, 105, plus the order number and the version, 107 in all.
        if (!q_mem->Locate(QStringLiteral("NCAR_LIKVID_ID"), n, {}))
            continue;
        for (const char *field : vpAmountFields) {
            const QVariant value = q_mem->FieldByName(QLatin1String(field))->Value();
            const bool accepted = QLatin1String(field).startsWith(QLatin1String("GOOD"));
            // An accepted null goes to the server as null, so "not accepted" survives saving; a
            // null plan or actual goes as 0.
            params.append({vpParam(field, n), accepted ? value : QVariant(vpDouble(value))});
        }
        params.append({QStringLiteral("pMEMO_%1").arg(n), q_mem->FieldByName(QStringLiteral("MEMO"))->AsString()});
    }
    RunRegisterProc(QStringLiteral("WRITE_CAR_PROFIT"), params);
    // Reached only when the procedure has returned. If it throws, modified stays set and the user
    // can try again with the edits still in q_mem.
    modified = false;
    b_save->setEnabled(false);
}

// Reloads even when nothing was changed, which brings the view back to the current analysis. A
// failed write throws before the reload, so the edits are not lost.
void Tvhc_profit_frame::b_saveClick()
{
    if (modified)
        write_profit();
    reload_versions();
}

// Steps towards older versions. RecNo counts from 1: with three records, going from 3 to 2 leaves
// both directions enabled, and going on to 1 disables this button.
void Tvhc_profit_frame::b_prevClick()
{
    if (!q_versions->Active() || q_versions->RecNo() <= 1)
        return;
    q_versions->Prior();
    b_prev->setEnabled(q_versions->RecNo() > 1);
    b_next->setEnabled(true);
    set_q_mem();
}

// The counterpart of b_prevClick. Its last stop is the current analysis, where setEditState
// enables editing again unless the tax view is on.
void Tvhc_profit_frame::b_nextClick()
{
    if (!q_versions->Active() || q_versions->RecNo() >= q_versions->RecordCount())
        return;
    q_versions->Next();
    b_next->setEnabled(q_versions->RecNo() < q_versions->RecordCount());
    b_prev->setEnabled(q_versions->RecNo() > 1);
    set_q_mem();
}

// Moves the cursor of q_mem to the row focused in the grid, because the two can differ. Handlers
// that change a row call this first and give up on false, as when a group row is focused.
bool Tvhc_profit_frame::focusRecord()
{
    const int row = tv->FocusedRowIndex();
    if (row < 0 || tv->IsGroupRow(row))
        return false;
    const int position = tv->RowPosition(row);
    if (position < 0)
        return false;
    // View positions count from 0 and records from 1, so position 4 is record 5.
    q_mem->SetRecNo(position + 1);
    return true;
}

void Tvhc_profit_frame::expandGroups()
{
    // Every change of the rows arranges them again with the groups folded; they are
    // always open here, with the record being worked on still focused.
    const int position = q_mem->Active() ? q_mem->RecNo() - 1 : -1;
    tv->FullExpand();
    // Looked up only after the expansion, because opening the groups shifts the view rows while
    // the record's position stays the same.
    const int row = position >= 0 ? tv->Engine().indexOfPosition(position) : -1;
    if (row >= 0)
        tv->SetFocusedRowIndex(row);
}

// Called after a row is posted. The expansion keeps the changed record in sight, and the flag
// makes the next save, or a switch of a check box, write the rows.
void Tvhc_profit_frame::setModified()
{
    expandGroups();
    modified = true;
    b_save->setEnabled(true);
}

// Copies net and gross together whichever set is visible, so the accepted pair always comes from
// the same source, plan or actual.
void Tvhc_profit_frame::acceptFrom(const char *netField, const char *grossField)
{
    if (!focusRecord())
        return;
    q_mem->Edit();
    q_mem->FieldByName(QStringLiteral("GOOD_VALUE"))->SetValue(q_mem->FieldByName(QLatin1String(netField))->Value());
    q_mem->FieldByName(QStringLiteral("GOOD_BRUTTO"))->SetValue(q_mem->FieldByName(QLatin1String(grossField))->Value());
    q_mem->Post();
    setModified();
}

void Tvhc_profit_frame::b_plan_okClick()
{
    acceptFrom("PLANE_VALUE", "PLANE_BRUTTO");
}

void Tvhc_profit_frame::b_actual_okClick()
{
    acceptFrom("ACTUAL_VALUE", "ACTUAL_BRUTTO");
}

// Clears both accepted amounts to null rather than 0, and write_profit passes that null on to the
// server.
void Tvhc_profit_frame::b_clear_acceptClick()
{
    if (!focusRecord())
        return;
    q_mem->Edit();
    q_mem->FieldByName(QStringLiteral("GOOD_VALUE"))->Clear();
    q_mem->FieldByName(QStringLiteral("GOOD_BRUTTO"))->Clear();
    q_mem->Post();
    setModified();
}

// Opens the item dialog on the focused row. After Cancel the row is unchanged, yet the groups are
// still opened again and the focus restored.
void Tvhc_profit_frame::b_modifyClick()
{
    if (!focusRecord())
        return;
    const auto value = [this](const char *field) { return vpDouble(q_mem->FieldByName(QLatin1String(field))->Value()); };
    // Plan amounts can be edited only in rows with a non-empty PLANE_FLAG. The amounts are passed
    // with null as 0, so the last argument says whether the accepted one was really null.
    if (EditProfitItem(q_mem.get(), q_mem->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                       !q_mem->FieldByName(QStringLiteral("PLANE_FLAG"))->AsString().isEmpty(), value("PLANE_VALUE"),
                       value("ACTUAL_VALUE"), value("GOOD_VALUE"), value("PLANE_BRUTTO"), value("ACTUAL_BRUTTO"),
                       value("GOOD_BRUTTO"), q_mem->FieldByName(QStringLiteral("MEMO"))->AsString(),
                       q_mem->FieldByName(QStringLiteral("GOOD_VALUE"))->IsNull()))
        setModified();
    else
        expandGroups();
}

// Reloads the rows for the new view. If the write of pending edits fails, the exception passes
// through to guarded and set_q_mem is not reached, so the edits remain in q_mem.
void Tvhc_profit_frame::chkClick()
{
    if (suppress)
        return;
    // Pending changes are written before the view changes.
    if (modified) {
        // The user's choice is remembered because write_profit clears the tax box on the way.
        const bool regado = chk_regado->isChecked(), brutto = chk_brutto->isChecked();
        suppress = true;
        // Runs after success and failure alike, so the boxes return to the user's choice and
        // suppress cannot stay set. The blockers keep the restoring itself from starting another
        // reload.
        const auto restore = [&] {
            const QSignalBlocker a(chk_regado), b(chk_brutto);
            chk_regado->setChecked(regado);
            chk_brutto->setChecked(brutto);
            suppress = false;
        };
        try {
            b_saveClick();
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    // Needed even after a save: that reload ran with the tax box cleared, and the tax is applied
    // while rows are loaded, not to rows already in q_mem.
    set_q_mem();
}

// Builds the dialog for one row. It keeps the accepted amounts and accepted_cleared in step,
// because an amount field cannot show the difference between null and 0.
Tvhc_profit_item_frm::Tvhc_profit_item_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vhc_profit_item_frm"));
    setWindowTitle(vpText(1011889, "Nyereség analítika tétel"));
    auto *layout = new QVBoxLayout(this);
    l_title = new QLabel(this);
    l_title->setObjectName(QStringLiteral("l_title"));
    QFont bold = l_title->font();
    bold.setBold(true);
    l_title->setFont(bold);
    layout->addWidget(l_title);
    auto *amounts = new QGridLayout;
    amounts->addWidget(new QLabel(vpText(1010028, "netto"), this), 0, 1);
    amounts->addWidget(new QLabel(vpText(1010026, "Brutto"), this), 0, 2);
    const QString format = vpAmountFormat();
    const auto edit = [&](TZCurrencyEdit *&e, const char *name, int row, int column) {
        e = new TZCurrencyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetDisplayFormat(format);
        // Amounts may be negative, so the range is set explicitly on both sides of 0.
        e->SetMinValue(-1e15);
        e->SetMaxValue(1e15);
        amounts->addWidget(e, row, column);
    };
    amounts->addWidget(new QLabel(vpText(2100022, "Terv"), this), 1, 0);
    amounts->addWidget(new QLabel(vpText(2100025, "Tény"), this), 2, 0);
    amounts->addWidget(new QLabel(vpText(1011641, "Elfogadott"), this), 3, 0);
    edit(ce_plane_value, "ce_plane_value", 1, 1);
    edit(ce_actual_value, "ce_actual_value", 2, 1);
    edit(ce_good_value, "ce_good_value", 3, 1);
    edit(ce_plane_brutto, "ce_plane_brutto", 1, 2);
    edit(ce_actual_brutto, "ce_actual_brutto", 2, 2);
    edit(ce_good_brutto, "ce_good_brutto", 3, 2);
    layout->addLayout(amounts);
    // Actual amounts are for reading only, and accepted ones change only through the three
    // buttons. Whether the plan fields are open is decided by EditProfitItem.
    for (TZCurrencyEdit *e : {ce_actual_value, ce_good_value, ce_actual_brutto, ce_good_brutto})
        e->setEnabled(false);
    layout->addWidget(new QLabel(vpText(1000044, "Customer notes"), this));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setMaximumHeight(80);
    layout->addWidget(m_memo);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(vpText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(b_plan_ok, "b_plan_ok", 1011642, "Terv Ok");
    button(b_actual_ok, "b_actual_ok", 1011643, "Tény Ok");
    button(b_clear_accept, "b_clear_accept", 1011644, "Elfogadás törlése");
    buttons->addStretch();
    button(b_ok, "b_ok", 1000148, "&Rendben");
    button(b_cancel, "b_cancel", 1000149, "&Mégsem");
    layout->addLayout(buttons);
    // Takes the plan as it stands in the fields, including what the user has just typed, and turns
    // a cleared acceptance into a real one, even if the amount is 0.
    connect(b_plan_ok, &QPushButton::clicked, this, [this] {
        ce_good_value->SetValue(ce_plane_value->Value());
        ce_good_brutto->SetValue(ce_plane_brutto->Value());
        accepted_cleared = false;
    });
    connect(b_actual_ok, &QPushButton::clicked, this, [this] {
        ce_good_value->SetValue(ce_actual_value->Value());
        ce_good_brutto->SetValue(ce_actual_brutto->Value());
        accepted_cleared = false;
    });
    // The fields show 0, but the flag makes EditProfitItem store null. Accepting a plan of 0 looks
    // the same on screen and is stored as 0.
    connect(b_clear_accept, &QPushButton::clicked, this, [this] {
        ce_good_value->SetValue(0);
        ce_good_brutto->SetValue(0);
        accepted_cleared = true;
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Edits the record the dataset stands on, so the caller has to position it first. Nothing is
// written before OK, and true means that the record was posted.
bool EditProfitItem(TDataSet *dataSet, const QString &caption, bool planEditable, double planNet, double actualNet,
                    double acceptedNet, double planGross, double actualGross, double acceptedGross,
                    const QString &note, bool acceptedIsNull)
{
    if (!dataSet)
        return false;
    Tvhc_profit_item_frm form(QApplication::activeWindow());
    form.l_title->setText(caption);
    form.ce_plane_value->SetValue(planNet);
    form.ce_actual_value->SetValue(actualNet);
    form.ce_good_value->SetValue(acceptedNet);
    form.ce_plane_brutto->SetValue(planGross);
    form.ce_actual_brutto->SetValue(actualGross);
    form.ce_good_brutto->SetValue(acceptedGross);
    form.ce_plane_value->setEnabled(planEditable);
    form.ce_plane_brutto->setEnabled(planEditable);
    form.m_memo->setPlainText(note);
    // Starting from the row's state keeps an unaccepted row at null when the user changes only the
    // note and presses OK; otherwise the displayed 0 would be stored as accepted.
    form.accepted_cleared = acceptedIsNull;
    if (form.exec() != QDialog::Accepted)
        return false;
    dataSet->Edit();
    // The plan is written back only where it could be edited, and the actual amounts never are.
    if (planEditable) {
        dataSet->FieldByName(QStringLiteral("PLANE_VALUE"))->SetValue(form.ce_plane_value->Value());
        dataSet->FieldByName(QStringLiteral("PLANE_BRUTTO"))->SetValue(form.ce_plane_brutto->Value());
    }
    if (form.accepted_cleared) {
        dataSet->FieldByName(QStringLiteral("GOOD_VALUE"))->Clear();
        dataSet->FieldByName(QStringLiteral("GOOD_BRUTTO"))->Clear();
    } else {
        dataSet->FieldByName(QStringLiteral("GOOD_VALUE"))->SetValue(form.ce_good_value->Value());
        dataSet->FieldByName(QStringLiteral("GOOD_BRUTTO"))->SetValue(form.ce_good_brutto->Value());
    }
    // The text box sets no limit of its own, so the note is cut here to the 100 characters of the
    // MEMO field.
    const QString memo = form.m_memo->toPlainText().left(100);
    dataSet->FieldByName(QStringLiteral("MEMO"))->SetValue(memo.isEmpty() ? QVariant() : QVariant(memo));
    dataSet->Post();
    return true;
}
