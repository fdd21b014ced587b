/*
 * Creates, finds, approves, annotates, prints and exports release approval vouchers, which group
 * new vehicles through release_approval_id in vehicle_order. The free functions talk to the
 * database; the frame is the search form on top of them. A search turns the panel's fields into
 * criteria and fills mdHead, the focused voucher becomes CurrentApprovalId, and that id decides
 * what mdItem holds. The buttons follow from those three, so UpdateButtons has to run after a
 * table is closed or loaded. The edit right is tested in the click handlers, not in the state of
 * the buttons.
 */
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/vhcsql_p.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ncarreleaseapprovalsql.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::vhcrelease;

namespace {

// The literals hold accented letters, so they are decoded as UTF-8 before they go to GetLangText
// with their id.
QString raText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A value below 1.0 has no day part and counts as an empty field, which gives a null QDate. The
// time of day is dropped: 45000.75 keeps day 45000, while 0.75 gives no date.
QDate raDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// The five date intervals: label, caption id and text.
const struct
{
    // Object names are built from this: "CreateDate" gives deCreateDateFrom, deCreateDateTo,
    // btnCreateDate and the label lb_CreateDate. The position of a row is also the index into
    // DateFrom, DateTo, DateButton and DatePreset, and saved criteria store presets by it, so the
    // order of the rows must stay.
    const char *name;
    int id;
    const char *caption;
} kRanges[5] = {
    {"CreateDate", 4000804, "Kiállítás dátum"},
    {"ApprovalDate", 4000805, "Jóváhagyás dátum"},
    {"InvoiceCreateDate", 4000874, "Vevői szla. kelt. dátum"},
    {"InvoicePerformDate", 4000875, "Vevői szla. telj. dátum"},
    {"InvoicePaymentDate", 4000876, "Vevői szla. kifiz. dátum"},
};

// Without the data module the answer is no. The handlers for new, approval and memo ask this
// themselves, because UpdateButtons enables their buttons without looking at the right.
bool raMayEdit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QStringLiteral("ncar_func_edit"));
}

// The getters below pick a column from this map by name. A key that is not there gives an invalid
// QVariant, which they turn into an empty string or 0, so they have no error path of their own.
QVariantMap raRow(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    return qiro::vhc::detail::VhcQueryRow(sql, params);
}

// The distinct non-empty numbers sorted, one a line.
QString raNumberLines(QStringList numbers)
{
    // Callers collect one entry per card or voucher, empty where there is nothing to report, so an
    // empty result means no conflict. For example "B2", "", "A1", "B2" becomes "A1" and "B2" on
    // two lines.
    numbers.removeAll(QString());
    numbers.removeDuplicates();
    numbers.sort();
    return numbers.join(QLatin1Char('\n'));
}

// Serves both steps of a voucher's life: approve false fills the creation date and user, true
// fills the approval pair, and the pair not meant goes in as null. Creation passes id 0, approval
// an existing id with an empty number. The result holds "id" and "no", or is an empty map when the
// procedure is not available or fails, and callers test for that.
QVariantMap raWrite(int id, const QString &number, bool approve)
{
    TZRpcClientDBStoredProc *sp = qiro::vhc::detail::VhcCommonProc(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL"));
    if (!sp)
        return {};
    Tdata_mod *dm = Tdata_mod::Instance();
    // The stamp is the server's time, so the clock of the workstation has no say in it.
    const QVariant now = dm->GetServerDateTime();
    const QVariant user = dm->LoggedUserData().id;
    // One string-typed null stands for whatever this call does not supply, dates and user ids
    // included.
    const QVariant none(QMetaType::fromType<QString>());
    SetVhcProcInputs(*sp, {{QStringLiteral("pRELEASE_APPROVAL_ID"), VhcIdOrNull(id)},
                           {QStringLiteral("pRELEASE_APPROVAL_NO"), number.isEmpty() ? none : QVariant(number)},
                           {QStringLiteral("pRECORD_CREATE_DATE"), approve ? none : now},
                           {QStringLiteral("pRECORD_CREATE_USER_ID"), approve ? none : user},
                           {QStringLiteral("pRECORD_APPROVAL_DATE"), approve ? now : none},
                           {QStringLiteral("pRECORD_APPROVAL_USER_ID"), approve ? user : none}});
    // Id and number are read back after the run, since a new voucher gets its id from the
    // procedure. Both must therefore be marked as input and output before RunVhcProc.
    sp->ParamByName(QStringLiteral("pRELEASE_APPROVAL_ID")).paramType = qiro::ParamType::InputOutput;
    sp->ParamByName(QStringLiteral("pRELEASE_APPROVAL_NO")).paramType = qiro::ParamType::InputOutput;
    if (!RunVhcProc(*sp))
        return {};
    return {{QStringLiteral("id"), sp->ParamByName(QStringLiteral("pRELEASE_APPROVAL_ID")).value},
            {QStringLiteral("no"), sp->ParamByName(QStringLiteral("pRELEASE_APPROVAL_NO")).value}};
}

// A card joins the voucher only while it is on none (or on this one already); the cards
// another user put on a voucher meanwhile stay where they are.
void raAssign(const QString &basicDataId, int voucherId)
{
    // The memo starts with the default text from the system parameter and can be changed later
    // through raUpdateMemo. The block commits by itself, so with several cards each one is a
    // transaction of its own and the cards already done stay assigned if a later one fails.
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::detail::VhcExecBlock(
        QStringLiteral("begin update vehicle_order set changed_by_sync = NULL, release_approval_id = "
                       ":pRELEASE_APPROVAL_ID, release_approval_memo = :pRELEASE_APPROVAL_MEMO where basic_data_id = "
                       ":pBASIC_DATA_ID and (release_approval_id is null or release_approval_id = "
                       ":pRELEASE_APPROVAL_ID); commit; end;"),
        {{QStringLiteral("pRELEASE_APPROVAL_ID"), voucherId},
         {QStringLiteral("pRELEASE_APPROVAL_MEMO"), dm->GetSysParamStr(QStringLiteral("ncar_release_approval_def_memo"))},
         {QStringLiteral("pBASIC_DATA_ID"), basicDataId}});
}

// The memo belongs to the vehicle's order row, not to the voucher, so cards on the same voucher
// can carry different texts.
void raUpdateMemo(const QString &basicDataId, const QString &memo)
{
    qiro::vhc::detail::VhcExecBlock(
        QStringLiteral("begin update vehicle_order set changed_by_sync = NULL, release_approval_memo = "
                       ":pRELEASE_APPROVAL_MEMO where basic_data_id = :pBASIC_DATA_ID; commit; end;"),
        {{QStringLiteral("pRELEASE_APPROVAL_MEMO"), memo}, {QStringLiteral("pBASIC_DATA_ID"), basicDataId}});
}

// value goes in as the text to edit and is overwritten only when the dialog is accepted. An empty
// text is accepted too, so callers that need one must check for it.
bool raAskText(QWidget *owner, const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

} // namespace

// Goes by the voucher's id and does not ask whether it is approved; GetApprovedReleaseApprovalNo
// makes that distinction.
QString GetNcarReleaseApprovalNoById(int id)
{
    return raRow(QStringLiteral("SELECT GET_NCAR_RELEASE_APPROVAL_NO(:pID) AS ORDER_NO\nFROM   DUAL"),
                 {{QStringLiteral("pID"), id}})
        .value(QStringLiteral("ORDER_NO"))
        .toString();
}

// Follows the card's release_approval_id to the voucher number. An empty result is read as "on no
// voucher" when CreateNcarReleaseApproval looks for cards already taken.
QString GetVehicleReleaseApprovalNo(const QString &basicDataId)
{
    return raRow(QStringLiteral("SELECT GET_NCAR_RELEASE_APPROVAL_NO(release_approval_id) AS ORDER_NO FROM "
                                "vehicle_order WHERE BASIC_DATA_ID = :pID"),
                 {{QStringLiteral("pID"), basicDataId}})
        .value(QStringLiteral("ORDER_NO"))
        .toString();
}

// Gives 0 when no id comes back, so callers test for a value above 0.
int FindReleaseApprovalIdByNo(const QString &number)
{
    return raRow(QStringLiteral("SELECT GET_NCAR_RELEASE_APPROVAL_ID(:pRELEASE_APPROVAL_NO) ID from dual "),
                 {{QStringLiteral("pRELEASE_APPROVAL_NO"), number}})
        .value(QStringLiteral("ID"))
        .toInt();
}

// The approval date is part of the condition, so the result doubles as a test: a number means
// already approved, an empty string means not approved or not found. btnApprovalClick relies on
// this.
QString GetApprovedReleaseApprovalNo(int id)
{
    return raRow(QStringLiteral("SELECT release_approval_no AS ORDER_NO FROM ncar_release_approval WHERE "
                                "release_approval_id = :pID AND record_approval_date IS NOT NULL"),
                 {{QStringLiteral("pID"), id}})
        .value(QStringLiteral("ORDER_NO"))
        .toString();
}

// A null basicDataIds lets the user choose one vehicle, while a list is taken as given. The cards
// are checked, the user confirms, a voucher is found or written, and only then are the cards
// attached, because they need its id. number is empty whenever the result is false.
bool CreateNcarReleaseApproval(QWidget *owner, const QStringList *basicDataIds, QString &number)
{
    number.clear();
    if (!EnsureDmVHC())
        return false;
    QStringList cards;
    if (basicDataIds) {
        cards = *basicDataIds;
    } else {
        QString order, basicDataId;
        if (!ChooseNewVehicleOrder(order, basicDataId))
            return false;
        cards << basicDataId;
    }
    // Blank ids are dropped before the test, so a list holding nothing but blanks is refused just
    // like an empty one.
    cards.removeAll(QString());
    if (cards.isEmpty()) {
        AppMessageDlg(raText(4000881, "Kérem válasszon ki legalább egy új jármű kartont!"), mtWarning, mbOK);
        return false;
    }
    // One card that is already on a voucher stops the whole run before anything is written. Cards
    // on A1, A1 and none give a message that names A1 once.
    QStringList taken;
    for (const QString &card : cards)
        taken << GetVehicleReleaseApprovalNo(card);
    if (const QString lines = raNumberLines(taken); !lines.isEmpty()) {
        // The line breaks are put in before the numbers, so a voucher number that happened to
        // contain "%b" would be shown unchanged.
        AppMessageDlg(raText(4000882, "FIGYELEM! Az alábbi OEV engedélyszámok már hozzá lettek rendelve egy vagy "
                                      "több kiválasztott új jármű kartonhoz, ezért a művelet nem folytatható!%b%b%s")
                          .replace(QStringLiteral("%b"), QStringLiteral("\n"))
                          .replace(QStringLiteral("%s"), lines),
                      mtWarning, mbOK);
        return false;
    }
    TZGlobalData *g = TZGlobalData::Instance();
    if (g->MessageDlg(raText(4000883, "Valóban létrehozza a bizonylatot a kijelölt új jármű karton(ok) alapján?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    int voucherId = 0;
    QString typed;
    // The number is asked for only when this system parameter is on. Otherwise typed stays empty
    // and raWrite sends a null number.
    if (Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("transportation_req_shipm_order_manual_number"))) {
        if (!raAskText(owner, raText(2002553, "Bizonylat szám megadás"), raText(2002554, "Bizonylat szám"), typed))
            return false;
        typed = typed.trimmed();
        // An empty entry skips the lookup and leads to a new voucher. A number that exists leads,
        // after a yes, to its own id, and the cards join that voucher without raWrite being
        // called. A number not found is passed on for the new voucher.
        if (const int existing = typed.isEmpty() ? 0 : FindReleaseApprovalIdByNo(typed); existing > 0) {
            if (g->MessageDlg(raText(2002555, "Ez a bizonylat szám márt létezik. Hozzárendeli a kiválasztott tételeket?"),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                return false;
            voucherId = existing;
            number = typed;
        }
    }
    // Still 0 here means no existing voucher was chosen. The number is taken from the procedure's
    // answer and not from typed, which may be empty.
    if (voucherId <= 0) {
        const QVariantMap written = raWrite(0, typed, false);
        voucherId = written.value(QStringLiteral("id")).toInt();
        number = written.value(QStringLiteral("no")).toString();
    }
    // A failed raWrite gives an empty map and so id 0. Leaving here keeps the cards from being
    // updated with an id that belongs to no voucher.
    if (voucherId <= 0) {
        number.clear();
        return false;
    }
    for (const QString &card : cards)
        raAssign(card, voucherId);
    g->ShowMessage(raText(1003510, "Following voucher has been created: ") + QLatin1Char('\r') + number);
    return true;
}

// The order matters: the panels are built first, then the defaults are set, and last a given
// number or the default saved search overrides them. Multiple selection takes effect only together
// with the search panel.
TfrmNcarReleaseApprovalFrame::TfrmNcarReleaseApprovalFrame(QWidget *owner, const QString &number, bool multiSelect,
                                                           bool mayCreate, bool withSearch)
    : TZForm(owner), m_withSearch(withSearch), m_mayCreate(mayCreate)
{
    setObjectName(QStringLiteral("frmNcarReleaseApprovalFrame"));
    setWindowTitle(raText(4000872, "OEV átadás engedélyezés (OEV Release Approval)"));
    resize(1100, 720);
    // Both tables belong to the form and are deleted in the destructor. The data sources are tied
    // to them before buildGrids hands those sources to the views.
    mdHead = new TZMemTable;
    mdHead->Name = QStringLiteral("mdHead");
    mdItem = new TZMemTable;
    mdItem->Name = QStringLiteral("mdItem");
    dsHead.SetDataSet(mdHead);
    dsItem.SetDataSet(mdItem);
    auto *layout = new QVBoxLayout(this);
    pSearch = new QWidget(this);
    pSearch->setObjectName(QStringLiteral("pSearch"));
    buildSearchPanel();
    layout->addWidget(pSearch);
    buildGrids();
    layout->addWidget(m_splitter, 1);
    // buildButtons puts its first row into the layout itself and leaves the row with the select
    // and close buttons to the next line, so the order on screen follows from the order of these
    // calls.
    buildButtons();
    layout->addWidget(pButtonsOkCancel);

    pSearch->setVisible(withSearch);
    pButtonsOkCancel->setVisible(withSearch);
    tvHead->SetMultiSelect(multiSelect && withSearch);
    chkSelectAll->setVisible(multiSelect && withSearch);
    resetDefaults();
    if (withSearch) {
        ebReleaseApprovalNo->setText(number);
        if (!number.isEmpty()) {
            // A voucher asked for by its number is shown whoever made it, whenever.
            cmbeCreateUser->clear();
            cmbeCreateUser->SetCustomValue(0);
            // Preset -2 empties both dates of an interval, which also removes the creation period
            // that resetDefaults has just set.
            for (int i = 0; i < 5; ++i)
                ApplyDateIntervalPreset(DateFrom[i], DateTo[i], -2);
        } else {
            // 145 is the form id that b_sscsaveClick saves under. Without a default set, or if it
            // can't be opened, the values from resetDefaults stay.
            const QString setId = DefaultSavedSearchSetId(145);
            if (!setId.isEmpty()) {
                Tsscload_frm load(this);
                if (load.open_ssc(setId))
                    applySavedCriteria(&load);
            }
        }
    }
    // No search has run yet, so the buttons that need a voucher start out disabled.
    UpdateButtons();
}

TfrmNcarReleaseApprovalFrame::~TfrmNcarReleaseApprovalFrame()
{
    // The grids are child widgets and still exist after this body has run, so the views let go of
    // their data sources before the tables are deleted.
    tvHead->SetDataSource(nullptr);
    tvItem->SetDataSource(nullptr);
    delete mdHead;
    delete mdItem;
}

void TfrmNcarReleaseApprovalFrame::buildSearchPanel()
{
    auto *grid = new QGridLayout(pSearch);
    int row = 0, column = 0;
    // Lays out label and control pairs, three to a row, so the third pair goes to grid columns 4
    // and 5 and the next one starts a new row. The label is named "lb_" plus the name given here;
    // the search and the export find their captions by that name, so it must match the control's
    // object name.
    const auto place = [&](const char *name, int id, const char *text, QWidget *control) {
        auto *l = new QLabel(raText(id, text), pSearch);
        l->setObjectName(QStringLiteral("lb_") + QLatin1String(name));
        l->setBuddy(control);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    // The concrete edit is a TZEdit so that it can force upper case, but the member is kept as a
    // plain QLineEdit. The voucher number is the one field that takes its text as typed.
    const auto line = [&](QLineEdit *&edit, const char *name, int id, const char *text, bool upper) {
        auto *typed = new TZEdit(pSearch);
        typed->setObjectName(QLatin1String(name));
        if (upper)
            typed->SetCharCase2(TZEdit::ecUpperCase);
        edit = typed;
        place(name, id, text, edit);
    };
    // The custom value holds the key behind the shown text, and 0 means that nothing has been
    // chosen from the database yet.
    const auto combo = [&](TZComboEdit *&edit, const char *name, int id, const char *text) {
        edit = new TZComboEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        place(name, id, text, edit);
    };
    line(ebReleaseApprovalNo, "ebReleaseApprovalNo", 4000873, "OEV engedély szám", false);
    combo(cmbeOwnOrderNo, "cmbeOwnOrderNo", 2204558, "Saját rendeléssz.");
    // This field's key is a basic data id held as text, so "nothing chosen" is an empty string
    // here and not 0.
    cmbeOwnOrderNo->SetCustomValue(QString());
    cmbeOwnOrderNo->SetCharCase2(TZEdit::ecUpperCase);
    line(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.", true);
    line(eVinNumber, "eVinNumber", 2204560, "Alvázszám", true);
    line(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám", true);
    line(ebInvoiceNumber, "ebInvoiceNumber", 4000877, "Vevői szla. szám", true);
    combo(cmbeCreateUser, "cmbeCreateUser", 4000802, "Kiállító ügyintéző");
    combo(cmbeApprovalUser, "cmbeApprovalUser", 4000803, "Jóváhagyó ügyintéző");
    connect(cmbeOwnOrderNo, &TZComboEdit::OnButtonClick, this, [this] { ownOrderNoSearch(); });
    // textEdited comes from typing only, not from setText. Typing therefore throws away the old
    // key, while ownOrderNoSearch can set text and key together without losing the key.
    connect(cmbeOwnOrderNo, &QLineEdit::textEdited, this, [this] { cmbeOwnOrderNo->SetCustomValue(QString()); });
    // Text without a key is resolved when the field is left, by opening the search with it. Once a
    // key is set the condition is false, so the search does not open again.
    connect(cmbeOwnOrderNo, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeOwnOrderNo->text().trimmed().isEmpty() && cmbeOwnOrderNo->CustomValue().toString().isEmpty())
            ownOrderNoSearch();
    });
    // The same scheme as for the order number, with a worker id as the key and 0 for none.
    for (TZComboEdit *user : {cmbeCreateUser, cmbeApprovalUser}) {
        connect(user, &TZComboEdit::OnButtonClick, this, [this, user] { chooseUser(user); });
        connect(user, &QLineEdit::textEdited, this, [user] { user->SetCustomValue(0); });
        connect(user, &QLineEdit::editingFinished, this, [this, user] {
            if (!user->text().trimmed().isEmpty() && user->CustomValue().toInt() == 0)
                chooseUser(user);
        });
    }
    for (int i = 0; i < 5; ++i) {
        auto *box = new QWidget(pSearch);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        DateFrom[i] = new TZDateEdit(box);
        DateFrom[i]->setObjectName(QStringLiteral("de%1From").arg(QLatin1String(kRanges[i].name)));
        DateTo[i] = new TZDateEdit(box);
        DateTo[i]->setObjectName(QStringLiteral("de%1To").arg(QLatin1String(kRanges[i].name)));
        DateButton[i] = new QPushButton(QStringLiteral("..."), box);
        DateButton[i]->setObjectName(QStringLiteral("btn%1").arg(QLatin1String(kRanges[i].name)));
        h->addWidget(DateFrom[i]);
        h->addWidget(DateTo[i]);
        h->addWidget(DateButton[i]);
        place(kRanges[i].name, kRanges[i].id, kRanges[i].caption, box);
        connect(DateButton[i], &QPushButton::clicked, this, [this, i] {
            // The dialog works on a copy, so a cancelled dialog leaves the stored preset as it
            // was.
            int preset = DatePreset[i];
            if (ShowDateIntervalDialog(raText(kRanges[i].id, kRanges[i].caption), DateFrom[i], DateTo[i], preset))
                DatePreset[i] = preset;
        });
    }
    cbNotApproved = new QCheckBox(raText(4000809, "Nem \"Jóváhagyott\"-ak "), pSearch);
    cbNotApproved->setObjectName(QStringLiteral("cbNotApproved"));
    // Eight fields and five intervals make 13 pairs: four full rows and one pair in row 4. row + 1
    // is then 5, the first free row, which the check box shares with the filter buttons.
    grid->addWidget(cbNotApproved, row + 1, 0, 1, 2);
    auto *filterButtons = new QHBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, int id, const char *text) {
        b = new TZButton(pSearch);
        b->setObjectName(QLatin1String(name));
        b->setText(raText(id, text));
        filterButtons->addWidget(b);
    };
    button(btnSearch, "btnSearch", 1000038, "Keres");
    button(b_criteria_delete, "b_criteria_delete", 2102015, "Feltételek törlése");
    button(b_sscsave, "b_sscsave", 1002285, "Feltétel mentése");
    button(btn_feltetelek, "btn_feltetelek", 1002286, "Feltételek...");
    grid->addLayout(filterButtons, row + 1, 2, 1, 4);
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        // Taking the focus ends the edit in the field being typed in, so a typed order number or
        // user name is resolved to its key before the search reads the fields.
        btnSearch->setFocus();
        SearchReleaseApprovals();
    });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
}

void TfrmNcarReleaseApprovalFrame::buildGrids()
{
    using qiro::masterdata::TRegisterColumn;
    m_splitter = new QSplitter(Qt::Vertical, this);
    pnlSearchGrid = new QWidget(m_splitter);
    pnlSearchGrid->setObjectName(QStringLiteral("pnlSearchGrid"));
    pnlSearchItemsGrid = new QWidget(m_splitter);
    pnlSearchItemsGrid->setObjectName(QStringLiteral("pnlSearchItemsGrid"));
    for (QWidget *panel : {pnlSearchGrid, pnlSearchItemsGrid}) {
        auto *l = new QVBoxLayout(panel);
        // This one-pixel margin is what shows as the frame. frameGrid changes the panel's window
        // colour and the automatic fill paints it around the grid, so without margin or fill there
        // would be nothing to see.
        l->setContentsMargins(1, 1, 1, 1);
        panel->setAutoFillBackground(true);
    }
    gridHead = new TZcxGrid(pnlSearchGrid);
    gridHead->setObjectName(QStringLiteral("gridHead"));
    TRegisterColumn number{QStringLiteral("RELEASE_APPROVAL_NO"), 4000873, QStringLiteral("OEV engedély szám"), true};
    tvHead = qiro::masterdata::CreateRegisterView(
        gridHead,
        {number,
         {QStringLiteral("RECORD_CREATE_DATE"), 4000804, QStringLiteral("Kiállítás dátum")},
         {QStringLiteral("RECORD_CREATE_USER_NAME"), 4000802, QStringLiteral("Kiállító ügyintéző")},
         {QStringLiteral("RECORD_APPROVAL_DATE"), 4000805, QStringLiteral("Jóváhagyás dátum")},
         {QStringLiteral("RECORD_APPROVAL_USER_NAME"), 4000803, QStringLiteral("Jóváhagyás ügyintéző")}},
        &dsHead);
    tvHead->setObjectName(QStringLiteral("tvHead"));
    pnlSearchGrid->layout()->addWidget(gridHead);
    gridItem = new TZcxGrid(pnlSearchItemsGrid);
    gridItem->setObjectName(QStringLiteral("gridItem"));
    TRegisterColumn order{QStringLiteral("OWN_ORDER_NUMBER"), 2204558, QStringLiteral("Saját rendeléssz."), true};
    tvItem = qiro::masterdata::CreateRegisterView(
        gridItem,
        {order,
         {QStringLiteral("MODEL"), 1008314, QStringLiteral("Modell")},
         {QStringLiteral("VIN"), 2204560, QStringLiteral("Alvázszám")},
         {QStringLiteral("INVOICE_NUMBER"), 4000877, QStringLiteral("Vevői szla. szám")},
         {QStringLiteral("INVOICE_PAYMENT_DATE"), 4000876, QStringLiteral("Vevői szla. kifiz. dátum")},
         {QStringLiteral("RELEASE_APPROVAL_MEMO"), 1010022, QStringLiteral("Megjegyzés")}},
        &dsItem);
    tvItem->setObjectName(QStringLiteral("tvItem"));
    // Several vehicles can be marked so that btnMemoClick gives them all the same memo.
    tvItem->SetMultiSelect(true);
    pnlSearchItemsGrid->layout()->addWidget(gridItem);
    // The filter follows which list has the focus and handles the Return and Insert keys in both.
    for (TZcxGridDBTableView *view : {tvHead, tvItem})
        view->installEventFilter(this);
    // The items come first: loading them sets CurrentApprovalId and mdItem, and UpdateButtons
    // reads both.
    connect(tvHead, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        LoadReleaseApprovalItems();
        UpdateButtons();
    });
    // As a chooser the form closes with the voucher clicked on. In browse mode btnOk is hidden,
    // and the double click goes to the details button instead.
    connect(tvHead, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnOk->isVisible() && btnOk->isEnabled())
            accept();
        else if (btnShow->isEnabled())
            btnShow->click();
    });
    frameGrid(false);
}

void TfrmNcarReleaseApprovalFrame::buildButtons()
{
    auto *pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    auto *h = new QHBoxLayout(pButtons);
    // The button goes into its parent's layout, so each container must be given its layout before
    // the first call for it.
    const auto button = [&](TZButton *&b, QWidget *parent, const char *name, int id, const char *text) {
        b = new TZButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(raText(id, text));
        parent->layout()->addWidget(b);
    };
    button(btnApproval, pButtons, "btnApproval", 4000800, "&Jóváhagyás");
    button(btnMemo, pButtons, "btnMemo", 2002551, "Megjegy&zés módosít");
    button(btnPrint, pButtons, "btnPrint", 4000798, "&Nyomtatás");
    button(btnExport, pButtons, "btnExport", 4000799, "&Exportálás");
    chkSelectAll = new QCheckBox(raText(2204571, "Mindent kijelöl"), pButtons);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    h->addWidget(chkSelectAll);
    button(btnHideGridSearchItems, pButtons, "btnHideGridSearchItems", 0, "...");
    btnHideGridSearchItems->setToolTip(raText(4000514, "Tételek elrejtése"));
    button(btnNew, pButtons, "btnNew", 2205703, "&Felvitel");
    button(btnShow, pButtons, "btnShow", 2204389, "Részletek");
    // Both buttons are hidden but not idle: Return and double click go through btnShow, and Insert
    // asks whether btnNew is enabled. Their enabled state therefore still counts.
    btnNew->setVisible(false);
    btnShow->setVisible(false);
    h->addStretch(1);
    layout()->addWidget(pButtons);
    pButtonsOkCancel = new QWidget(this);
    pButtonsOkCancel->setObjectName(QStringLiteral("pButtonsOkCancel"));
    auto *ok = new QHBoxLayout(pButtonsOkCancel);
    ok->addStretch(1);
    button(btnOk, pButtonsOkCancel, "btnOk", 1000519, "&Kiválaszt");
    button(btnClose, pButtonsOkCancel, "btnClose", 1000142, "Kilép");
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApproval, &QPushButton::clicked, this, [this] { btnApprovalClick(); });
    connect(btnMemo, &QPushButton::clicked, this, [this] { btnMemoClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnHideGridSearchItems, &QPushButton::clicked, this, [this] { btnHideGridSearchItemsClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] {
        // "Részletek": back to the voucher list when it has vehicles to show.
        if (mdItem->Active() && !mdItem->IsEmpty())
            tvHead->setFocus();
    });
    // clicked reports only the user's action, so setting the box from code would not change the
    // selection.
    connect(chkSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            tvHead->SelectAll();
        else
            tvHead->ClearSelection();
    });
}

// m_itemsFramed is more than decoration, since btnExportClick uses it to pick the list to export.
// With the item panel hidden it is false and neither panel is framed, as there is nothing to tell
// apart.
void TfrmNcarReleaseApprovalFrame::frameGrid(bool items)
{
    // The list worked in is framed red.
    m_itemsFramed = items && pnlSearchItemsGrid->isVisibleTo(this);
    // When off, the window role takes the base colour, so the margin blends in with the list's
    // background.
    const auto frame = [](QWidget *panel, bool on) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, on ? QColor(Qt::red) : p.color(QPalette::Base));
        panel->setPalette(p);
    };
    frame(pnlSearchItemsGrid, m_itemsFramed);
    frame(pnlSearchGrid, !m_itemsFramed && pnlSearchItemsGrid->isVisibleTo(this));
}

// The starting criteria, used by the constructor and when the criteria are cleared: vouchers made
// by the logged-in user, any approver, and a creation period. Without the data module the creator
// stays empty with id 0.
void TfrmNcarReleaseApprovalFrame::resetDefaults()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    cmbeApprovalUser->clear();
    cmbeApprovalUser->SetCustomValue(0);
    cmbeCreateUser->setText(dm ? dm->LoggedUserData().displayname : QString());
    cmbeCreateUser->SetCustomValue(dm ? dm->LoggedUserData().id : 0);
    for (int i = 0; i < 5; ++i) {
        // -1 in DatePreset records that no preset applies, whereas -2 is the value that makes
        // ApplyDateIntervalPreset empty the dates. The two are not interchangeable.
        DatePreset[i] = -1;
        ApplyDateIntervalPreset(DateFrom[i], DateTo[i], -2);
    }
    // Index 0 is the creation date in kRanges, the only interval that starts out filled.
    DatePreset[0] = 5;
    ApplyDateIntervalPreset(DateFrom[0], DateTo[0], 5);
}

void TfrmNcarReleaseApprovalFrame::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The focus is set here because the form has to be on its way to the screen; it goes to the
    // voucher number only if that field can be used.
    if (m_withSearch && pSearch->isVisible() && ebReleaseApprovalNo->isEnabled())
        ebReleaseApprovalNo->setFocus();
}

bool TfrmNcarReleaseApprovalFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvHead || watched == tvItem) {
        // Focus changes are only noted and then passed on, so the view still handles them itself.
        if (event->type() == QEvent::FocusIn)
            frameGrid(watched == tvItem);
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Return is consumed to keep the view from acting on it as well. With Ctrl held, or
            // with no current voucher, it goes on to the view.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & Qt::ControlModifier) && btnShow->isEnabled()) {
                btnShow->click();
                return true;
            }
            if (key->key() == Qt::Key_Insert && btnNew->isEnabled()) {
                btnNewClick();
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

// The typed text is the starting point of the search. When the dialog is cancelled the text stays
// without a key, so finishing the field again opens the search once more.
void TfrmNcarReleaseApprovalFrame::ownOrderNoSearch()
{
    QString order = cmbeOwnOrderNo->text().toUpper(), basicDataId;
    if (!ChooseNewVehicleOrder(order, basicDataId))
        return;
    cmbeOwnOrderNo->setText(order);
    cmbeOwnOrderNo->SetCustomValue(basicDataId);
}

// An id of 0 or less means that no worker was chosen; name and key then stay as they were.
void TfrmNcarReleaseApprovalFrame::chooseUser(TZComboEdit *edit)
{
    QString name;
    const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    if (id > 0) {
        edit->setText(name);
        edit->SetCustomValue(id);
    }
}

void TfrmNcarReleaseApprovalFrame::SearchReleaseApprovals()
{
    // Nothing is loaded while the form is hidden, so calls made before it is shown have no effect.
    if (!isVisible() || !EnsureDmVHC())
        return;
    // Remembered now because reloading moves the focus, and LoadReleaseApprovalItems then
    // overwrites CurrentApprovalId.
    const int previous = CurrentApprovalId;
    // Held by a smart pointer so that the wait window also goes away when loading throws. It is
    // shown only under a QApplication, since widgets need one.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (m_withSearch && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(raText(1000900, "Adatok betöltése..."));
        wait->show();
    }
    mdHead->Close();
    // The ampersand marks the shortcut key in a label and must not appear in the description of
    // the search. A label that is not found gives an empty caption.
    const auto caption = [](const QLabel *l) { return l ? l->text().remove(QLatin1Char('&')) : QString(); };
    const auto label = [&](QWidget *control) { return caption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName())); };
    TReleaseApprovalCriteria c;
    c.notApproved = cbNotApproved->isChecked();
    c.number = {label(ebReleaseApprovalNo), ebReleaseApprovalNo->text().trimmed()};
    // Both the shown text and the chosen card's key are passed on; the key is empty when the text
    // was only typed.
    c.ownOrderNo = {label(cmbeOwnOrderNo), cmbeOwnOrderNo->text().trimmed(), cmbeOwnOrderNo->CustomValue().toString()};
    c.factoryOrderNo = {label(eFactoryOrderNo), eFactoryOrderNo->text().trimmed()};
    c.vin = {label(eVinNumber), eVinNumber->text().trimmed()};
    c.motorSerial = {label(eMotorSerialNumber), eMotorSerialNumber->text().trimmed()};
    c.invoiceNumber = {label(ebInvoiceNumber), ebInvoiceNumber->text().trimmed()};
    c.createUser = {label(cmbeCreateUser), cmbeCreateUser->text(), cmbeCreateUser->CustomValue().toInt()};
    c.approvalUser = {label(cmbeApprovalUser), cmbeApprovalUser->text(), cmbeApprovalUser->CustomValue().toInt()};
    // These pointers must stand in the same order as kRanges, because the loop takes caption and
    // dates by the same index. Swapping two would filter one date by another's interval.
    qiro::TSearchDateFilter *ranges[5] = {&c.created, &c.approved, &c.invoiceCreated, &c.invoicePerformed,
                                          &c.invoicePaid};
    for (int i = 0; i < 5; ++i)
        *ranges[i] = {caption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + QLatin1String(kRanges[i].name))),
                      raDate(DateFrom[i]), raDate(DateTo[i]), DateFrom[i]->text(), DateTo[i]->text()};
    const TReleaseApprovalQuery q = BuildReleaseApprovalSearch(c);
    // Kept for the export, which prints it as the subtitle. It describes the search that filled
    // the list, even if the fields have been changed since.
    FilterText = q.description;
    TZRpcClientDBQuery &query = TdmVHC::Instance()->qry();
    QList<QPair<QString, QVariant>> params;
    for (const auto &[name, value] : q.params)
        params.append({name, value});
    qiro::vhc::detail::PrepareVhcQuery(query, {q.sql}, params);
    // The view is detached while the table fills, so it does not follow each row. It must be
    // attached again on both ways out, which is why the catch block does so before passing the
    // error on.
    tvHead->SetDataSource(nullptr);
    try {
        qiro::vhc::detail::VhcLoadInto(query, mdHead, this, QStringLiteral("qryHead"));
    } catch (...) {
        tvHead->SetDataSource(&dsHead);
        throw;
    }
    tvHead->SetDataSource(&dsHead);
    FormatGridColumns(tvHead, 2);
    if (!mdHead->IsEmpty()) {
        mdHead->First();
        // Goes back to the voucher that was current before the search. If that was 17 and 17 is
        // still in the result, it stays current; otherwise the first row is taken.
        if (previous <= 0 || !mdHead->Locate(QStringLiteral("RELEASE_APPROVAL_ID"), previous, {}))
            mdHead->First();
        // A focused row of -1 becomes 0, so a list with rows always has a current voucher; a valid
        // index is kept.
        tvHead->SetFocusedRowIndex(tvHead->FocusedRowIndex() < 0 ? 0 : tvHead->FocusedRowIndex());
    }
    const bool empty = mdHead->IsEmpty();
    // Called for an empty result too: it then empties the item list and sets CurrentApprovalId to
    // 0, which UpdateButtons needs to see.
    LoadReleaseApprovalItems();
    // The wait window is removed before the message box below can appear.
    wait.reset();
    UpdateButtons();
    if (empty && m_withSearch)
        AppMessageDlg(raText(1008416, "Nem talált adatot"), mtInformation, mbOK);
    if (m_withSearch && pSearch->isVisible())
        tvHead->setFocus();
}

void TfrmNcarReleaseApprovalFrame::LoadReleaseApprovalItems()
{
    mdItem->Close();
    // Set even when the item panel is hidden, because approval, print and the buttons depend on it
    // whether or not the vehicles are shown.
    CurrentApprovalId = mdHead->Active() && !mdHead->IsEmpty()
                            ? mdHead->FieldByName(QStringLiteral("RELEASE_APPROVAL_ID"))->AsInteger()
                            : 0;
    // A hidden panel costs no query. btnHideGridSearchItemsClick calls this method again when the
    // panel comes back.
    if (!pnlSearchItemsGrid->isVisibleTo(this) || CurrentApprovalId <= 0 || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery &query = TdmVHC::Instance()->qry();
    qiro::vhc::detail::PrepareVhcQuery(query, {ReleaseApprovalItemsSql()}, {{QStringLiteral("pID"), CurrentApprovalId}});
    tvItem->SetDataSource(nullptr);
    qiro::vhc::detail::VhcLoadInto(query, mdItem, this, QStringLiteral("qryItem"));
    tvItem->SetDataSource(&dsItem);
    FormatGridColumns(tvItem, 2);
    if (!mdItem->IsEmpty())
        tvItem->SetFocusedRowIndex(0);
}

void TfrmNcarReleaseApprovalFrame::UpdateButtons()
{
    // Derives every state from the tables and CurrentApprovalId alone, so it can be called at any
    // time and in any number.
    const bool any = mdHead->Active() && !mdHead->IsEmpty();
    // Closing mdHead does not by itself reset CurrentApprovalId, so an id left over from the last
    // list must not count without rows.
    const bool current = any && CurrentApprovalId > 0;
    btnNew->setEnabled(m_mayCreate);
    btnShow->setEnabled(current);
    btnApproval->setEnabled(current);
    // With the item panel hidden mdItem is closed, so no memo can be changed for vehicles that are
    // not on screen.
    btnMemo->setEnabled(mdItem->Active() && !mdItem->IsEmpty());
    btnPrint->setEnabled(any);
    btnExport->setEnabled(any);
    btnOk->setEnabled(current);
    // Enter selects once there are vouchers and searches while there are none.
    btnOk->setDefault(any);
    btnSearch->setDefault(!any);
}

// Returns an empty list when nothing is loaded. Approval and ShowNcarReleaseApprovals both take
// the selection from here.
QStringList TfrmNcarReleaseApprovalFrame::SelectedApprovalIds() const
{
    QStringList ids;
    if (mdHead->Active() && !mdHead->IsEmpty())
        GridSelectedFieldValues(tvHead, QStringLiteral("RELEASE_APPROVAL_ID"), ids);
    return ids;
}

// Only the number is replaced; the other criteria stay in force, so the voucher has to meet them
// as well to be listed.
void TfrmNcarReleaseApprovalFrame::showNumber(const QString &number)
{
    ebReleaseApprovalNo->setText(number);
    SearchReleaseApprovals();
    tvHead->setFocus();
}

void TfrmNcarReleaseApprovalFrame::btnNewClick()
{
    if (!raMayEdit())
        return;
    QString number;
    // The null list makes CreateNcarReleaseApproval ask for one vehicle. The list is searched
    // again only if a number came back.
    if (CreateNcarReleaseApproval(this, nullptr, number) && !number.isEmpty())
        showNumber(number);
}

// Works on the selected vouchers, not just on the current one. If one of them is already approved
// the whole selection is refused before anything is written.
void TfrmNcarReleaseApprovalFrame::btnApprovalClick()
{
    if (!btnApproval->isEnabled() || !raMayEdit())
        return;
    const QStringList ids = SelectedApprovalIds();
    if (ids.isEmpty()) {
        AppMessageDlg(raText(4000885, "Kérem válasszon ki legalább egy OEV engedélyszámot!"), mtWarning, mbOK);
        return;
    }
    QStringList approved;
    for (const QString &id : ids)
        approved << GetApprovedReleaseApprovalNo(id.toInt());
    // GetApprovedReleaseApprovalNo gives an empty string for vouchers still open, and
    // raNumberLines drops those, so a non-empty text here is the list of conflicts.
    if (const QString lines = raNumberLines(approved); !lines.isEmpty()) {
        AppMessageDlg(raText(4000886, "FIGYELEM! Az alábbi OEV engedélyszámok már jóvá lettek hagyva, ezért a "
                                      "művelet nem folytatható!%b%b%s")
                          .replace(QStringLiteral("%b"), QStringLiteral("\n"))
                          .replace(QStringLiteral("%s"), lines),
                      mtWarning, mbOK);
        return;
    }
    if (TZGlobalData::Instance()->MessageDlg(raText(4000884, "Valóban jóváhagyja a kijelölt OEV engedélyszámokat?"),
                                             mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // A voucher another user approved meanwhile is refused by the server (and shown); the
    // rest stop there and no success is reported.
    bool approvedAll = true;
    // On success raWrite returns a map with two keys, so an empty one is the sign of failure. With
    // 5, 6 and 7 selected and a failure at 6, voucher 7 is not tried.
    for (const QString &id : ids)
        if (raWrite(id.toInt(), QString(), true).isEmpty()) {
            approvedAll = false;
            break;
        }
    if (approvedAll)
        AppMessageDlg(raText(4000887, "A kijelölt OEV engedélyszámok jóváhagyása sikeresen befejeződött!"),
                      mtInformation, mbOK);
    // Runs after a failure as well, so the list shows what the database really holds.
    SearchReleaseApprovals();
}

void TfrmNcarReleaseApprovalFrame::btnMemoClick()
{
    if (!btnMemo->isEnabled() || !raMayEdit())
        return;
    // The prompt starts with the memo of the current vehicle, but the text entered replaces the
    // memo of each selected one. Cancelling changes nothing.
    QString memo = mdItem->FieldByName(QStringLiteral("RELEASE_APPROVAL_MEMO"))->AsString();
    if (!raAskText(this, raText(2002552, "Megjegyzés megadás"), raText(1000044, "Megjegyzés"), memo))
        return;
    QStringList cards;
    GridSelectedFieldValues(tvItem, QStringLiteral("NCAR_BASIC_DATA_ID"), cards);
    for (const QString &card : cards)
        raUpdateMemo(card, memo);
    // Only the vehicles are read again, because the memo is not a column of the voucher list.
    LoadReleaseApprovalItems();
    UpdateButtons();
}

// Prints the voucher in focus, even when several are selected.
void TfrmNcarReleaseApprovalFrame::btnPrintClick()
{
    if (mdHead->Active() && !mdHead->IsEmpty() && CurrentApprovalId > 0)
        PrintNcarReleaseApproval(CurrentApprovalId);
}

void TfrmNcarReleaseApprovalFrame::btnExportClick()
{
    if (!mdHead->Active() || mdHead->IsEmpty())
        return;
    const QString title = windowTitle();
    // Exports the list that was worked in last. For the vehicles the subtitle names their voucher,
    // for the vouchers it gives the criteria of the last search.
    if (m_itemsFramed && mdItem->Active()) {
        const auto caption = [this](const char *name) {
            const QLabel *l = pSearch->findChild<QLabel *>(QLatin1String(name));
            return l ? l->text().remove(QLatin1Char('&')) : QString();
        };
        // The captions come from the search panel's labels, so they follow the language in use.
        // The creation date's label is named after its kRanges entry, hence lb_CreateDate.
        const QString subtitle =
            QStringLiteral("%1 = %2; ").arg(caption("lb_ebReleaseApprovalNo"),
                                            mdHead->FieldByName(QStringLiteral("RELEASE_APPROVAL_NO"))->AsString()) +
            QStringLiteral("%1 = %2; ").arg(caption("lb_CreateDate"),
                                            mdHead->FieldByName(QStringLiteral("RECORD_CREATE_DATE"))->AsString()) +
            QStringLiteral("%1 = %2  ").arg(caption("lb_cmbeCreateUser"),
                                            mdHead->FieldByName(QStringLiteral("RECORD_CREATE_USER_NAME"))->AsString());
        ShowGridExportPrint(this, gridItem, title, subtitle, false, true);
    } else {
        ShowGridExportPrint(this, gridHead, title, FilterText, false, true);
    }
}

void TfrmNcarReleaseApprovalFrame::btnHideGridSearchItemsClick()
{
    // isVisibleTo asks about the panel's own state and not whether the window is on screen. The
    // new state must be set before the calls below, since frameGrid and LoadReleaseApprovalItems
    // both read it: hiding clears the vehicles, showing loads them.
    const bool show = !pnlSearchItemsGrid->isVisibleTo(this);
    pnlSearchItemsGrid->setVisible(show);
    btnHideGridSearchItems->setToolTip(show ? raText(4000514, "Tételek elrejtése")
                                            : raText(4000513, "Tételek megjelenítése"));
    frameGrid(show);
    LoadReleaseApprovalItems();
    UpdateButtons();
}

// The lists are emptied too, as they no longer match the criteria. A voucher number or order
// number that is read-only, and the check box when disabled, keep their values.
void TfrmNcarReleaseApprovalFrame::b_criteria_deleteClick()
{
    mdHead->Close();
    mdItem->Close();
    if (!cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    if (!ebReleaseApprovalNo->isReadOnly())
        ebReleaseApprovalNo->clear();
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber, ebInvoiceNumber})
        e->clear();
    if (cbNotApproved->isEnabled())
        cbNotApproved->setChecked(false);
    // The creator does not end up empty but goes back to the logged-in user, and the creation
    // period is set again.
    resetDefaults();
    UpdateButtons();
}

// Browse mode hides the select button, so the ids are collected only to complete the call and are
// then dropped.
void OpenNcarReleaseApprovalRegister()
{
    QStringList ids;
    ShowNcarReleaseApprovals(0, QString(), &ids, true, QApplication::activeWindow(), true, true);
}

// A caller may pass null for ids. Otherwise the list is emptied on cancel and filled on
// acceptance; it stays untouched only when the data module can't be had, which also returns false.
bool ShowNcarReleaseApprovals(int, const QString &number, QStringList *ids, bool multiSelect, QWidget *owner,
                              bool mayCreate, bool browse)
{
    if (!EnsureDmVHC())
        return false;
    TfrmNcarReleaseApprovalFrame form(owner, number, multiSelect, mayCreate, true);
    // Has to be set before exec, because the double click handler decides by this button's
    // visibility.
    form.btnOk->setVisible(!browse);
    const bool ok = form.exec() == QDialog::Accepted;
    if (ids) {
        ids->clear();
        // The selection lives in the form's grid, so it is read before form goes out of scope.
        if (ok)
            *ids = form.SelectedApprovalIds();
    }
    return ok;
}

namespace {

// Form 145's criteria ids.
enum : int {
    // Saved searches store their values under these numbers, and b_sscsaveClick and
    // applySavedCriteria must agree on them. Changing one would make sets saved earlier load
    // wrongly.
    kFormId = 145,
    kOwnOrderText = 1,
    kOwnOrderKey = 2,
    kFactoryOrderNo = 3,
    kNumber = 4,
    kVin = 5,
    kMotorSerial = 6,
    kInvoiceNumber = 7,
    // Each user takes two ids, the name here and the worker id in the next one, so 17 and 19 are
    // in use as well.
    kCreateUser = 16,
    kApprovalUser = 18,
    kNotApproved = 31,
    // The first of five, one per interval in the order of kRanges, so 101 to 105 are taken.
    kPresets = 101,
    kFooter = 9995,
    kGroupBox = 9996,
    kGroupFooters = 9997,
    kColumnFilter = 9998,
    kHeadLayout = 1000,
    kItemLayout = 2000
};

} // namespace

void TfrmNcarReleaseApprovalFrame::b_sscsaveClick()
{
    Tssc_saveform save(this);
    // The form id ties the set to this form; loading and the default search use the same one.
    save.Set_formid(kFormId, QString());
    save.add_str(kOwnOrderText, cmbeOwnOrderNo->text());
    // The key is saved beside the text, so loading the set does not have to search for the vehicle
    // again.
    save.add_str(kOwnOrderKey, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(kFactoryOrderNo, eFactoryOrderNo->text());
    save.add_str(kNumber, ebReleaseApprovalNo->text());
    save.add_str(kVin, eVinNumber->text());
    save.add_str(kMotorSerial, eMotorSerialNumber->text());
    save.add_str(kInvoiceNumber, ebInvoiceNumber->text());
    save.add_str(kCreateUser, cmbeCreateUser->text());
    save.add_int(kCreateUser + 1, cmbeCreateUser->CustomValue().toInt());
    save.add_str(kApprovalUser, cmbeApprovalUser->text());
    save.add_int(kApprovalUser + 1, cmbeApprovalUser->CustomValue().toInt());
    save.add_checkbox(kNotApproved, cbNotApproved->isChecked(), false);
    // Only the number of the preset is saved, not the dates. An interval without a preset is
    // stored as -1 and comes back empty.
    for (int i = 0; i < 5; ++i)
        save.add_int(kPresets + i, DatePreset[i]);
    save.add_checkbox(kFooter, tvHead->OptionsView.Footer, false);
    save.add_checkbox(kGroupBox, tvHead->OptionsView.GroupByBox(), false);
    save.add_int(kGroupFooters, tvHead->GroupFootersMode());
    save.add_checkbox(kColumnFilter, tvHead->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kHeadLayout, tvHead);
    save.add_grid_layout(kItemLayout, tvItem);
    save.exec();
}

void TfrmNcarReleaseApprovalFrame::btn_feltetelekClick()
{
    // The lists are closed before the dialog opens, and they stay empty if it is cancelled, until
    // the next search.
    mdHead->Close();
    mdItem->Close();
    UpdateButtons();
    Tsscload_frm load(this);
    load.Set_formid(kFormId);
    if (load.exec() == QDialog::Accepted)
        applySavedCriteria(&load);
}

// Shared by the constructor's default search and the dialog. It only fills the fields and the view
// settings; the search itself is left to the user.
void TfrmNcarReleaseApprovalFrame::applySavedCriteria(Tsscload_frm *load)
{
    load->load_comboedit(kOwnOrderText, cmbeOwnOrderNo);
    // The key is set after the text, so the two belong together again just as after a choice from
    // the search dialog.
    cmbeOwnOrderNo->SetCustomValue(load->get_str(kOwnOrderKey));
    load->load_edit(kFactoryOrderNo, eFactoryOrderNo);
    load->load_edit(kNumber, ebReleaseApprovalNo);
    load->load_edit(kVin, eVinNumber);
    load->load_edit(kMotorSerial, eMotorSerialNumber);
    load->load_edit(kInvoiceNumber, ebInvoiceNumber);
    load->load_comboedit(kCreateUser, cmbeCreateUser);
    // Saved as a number but read as text. A missing or unreadable value becomes 0, which means no
    // user chosen.
    cmbeCreateUser->SetCustomValue(load->get_str(kCreateUser + 1).toInt());
    load->load_comboedit(kApprovalUser, cmbeApprovalUser);
    cmbeApprovalUser->SetCustomValue(load->get_str(kApprovalUser + 1).toInt());
    load->load_checkbox(kNotApproved, cbNotApproved, false);
    for (int i = 0; i < 5; ++i) {
        // A preset gives this day's period again; none clears the dates.
        DatePreset[i] = load->get_int(kPresets + i, -1);
        // A stored 5 is applied as 5, while -1 is turned into -2 to empty the dates.
        ApplyDateIntervalPreset(DateFrom[i], DateTo[i], DatePreset[i] >= 0 ? DatePreset[i] : -2);
    }
    tvHead->OptionsView.Footer = load->get_bool(kFooter, false);
    tvHead->OptionsView.SetGroupByBox(load->get_bool(kGroupBox, false));
    // A set without this entry leaves the grid's present mode unchanged.
    tvHead->SetGroupFootersMode(load->get_int(kGroupFooters, tvHead->GroupFootersMode()));
    tvHead->SetColumnFiltering(load->get_bool(kColumnFilter, false));
    // The layouts are read into local tables first and applied last. A set saved without a layout
    // gives no rows, and the columns then stay as they are.
    TZMemTable head, item;
    load->load_layout_table(kHeadLayout, &head);
    load->load_layout_table(kItemLayout, &item);
    if (head.Active() && head.RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvHead, &head);
    if (item.Active() && item.RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvItem, &item);
}
