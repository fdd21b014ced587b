/*
 * Lists the vehicle accessories kept as items of the fixed-price menu tree and lets the user pick,
 * add, change or delete one. Load runs the query and sets the buttons, Position moves the focus to
 * a known item, and CurrentValue reads the focused row for both the button handlers and the
 * chooser. Handlers that change data reload the whole list, which puts the focus back on the first
 * row, so an id needed afterwards is kept in a local variable. ChooseVhcAccessory runs the window
 * modally and copies the focused row to the caller; the menu opener uses the same path with the
 * select button hidden.
 */
#include "vehiclesales/ordering/vhcaccessories.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "workshop/fcjmenu.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The vehicle-accessory tree of the fixed-price menus.
constexpr int kAccessoryOrigin = 4;

QString vaText(int id, const char *text)
{
    return VhcRecordText(id, text);
}

// Ends inside the where clause so that the car type line can be appended. Rows without a parent
// reference or a last_level mark are left out, so the tree's root is not offered as an accessory.
// The gross price counts a missing net or tax as 0: net 1000 with tax 270 gives 1270, net 1000
// without tax gives 1000. min() reduces the booking codes of an item's rows to one text, which
// keeps the subquery to a single value.
const QString kListSql = QStringLiteral(
    "select fcj.fcj_id FCJ_ID, fcj.ref_id REF_ID, fcj.orign_id ORIGN_ID, fcjname(:plang, fcj.fcj_id) FCJ_NAME, "
    "fcj.code CODE, fcj.menu_level MENU_LEVEL, nvl(fcj.fixed_price, 0) + nvl(fcj.tax_value, 0) PRICE_BR, "
    "fcj.fixed_price PRICE_NE, fcj.tax_value PRICE_TAX, fcj.job_type_id JOB_TYPE_ID, fcj.instrument_id "
    "INSTRUMENT_ID, fcj.ksh_id KSH_ID, get_ksh_description(fcj.ksh_id, null) KSH_NAME, k.ksh_number KSH_NUMBER, "
    "fcj.tax_id TAX_ID, paramsname('TAXCODE', null, fcj.tax_id) TAX_NAME, t.tax_value TAX_VALUE, fcj.no_wkf_job "
    "NO_WKF_JOB, (select min(bc.booking_code || ' - ' || paramsname('inv_booking_codes', :plang, bc.book_id)) from "
    "fcj_item fi join inv_booking_codes bc on bc.book_id = fi.book_id where fi.fcj_id = fcj.fcj_id) BOOKING_CODE "
    "from fcj_head fcj left join ksh_number k on k.ksh_id = fcj.ksh_id left join taxcode t on t.tax_id = fcj.tax_id "
    "where fcj.deleted is null and fcj.orign_id = :porg and fcj.ref_id is not null and fcj.last_level is not null");
// The accessories of the deal's car type (of the session's brand) and those of every type.
const QString kCarTypeLine = QStringLiteral(
    " and (fcj.car_id is null or fcj.car_id in (select ct.cartype_id from car_type ct where ct.code = :pcar_type_code "
    "and ct.brand = :pbrand_id))");

} // namespace

// Builds the window without reading data: the query only gets its owner and session here, and the
// rows come with Load, after the caller has set carTypeCode.
TfrmVHC_Accessories::TfrmVHC_Accessories(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("TfrmVHC_Accessories"));
    setWindowTitle(vaText(2205411, "Jármű tartozékok"));
    auto *layout = new QVBoxLayout(this);
    qryFcj = std::make_unique<TZRpcClientDBQuery>();
    qryFcj->SetOwner(this);
    qryFcj->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qryFcj.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Made apart from the other columns because its sorted flag has to be set before the view is
    // created.
    TRegisterColumn name{QStringLiteral("FCJ_NAME"), 1005549, QStringLiteral("Megnevezés")};
    name.sorted = true;
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("CODE"), 1000150, QStringLiteral("Kód")},
                             name,
                             {QStringLiteral("PRICE_NE"), 2204175, QStringLiteral("Nettó ár")},
                             {QStringLiteral("PRICE_BR"), 2204176, QStringLiteral("Bruttó ár")},
                             {QStringLiteral("BOOKING_CODE"), 9606039, QStringLiteral("Jogcím")},
                             {QStringLiteral("NO_WKF_JOB"), 1012264, QStringLiteral("UGK munkalapon nem keletkezik job hozzá")}},
                            m_source.get());
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    // Takes the button member by reference, so the member itself is set; the calls below must come
    // before the connects and before Load, which use these pointers. The order of the calls is the
    // order on screen.
    auto button = [this, buttons](TZButton *&b, const char *objectName, int id, const char *text) {
        b = new TZButton(vaText(id, text), this);
        b->setObjectName(QLatin1String(objectName));
        buttons->addWidget(b);
    };
    button(b_new_rec, "b_new_rec", 1000139, "Új");
    button(b_mod_rec, "b_mod_rec", 1000140, "Módosít");
    button(Btn_tree_view, "Btn_tree_view", 1010389, "Tartozék menü");
    button(b_torl_rec, "b_torl_rec", 1000141, "Töröl");
    button(b_list, "b_list", 1000934, "&Listáz");
    buttons->addStretch(1);
    button(b_exit, "b_exit", 1000142, "Kilép");
    button(b_ok, "b_ok", 1000519, "&Kiválaszt");
    layout->addLayout(buttons);
    resize(820, 520);
    connect(b_new_rec, &QAbstractButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QAbstractButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_torl_rec, &QAbstractButton::clicked, this, [this] { b_torl_recClick(); });
    connect(Btn_tree_view, &QAbstractButton::clicked, this, [this] { Btn_tree_viewClick(); });
    connect(b_list, &QAbstractButton::clicked, this, [this] { b_listClick(); });
    connect(b_exit, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(b_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    // With the select button hidden or disabled there is nothing to choose, so a double click must
    // not close the window.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            accept();
    });
    tv->installEventFilter(this);
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TfrmVHC_Accessories::~TfrmVHC_Accessories() = default;

// Handles the list's keys before the view sees them: Insert adds, Ctrl+Enter modifies, plain Enter
// accepts. Returning true stops the key there; everything else goes on to the base form.
bool TfrmVHC_Accessories::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            b_new_recClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            // The key is consumed even when there is no row to modify, so it does not reach the
            // view.
            if (b_mod_rec->isEnabled())
                b_mod_recClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            // Also on an empty list: the chooser then reports that nothing was chosen.
            accept();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Rebuilds the query from carTypeCode, opens it and focuses the first row. Callers that want
// another row call Position afterwards, as an earlier focus is lost.
void TfrmVHC_Accessories::Load()
{
    qryFcj->Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    qryFcj->SetSql({kListSql, carTypeCode.isEmpty() ? QString() : kCarTypeLine});
    SetRegisterParam(*qryFcj, QStringLiteral("plang"), RegisterLanguageId());
    SetRegisterParam(*qryFcj, QStringLiteral("porg"), kAccessoryOrigin);
    // These two parameters exist in the SQL only when the car type line was appended, so they are
    // set under the same condition. Without a data module the brand is 0.
    if (!carTypeCode.isEmpty()) {
        SetRegisterParam(*qryFcj, QStringLiteral("pcar_type_code"), carTypeCode);
        SetRegisterParam(*qryFcj, QStringLiteral("pbrand_id"), dm ? dm->CurrentBrandId() : 0);
    }
    // A failed query is shown and not passed on; the code below then finds no rows and disables
    // the row buttons.
    try {
        qryFcj->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    const bool rows = qryFcj->Active() && qryFcj->RecordCount() > 0;
    if (rows)
        tv->SetFocusedRowIndex(0);
    // New, the tree and Exit are not in this list, so the first accessory can still be added to an
    // empty list.
    for (TZButton *b : {b_mod_rec, b_torl_rec, b_list, b_ok})
        b->setEnabled(rows);
}

// Focuses the first row, in view order, that matches the id; the name counts only when the id is
// 0. The name matches as a prefix without regard to case, so "alu" finds "Alufelni". With no
// match, or with neither id nor name given, the focus stays where it was.
void TfrmVHC_Accessories::Position(int fcjId, const QString &name)
{
    const TField *id = qryFcj->FindField(QStringLiteral("FCJ_ID"));
    const TField *text = qryFcj->FindField(QStringLiteral("FCJ_NAME"));
    if (!id || !text)
        return;
    for (int row = 0; row < tv->RowCount(); ++row) {
        // The view is sorted, so its row number can differ from the record's place in the query;
        // values must be read by the converted position.
        const int position = tv->RowPosition(row);
        const bool found = fcjId != 0 ? qryFcj->ValueAt(position, id).toInt() == fcjId
                                      : !name.isEmpty() &&
                                            qryFcj->ValueAt(position, text).toString().startsWith(name, Qt::CaseInsensitive);
        if (found) {
            tv->SetFocusedRowIndex(row);
            return;
        }
    }
}

// Gives an invalid value when no row is focused or the query has no rows. Callers test FCJ_ID with
// isValid() before they rely on the other fields.
QVariant TfrmVHC_Accessories::CurrentValue(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    if (row < 0 || !qryFcj->Active() || qryFcj->RecordCount() == 0)
        return {};
    return qryFcj->ValueAt(tv->RowPosition(row), qryFcj->FindField(QLatin1String(field)));
}

// Adds an accessory under the root of the tree: checks the right, finds or creates the root, opens
// the editor, then reloads and focuses the new item.
void TfrmVHC_Accessories::b_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("fcj_editor")))
        return;
    int rootId = 0;
    QString rootCode = QStringLiteral("N");
    try {
        // The accessory tree's root; the first New of an installation makes it.
        const QVariantMap root = RegisterQueryRow(
            QStringLiteral("select fcj_id FCJ_ID, code CODE from fcj_head where orign_id = :porign_id and menu_level = "
                           ":pmenu_level and deleted is null order by decode(code, 'N', 0, 1), fcj_id"),
            {{QStringLiteral("porign_id"), kAccessoryOrigin}, {QStringLiteral("pmenu_level"), 1}});
        // The ordering puts a root with code N first and then the lowest id: of roots 12 with code
        // A and 15 with code N, 15 is used.
        if (root.isEmpty()) {
            rootId = RunRegisterProc(QStringLiteral("INSERT_FCJ_HEAD"),
                                     {{QStringLiteral("pCODE"), rootCode},
                                      {QStringLiteral("PORIGN_ID"), kAccessoryOrigin},
                                      {QStringLiteral("pMENU_LEVEL"), 1},
                                      {QStringLiteral("plang"), RegisterLanguageId()},
                                      {QStringLiteral("pdescription"), vaText(1005626, "Jármű menü")},
                                      {QStringLiteral("pcommit"), QStringLiteral("y")},
                                      {QStringLiteral("pjob_type_id"), 1}},
                                     {QStringLiteral("pFCJ_ID")})
                         .value(QStringLiteral("pFCJ_ID"))
                         .toInt();
        } else {
            rootId = root.value(QStringLiteral("FCJ_ID")).toInt();
            rootCode = root.value(QStringLiteral("CODE")).toString();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // A missing output value also turns into 0 above; without a root id the new item would have no
    // parent.
    if (rootId <= 0)
        return;
    // The id starts at 0 because the item does not exist yet; Position uses the value it holds
    // after the editor.
    int fcjId = 0, origin = kAccessoryOrigin, jobType = 1, instrument = 0;
    QString code = rootCode, name, price;
    if (!EditFcjMenu(dm->CurrentBrandId(), fcjId, rootId, 1, origin, jobType, instrument, QString(), code, name, price))
        return;
    Load();
    Position(fcjId, QString());
}

// Opens the focused item in the editor. Its fields are read into locals first, since the reload
// moves the focus, and the kept id then finds the row again.
void TfrmVHC_Accessories::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant id = CurrentValue("FCJ_ID");
    if (!id.isValid() || !dm || !dm->CheckRight(QStringLiteral("fcj_editor")))
        return;
    int fcjId = id.toInt(), origin = CurrentValue("ORIGN_ID").toInt(), jobType = CurrentValue("JOB_TYPE_ID").toInt(),
        instrument = CurrentValue("INSTRUMENT_ID").toInt();
    // The editor takes the code in two parts, the first character and the rest: "N012" is passed
    // as "N" and "012".
    const QString fullCode = CurrentValue("CODE").toString();
    QString code = fullCode.left(1), name = CurrentValue("FCJ_NAME").toString(), price;
    if (!EditFcjMenu(dm->CurrentBrandId(), fcjId, CurrentValue("REF_ID").toInt(), 1, origin, jobType, instrument,
                     fullCode.mid(1), code, name, price))
        return;
    Load();
    Position(fcjId, QString());
}

void TfrmVHC_Accessories::b_torl_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant id = CurrentValue("FCJ_ID");
    if (!id.isValid() || !dm || !dm->CheckRight(QStringLiteral("fcj_editor")))
        return;
    try {
        const QVariantMap out = RunRegisterProc(QStringLiteral("DELETE_FCJ"), {{QStringLiteral("pfcjid"), id.toInt()}},
                                                {QStringLiteral("result")});
        // A result other than 0 means the item was refused because it has submenus; the list is
        // then left as it is, without a reload.
        if (out.value(QStringLiteral("result")).toInt() != 0) {
            AppMessageDlg(vaText(1004811, "Nem törölhető, mert van almenűje."), mtWarning, mbOK);
            return;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The deleted row cannot be found again, so the focus stays on the first row.
    Load();
}

// Reloads whether or not an item was picked in the tree window, and moves the focus only when an
// id above 0 came back. A picked item that the list does not hold leaves the first row focused.
void TfrmVHC_Accessories::Btn_tree_viewClick()
{
    TFcjMenuJobRequest request;
    request.showCarTypeFilter = false;
    TWorkshopServices::ChooseFcjMenuJob(request);
    Load();
    if (request.fcjId > 0)
        Position(request.fcjId, QString());
}

void TfrmVHC_Accessories::b_listClick()
{
    // Load disables the button when there are no rows, so an empty list is not printed.
    if (b_list->isEnabled())
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true);
}

// Shows the window modally and fills the choice from the focused row. carTypeCode must be set
// before Load, which builds the filter from it, and Position must follow Load, which resets the
// focus.
bool ChooseVhcAccessory(TVhcAccessoryChoice &choice)
{
    TfrmVHC_Accessories form(QApplication::activeWindow());
    form.b_ok->setVisible(!choice.hideSelect);
    form.carTypeCode = choice.carTypeCode;
    form.Load();
    form.Position(choice.fcjId, choice.name);
    Tdata_mod *dm = Tdata_mod::Instance();
    form.Btn_tree_view->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("use_tree_view_ncar_accesorries")));
    // Enter accepts on an empty list too, so an accepted window without a valid id also counts as
    // no choice. In that case only fcjId is cleared; the other fields keep what the caller passed
    // in.
    if (form.exec() != QDialog::Accepted || !form.CurrentValue("FCJ_ID").isValid()) {
        choice.fcjId = 0;
        return false;
    }
    // The form is still alive after exec, so its query can be read here; a null number arrives as
    // 0.
    choice.fcjId = form.CurrentValue("FCJ_ID").toInt();
    choice.name = form.CurrentValue("FCJ_NAME").toString();
    choice.kshId = form.CurrentValue("KSH_ID").toInt();
    choice.kshName = form.CurrentValue("KSH_NAME").toString();
    choice.taxId = form.CurrentValue("TAX_ID").toInt();
    choice.taxName = form.CurrentValue("TAX_NAME").toString();
    choice.taxRate = form.CurrentValue("TAX_VALUE").toDouble();
    choice.priceBr = form.CurrentValue("PRICE_BR").toDouble();
    choice.priceNe = form.CurrentValue("PRICE_NE").toDouble();
    choice.priceTax = form.CurrentValue("PRICE_TAX").toDouble();
    // Both "y" and "Y" count as set; an empty or null value does not.
    choice.noWkfJob = form.CurrentValue("NO_WKF_JOB").toString().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    return true;
}

// Opens the list for maintenance only: the select button is hidden, and whatever is accepted with
// Enter ends in a local choice that is dropped.
void ShowVhcAccessories()
{
    TVhcAccessoryChoice choice;
    choice.hideSelect = true;
    ChooseVhcAccessory(choice);
}

void RegisterVhcAccessories()
{
    // Reports true however the window was closed, since the opener has no choice to hand back.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_accessories"), [](QWidget *, const QVariantList &) {
        ShowVhcAccessories();
        return true;
    });
}
