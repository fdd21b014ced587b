/*
 * Runs the claim window for one repair of a workshop visit: it loads the visit, shows the group of
 * fields for the repair type, saves, moves the claim through its statuses and handles the payments
 * to the dealer. Data passes from the data sets of the shared TIMP_GWEDM module into the controls
 * in FillClaimControls and back in SaveClaim. Loading mutes the change handlers while controls are
 * filled, and Modified makes most actions ask for a save first. ClaimStatus and AccessMode
 * together decide what is enabled. The free functions at the end open the window, send a workform
 * to it and edit a single payment.
 */
#include "interfaces/importer/impgweclaim.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/core/gweclaimstatus.h"
#include "interfaces/importer/impgwebom.h"
#include "interfaces/importer/impgwecodes.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/impgweprint.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace md = qiro::masterdata;
using qiro::interfaces::GweMoveQuestion;
using qiro::interfaces::GweStatusButtons;
using qiro::interfaces::GweStatusText;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Dereferences the module without a check, so the module has to exist. The claim window's
// constructor makes sure of that with EnsureImpGweDataModule before its first use.
TIMP_GWEDM &gwDm()
{
    return *TIMP_GWEDM::Instance();
}

// No is the default button, and an answer other than Yes counts as no.
bool gwAsk(const QString &question)
{
    return AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

void gwTell(const QString &message)
{
    AppMessageDlg(message, mtWarning, mbOK);
}

// A maxLength of 0 leaves the control's own limit in place; the read-only fields use this.
TZEdit *gwEdit(QWidget *parent, const QString &name, int maxLength, bool required = false, bool readOnly = false)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    if (required)
        e->Required()->SetRequired(true);
    return e;
}

// The validator stops letters and signs, so the texts can be turned into numbers with toInt when
// the claim is saved.
TZEdit *gwNumber(QWidget *parent, const QString &name, int maxLength, bool required = false)
{
    TZEdit *e = gwEdit(parent, name, maxLength, required);
    e->setValidator(new QIntValidator(0, 999999, e));
    return e;
}

// A distance: a whole number of at most six digits, shown with the thousands.
TZCustomNumEdit *gwDistance(QWidget *parent, const QString &name)
{
    // The name is set separately below, because YrcAmountEdit is called with a plain C string here
    // and the caller has a QString.
    TZCustomNumEdit *e = YrcAmountEdit(parent, "", 6);
    e->setObjectName(name);
    e->SetDecimalPlaces(0);
    e->SetMaxValue(999999);
    e->SetDisplayFormat(QStringLiteral(",##0;-,##0"));
    e->Required()->SetRequired(true);
    return e;
}

TZDateEdit *gwDate(QWidget *parent, const QString &name, bool required)
{
    auto *d = new TZDateEdit(parent);
    d->setObjectName(name);
    if (required)
        d->Required()->SetRequired(true);
    return d;
}

// The lookups share the key field ID and differ in the field they show. The key is what SaveClaim
// stores.
TZDBLookupComboBox *gwLookup(QWidget *parent, const QString &name, TDataSource *list, const char *shown)
{
    auto *c = new TZDBLookupComboBox(parent);
    c->SetName(name);
    c->SetKeyField(QStringLiteral("ID"));
    c->SetListField(QString::fromLatin1(shown));
    c->SetListSource(list);
    c->Required()->SetRequired(true);
    return c;
}

QToolButton *gwPicker(QWidget *parent, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

// Puts an edit and its "..." button into one widget, so that the pair takes a single cell of the
// group's grid.
QWidget *gwWithPicker(QWidget *parent, QWidget *edit, QToolButton *button)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

// Gives an empty string for a missing field, a closed set and a set without rows, so callers can
// read without checking first.
QString gwField(const TDataSet &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f && set.Active() && !set.IsEmpty() ? f->AsString() : QString();
}

// The invalid QVariant returned when there is nothing to read turns into 0 with toInt and into an
// empty date in gwDateOf, which is how an empty visit shows.
QVariant gwValue(const TDataSet &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f && set.Active() && !set.IsEmpty() ? f->Value() : QVariant();
}

// Skips a field that the set does not have, without a message. A mistyped field name therefore
// shows up only as a value that is not stored.
void gwSet(TDataSet &set, const char *name, const QVariant &value)
{
    if (TField *f = set.FindField(QString::fromLatin1(name)))
        f->SetValue(value);
}

// Accepts both real date values and texts. A text of 19 characters or more is read with its time
// first; one holding just the day fails that pattern and is read by the second. Text that fits
// neither gives an invalid date.
QDate gwDateOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString();
        QDate d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
        return d.isValid() ? d : QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    }
    return v.toDateTime().date();
}

// The row of a dealer by its site id.
int gwDealerRow(int siteId)
{
    // Returns -1 for an unknown site and for a closed dealer list; gwDealerValue accepts that row
    // number.
    const TZRpcClientDBDataset &d = gwDm().mem_dealer;
    const TField *id = d.FindField(QStringLiteral("ID"));
    for (int r = 0; id && d.Active() && r < d.RecordCount(); ++r)
        if (d.ValueAt(r, id).toInt() == siteId)
            return r;
    return -1;
}

// For row -1 the value is empty, so an unknown dealer ends up with prices of 0 and customer id 0.
QVariant gwDealerValue(int row, const char *name)
{
    const TZRpcClientDBDataset &d = gwDm().mem_dealer;
    const TField *f = d.FindField(QString::fromLatin1(name));
    return f && row >= 0 ? d.ValueAt(row, f) : QVariant();
}

// The index is the repair group, which is RepairType - 1. Group 2 writes "03", and
// FillClaimControls turns "03" back into RepairType 3, so the order here must match the stacked
// pages.
const char *const gwRecordTypes[] = {"01", "02", "03", "04"};

// Creates a grid with its view and returns both, the grid through the reference. The name has to
// start with the five characters "grid_", which are cut off: "grid_labour" gives the view name
// "tv_labour".
TZcxGridDBTableView *gwGrid(QWidget *parent, TZcxGrid *&grid, const QString &name,
                            const QList<md::TRegisterColumn> &columns, TDataSource *source)
{
    grid = new TZcxGrid(parent);
    grid->setObjectName(name);
    TZcxGridDBTableView *view = md::CreateRegisterView(grid, columns, source);
    view->setObjectName(QStringLiteral("tv_") + name.mid(5));
    return view;
}

md::TRegisterColumn gwMoney(const char *field, int textId, const char *caption)
{
    md::TRegisterColumn c = YrcColumn(field, textId, caption);
    c.displayFormat = YrcMoneyFormat();
    return c;
}

} // namespace

// The order matters: the data module must exist before the sources are attached, AccessMode must
// be known before build() decides what is visible, and ResetClaimForm needs the finished controls.
TIMP_GWE_Workform_frm::TIMP_GWE_Workform_frm(QWidget *owner)
    : TZForm(owner), ds_dealer(std::make_unique<TDataSource>()), ds_cartype(std::make_unique<TDataSource>()),
      ds_advisor(std::make_unique<TDataSource>()), ds_labour(std::make_unique<TDataSource>()),
      ds_parts(std::make_unique<TDataSource>()), ds_misc(std::make_unique<TDataSource>()),
      ds_payments(std::make_unique<TDataSource>()), ds_payments_ford(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("IMP_GWE_Workform_frm"));
    setWindowTitle(GetLangText(2060179, QStringLiteral("Garančná oprava")));
    EnsureImpGweDataModule();
    TIMP_GWEDM &dm = gwDm();
    ds_dealer->SetDataSet(&dm.mem_dealer);
    ds_cartype->SetDataSet(&dm.mem_cartype);
    ds_advisor->SetDataSet(&dm.mem_advisor);
    ds_labour->SetDataSet(&dm.mem_labour_data);
    ds_parts->SetDataSet(&dm.mem_parts_data);
    ds_misc->SetDataSet(&dm.mem_expense_data);
    ds_payments->SetDataSet(&dm.mem_payments);
    ds_payments_ford->SetDataSet(&dm.mem_payments_ford);
    RepairType = 1;
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    // Mode 1 is the importer's administrator and mode 2 the dealer. A missing data module counts
    // as the dealer, the mode with fewer rights.
    AccessMode = yrc && yrc->RightGweAdmin ? 1 : 2;
    build();
    // The details window reads AccessMode in its constructor, so it is created after that is set.
    m_details = std::make_unique<TIMP_GWE_Workform_Details_frm>(this);
    ResetClaimForm();
}

// Defined here because the details window held by unique_ptr must be a complete type where it is
// deleted.
TIMP_GWE_Workform_frm::~TIMP_GWE_Workform_frm() = default;

// The details work on lines stored under RepairDetailId. Open marks a new claim as modified, so it
// has to be saved here before its lines can be opened.
void TIMP_GWE_Workform_frm::ShowDetails(int page)
{
    if (ConfirmSavePending())
        m_details->ShowBillOfMaterials(page);
}

// Creates the controls first and connects the handlers at the end, as the findChildren sweeps
// there find only controls that already exist.
void TIMP_GWE_Workform_frm::build()
{
    const bool admin = AccessMode == 1;
    // The visit.
    auto *visit = new QGroupBox(GetLangText(2060001, QStringLiteral("Repair Visit Information")), this);
    gb_visit = visit;
    lcb_dealerCode = gwLookup(visit, QStringLiteral("lcb_dealerCode"), ds_dealer.get(), "DESCRIPTION");
    de_openDate = gwDate(visit, QStringLiteral("de_openDate"), true);
    de_repairDate = gwDate(visit, QStringLiteral("de_repairDate"), true);
    e_vin = gwEdit(visit, QStringLiteral("e_vin"), 17, true);
    e_vin->SetCharCase2(TZEdit::ecUpperCase);
    dbc_ModelCode = gwLookup(visit, QStringLiteral("dbc_ModelCode"), ds_cartype.get(), "Description");
    e_distanceOpen = gwDistance(visit, QStringLiteral("e_distanceOpen"));
    e_distance = gwDistance(visit, QStringLiteral("e_distance"));
    lcb_advisor = gwLookup(visit, QStringLiteral("lcb_advisor"), ds_advisor.get(), "DESCRIPTION");
    auto *vl = new QGridLayout(visit);
    // Each entry takes two grid columns, the caption and then the field: col 3 uses columns 6 and
    // 7.
    const auto put = [vl, visit](int row, int col, const QString &caption, QWidget *w) {
        vl->addWidget(new QLabel(caption, visit), row, col * 2);
        vl->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, GetLangText(2060002, QStringLiteral("Dealer Code")), lcb_dealerCode);
    put(0, 1, GetLangText(9810001, QStringLiteral("Dátum otvorenia")), de_openDate);
    put(0, 2, GetLangText(2060004, QStringLiteral("Repair Date")), de_repairDate);
    put(0, 3, GetLangText(2060005, QStringLiteral("VIN")), e_vin);
    put(1, 0, GetLangText(2060006, QStringLiteral("Model Code")), dbc_ModelCode);
    put(1, 1, GetLangText(9810002, QStringLiteral("KM pri otvorení")), e_distanceOpen);
    put(1, 2, GetLangText(2060007, QStringLiteral("Distance")), e_distance);
    put(1, 3, GetLangText(2060008, QStringLiteral("Service Advisor")), lcb_advisor);

    // The groups of the repair types.
    pc_groups = new QStackedWidget(this);
    const std::pair<int, const char *> titles[] = {
        {2060009, "Repair Record Information (Warranty/ESP/Programs)"},
        {2060010, "Repair Record Information (Recall/Campaign)"},
        {2060011, "Repair Record Information (Sercice Parts)"},
        {0, "Servisná prehliadka"}};
    // The object names carry the group as a number: g = 0 gives e_RONumber100 and g = 3 gives
    // e_RONumber400.
    for (int g = 0; g < 4; ++g) {
        auto *box = new QGroupBox(GetLangText(titles[g].first, QString::fromUtf8(titles[g].second)), pc_groups);
        gb_group[g] = box;
        const QString n = QString::number((g + 1) * 100);
        e_RONumber[g] = gwEdit(box, QStringLiteral("e_RONumber") + n, 6, true);
        e_status[g] = gwEdit(box, QStringLiteral("e_status") + n, 0, false, true);
        e_repairNumber[g] = gwNumber(box, QStringLiteral("e_repairNumber") + n, 2, true);
        auto *gl = new QGridLayout(box);
        // Counts the fields added so far, four pairs to a row. Cell 5 goes to row 1, with its
        // caption in column 2 and the field in column 3.
        int cell = 0;
        const auto add = [gl, box, &cell](const QString &caption, QWidget *w) {
            gl->addWidget(new QLabel(caption, box), cell / 4, (cell % 4) * 2);
            gl->addWidget(w, cell / 4, (cell % 4) * 2 + 1);
            ++cell;
        };
        add(GetLangText(2060012, QStringLiteral("RO Number")), e_RONumber[g]);
        add(GetLangText(2060013, QStringLiteral("Status")), e_status[g]);
        add(GetLangText(2060015, QStringLiteral("Repair Number")), e_repairNumber[g]);
        // The last group has just the three fields above. Its approval code, condition code and
        // M/R box are not created, which is why the code elsewhere tests g < 3 before using them.
        if (g == 3) {
            gl->setRowStretch(1, 1);
            pc_groups->addWidget(box);
            continue;
        }
        e_approval[g] = gwEdit(box, QStringLiteral("e_approval") + n, g == 2 ? 5 : 10);
        // Filled from the causal part only, so never asked before a save: the send checks it.
        e_ConditionCode[g] = gwEdit(box, QStringLiteral("e_ConditionCode") + n, 0, false, true);
        chk_mr[g] = new QCheckBox(GetLangText(2060022, QStringLiteral("M/R")), box);
        chk_mr[g]->setObjectName(QStringLiteral("chk_mr") + n);
        add(GetLangText(2060014, QStringLiteral("Aproval Code 1")), e_approval[g]);
        add(GetLangText(2060018, QStringLiteral("Condition Code")), e_ConditionCode[g]);
        if (g == 1) {
            // Read-only because the operation code belongs to a campaign: it comes from the
            // campaign chooser or from the stored visit, not from typing.
            e_operationCode = gwEdit(box, QStringLiteral("e_operationCode"), 2, false, true);
            e_campaignCode = gwEdit(box, QStringLiteral("e_campaignCode"), 5, true);
            btn_campaignCode = gwPicker(box, QStringLiteral("btn_campaignCode"));
            chk_consequentalDamage = new QCheckBox(GetLangText(2060025, QStringLiteral("Consequental Damage")), box);
            chk_consequentalDamage->setObjectName(QStringLiteral("chk_consequentalDamage"));
            add(GetLangText(2060023, QStringLiteral("Campaign Code")), gwWithPicker(box, e_campaignCode, btn_campaignCode));
            add(GetLangText(2060024, QStringLiteral("Operation Code")), e_operationCode);
            add(QString(), chk_consequentalDamage);
        } else {
            // The picker arrays have one slot for each of the groups 0 and 2, while the edits are
            // indexed by the group itself; p converts, and the handlers further down use the same
            // rule.
            const int p = g == 0 ? 0 : 1;
            e_programCode[g] = gwEdit(box, QStringLiteral("e_programCode") + n, 5);
            e_ccc[g] = gwEdit(box, QStringLiteral("e_ccc") + n, 3, true);
            btn_programCode[p] = gwPicker(box, QStringLiteral("btn_programCode") + n);
            btn_ccc[p] = gwPicker(box, QStringLiteral("btn_ccc") + n);
            add(GetLangText(2060016, QStringLiteral("Program Code")),
                gwWithPicker(box, e_programCode[g], btn_programCode[p]));
            add(GetLangText(2060017, QStringLiteral("CCC")), gwWithPicker(box, e_ccc[g], btn_ccc[p]));
            if (g == 2) {
                e_refInvoice = gwEdit(box, QStringLiteral("e_refInvoice"), 6, true);
                de_servicePartDate = gwDate(box, QStringLiteral("de_servicePartDate"), true);
                e_servicePartDistance = gwNumber(box, QStringLiteral("e_servicePartDistance"), 6, true);
                add(GetLangText(2060019, QStringLiteral("Rev/Inv No.")), e_refInvoice);
                add(GetLangText(2060020, QStringLiteral("Service Part Date")), de_servicePartDate);
                add(GetLangText(2060021, QStringLiteral("Service Part Distance")), e_servicePartDistance);
            }
        }
        add(QString(), chk_mr[g]);
        pc_groups->addWidget(box);
    }

    // The buttons.
    btnSave = WsButton(this, "btnSave", 0, QStringLiteral("Uložiť"));
    btnNewRepair = WsButton(this, "btnNewRepair", 0, QStringLiteral("Nová oprava"));
    btnPrevRepair = WsButton(this, "btnPrevRepair", 0, QStringLiteral("<-- Pred. oprava"));
    btnNextRepair = WsButton(this, "btnNextRepair", 0, QStringLiteral("Nasl. oprava -->"));
    btnDetails = WsButton(this, "btnDetails", 2060046, QStringLiteral("Details"));
    btnDiagnostic = WsButton(this, "btnDiagnostic", 0, QStringLiteral("Diagnostika"));
    btnDeleteRepair = WsButton(this, "btnDeleteRepair", 0, QStringLiteral("Vymazať opravu"));
    btnStatusUp = WsButton(this, "btnStatusUp", 0, QStringLiteral("Odoslať importérovi"));
    btnStatusDown = WsButton(this, "btnStatusDown", 0, QStringLiteral("Status down"));
    btnCloseWithoutGwe = WsButton(this, "btnCloseWithoutGwe", 0, QStringLiteral("Uzavrieť bez GWE"));
    btnPrint = WsButton(this, "btnPrint", 0, QStringLiteral("Tlač"));
    btnCancel = WsButton(this, "btnCancel", 2060071, QStringLiteral("Cancel"));
    auto *buttons = new QGridLayout;
    const QList<TZButton *> list{btnSave,      btnNewRepair,  btnPrevRepair,       btnNextRepair,
                                 btnDetails,   btnDiagnostic, btnDeleteRepair,     btnStatusUp,
                                 btnStatusDown, btnCloseWithoutGwe, btnPrint, btnCancel};
    // Six buttons to a row: number 7 in the list lands in row 1, column 1.
    for (int i = 0; i < list.size(); ++i)
        buttons->addWidget(list[i], i / 6, i % 6);

    // The pages.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *bom = new QWidget(pages);
    auto *bl = new QHBoxLayout(bom);
    tv_labour = gwGrid(bom, grid_labour, QStringLiteral("grid_labour"),
                       {YrcColumn("SCHEDULED_LABOUR_CODE", 9810003, "Kód práce"),
                        YrcColumn("LABOUR_HOURS", 9810004, "Hodiny"), gwMoney("cost", 9810005, "Cena"),
                        gwMoney("ACCEPTED", 9810006, "Akceptované")},
                       ds_labour.get());
    tv_parts = gwGrid(bom, grid_parts, QStringLiteral("grid_parts"),
                      {YrcColumn("PART_NUMBER_BASE", 0, "FINIS"), YrcColumn("PART_QUANTITY", 9810007, "Množstvo"),
                       gwMoney("COST", 9810005, "Cena"), gwMoney("ACCEPTED", 9810006, "Akceptované"),
                       YrcColumn("CAUSAL_PART_IND", 0, "Csl")},
                      ds_parts.get());
    tv_misc = gwGrid(bom, grid_misc, QStringLiteral("grid_misc"),
                     {YrcColumn("EXPENSE_CODE", 2060092, "Code"), YrcColumn("BILL_INVOICE_NUMBER", 9810008, "Faktúra"),
                      gwMoney("EXPENSE_AMOUNT", 9810005, "Cena"), gwMoney("ACCEPTED", 9810006, "Akceptované")},
                     ds_misc.get());
    const std::pair<int, const char *> panels[] = {{2060027, "Labour"}, {2060028, "Parts"}, {2060029, "Misc"}};
    TZcxGrid *grids[] = {grid_labour, grid_parts, grid_misc};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QGroupBox(GetLangText(panels[i].first, QString::fromUtf8(panels[i].second)), bom);
        panel->setObjectName(QStringLiteral("gb_bom%1").arg(i + 1));
        // A group box has no click signal, so its mouse events go through eventFilter, which opens
        // the matching page of the details.
        panel->installEventFilter(this);
        gb_bom[i] = panel;
        auto *pl = new QVBoxLayout(panel);
        pl->addWidget(grids[i], 1);
        e_fordPay[i] = gwEdit(panel, QStringLiteral("e_fordPay%1").arg(i + 1), 0, false, true);
        auto *payRow = new QHBoxLayout;
        auto *payLabel = new QLabel(GetLangText(2060045, QStringLiteral("Ford pay")), panel);
        payRow->addWidget(payLabel);
        payRow->addWidget(e_fordPay[i], 1);
        payLabel->setVisible(admin);
        e_fordPay[i]->setVisible(admin);
        pl->addLayout(payRow);
        bl->addWidget(panel, 1);
    }
    pages->addTab(bom, GetLangText(2060026, QStringLiteral("Bill Of Materials")));

    auto *comments = new QWidget(pages);
    auto *cl = new QFormLayout(comments);
    m_customerComments = new QPlainTextEdit(comments);
    m_customerComments->setObjectName(QStringLiteral("m_customerComments"));
    m_dealerComments = new QPlainTextEdit(comments);
    m_dealerComments->setObjectName(QStringLiteral("m_dealerComments"));
    cl->addRow(GetLangText(2060117, QStringLiteral("Customer Comments")), m_customerComments);
    cl->addRow(GetLangText(2060118, QStringLiteral("Dealer Comments")), m_dealerComments);
    pages->addTab(comments, GetLangText(2060030, QStringLiteral("Comments")));

    auto *importer = new QWidget(pages);
    auto *il = new QFormLayout(importer);
    m_fordComments = new QPlainTextEdit(importer);
    m_fordComments->setObjectName(QStringLiteral("m_fordComments"));
    m_fordComments->setReadOnly(true);
    m_importerComments = new QPlainTextEdit(importer);
    m_importerComments->setObjectName(QStringLiteral("m_importerComments"));
    // The dealer does not see these comments, but the control is created in both modes because
    // ResetClaimForm and FillClaimControls write to it without asking for the mode. Outside the
    // layout it has to be hidden by hand.
    if (admin)
        il->addRow(GetLangText(2060119, QStringLiteral("Ford Comments")), m_fordComments);
    else
        m_fordComments->setVisible(false);
    il->addRow(GetLangText(2060120, QStringLiteral("Importer Comments")), m_importerComments);
    // The page index is kept for the handler that marks the importer's comments as read when the
    // dealer opens this page.
    const int importerPage = pages->addTab(importer, GetLangText(2060120, QStringLiteral("Importer Comments")));

    auto *payments = new QWidget(pages);
    auto *pl = new QHBoxLayout(payments);
    tv_fordPayments = gwGrid(payments, grid_fordPayments, QStringLiteral("grid_fordPayments"),
                             {YrcColumn("file_creation_date", 0, "Dátum"), gwMoney("Total", 2060156, "Payment"),
                              gwMoney("l", 2060027, "Labour"), gwMoney("p", 2060028, "Parts"),
                              gwMoney("m", 2060029, "Misc"), YrcColumn("memo", 0, "Megjegyzés")},
                             ds_payments_ford.get());
    tv_payments = gwGrid(payments, grid_payments, QStringLiteral("grid_payments"),
                         {YrcColumn("PAYMENT_DATE", 0, "Dátum"), gwMoney("PAYMENT_VALUE", 2060156, "Payment"),
                          YrcColumn("RECORD_CREATE_DATE", 2060145, "Create Date"),
                          YrcColumn("PAYMENT_MEMO", 0, "Megjegyzés")},
                         ds_payments.get());
    auto *fordBox = new QGroupBox(GetLangText(2060151, QStringLiteral("Ford Payments")), payments);
    (new QVBoxLayout(fordBox))->addWidget(grid_fordPayments);
    fordBox->setVisible(admin);
    auto *dealerBox = new QGroupBox(GetLangText(2060152, QStringLiteral("Payments for dealer")), payments);
    auto *dl = new QVBoxLayout(dealerBox);
    dl->addWidget(grid_payments, 1);
    btnNewPayment = WsButton(dealerBox, "btnNewPayment", 2060153, QStringLiteral("New payment"));
    btnModifyPayment = WsButton(dealerBox, "btnModifyPayment", 2060154, QStringLiteral("Modify payment"));
    btnDeletePayment = WsButton(dealerBox, "btnDeletePayment", 2060155, QStringLiteral("Delete payment"));
    auto *payButtons = new QHBoxLayout;
    for (TZButton *b : {btnNewPayment, btnModifyPayment, btnDeletePayment}) {
        b->setVisible(admin);
        payButtons->addWidget(b);
    }
    dl->addLayout(payButtons);
    pl->addWidget(fordBox, 1);
    pl->addWidget(dealerBox, 1);
    pages->addTab(payments, GetLangText(2060150, QStringLiteral("Payments")));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gb_visit);
    layout->addWidget(pc_groups);
    layout->addLayout(buttons);
    layout->addWidget(pages, 1);
    resize(1280, 700);

    // Handlers.
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClaim(); });
    connect(btnStatusUp, &QPushButton::clicked, this, [this] { StatusUp(); });
    connect(btnStatusDown, &QPushButton::clicked, this, [this] { StatusDown(); });
    connect(btnCloseWithoutGwe, &QPushButton::clicked, this, [this] { CloseWithoutGwe(); });
    connect(btnNewRepair, &QPushButton::clicked, this, [this] { NewRepair(); });
    connect(btnPrevRepair, &QPushButton::clicked, this, [this] { StepRepair(-1); });
    connect(btnNextRepair, &QPushButton::clicked, this, [this] { StepRepair(1); });
    connect(btnDeleteRepair, &QPushButton::clicked, this, [this] { DeleteRepair(); });
    connect(btnDiagnostic, &QPushButton::clicked, this, [this] { EditDiagnostics(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { ShowDetails(1); });
    // The payments belong to the labour page of the details, as the first page does.
    const std::pair<TZcxGridDBTableView *, int> detailGrids[] = {
        {tv_labour, 1}, {tv_parts, 2}, {tv_misc, 3}, {tv_payments, 1}, {tv_fordPayments, 1}};
    // A hidden btnDetails means that this repair has no details to open, so the double click
    // respects the same condition as the button.
    for (const auto &[view, page] : detailGrids)
        connect(view, &QAbstractItemView::doubleClicked, this, [this, page] {
            if (btnDetails->isVisible())
                ShowDetails(page);
        });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintGweClaim(VisitId, RepairDetailId); });
    connect(btnNewPayment, &QPushButton::clicked, this, [this] { EditPayment(true); });
    connect(btnModifyPayment, &QPushButton::clicked, this, [this] { EditPayment(false); });
    connect(btnDeletePayment, &QPushButton::clicked, this, [this] { DeletePayment(); });
    connect(lcb_dealerCode, &TZDBLookupControl::OnKeyValueChanged, this, [this] { dealerChanged(); });
    for (TZDBLookupComboBox *c : {dbc_ModelCode, lcb_advisor})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] { setModified(); });
    // textEdited fires for typing only, so filling these fields from code does not mark the claim.
    // Read-only fields are left out.
    for (TZEdit *e : findChildren<TZEdit *>())
        if (!e->isReadOnly())
            connect(e, &QLineEdit::textEdited, this, [this] { setModified(); });
    for (TZCustomNumEdit *e : {e_distance, e_distanceOpen})
        connect(e, &QLineEdit::textEdited, this, [this] { setModified(); });
    // Unlike textEdited, toggled also fires when the box is set from code, and so does textChanged
    // for the memos and dates below. There it is the Loading test in setModified that keeps a
    // freshly loaded claim unmodified.
    for (QCheckBox *c : findChildren<QCheckBox *>())
        connect(c, &QCheckBox::toggled, this, [this] { setModified(); });
    for (QPlainTextEdit *m : {m_customerComments, m_dealerComments, m_importerComments})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { setModified(); });
    for (TZDateEdit *d : {de_openDate, de_repairDate, de_servicePartDate})
        connect(d, &QLineEdit::textChanged, this, [this] { setModified(); });
    // This is a reminder on leaving the field and does not hold the user there; an empty VIN is
    // reported as well, having 0 characters instead of 17.
    connect(e_vin, &QLineEdit::editingFinished, this, [this] {
        if (e_vin->text().size() != 17)
            gwTell(QStringLiteral("VIN musí mať 17 znakov !"));
    });
    // A warning on leaving the field, given for equal days too. SaveClaim makes the check that
    // stops a save, and it refuses only a repair day before the part's day.
    connect(de_servicePartDate, &QLineEdit::editingFinished, this, [this] {
        const QDate part = day(de_servicePartDate), repair = day(de_repairDate);
        if (part.isValid() && !(repair > part))
            gwTell(QStringLiteral("Dátum montáže musí byť starší dátum ako dátum opravy !"));
    });
    for (int g : {0, 2}) {
        const int p = g == 0 ? 0 : 1;
        connect(btn_ccc[p], &QToolButton::clicked, this, [this, g] { chooseCode(g, true); });
        connect(btn_programCode[p], &QToolButton::clicked, this, [this, g] { chooseCode(g, false); });
        connect(e_ccc[g], &QLineEdit::editingFinished, this, [this, g] { codeFieldLeft(g, true); });
        connect(e_programCode[g], &QLineEdit::editingFinished, this, [this, g] { codeFieldLeft(g, false); });
    }
    connect(btn_campaignCode, &QToolButton::clicked, this, [this] { chooseCampaign(); });
    // A campaign code typed by hand no longer belongs to the operation code chosen earlier, so
    // that code is cleared, and the details become available again.
    connect(e_campaignCode, &QLineEdit::textEdited, this, [this] {
        if (Loading)
            return;
        e_operationCode->clear();
        btnDetails->setVisible(true);
    });
    // Only a dealer looking at a stored repair with unread comments triggers the call; the
    // administrator, who writes the comments, does not.
    connect(pages, &QTabWidget::currentChanged, this, [this, importerPage](int page) {
        if (page != importerPage || !ImporterCommentsUnread || AccessMode != 2 || RepairDetailId <= 0)
            return;
        try {
            gwDm().ImpGweMarkImporterCommentsRead(RepairDetailId);
            // Cleared after the call succeeded, so a failed call is tried again the next time the
            // page is opened.
            ImporterCommentsUnread = false;
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    });
}

QDate TIMP_GWE_Workform_frm::day(TZDateEdit *edit) const
{
    return qiro::ToOptionalQDate(edit->Date());
}

// An invalid QDate becomes NoDate, the value for an empty date control, so an empty database date
// shows as an empty field.
void TIMP_GWE_Workform_frm::setDay(TZDateEdit *edit, const QDate &value)
{
    edit->SetDate(value.isValid() ? qiro::ToDateTime(value) : NoDate);
}

// Copies the dealer's customer id and prices into the window; SaveClaim passes the customer id and
// the labour prices on with the visit. For an unknown site all four values become 0.
void TIMP_GWE_Workform_frm::takeDealer(int siteId)
{
    const int row = gwDealerRow(siteId);
    DealerCustomerId = gwDealerValue(row, "ref_Cus_id").toInt();
    DealerLabourPrice = gwDealerValue(row, "labour_price").toDouble();
    ImporterLabourPrice = gwDealerValue(row, "imp_labour_price").toDouble();
    DealerMaintenancePrice = gwDealerValue(row, "maintenance_price").toDouble();
}

// The position of a repair among the visit's repairs; 0 when it is not there.
int TIMP_GWE_Workform_frm::repairPosition(int repairDetailId) const
{
    const TZRpcClientDBDataset &repairs = gwDm().mem_repairs;
    const TField *id = repairs.FindField(QStringLiteral("repair_detail_id"));
    for (int r = 0; id && repairs.Active() && r < repairs.RecordCount(); ++r)
        if (repairs.ValueAt(r, id).toInt() == repairDetailId)
            return r;
    return 0;
}

// Wraps around at both ends. With 3 repairs position 3 gives 0, and position -1 gives ((-1 % 3) +
// 3) % 3 = 2, the last one; the second remainder is needed because % keeps the sign. There must be
// at least one repair, or the division is by zero.
int TIMP_GWE_Workform_frm::repairAt(int position) const
{
    const TZRpcClientDBDataset &repairs = gwDm().mem_repairs;
    const int count = repairs.RecordCount();
    return repairs.ValueAt(((position % count) + count) % count, repairs.FindField(QStringLiteral("repair_detail_id")))
        .toInt();
}

// Change signals that come while the window fills its own controls are ignored, since only input
// by the user should lead to the question about saving.
void TIMP_GWE_Workform_frm::setModified()
{
    if (!Loading)
        Modified = true;
}

// Puts the window into the state of an empty claim of the user's own site. Loading stays on
// throughout, which also keeps dealerChanged from fetching the workers.
void TIMP_GWE_Workform_frm::ResetClaimForm()
{
    Loading = true;
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    const int site = yrc ? yrc->site_id : 0;
    lcb_dealerCode->SetKeyValue(site);
    takeDealer(site);
    setDay(de_openDate, QDate());
    setDay(de_repairDate, QDate());
    e_vin->clear();
    e_distance->SetValue(0);
    e_distanceOpen->SetValue(0);
    lcb_advisor->SetKeyValue(QVariant());
    RepairType = 1;
    ShowRepairGroup();
    for (QPlainTextEdit *m : {m_customerComments, m_dealerComments, m_fordComments})
        m->clear();
    pages->setCurrentIndex(0);
    ClaimStatus = 0;
    ClaimConditionCode.clear();
    ClaimConditionDescription.clear();
    Loading = false;
}

// Prepares the window for a stored visit or, with a visit id of 0 or less, for a new one. The
// result is false only when the user chose no repair type, and the caller then does not show the
// window. Errors while loading are left to the caller.
bool TIMP_GWE_Workform_frm::Open(int visitId, int repairDetailId, bool viewOnly)
{
    ViewOnly = viewOnly;
    VisitId = visitId;
    RepairDetailId = repairDetailId;
    TIMP_GWEDM &dm = gwDm();
    if (VisitId <= 0) {
        const int type = ChooseGweRepairType();
        if (type < 1)
            return false;
        RepairType = type;
        // The data sets belong to the shared module, so they are loaded for id 0 as well instead
        // of being left with the claim shown before.
        dm.ImpGweLoadVisit(0, 0);
        dm.ImpGweLoadItems(0);
        dm.ImpGweLoadPayments(0);
        ShowRepairGroup();
        RefreshStatusView();
        // An untouched new claim counts as modified, so actions that need a stored repair lead
        // through SaveClaim first.
        Modified = true;
        return true;
    }
    LoadClaim();
    Modified = false;
    return true;
}

// Reads all data of the current repair before any control is touched. ClaimStatus has to be set
// before RefreshStatusView, which takes the enabled state from it.
void TIMP_GWE_Workform_frm::LoadClaim()
{
    TIMP_GWEDM &dm = gwDm();
    dm.ImpGweLoadVisit(VisitId, RepairDetailId);
    dm.ImpGweLoadItems(RepairDetailId);
    dm.ImpGweLoadPayments(RepairDetailId);
    if (AccessMode == 1)
        dm.ImpGweLoadFordPayments(RepairDetailId);
    ClaimStatus = gwValue(dm.mem_visit_data, "REPAIR_STATUS_ID").toInt();
    ImporterCommentsUnread = gwField(dm.mem_visit_data, "IMPORTER_COMMENTS_CHFLG") == QLatin1String("y");
    FillClaimControls();
    RefreshStatusView();
}

// Copies the visit record into the controls. Loading is on from the first control to the last, so
// the change handlers neither mark the claim nor react to the dealer being set.
void TIMP_GWE_Workform_frm::FillClaimControls()
{
    TIMP_GWEDM &dm = gwDm();
    TZRpcClientDBDataset &v = dm.mem_visit_data;
    Loading = true;
    const int site = gwValue(v, "site_id").toInt();
    lcb_dealerCode->SetKeyValue(site);
    // The advisors of this site must be in the list before the advisor's key is set further down,
    // as the lookup finds its text there.
    dm.ImpGweLoadWorkers(site);
    takeDealer(site);
    // Replaces the customer id that takeDealer took from the dealer list: the one stored with the
    // visit wins, so this line must stay after that call.
    DealerCustomerId = gwValue(v, "ref_cus_id").toInt();
    setDay(de_openDate, gwDateOf(gwValue(v, "open_date")));
    setDay(de_repairDate, gwDateOf(gwValue(v, "repair_date")));
    e_vin->setText(gwField(v, "vin"));
    dbc_ModelCode->SetKeyValue(gwValue(v, "cartype_id"));
    e_distance->SetValue(gwValue(v, "no_distance").toInt());
    e_distanceOpen->SetValue(gwValue(v, "no_distance_open").toInt());
    lcb_advisor->SetKeyValue(gwValue(v, "receptionist_id"));
    ClaimConditionCode = gwField(v, "condition_code");
    QString operation;
    GetGweCodeDescription(2, ClaimConditionCode, ClaimConditionDescription, operation);
    m_customerComments->setPlainText(gwField(v, "customer_comments"));
    m_dealerComments->setPlainText(gwField(v, "dealer_comments"));
    m_importerComments->setPlainText(gwField(v, "importer_comments"));
    PartDawa = gwValue(v, "PART_DAWA").toInt();
    LabourDawa = gwValue(v, "LABOUR_DAWA").toInt();
    MiscDawa = gwValue(v, "MISC_DAWA").toInt();
    const char *paid[] = {"Cost_Labour", "cost_part", "cost_other"};
    for (int i = 0; i < 3; ++i)
        e_fordPay[i]->setText(FormatNumberText(YrcMoneyFormat(), gwValue(v, paid[i]).toDouble()));
    const QString type = gwField(v, "record_type_ind");
    // An unknown record type leaves RepairType as it was. The comparison with the group's own type
    // below then fails, and no group fields are filled.
    for (int t = 0; t < 4; ++t)
        if (type == QLatin1String(gwRecordTypes[t]))
            RepairType = t + 1;
    const int g = groupIndex();
    if (type == QLatin1String(gwRecordTypes[g])) {
        e_RONumber[g]->setText(gwField(v, "repair_order_number"));
        e_repairNumber[g]->setText(gwField(v, "repair_number"));
        if (g < 3) {
            e_approval[g]->setText(gwField(v, "approval_code_1"));
            e_ConditionCode[g]->setText(ClaimConditionCode);
            chk_mr[g]->setChecked(gwField(v, "manual_review_ind") == QLatin1String("Y"));
        }
        if (g == 0 || g == 2) {
            e_programCode[g]->setText(gwField(v, "program_code"));
            e_ccc[g]->setText(gwField(v, "customer_detail_code"));
        }
        if (g == 1) {
            e_campaignCode->setText(gwField(v, "campaign_code"));
            e_operationCode->setText(gwField(v, "operation_code"));
            chk_consequentalDamage->setChecked(gwField(v, "related_damage_ind") == QLatin1String("Y"));
        }
        if (g == 2) {
            e_refInvoice->setText(gwField(v, "ref_ro_invoice_number"));
            setDay(de_servicePartDate, gwDateOf(gwValue(v, "service_part_date")));
            e_servicePartDistance->setText(gwField(v, "service_part_distance"));
        }
    }
    // Must follow the filling of the operation code, because for a recall that field decides
    // whether btnDetails is shown.
    ShowRepairGroup();
    const TZRpcClientDBDataset &ford = dm.mem_ford_data;
    m_fordComments->setPlainText(ford.Active() && !ford.IsEmpty()
                                     ? gwField(ford, "PAID_MEMO") + QStringLiteral("\r\n\r\n") +
                                           gwField(ford, "adjustment_comment") + QStringLiteral("\r\n\r\n") +
                                           gwField(ford, "error_memo")
                                     : QString());
    Loading = false;
}

void TIMP_GWE_Workform_frm::ShowRepairGroup()
{
    pc_groups->setCurrentIndex(groupIndex());
    // A recall whose lines the campaign brings has no details of its own.
    btnDetails->setVisible(!(RepairType == 2 && !e_operationCode->text().isEmpty()));
}

// Derives what is visible, enabled and read-only from ClaimStatus, AccessMode and VisitId. It
// changes no data, so it can be called after any of them has changed; the callers set the new
// status first.
void TIMP_GWE_Workform_frm::RefreshStatusView()
{
    for (int g = 0; g < 3; ++g)
        e_status[g]->setText(GweStatusText(ClaimStatus));
    if (ClaimStatus > 1) {
        // From status 2 on the groups are locked, but in status 2 the administrator can still
        // correct the visit's own fields.
        gb_visit->setEnabled(ClaimStatus == 2 && AccessMode == 1);
        for (int g = 0; g < 3; ++g)
            gb_group[g]->setEnabled(false);
        btnDeleteRepair->setEnabled(false);
    } else {
        gb_visit->setEnabled(true);
        for (int g = 0; g < 3; ++g)
            gb_group[g]->setEnabled(true);
        // The dealer can be chosen for a new visit only; once the visit has an id the choice is
        // fixed.
        lcb_dealerCode->setEnabled(VisitId <= 0);
        btnDeleteRepair->setEnabled(VisitId > 0);
    }
    const bool several = VisitId > 0 && gwDm().mem_repairs.Active() && gwDm().mem_repairs.RecordCount() > 1;
    btnPrevRepair->setEnabled(several);
    btnNextRepair->setEnabled(several);
    const qiro::interfaces::TGweStatusButtons b = GweStatusButtons(ClaimStatus, AccessMode);
    btnStatusUp->setVisible(b.upVisible);
    btnStatusUp->setText(b.upCaption);
    btnStatusDown->setVisible(b.downVisible);
    // The caption is taken over only for a visible button; a hidden one keeps its old text.
    if (b.downVisible)
        btnStatusDown->setText(b.downCaption);
    btnCloseWithoutGwe->setVisible(b.closeWithoutGweVisible);
    btnSave->setVisible(b.saveVisible);
    m_importerComments->setReadOnly(AccessMode != 1);
    // The customer's and the dealer's comments are open in status 0 and 1, for the administrator
    // up to status 4. The importer's comments follow the mode alone.
    const bool commentsOpen = ClaimStatus < 2 || (AccessMode == 1 && ClaimStatus < 5);
    m_customerComments->setReadOnly(!commentsOpen);
    m_dealerComments->setReadOnly(!commentsOpen);
}

// Checks the input, copies the controls into the visit record and has the data module write it. It
// returns true only after everything went through, and callers such as ConfirmSavePending and
// closeEvent rely on that. Messages are shown here, so callers need not add one.
bool TIMP_GWE_Workform_frm::SaveClaim()
{
    // Just the visit and the group of the current repair type are checked. The hidden groups have
    // required fields too, which are empty and would block the save.
    if (!Tdata_mod::CheckRequiredFieldsFilled(gb_visit) || !Tdata_mod::CheckRequiredFieldsFilled(gb_group[groupIndex()]))
        return false;
    const int g = groupIndex();
    if (RepairType == 3 && day(de_repairDate) < day(de_servicePartDate)) {
        gwTell(QStringLiteral("Dátum montáže musí byť starší dátum ako dátum opravy !"));
        return false;
    }
    TIMP_GWEDM &dm = gwDm();
    try {
        // The check runs before the record is touched; the answer 2 means that the order number
        // has been used already.
        if (dm.ImpGweCheckBeforeSave(VisitId, RepairDetailId, e_RONumber[g]->text()) == 2) {
            gwTell(QStringLiteral("Toto číslo zákazky už bolo použité !"));
            return false;
        }
        TZRpcClientDBDataset &v = dm.mem_visit_data;
        // A new visit appends its record at the first attempt. If the write then fails, the record
        // is still there and the next attempt edits it instead of adding a second.
        if (VisitId < 1 && v.IsEmpty())
            v.Append();
        else
            v.Edit();
        const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
        gwSet(v, "SITE_ID", lcb_dealerCode->KeyValue());
        gwSet(v, "BRAND_ID", yrc ? yrc->brand_id : 1);
        // A valid date with an empty QTime becomes midnight of that day, so only the day counts.
        gwSet(v, "OPEN_DATE", QDateTime(day(de_openDate), QTime()));
        gwSet(v, "REPAIR_DATE", QDateTime(day(de_repairDate), QTime()));
        gwSet(v, "NO_DISTANCE", qRound(e_distance->Value()));
        gwSet(v, "NO_DISTANCE_OPEN", qRound(e_distanceOpen->Value()));
        gwSet(v, "RECORD_TYPE_IND_HEAD", QStringLiteral("R%1").arg(RepairType));
        gwSet(v, "DISTANCE_IND", QStringLiteral("K"));
        gwSet(v, "VIN", e_vin->text());
        gwSet(v, "CARTYPE_ID", dbc_ModelCode->KeyValue());
        gwSet(v, "RECEPTIONIST_ID", lcb_advisor->KeyValue());
        gwSet(v, "FRANCHISE_VEHICLE_IND", QStringLiteral("N"));
        gwSet(v, "REPAIR_ORDER_NUMBER", e_RONumber[g]->text());
        gwSet(v, "REPAIR_NUMBER", e_repairNumber[g]->text().toInt());
        // Fields that do not belong to the current group are written as empty strings, so the
        // record does not keep values of another repair type.
        const bool programs = g == 0 || g == 2;
        gwSet(v, "PROGRAM_CODE", programs ? e_programCode[g]->text() : QString());
        gwSet(v, "CUSTOMER_DETAIL_CODE", programs ? e_ccc[g]->text() : QString());
        gwSet(v, "CONDITION_CODE", g < 3 ? e_ConditionCode[g]->text() : QString());
        gwSet(v, "APPROVAL_CODE_1", g < 3 ? e_approval[g]->text() : QString());
        gwSet(v, "OPERATION_CODE", g == 1 ? e_operationCode->text() : QString());
        gwSet(v, "CAMPAIGN_CODE", g == 1 ? e_campaignCode->text() : QString());
        gwSet(v, "REF_RO_INVOICE_NUMBER", g == 2 ? e_refInvoice->text() : QString());
        gwSet(v, "SERVICE_PART_DISTANCE", g == 2 ? e_servicePartDistance->text() : QString());
        // Written only when there is a day to store, because the other groups have no such date.
        if (g == 2 && day(de_servicePartDate).isValid())
            gwSet(v, "SERVICE_PART_DATE", QDateTime(day(de_servicePartDate), QTime()));
        gwSet(v, "RECORD_TYPE_IND", QString::fromLatin1(gwRecordTypes[g]));
        if (g == 1)
            gwSet(v, "RELATED_DAMAGE_IND", chk_consequentalDamage->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        gwSet(v, "MANUAL_REVIEW_IND", g < 3 && chk_mr[g]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        gwSet(v, "CUSTOMER_COMMENTS", m_customerComments->toPlainText());
        gwSet(v, "DEALER_COMMENTS", m_dealerComments->toPlainText());
        gwSet(v, "IMPORTER_COMMENTS", m_importerComments->toPlainText());
        gwSet(v, "REF_CUS_ID", DealerCustomerId);
        gwSet(v, "LABOUR_DAWA", LabourDawa);
        gwSet(v, "PART_DAWA", PartDawa);
        gwSet(v, "MISC_DAWA", MiscDawa);
        v.Post();
        // The ids and prices travel as arguments next to the posted record, and the flag tells
        // whether the administrator is saving.
        dm.ImpGweWriteVisit(VisitId, RepairDetailId, DealerCustomerId, DealerLabourPrice, ImporterLabourPrice,
                            AccessMode == 1);
        lcb_dealerCode->setEnabled(false);
        RefreshStatusView();
        // For a recall the lines come with the campaign, so they are read again after the save to
        // show them in the grids.
        if (RepairType == 2)
            dm.ImpGweLoadItems(RepairDetailId);
        // Reached only without an exception; after a failed save the claim stays modified and the
        // user is asked again.
        Modified = false;
        return true;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
}

// True means that nothing is left unsaved. Answering No gives false like a failed save, so the
// caller drops its action and the input stays on the screen.
bool TIMP_GWE_Workform_frm::ConfirmSavePending()
{
    if (!Modified)
        return true;
    return gwAsk(QStringLiteral("Chcete uložiť zmeny?")) && SaveClaim();
}

// Asks the question for this step and carries it out. An empty question means that the step does
// not exist, and nothing happens. The data module is called before ClaimStatus changes, so after
// an error the window still shows the old status.
bool TIMP_GWE_Workform_frm::moveStatus(int to, bool withoutGwe)
{
    const QString question = GweMoveQuestion(ClaimStatus, to, withoutGwe);
    if (question.isEmpty() || !gwAsk(question))
        return false;
    try {
        gwDm().ImpGweSetRepairStatus(RepairDetailId, to);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    ClaimStatus = to;
    RefreshStatusView();
    Modified = false;
    return true;
}

// Moves the claim one step up; GweStatusButtons names the target for the present status and mode.
// Sending from status 0 or 1 has its own path with extra checks and a mark on the workform, while
// other steps go through moveStatus.
void TIMP_GWE_Workform_frm::StatusUp()
{
    if (!ConfirmSavePending())
        return;
    const int from = ClaimStatus;
    const int to = GweStatusButtons(ClaimStatus, AccessMode).upTo;
    if (to < 0)
        return;
    // Status 4 is left upwards by closing, so the dealer's payments are compared with the approved
    // value first.
    if (from == 4)
        CheckPaymentBeforeClose();
    if (from == 0 || from == 1) {
        if (!gwAsk(GweMoveQuestion(from, to)))
            return;
        const int g = groupIndex();
        // The condition code comes with the causal part, so it can be missing in a claim that was
        // saved without trouble; it is asked for at the sending. Types 2 and 4 do not need it.
        if ((RepairType == 1 || RepairType == 3) && e_ConditionCode[g]->text().isEmpty()) {
            gwTell(QStringLiteral("Zadajte Kód závady (CC kód)!"));
            return;
        }
        // Compares midnight of the repair day with the present moment: a repair of today passes at
        // any hour, one of tomorrow does not.
        if (QDateTime(day(de_repairDate), QTime()) > qiro::ClockNow()) {
            gwTell(QStringLiteral("Nie je možné odoslať opravy do budúcnosti!"));
            de_repairDate->setFocus();
            return;
        }
        try {
            gwDm().ImpGweSetRepairStatus(RepairDetailId, to);
            // Set directly after the status call, so the window shows the new status even when
            // marking the workform fails afterwards.
            ClaimStatus = to;
            RefreshStatusView();
            Modified = false;
            const TZRpcClientDBDataset &v = gwDm().mem_visit_data;
            gwDm().ImpGweMarkWorkformSent(gwValue(v, "dealer_wkf_id").toInt(), gwField(v, "repair_order_number"));
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
        return;
    }
    moveStatus(to);
}

// The counterpart of StatusUp; a negative target means that there is no step down from here in
// this mode.
void TIMP_GWE_Workform_frm::StatusDown()
{
    if (!ConfirmSavePending())
        return;
    const int to = GweStatusButtons(ClaimStatus, AccessMode).downTo;
    if (to >= 0)
        moveStatus(to);
}

void TIMP_GWE_Workform_frm::CloseWithoutGwe()
{
    if (ClaimStatus != 2)
        return;
    // The payment question comes before the closing question in moveStatus. A payment made here
    // therefore remains even if the closing is then declined.
    CheckPaymentBeforeClose();
    moveStatus(5, true);
}

// Compares the payments made for the dealer with the approved value and offers one payment for the
// difference. It returns nothing and does not hold up the closing: declining or an error just ends
// the check.
void TIMP_GWE_Workform_frm::CheckPaymentBeforeClose()
{
    double payments = 0, toPay = 0;
    try {
        gwDm().ImpGwePaymentBeforeClose(RepairDetailId, payments, toPay);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // qFuzzyCompare works relative to the size of the numbers and is of no use next to 0. Adding 1
    // to both sides lets 0 and a tiny rounding remainder count as equal.
    if (qFuzzyCompare(1 + payments, 1 + toPay))
        return;
    // With 80 paid and 100 approved the offered payment is 20; with 120 paid it is -20, which the
    // payment window accepts as money taken back.
    const double difference = toPay - payments;
    const QString question =
        FormatB(GetLangText(2060167, QStringLiteral("Schválené (vytvorené) platby pre dealera \"%f\" sa neshodujú so "
                                                    "schálenou hodnotou opravy \"%f\". Vytvoríte novú platbu na \"%f\"?")),
                {payments, toPay, difference});
    if (!gwAsk(question))
        return;
    if (EditDealerPayment(RepairDetailId, 0, QString(), qiro::ClockNow(), difference)) {
        try {
            gwDm().ImpGweLoadPayments(RepairDetailId);
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
}

// Starts another repair in the same visit. The visit's record is kept and only its repair fields
// are emptied, so the car, dates and dealer carry over. It needs a stored visit and no unsaved
// changes.
void TIMP_GWE_Workform_frm::NewRepair()
{
    if (VisitId == 0 || !ConfirmSavePending())
        return;
    const int type = ChooseGweRepairType();
    if (type < 1)
        return;
    TIMP_GWEDM &dm = gwDm();
    TZRpcClientDBDataset &repairs = dm.mem_repairs;
    // The new number is one above the highest and not the number of repairs plus one: with 1, 2
    // and 4 it is 5, so gaps left by deleted repairs cause no duplicate.
    int highest = 0;
    const TField *number = repairs.FindField(QStringLiteral("repair_number"));
    for (int r = 0; number && repairs.Active() && r < repairs.RecordCount(); ++r)
        highest = std::max(highest, repairs.ValueAt(r, number).toInt());
    RepairType = type;
    RepairDetailId = 0;
    ClaimStatus = 0;
    TZRpcClientDBDataset &v = dm.mem_visit_data;
    v.Edit();
    gwSet(v, "REPAIR_DETAIL_ID", 0);
    gwSet(v, "REPAIR_NUMBER", highest + 1);
    for (const char *f : {"PROGRAM_CODE", "CUSTOMER_DETAIL_CODE", "CONDITION_CODE", "APPROVAL_CODE_1", "OPERATION_CODE",
                          "CAMPAIGN_CODE", "REF_RO_INVOICE_NUMBER", "SERVICE_PART_DISTANCE", "DIAGNOSTIC_CODE1_6",
                          "DIAGNOSTIC_CODE7", "DIAGNOSTIC_CODE8", "CUSTOMER_COMMENTS", "DEALER_COMMENTS",
                          "IMPORTER_COMMENTS"})
        gwSet(v, f, QString());
    gwSet(v, "SERVICE_PART_DATE", QVariant());
    // FillClaimControls reads the repair type back from this field, so it must hold the new type
    // before that call.
    gwSet(v, "RECORD_TYPE_IND", QString::fromLatin1(gwRecordTypes[type - 1]));
    for (const char *f : {"MALFUNCTION_ON_IND", "RELATED_DAMAGE_IND", "MANUAL_REVIEW_IND"})
        gwSet(v, f, QStringLiteral("N"));
    v.Post();
    // The new repair's header starts empty but for its number.
    const int g = type - 1;
    // Unticking boxes fires toggled, and Loading keeps this from counting as a change by the user.
    Loading = true;
    for (TZEdit *e : gb_group[g]->findChildren<TZEdit *>())
        e->clear();
    for (QCheckBox *c : gb_group[g]->findChildren<QCheckBox *>())
        c->setChecked(false);
    if (g == 2)
        setDay(de_servicePartDate, QDate());
    Loading = false;
    FillClaimControls();
    e_RONumber[g]->setText(gwField(v, "repair_order_number"));
    e_repairNumber[g]->setText(QString::number(highest + 1));
    try {
        // Loading for repair 0 replaces the lines of the repair shown before, which would
        // otherwise stay in the grids.
        dm.ImpGweLoadItems(0);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    RefreshStatusView();
}

// Goes to the neighbouring repair of the visit, and from the last on to the first. Pending changes
// must be saved first, because loading overwrites the controls.
void TIMP_GWE_Workform_frm::StepRepair(int step)
{
    TZRpcClientDBDataset &repairs = gwDm().mem_repairs;
    if (VisitId == 0 || !ConfirmSavePending() || !repairs.Active() || repairs.RecordCount() < 2)
        return;
    RepairDetailId = repairAt(repairPosition(RepairDetailId) + step);
    try {
        LoadClaim();
        Modified = false;
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Deletes the repair shown. If it is the visit's only one, the question speaks of the whole order
// and the window closes afterwards; otherwise a neighbour is loaded.
void TIMP_GWE_Workform_frm::DeleteRepair()
{
    if (VisitId == 0)
        return;
    const TZRpcClientDBDataset &repairs = gwDm().mem_repairs;
    const bool only = !repairs.Active() || repairs.RecordCount() <= 1;
    if (!gwAsk(only ? QStringLiteral("Skutočne chcete zmazať zákazku?") : QStringLiteral("Skutočne chcete zmazať opravu?")))
        return;
    try {
        // The changes belong to a repair that is about to go, so closeEvent must not offer to save
        // them.
        Modified = false;
        const int deleted = RepairDetailId;
        gwDm().ImpGweDeleteRepair(deleted);
        if (only) {
            close();
            return;
        }
        // The previous repair of the visit (before the first: the last).
        RepairDetailId = repairAt(repairPosition(deleted) - 1);
        LoadClaim();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// The codes have no controls in this window; they are edited in a dialog and kept in the visit
// record. Setting Modified makes a later save write them along with the rest.
void TIMP_GWE_Workform_frm::EditDiagnostics()
{
    if (!ConfirmSavePending())
        return;
    const bool readOnly = ViewOnly || (AccessMode == 2 && ClaimStatus > 1) || (AccessMode == 1 && ClaimStatus > 2);
    TZRpcClientDBDataset &v = gwDm().mem_visit_data;
    QString malfunction = gwField(v, "malfunction_on_ind"), codes = gwField(v, "diagnostic_code1_6"),
            code7 = gwField(v, "diagnostic_code7"), code8 = gwField(v, "diagnostic_code8");
    // The dialog opens in read-only cases too, so the codes can be looked at. Its result is then
    // dropped, as it is when there is no record to hold it.
    if (!EditGweDiagnosticCodes(readOnly, malfunction, codes, code7, code8) || readOnly || v.IsEmpty())
        return;
    v.Edit();
    gwSet(v, "malfunction_on_ind", malfunction);
    gwSet(v, "diagnostic_code1_6", codes);
    gwSet(v, "diagnostic_code7", code7);
    gwSet(v, "diagnostic_code8", code8);
    v.Post();
    Modified = true;
}

// Opens the payment window for a new payment or for the focused one and reloads the list only if
// something was written. An id of 0 stands for a new payment.
void TIMP_GWE_Workform_frm::EditPayment(bool isNew)
{
    TIMP_GWEDM &dm = gwDm();
    const TZRpcClientDBDataset &p = dm.mem_payments;
    bool written = false;
    if (isNew) {
        written = EditDealerPayment(RepairDetailId, 0, QString(), qiro::ClockNow(), 0);
    } else {
        if (!p.Active() || p.IsEmpty())
            return;
        const int position = paymentPosition();
        const auto at = [&p, position](const char *f) { return p.ValueAt(position, p.FindField(QString::fromLatin1(f))); };
        written = EditDealerPayment(RepairDetailId, at("PAYMENT_ID").toInt(), at("PAYMENT_MEMO").toString(),
                                    QDateTime(gwDateOf(at("PAYMENT_DATE")), QTime()), at("PAYMENT_VALUE").toDouble());
    }
    if (!written)
        return;
    try {
        dm.ImpGweLoadPayments(RepairDetailId);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Without a focused row the first payment is taken. This needs a list that is not empty, which
// both callers check before.
int TIMP_GWE_Workform_frm::paymentPosition() const
{
    const int row = tv_payments->FocusedRowIndex();
    return row >= 0 ? tv_payments->RowPosition(row) : 0;
}

void TIMP_GWE_Workform_frm::DeletePayment()
{
    TIMP_GWEDM &dm = gwDm();
    const TZRpcClientDBDataset &p = dm.mem_payments;
    if (!p.Active() || p.IsEmpty() || !gwAsk(GetLangText(2060158, QStringLiteral("Delete payment?"))))
        return;
    const int position = paymentPosition();
    try {
        dm.ImpGweDeletePayment(p.ValueAt(position, p.FindField(QStringLiteral("PAYMENT_ID"))).toInt());
        dm.ImpGweLoadPayments(RepairDetailId);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Reacts to a dealer chosen by the user. The advisors belong to a site, so the list is fetched
// again and the advisor chosen before is cleared; the prices follow the new dealer as well.
void TIMP_GWE_Workform_frm::dealerChanged()
{
    if (Loading)
        return;
    const int site = lcb_dealerCode->KeyValue().toInt();
    try {
        gwDm().ImpGweLoadWorkers(site);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    takeDealer(site);
    lcb_advisor->SetKeyValue(QVariant());
    Modified = true;
}

// One method for both pickers: ccc selects the field and its chooser. The present text is passed
// in as the starting code, and cancelling leaves the field as it is.
void TIMP_GWE_Workform_frm::chooseCode(int group, bool ccc)
{
    QString code = ccc ? e_ccc[group]->text() : e_programCode[group]->text(), description, operation;
    const bool chosen = ccc ? ChooseGweCccCode(code, description) : ChooseGweCode(1, code, description, operation);
    if (!chosen)
        return;
    (ccc ? e_ccc[group] : e_programCode[group])->setText(code);
    setModified();
}

// Keeps unknown codes out of the field. A code without a description opens the chooser with the
// typed text, and cancelling that empties the field. Empty text is left alone, as the required
// check deals with it.
void TIMP_GWE_Workform_frm::codeFieldLeft(int group, bool ccc)
{
    TZEdit *edit = ccc ? e_ccc[group] : e_programCode[group];
    const QString text = edit->text();
    if (text.isEmpty() || Loading)
        return;
    QString description, operation;
    const bool known = ccc ? GetGweCccDescription(text, description) : GetGweCodeDescription(1, text, description, operation);
    if (known)
        return;
    QString code = text;
    const bool chosen = ccc ? ChooseGweCccCode(code, description) : ChooseGweCode(1, code, description, operation);
    edit->setText(chosen ? code : QString());
    setModified();
}

// Takes the campaign code and its operation code together, so the two always match, and replaces
// the dealer's comments with the campaign's description.
void TIMP_GWE_Workform_frm::chooseCampaign()
{
    QString code = e_campaignCode->text(), description, operation = e_operationCode->text();
    if (ChooseGweCode(8, code, description, operation)) {
        e_campaignCode->setText(code);
        e_operationCode->setText(operation);
        m_dealerComments->setPlainText(description);
        setModified();
    }
    // Runs after a cancelled choice too; a present operation code means that the campaign brings
    // the lines, so the details are hidden.
    btnDetails->setVisible(e_operationCode->text().isEmpty());
}

// Makes the three panels clickable: releasing the left button on panel i opens page i + 1 of the
// details. The event is consumed only then; others go on to the base class.
bool TIMP_GWE_Workform_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        for (int i = 0; i < 3; ++i)
            if (watched == gb_bom[i] && btnDetails->isVisible()) {
                ShowDetails(i + 1);
                return true;
            }
    return TZForm::eventFilter(watched, event);
}

// Three ways out: Yes closes after a successful save, Yes with a failed save keeps the window
// open, and No drops the changes. A claim without changes closes without a question.
void TIMP_GWE_Workform_frm::closeEvent(QCloseEvent *event)
{
    if (Modified) {
        if (gwAsk(QStringLiteral("Chcete uložiť zmeny?"))) {
            if (!SaveClaim()) {
                event->ignore();
                return;
            }
        }
        Modified = false;
    }
    TZForm::closeEvent(event);
}

void TIMP_GWE_Workform_frm::done(int result)
{
    // The importer holds the claim for this session from its first read or write on; a
    // failed give-back is told, and the lock still ends with the session.
    if (VisitId > 0) {
        // The exception is caught here so that the window still closes through the base class; a
        // visit never saved has no id and nothing to give back.
        try {
            YrcUnlockRecord(QStringLiteral("GWE_REPAIR_VISIT_DATA"), VisitId);
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
    TZForm::done(result);
}

// Builds the controls and connects only Cancel. OK is connected in EditDealerPayment, which knows
// the ids that the write needs.
TIMP_GWE_payment_insupd_frm::TIMP_GWE_payment_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("IMP_GWE_payment_insupd_frm"));
    setWindowTitle(GetLangText(2060157, QStringLiteral("Payment for dealer")));
    // A payment may take back what was paid too much: negative amounts too.
    e_payment = YrcAmountEdit(this, "e_payment", 16);
    e_payment->SetMinValue(-1e9);
    e_payment->Required()->SetRequired(true);
    de_date = gwDate(this, QStringLiteral("de_date"), true);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    btnOk = WsButton(this, "btnOk", 2060070, QStringLiteral("Ok"));
    btnCancel = WsButton(this, "btnCancel", 2060071, QStringLiteral("Cancel"));
    btnOk->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(2060156, QStringLiteral("Payment")), e_payment);
    form->addRow(GetLangText(0, QStringLiteral("Dátum")), de_date);
    form->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), m_memo);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Edits one payment and writes it before closing. The window is accepted only after a successful
// write, so true means that the payment is stored and the caller should reload its list.
bool EditDealerPayment(int repairDetailId, int paymentId, const QString &memo, const QDateTime &date, double amount)
{
    TIMP_GWE_payment_insupd_frm window(QApplication::activeWindow());
    window.e_payment->SetValue(amount);
    window.de_date->SetDate(qiro::ToDateTime(date.date()));
    window.m_memo->setPlainText(memo);
    // Capturing by reference works because the window is modal: the arguments and the window live
    // until ShowModal returns. After a missing field or an error the window stays open for another
    // try.
    QObject::connect(window.btnOk, &QPushButton::clicked, &window, [&] {
        if (!Tdata_mod::CheckRequiredFieldsFilled(&window))
            return;
        try {
            gwDm().ImpGweWritePayment(paymentId, repairDetailId, window.e_payment->Value(),
                                      QDateTime(qiro::ToOptionalQDate(window.de_date->Date()), QTime()),
                                      window.m_memo->toPlainText());
            window.accept();
        } catch (const std::exception &e) {
            WsShowError(&window, e);
        }
    });
    return window.ShowModal() == QDialog::Accepted;
}

// Opens the claim and waits until it is closed. repairDetailId goes in and out: afterwards it
// holds the repair shown last, which differs after stepping, adding or deleting. It stays
// unchanged if the opening was cancelled or failed.
void ShowImporterGweClaim(int visitId, int &repairDetailId, bool viewOnly)
{
    try {
        if (!EnsureYrcDataModule())
            return;
        TIMP_GWE_Workform_frm window(QApplication::activeWindow());
        if (!window.Open(visitId, repairDetailId, viewOnly))
            return;
        window.ShowModal();
        repairDetailId = window.RepairDetailId;
    } catch (const std::exception &e) {
        WsShowError(QApplication::activeWindow(), e);
    }
}

// Turns a workform into a claim and shows it straight away. The visit id is returned whatever the
// user then does in the window, because ShowImporterGweClaim reports its own errors; 0 means that
// the sending did not happen or failed.
int SendWorkformToImporterClaim(int workformId)
{
    try {
        if (!EnsureYrcDataModule())
            return 0;
        int visit = 0, repair = 0;
        EnsureImpGweDataModule()->ImpGweSendWorkformToImporter(workformId, visit, repair);
        ShowImporterGweClaim(visit, repair, false);
        return visit;
    } catch (const std::exception &e) {
        WsShowError(QApplication::activeWindow(), e);
        return 0;
    }
}
