/*
 * Runs a vehicle register window with two pages: a search page whose filters become one SQL
 * statement with a result grid, and a record page that shows, edits and saves one vehicle. A
 * search goes through SearchCriteria, BuildVehicleSearch and qrySearch; qrySearchAfterScroll then
 * copies the focused row's id into CurrentCarId, and PageControl1Change loads that id into the
 * record controls. Inserting and Modifying say whether the record page is editing, and
 * SuppressFilterEvents mutes the slots while code fills controls. Changing a stored vehicle locks
 * the focused row, goes through write_car and unlocks before the grid moves on. The free functions
 * at the end run the window for other callers and hand back the chosen vehicle.
 */
#include "vehicles/register/vhcform.h"

#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/sqlparams.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "service/workshopservices.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/register/vehiclerecord.h"
#include "vehicles/register/vhcmerge.h"
#include "vehicles/register/vhcui_p.h"
#include "vehicles/sales/dmvhc.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::ToDateTime;
using qiro::ToQDate;

namespace {

// The name becomes the object name, by which findChild can reach the control later, as write_car
// does to put the focus on a refused field. The parent owns the widget.
QLineEdit *vfEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QCheckBox *vfCheck(QWidget *parent, const char *name, int id, const char *text)
{
    auto *c = new QCheckBox(vhcText(id, text), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// TZComboEdit is also a QLineEdit, so textFilter can keep the result in a QLineEdit member; code
// that needs the button or the custom value casts it back.
TZComboEdit *vfComboEdit(QWidget *parent, const char *name)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

TZDateEdit *vfDateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Accepts a date, a date with time or a text, because the server's values arrive in differing
// types. A null, empty or unreadable value ends as NoDate, so the edit is emptied and does not
// keep the date of the vehicle shown before.
void vfSetDate(TZDateEdit *edit, const QVariant &value)
{
    // A text is cut to its first ten characters before it is parsed, so 2024-05-17 00:00:00 is
    // read as 2024-05-17 and a time behind the date does no harm.
    const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                       : value.typeId() == QMetaType::QDate  ? value.toDate()
                                                             : QDate::fromString(value.toString().left(10),
                                                                                 QStringLiteral("yyyy-MM-dd"));
    edit->SetDate(date.isValid() ? ToDateTime(date) : NoDate);
}

// The newest version of the vehicle that is not an old version (0: none).
int vfNewestCarVersion(int carId)
{
    // The table is joined to itself: c is the version passed in and r the rows with the same
    // ref_id, so the id given may itself belong to an old version. MAX over no rows still yields
    // one row, holding null, which toInt turns into 0. The result's keys are upper case, hence
    // CAR_ID for the alias car_id.
    return RegisterQueryRow(QStringLiteral("SELECT MAX(r.car_id) car_id FROM car r, car c WHERE r.deleted IS NULL "
                                           "AND r.ref_id = c.ref_id AND c.car_id = :carid"),
                            {{QStringLiteral("carid"), carId}})
        .value(QStringLiteral("CAR_ID"))
        .toInt();
}

// The code that builds the window tests the result for null and falls back to a default. The
// methods that edit and save, such as clearRecord and write_car, use it untested, so the data
// module has to exist before a record is opened.
Tdata_mod *vfDm()
{
    return Tdata_mod::Instance();
}

// A labelled control in a grid of two label and control pairs per row.
class VfGrid
{
public:
    explicit VfGrid(QGridLayout *layout, int pairsPerRow = 2) : m_layout(layout), m_pairs(pairsPerRow) {}
    // One pair takes two grid columns. With three pairs a row the third control has m_col 2, so
    // its label goes to column 4 and its field to column 5, and the next call starts a new row.
    // The label is returned so that a caller can rename it or hide it together with the control.
    QLabel *add(QWidget *control, const QString &caption, const char *labelName = nullptr)
    {
        // The label is created under the control's parent, so the control needs its final parent
        // before it is added here.
        auto *label = new QLabel(caption, control->parentWidget());
        if (labelName)
            label->setObjectName(QLatin1String(labelName));
        // Only a label with a buddy treats an ampersand in its caption as a shortcut mark; without
        // one the character would be shown as it stands.
        label->setBuddy(control);
        // Three pairs a row must not squeeze a text field below a plate or a code.
        SetLeastFieldWidth(control, 12);
        m_layout->addWidget(label, m_row, m_col * 2);
        m_layout->addWidget(control, m_row, m_col * 2 + 1);
        if (++m_col == m_pairs) {
            m_col = 0;
            ++m_row;
        }
        return label;
    }
    // Closes a row that is partly filled. At the start of a row it does nothing, so calling it
    // after a full row leaves no blank line.
    void newRow()
    {
        if (m_col) {
            m_col = 0;
            ++m_row;
        }
    }

private:
    QGridLayout *m_layout;
    int m_pairs;
    // m_col counts pairs, not grid columns, and stays below m_pairs between calls.
    int m_row = 0, m_col = 0;
};

// The emission standards offered; a stored standard outside them is added.
const QStringList &vfEmissionStandards()
{
    // Built on the first call and shared from then on. LoadVehicleRecord adds an unlisted standard
    // to the combo box, not to this list, so the list itself never grows.
    static const QStringList list{QStringLiteral("EURO 1"), QStringLiteral("EURO 2"), QStringLiteral("EURO 3"),
                                  QStringLiteral("EURO 4"), QStringLiteral("EURO 5"), QStringLiteral("EURO 6"),
                                  QStringLiteral("EURO 6d-TEMP"), QStringLiteral("EURO 6d")};
    return list;
}

} // namespace

// The order of the steps matters. The tabs and the query come first because the pages attach to
// them, then both pages, then the defaults that need their controls. The page-change signal is
// connected last: adding the first tab already changes the current page and would otherwise run
// PageControl1Change on controls that do not exist yet.
TfrmVHC::TfrmVHC(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVHC"));
    setWindowTitle(vhcText(4000304, "Jármű karbantartás"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    tsCarSearch = new QWidget(PageControl1);
    tsCarSearch->setObjectName(QStringLiteral("tsCarSearch"));
    tsCarData = new QWidget(PageControl1);
    tsCarData->setObjectName(QStringLiteral("tsCarData"));
    PageControl1->addTab(tsCarSearch, vhcText(0, "Jármű keresés"));
    PageControl1->addTab(tsCarData, vhcText(0, "Jármű adatok"));
    // The query and its data source must exist before buildSearchPage, which hands dsSearch to the
    // result view. Both are members because the view goes on reading from them.
    qrySearch = std::make_unique<TZRpcClientDBQuery>();
    qrySearch->Name = QStringLiteral("qrySearch");
    qrySearch->SetOwner(this);
    qrySearch->SetSession(RegisterSession());
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Language()->SetListSeparator(QLatin1Char('|'));
    dlistdiagFields->Language()->SetItemSeparator(QLatin1Char(','));
    buildSearchPage();
    buildRecordPage();
    // The customer fields start their chooser once this many characters are typed.
    const int autoChars = vfDm() ? vfDm()->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    // The list mixes fields of the record page with filters of the search page, so it can run only
    // after both builders have created them. Without a data module the length is 0.
    for (TZComboEdit *e : {ce_payer, ce_owner, ce_order, ce_casco_ins, ce_third_party_ins, cmbeCusPayer_Search,
                           cmbeCusOwner_Search, cmbeCusOrder_Search})
        e->SetAutoClickLength(autoChars);
    LoadDefaultSearchCriteria();
    PlateSeparator = vfDm() ? vfDm()->GetSysParamStr(QStringLiteral("lic_plate_separator")) : QString();
    // The user switches pages only while the result has rows.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // Page switches made by code raise m_changingPage first and call PageControl1Change
        // themselves where they need it, so this slot leaves them alone. The same flag keeps the
        // jump back to the search page below from entering the slot a second time. Inserting is
        // excepted from the row test because a new vehicle needs no search result.
        if (m_changingPage)
            return;
        if (inRecordPage() && SearchRowCount() == 0 && !Inserting) {
            m_changingPage = true;
            PageControl1->setCurrentWidget(tsCarSearch);
            m_changingPage = false;
            return;
        }
        PageControl1Change();
    });
    resize(1100, 720);
    // The size the user left the window in.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

TfrmVHC::~TfrmVHC()
{
    // The car-type box's focus and list events reach the save button, which the children's
    // teardown may have deleted first.
    if (dblcmbFCJCarType) {
        dblcmbFCJCarType->view()->removeEventFilter(this);
        dblcmbFCJCarType->removeEventFilter(this);
    }
}

// Controls are found by the control name of their field definition. A date edit also qualifies,
// being a line edit. An unknown name, or a field of another widget kind, gives null; callers that
// use the result at once rely on the name being in VehicleRecordFields.
QLineEdit *TfrmVHC::Edit(const QString &control) const
{
    return qobject_cast<QLineEdit *>(m_fields.value(control));
}

bool TfrmVHC::inRecordPage() const
{
    return PageControl1->currentWidget() == tsCarData;
}

// Creates the filters, the panel of chosen fields, the buttons and the result grid. The local
// helpers take references to member pointers, so one call both creates a control and stores it in
// its member. The filters' change signals lead to eventSearchFiltersChamged, which throws away a
// result that no longer matches them.
void TfrmVHC::buildSearchPage()
{
    auto *page = new QVBoxLayout(tsCarSearch);
    auto *filters = new QWidget(tsCarSearch);
    filters->setObjectName(QStringLiteral("pVehicleSearchDatas"));
    auto *gridLayout = new QGridLayout(filters);
    VfGrid g(gridLayout, 3);
    // With substr null the grid receives the bare field. Otherwise the field and its check box
    // share one box and the grid receives that box, so the pair counts as a single control. A name
    // beginning with cmbe gives a field with a button, which the casts further down depend on.
    const auto textFilter = [&](QLineEdit *&edit, const char *name, const char *caption, QCheckBox **substr,
                                const char *substrName) {
        // The own order number, the typed model and the type filters have their choosers behind a button.
        edit = QLatin1String(name).startsWith(QLatin1String("cmbe")) ? vfComboEdit(filters, name)
                                                                      : vfEdit(filters, name);
        QWidget *control = edit;
        if (substr) {
            auto *box = new QWidget(filters);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            edit->setParent(box);
            // The check box beside must not squeeze the field below a plate or an
            // engine number.
            SetLeastFieldWidth(edit, 14);
            row->addWidget(edit, 1);
            *substr = vfCheck(box, substrName, 0, "Résznév szerint");
            row->addWidget(*substr);
            connect(*substr, &QCheckBox::toggled, this, [this] { eventSearchFiltersChamged(); });
            control = box;
        }
        g.add(control, vhcText(0, caption));
        // textChanged comes from setText as well as from typing. Code that fills filters therefore
        // raises SuppressFilterEvents, unless the shown result is meant to be dropped.
        connect(edit, &QLineEdit::textChanged, this, [this] { eventSearchFiltersChamged(); });
    };
    textFilter(eLicensePlateNumber_Search, "eLicensePlateNumber_Search", "Ren&dszám", &cbSubstrRegistNum,
               "cbSubstrRegistNum");
    textFilter(eVinNumber_Search, "eVinNumber_Search", "&Alvázszám", &cbSubstrVinNum, "cbSubstrVinNum");
    // Typing stops at 17 characters, and Qt cuts a text set by code to the same length. The record
    // page has a limit of its own, which is 30 unless vin_number_17 is set.
    eVinNumber_Search->setMaxLength(17);
    textFilter(e_fin_search, "e_fin_search", "FIN azonosító", &cbSubstrFin, "cbSubstrFin");
    textFilter(eMotorSerialNumber_Search, "eMotorSerialNumber_Search", "Motorszám", &cbSubstrMotorSerialNumber,
               "cbSubstrMotorSerialNumber");
    textFilter(cmbeOwnOrderNo_Search, "cmbeOwnOrderNo_Search", "Rendelés szám", &cbSubstrOwnOrderNumber,
               "cbSubstrOwnOrderNumber");
    textFilter(cmbeCarTypeDesc_Search, "cmbeCarTypeDesc_Search", "Beírt Modell", &cbSubstrModel, "cbSubstrModel");
    // The search dialog is given local variables for the other values it may hand back. Only the
    // order number is taken over, and only when the dialog reports success; setting it fires
    // textChanged, which drops the old result.
    connect(static_cast<TZComboEdit *>(cmbeOwnOrderNo_Search), &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString order = cmbeOwnOrderNo_Search->text(), vin, plate, motor, carId, factory;
        QChar kind = u'*';
        if (VhcOrderNoSearch(order, vin, plate, motor, carId, kind, factory, false, false, false, false, -1, 0, 0,
                             false, true, true, false, false, false, true, false, true, false, false, 0))
            cmbeOwnOrderNo_Search->setText(order);
    });
    // These filters keep the customer's id in the edit's custom value beside the shown name; 0
    // means the text was typed and no customer is chosen. The slots capture edit by reference,
    // which is valid after this method returns because it refers to a member of the window and not
    // to a local.
    const auto customerFilter = [&](TZComboEdit *&edit, const char *name, const char *caption) {
        edit = vfComboEdit(filters, name);
        g.add(edit, vhcText(0, caption));
        // textEdited comes from the user's typing and not from setText. That is why the chooser
        // can write the name without this slot throwing away the id that belongs to it.
        connect(edit, &QLineEdit::textEdited, this, [this, &edit] {
            if (!SuppressFilterEvents) {
                edit->SetCustomValue(0);
                eventSearchFiltersChamged();
            }
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, &edit] {
            // The flag spans the chooser and both writes, so the change of filter is reported
            // once, at the end. It has to be lowered before that last call, which would otherwise
            // return without doing anything.
            SuppressFilterEvents = true;
            QString text = edit->text();
            const int id = TNeighbourServices::ChooseCustomer(this, edit->CustomValue().toInt(), text, 0);
            if (id > 0) {
                edit->setText(text);
                edit->SetCustomValue(id);
            }
            SuppressFilterEvents = false;
            eventSearchFiltersChamged();
        });
        // Leaving a typed name without an id presses the button for the user, so that the search
        // gets a customer and not just a text. Leaving for bCancel is excepted, or closing the
        // window would first open a chooser. bCancel is created further down; the slot reads the
        // member when it runs, so the order of creation does not matter.
        connect(edit, &QLineEdit::editingFinished, this, [this, &edit] {
            if (edit->CustomValue().toInt() == 0 && !edit->text().trimmed().isEmpty() &&
                QApplication::focusWidget() != bCancel)
                edit->ClickButton();
        });
    };
    customerFilter(cmbeCusPayer_Search, "cmbeCusPayer_Search", "Üzembentartó");
    customerFilter(cmbeCusOwner_Search, "cmbeCusOwner_Search", "Tulajdonos");
    customerFilter(cmbeCusOrder_Search, "cmbeCusOrder_Search", "Kapcsolattartó");
    textFilter(eCarMemo_Search, "eCarMemo_Search", "Megjegyzés", nullptr, nullptr);
    textFilter(cmbeBrand_Search, "cmbeBrand_Search", "Gyártmány", nullptr, nullptr);
    textFilter(cmbeModel_Search, "cmbeModel_Search", "Modell", nullptr, nullptr);
    textFilter(cmbeType_Search, "cmbeType_Search", "Felszereltség", nullptr, nullptr);
    textFilter(cmbeDesign_Search, "cmbeDesign_Search", "Kivitel", nullptr, nullptr);
    textFilter(cmbeMotorType_Search, "cmbeMotorType_Search", "Motor típus", nullptr, nullptr);
    textFilter(eColour_Search, "eColour_Search", "Szín", nullptr, nullptr);
    // The type filters choose from their registers; the search reads their texts.
    const auto typePicker = [this](QLineEdit *filter, const std::function<int(int, QString &)> &choose) {
        // The cast rests on textFilter having made this filter with vfComboEdit, which it does for
        // names beginning with cmbe. A choice that gives no positive id leaves both text and id as
        // they were.
        auto *edit = static_cast<TZComboEdit *>(filter);
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->SetCustomValue(0); });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [edit, choose] {
            QString name = edit->text();
            const int id = choose(edit->CustomValue().toInt(), name);
            if (id > 0) {
                edit->setText(name);
                edit->SetCustomValue(id);
            }
        });
    };
    typePicker(cmbeBrand_Search, [](int id, QString &name) {
        return SearchBrand(id, name, false, false, false, false, false, QString(), false);
    });
    // The brand text is read when the button is pressed, not when the picker is set up, so the
    // lookup gets what the filter holds at that moment. The pickers for type, design and engine
    // below read their neighbours in the same way. This one passes 0 and not the id held from an
    // earlier choice.
    typePicker(cmbeModel_Search, [this](int, QString &name) {
        return LookupNcarModel(0, name, true, true, false, true, false, false, cmbeBrand_Search->text());
    });
    typePicker(cmbeType_Search, [this](int id, QString &name) {
        return LookupNcarType(id, name, false, false, true, false, false, cmbeBrand_Search->text(),
                              cmbeModel_Search->text(), QString());
    });
    typePicker(cmbeDesign_Search, [this](int id, QString &name) {
        return LookupNcarDesign(id, name, false, false, true, false, false, cmbeModel_Search->text(), QString());
    });
    typePicker(cmbeMotorType_Search, [this](int id, QString &name) {
        return LookupNcarMotorType(id, name, false, false, true, false, false, cmbeBrand_Search->text(),
                                   cmbeModel_Search->text(), QString());
    });
    {
        // The typed model is found by a workshop car type's name in the user's language.
        auto *edit = static_cast<TZComboEdit *>(cmbeCarTypeDesc_Search);
        // Only the id is reset here. The result is dropped by the textChanged slot that textFilter
        // has already connected to the same field.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (!SuppressFilterEvents)
                edit->SetCustomValue(0);
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit] {
            // Unlike the other pickers, this one empties the field when nothing is chosen: name is
            // still empty then, and both the text and the id are written in either case.
            const int id = TWorkshopServices::ChooseCarType(edit->CustomValue().toInt(), false);
            QString name;
            if (id > 0)
                vfDm()->GetLingualText(QStringLiteral("CAR_TYPE"), id, RegisterLanguageId(), QString(), false, name);
            edit->setText(name);
            edit->SetCustomValue(id > 0 ? id : 0);
            eventSearchFiltersChamged();
        });
    }
    // The date ranges, each with its preset button.
    struct DateDef
    {
        TVehicleDateFilter filter;
        const char *from, *to, *button, *caption;
        int captionId;
    };
    // The rows fix the order on the page, while the arrays are indexed by the enum: first
    // registration is the third row here but has index 9. Moving a row therefore moves only its
    // controls. Every value of the enum below Count needs a row, because SearchCriteria and
    // ClearSearchFilters run over all the indexes and use both edits untested.
    const DateDef dates[] = {
        {TVehicleDateFilter::Production, "deProductionDateFrom", "deProductionDateTo", "btnProductionDate",
         "Gyártási év", 2204938},
        {TVehicleDateFilter::LastSale, "deLastSaleDateFrom", "deLastSaleDateTo", "btnLastSaleDate", "Eladás dátuma",
         0},
        {TVehicleDateFilter::FirstRegistration, "deFirstRegistrationDateFrom", "deFirstRegistrationDateTo",
         "btnFirstRegistrationDate", "Első üz.hely.", 2204940},
        {TVehicleDateFilter::MotValidity, "deMOTValidityDateFrom", "deMOTValidityDateTo", "btnMOTValidityDate",
         "Műszaki érv.", 2204941},
        {TVehicleDateFilter::GreenCard, "deGreenCardValidityDateFrom", "deGreenCardValidityDateTo",
         "btnGreenCardValidityDate", "Zöldkártya érv.", 2204942},
        {TVehicleDateFilter::Tolls, "deTollsValidityDateFrom", "deTollsValidityDateTo", "btnTollsValidityDate",
         "Autópálya matrica ér.", 0},
        {TVehicleDateFilter::NextRevision, "deNextRevisionDateFrom", "deNextRevisionDateTo", "btnNextRevisionDate",
         "Következő revízió", 2205995},
        {TVehicleDateFilter::Guarantee, "deGuaranteeValidityDateFrom", "deGuaranteeValidityDateTo",
         "btnGuaranteeValidityDate", "Gyári garancia érv.", 0},
        {TVehicleDateFilter::ExtraGuarantee, "deExtraGuaranteeValidityDateFrom", "deExtraGuaranteeValidityDateTo",
         "btnExtraGuaranteeValidityDate", "Extra garancia érv.", 1011712},
        {TVehicleDateFilter::Assistance, "deAssistanceValidityDateFrom", "deAssistanceValidityDateTo",
         "btnAssistanceValidityDate", "Assistance érv.", 1011713},
        {TVehicleDateFilter::LastServiceVisit, "deLastServiceVisitDateFrom", "deLastServiceVisitDateTo",
         "btnLastServiceVisitDate", "Utolsó szervíz dátum", 2204816}};
    const bool greenCard = vfDm() && vfDm()->GetSysParamFlag(QStringLiteral("need_green_valid"));
    for (const DateDef &d : dates) {
        const int i = int(d.filter);
        // -1 is the starting state; ClearSearchFilters puts it back together with the empty dates.
        DateIntervalKinds[i] = -1;
        auto *box = new QWidget(filters);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        DateFrom[i] = vfDateEdit(box, d.from);
        DateTo[i] = vfDateEdit(box, d.to);
        DateButton[i] = vhcButton(box, d.button, 0, "&---");
        DateButton[i]->setMaximumWidth(36);
        row->addWidget(DateFrom[i]);
        row->addWidget(new QLabel(QStringLiteral("-"), box));
        row->addWidget(DateTo[i]);
        row->addWidget(DateButton[i]);
        QLabel *label = g.add(box, vhcText(d.captionId, d.caption));
        DateButton[i]->setToolTip(label->text());
        // The controls are hidden, not left out, because the loops over the date filters expect
        // both edits to exist. It is the box that gets hidden, and SearchCriteria reads the
        // visibility from there, through the edits' parent.
        if (d.filter == TVehicleDateFilter::GreenCard && !greenCard) {
            box->setVisible(false);
            label->setVisible(false);
        }
        for (TZDateEdit *e : {DateFrom[i], DateTo[i]})
            connect(e, &QLineEdit::textChanged, this, [this] { eventSearchFiltersChamged(); });
        connect(DateButton[i], &QPushButton::clicked, this, [this, f = d.filter] { DateButtonClick(f); });
    }
    // Second pointers to edits that the arrays already hold, not further controls.
    deFirstRegistrationDateFrom = DateFrom[int(TVehicleDateFilter::FirstRegistration)];
    deFirstRegistrationDateTo = DateTo[int(TVehicleDateFilter::FirstRegistration)];
    deMOTValidityDateFrom = DateFrom[int(TVehicleDateFilter::MotValidity)];
    deMOTValidityDateTo = DateTo[int(TVehicleDateFilter::MotValidity)];
    {
        auto *box = new QWidget(filters);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        // Looping over the addresses of the two members lets one body create and store both boxes.
        // They take whole numbers from 0 to 9999999, so the casts to int in SearchCriteria lose
        // nothing, and 0 counts as no limit when b_saveClick looks for filters in use.
        for (QDoubleSpinBox **spin : {&ce_KmNo_from, &ce_KmNo_to}) {
            *spin = new QDoubleSpinBox(box);
            (*spin)->setDecimals(0);
            (*spin)->setRange(0, 9999999);
            row->addWidget(*spin);
            connect(*spin, &QDoubleSpinBox::valueChanged, this, [this] { eventSearchFiltersChamged(); });
        }
        ce_KmNo_from->setObjectName(QStringLiteral("ce_KmNo_from"));
        ce_KmNo_to->setObjectName(QStringLiteral("ce_KmNo_to"));
        g.add(box, vhcText(0, "Km óra állás"));
    }
    grgp_transmission_type = new QComboBox(filters);
    grgp_transmission_type->setObjectName(QStringLiteral("grgp_transmission_type"));
    // The order of the items is the coding of the criteria's transmission field, 0 to 3, so an
    // item cannot be moved or inserted without changing what the search reads. Index 3 is set
    // before the signal is connected and therefore reports no change.
    grgp_transmission_type->addItems({vhcText(1013250, "Manuális"), vhcText(1013251, "Automata"),
                                      vhcText(1013252, "Nem meghatározott"), vhcText(0, "Mind")});
    grgp_transmission_type->setCurrentIndex(3);
    connect(grgp_transmission_type, &QComboBox::currentIndexChanged, this, [this] { eventSearchFiltersChamged(); });
    QLabel *transmissionLabel = g.add(grgp_transmission_type, vhcText(0, "Váltó típusa"));
    // Once hidden the box no longer counts: SearchCriteria then reports 3, all kinds, whatever its
    // index is.
    if (vfDm() && !vfDm()->GetSysParamFlag(QStringLiteral("use_gear"))) {
        grgp_transmission_type->setVisible(false);
        transmissionLabel->setVisible(false);
    }
    // The multi-select lists with their "Nincs megadva" boxes.
    const auto checkList = [&](TZDBCheckComboBox *&list, QCheckBox *&none, std::unique_ptr<TZRpcClientDBQuery> &query,
                               std::unique_ptr<TDataSource> &source, const char *name, const char *noneName,
                               const char *caption, const QString &sql) {
        // The query and its source are kept in members because the check list goes on reading its
        // rows from them, and SearchCriteria looks up the names of the ticked keys there.
        query = std::make_unique<TZRpcClientDBQuery>();
        query->SetSession(RegisterSession());
        query->SetSql({sql});
        // The statement for the vehicle classes has no language parameter, so it is bound only
        // where the text asks for it.
        if (sql.contains(QLatin1String(":langid")))
            SetRegisterParam(*query, QStringLiteral("langid"), RegisterLanguageId());
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        auto *box = new QWidget(filters);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        list = new TZDBCheckComboBox(box);
        list->SetName(QLatin1String(name));
        list->setObjectName(QLatin1String(name));
        list->SetKeyField(QStringLiteral("ID"));
        list->SetListField(QStringLiteral("TEXT"));
        try {
            query->Open();
            list->SetListSource(source.get());
        } catch (const std::exception &) {
            // Without its list the filter stays empty.
        }
        none = vfCheck(box, noneName, 0, "Nincs megadva");
        row->addWidget(list, 1);
        row->addWidget(none);
        g.add(box, vhcText(0, caption));
        // list and none are references to the members; the slots take plain copies of the two
        // pointers.
        TZDBCheckComboBox *l = list;
        QCheckBox *n = none;
        connect(list, &TZDBLookupControl::OnKeyValueChanged, this, [this] { eventSearchFiltersChamged(); });
        // clicked comes from the user alone, not from setChecked. ClearSearchFilters can therefore
        // untick the box without running noneBoxClicked, and has to enable the list itself.
        connect(none, &QCheckBox::clicked, this, [this, n, l] { noneBoxClicked(n, l); });
    };
    checkList(dbccmbVehicleClass_Search, cbVehicleClass_Search, m_vehicleClassList, m_vehicleClassSource,
              "dbccmbVehicleClass_Search", "cbVehicleClass_Search", "Jármű jelleg",
              QStringLiteral("select item_id id, description text from code_list where list_name = 'vehicle_class' "
                             "and deleted is null order by item_id"));
    // The key is stock_type_code, the value SearchCriteria turns into a number. stock_type_id
    // serves to find the translated name, and nvl falls back to the name stored with the type when
    // there is no translation.
    checkList(dbccmbStockType_Search, cbStockType_Search, m_stockTypeList, m_stockTypeSource,
              "dbccmbStockType_Search", "cbStockType_Search", "Készlettípus",
              QStringLiteral("select s.stock_type_code id, nvl(paramsname('STOCK_TYPES', :langid, s.stock_type_id), "
                             "s.name) text from stock_types s where s.deleted is null order by s.stock_type_code"));
    g.newRow();
    auto *flags = new QWidget(filters);
    auto *flagRow = new QHBoxLayout(flags);
    flagRow->setContentsMargins(0, 0, 0, 0);
    // The three radio buttons share one parent, which makes them exclude one another without a
    // button group.
    rbNewVehicle = new QRadioButton(vhcText(0, "Új"), flags);
    rbNewVehicle->setObjectName(QStringLiteral("rbNewVehicle"));
    rbUsedVehicle = new QRadioButton(vhcText(0, "Használt"), flags);
    rbUsedVehicle->setObjectName(QStringLiteral("rbUsedVehicle"));
    rbAllVehicle = new QRadioButton(vhcText(0, "Összes"), flags);
    rbAllVehicle->setObjectName(QStringLiteral("rbAllVehicle"));
    rbAllVehicle->setChecked(true);
    for (QRadioButton *r : {rbNewVehicle, rbUsedVehicle, rbAllVehicle}) {
        flagRow->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { eventSearchFiltersChamged(); });
    }
    cb_duplicated_lic_plane_num = vfCheck(flags, "cb_duplicated_lic_plane_num", 0, "Duplikált rendszám");
    cb_duplicated_vin_number = vfCheck(flags, "cb_duplicated_vin_number", 0, "Duplikált alvázszám");
    cb_oldversions = vfCheck(flags, "cb_oldversions", 0, "Régi verziókat is");
    cb_deleted = vfCheck(flags, "cb_deleted", 0, "Töröltek &is");
    for (QCheckBox *c : {cb_duplicated_lic_plane_num, cb_duplicated_vin_number, cb_oldversions, cb_deleted}) {
        flagRow->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { eventSearchFiltersChamged(); });
    }
    flagRow->addStretch();
    // Row 100 lies far below the rows VfGrid counts, so the flags stay at the bottom when filters
    // are added. The span of 6 covers the label and field columns of three pairs.
    gridLayout->addWidget(flags, 100, 0, 1, 6);
    auto *scroll = new QScrollArea(tsCarSearch);
    scroll->setObjectName(QStringLiteral("sbVehicleSearchDatas"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(filters);
    // The limit makes a long set of filters scroll, so that it cannot take the room of the result
    // grid below.
    scroll->setMaximumHeight(340);
    // The chosen result fields and the saved sets of filters.
    auto *fieldsPanel = new QWidget(tsCarSearch);
    auto *fieldsColumn = new QVBoxLayout(fieldsPanel);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    fieldsColumn->addWidget(new QLabel(vhcText(0, "Mezők"), fieldsPanel));
    lboxFields = new TZListBox(fieldsPanel);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumWidth(200);
    fieldsColumn->addWidget(lboxFields, 1);
    btnDefineFields = vhcButton(fieldsPanel, "btnDefineFields", 0, "Kiválaszt");
    b_sscsave = vhcButton(fieldsPanel, "b_sscsave", 0, "Feltétel mentése");
    btn_feltetelek = vhcButton(fieldsPanel, "btn_feltetelek", 0, "Feltételek...");
    for (TZButton *b : {btnDefineFields, b_sscsave, btn_feltetelek})
        fieldsColumn->addWidget(b);
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    auto *top = new QHBoxLayout;
    top->addWidget(scroll, 1);
    top->addWidget(fieldsPanel);
    page->addLayout(top);

    auto *buttons = new QHBoxLayout();
    btn_search = vhcButton(tsCarSearch, "btn_search", 0, "Keres");
    b_criteria_delete = vhcButton(tsCarSearch, "b_criteria_delete", 0, "Alap.felt.betöltés");
    b_new_rec = vhcButton(tsCarSearch, "b_new_rec", 1000139, "&Uj");
    b_mod_rec = vhcButton(tsCarSearch, "b_mod_rec", 1000140, "&Módosít");
    b_view = vhcButton(tsCarSearch, "b_view", 0, "M&egtekint");
    b_del_rec = vhcButton(tsCarSearch, "b_del_rec", 1000141, "&Töröl");
    btnExport = vhcButton(tsCarSearch, "btnExport", 0, "&Nyomtatás");
    bRepOrders = vhcButton(tsCarSearch, "bRepOrders", 0, "Jármű javításai");
    b_customer_abridgement = vhcButton(tsCarSearch, "b_customer_abridgement", 0, "Összevezetés");
    bOK = vhcButton(tsCarSearch, "bOK", 0, "&Ok");
    bCancel = vhcButton(tsCarSearch, "bCancel", 1000142, "Kilép");
    for (TZButton *b : {btn_search, b_criteria_delete, b_new_rec, b_mod_rec, b_view, b_del_rec, btnExport, bRepOrders,
                        b_customer_abridgement})
        buttons->addWidget(b);
    buildSideButtons(buttons);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    page->addLayout(buttons);

    // The result: the columns come from the chosen fields (BuildSearchGridColumns).
    QList<TRegisterColumn> columns;
    grid = new TZcxGrid(tsCarSearch);
    grid->setObjectName(QStringLiteral("grid"));
    tvSearch = CreateRegisterView(grid, columns, dsSearch.get());
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    page->addWidget(grid, 1);
    // Rows found through another version are aqua, old versions and deleted vehicles
    // take the styles of their own.
    tvSearch->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The dataset is indexed by position and not by grid row, so the row is translated first.
        // A negative position has no record behind it, and with a closed query there is nothing to
        // read; both leave the default colours.
        const int position = tvSearch->RowPosition(row);
        if (position < 0 || !qrySearch->Active())
            return;
        // A field that the statement did not select reads as empty, so a missing column means no
        // colouring and painting goes on.
        const auto value = [&](const char *field) {
            const TField *f = qrySearch->FindField(QLatin1String(field));
            return f ? qrySearch->ValueAt(position, f).toString() : QString();
        };
        const bool focused = tvSearch->hasFocus();
        if (!value("CHANGED_VIN").isEmpty() || !value("CHANGED_LIC").isEmpty() ||
            !value("CHANGED_MOTOR_SERIAL_NUMBER").isEmpty()) {
            // The colour has three steps, so that the selected row can still be told apart, with
            // and without the focus in the grid. Black text is set with it to stay readable on the
            // light ground.
            brush = selected ? (focused ? QColor(0x00, 0xD7, 0xD7) : QColor(0x77, 0xFF, 0xFF)) : QColor(0x00, 0xFF, 0xFF);
            text = Qt::black;
        }
        // The order of the tests is the order of precedence. These styles are applied after the
        // aqua colouring, and DELETED is tested first, so a row that has both DELETED and
        // NOT_VISIBLE filled takes style 46.
        if (!value("DELETED").isEmpty())
            ApplyGridRowStyle(text, brush, 46, selected, focused);
        else if (!value("NOT_VISIBLE").isEmpty())
            ApplyGridRowStyle(text, brush, 49, selected, focused);
    };
    // Keeps CurrentCarId and the buttons in step with the grid; the record page loads whatever id
    // this slot has set.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { qrySearchAfterScroll(); });
    // Where the window serves to choose a vehicle and the row may be chosen, a double click takes
    // it. On a row that only may be looked at, bOK is disabled, and the same double click opens
    // the record.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (bOK->isVisible() && bOK->isEnabled())
            bOKClick();
        else if (b_view->isEnabled())
            b_viewClick();
    });
    tvSearch->installEventFilter(this);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(false); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_new_recClick(true); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(b_customer_abridgement, &QPushButton::clicked, this, [this] { b_customer_abridgementClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        // The flag is up while the export runs, so changes of the filters or of the focused row
        // have no effect on the result or the buttons until it is done.
        if (SearchRowCount() == 0 || !btnExport->isEnabled())
            return;
        SuppressFilterEvents = true;
        ShowGridExportPrint(this, grid, windowTitle(), FilterDescription, true, true);
        SuppressFilterEvents = false;
    });
    connect(bRepOrders, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowRepairHistory"),
                             {SearchValue(QStringLiteral("CAR_ID")), SearchValue(QStringLiteral("LIC_PLATE_NUM")),
                              SearchValue(QStringLiteral("VIN_NUMBER"))},
                             QStringLiteral("workshop"));
    });
}

// Refills a combo box from a statement that must return the columns ID and TEXT. The language id
// is bound first and the caller's parameters follow. The box is cleared and given its empty row
// before the query, so a failed query leaves no entries from an earlier fill behind.
void TfrmVHC::fillLookup(QComboBox *combo, const QString &sql, bool withEmpty,
                         const QList<QPair<QString, QVariant>> &params)
{
    combo->clear();
    // The empty row carries the key -1, which carRecordValues passes on unchanged when nothing is
    // chosen.
    if (withEmpty)
        combo->addItem(QString(), -1);
    try {
        QList<QPair<QString, QVariant>> all{{QStringLiteral("langid"), RegisterLanguageId()}};
        all.append(params);
        for (const QVariantMap &row : RegisterQueryRows(sql, all)) {
            const QVariantList values = row.values();
            QVariant id, text;
            // The two columns are picked by name, so their order in the statement does not matter.
            // The keys are upper case although the statements write the aliases in lower case.
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (it.key() == u"ID")
                    id = it.value();
                else if (it.key() == u"TEXT")
                    text = it.value();
            }
            combo->addItem(text.toString(), id);
        }
    } catch (const std::exception &) {
        // The list stays empty; the field is then not chosen.
    }
}

// The simple fields come from VehicleRecordFields, where a definition names the page, the widget
// kind and the caption; a further one of these needs no code here. Pickers, customers, insurers
// and lists are built by hand because they keep an id beside the shown text or have slots of their
// own.
void TfrmVHC::buildRecordPage()
{
    auto *page = new QVBoxLayout(tsCarData);
    auto *head = new QWidget(tsCarData);
    head->setObjectName(QStringLiteral("pCarsData"));
    auto *headLayout = new QGridLayout(head);
    VfGrid g(headLayout, 3);
    // Creates the widget for one definition and enters it and its label under the same name,
    // f.control. The methods that clear, load and write the record find the widget through that
    // name, and the label is needed wherever a field is hidden.
    const auto plain = [&](const TVehicleFieldDef &f, QWidget *parent, VfGrid &grid) {
        QWidget *control = nullptr;
        switch (f.kind) {
        case TVehicleFieldKind::Text:
        case TVehicleFieldKind::ShownText:
            control = new QLineEdit(parent);
            break;
        case TVehicleFieldKind::Memo:
            control = new QPlainTextEdit(parent);
            break;
        case TVehicleFieldKind::Whole:
        case TVehicleFieldKind::Number: {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setDecimals(f.decimals);
            // A spin box clamps what it is given, so a stored number outside 0 to 999999999 is
            // shown, and later written, as the nearer limit.
            spin->setRange(0, 999999999);
            spin->setGroupSeparatorShown(f.decimals == 0);
            control = spin;
            break;
        }
        case TVehicleFieldKind::Date:
        case TVehicleFieldKind::ShownDate:
            control = new TZDateEdit(parent);
            break;
        case TVehicleFieldKind::Flag:
            control = new QCheckBox(parent);
            break;
        }
        control->setObjectName(f.control);
        m_fields.insert(f.control, control);
        m_labels.insert(f.control, grid.add(control, GetLangText(f.captionId, f.caption)));
    };
    for (const TVehicleFieldDef &f : VehicleRecordFields())
        if (f.page == TVehiclePage::Head)
            plain(f, head, g);
    Edit(QStringLiteral("ebOWN_ORDER_NUMBER"))->setReadOnly(true);
    const bool vin17 = vfDm() && vfDm()->GetSysParamFlag(QStringLiteral("vin_number_17"));
    // The same system parameter goes to CheckVehicleRecord in write_car, so the length the field
    // accepts and the rule applied on saving come from one setting.
    Edit(QStringLiteral("ebVIN"))->setMaxLength(vin17 ? 17 : 30);
    Edit(QStringLiteral("ebFIN"))->setMaxLength(vin17 ? 17 : 30);
    // These object names serve as keys. CheckVehicleRecord asks for a caption by its label's name,
    // and the callback in write_car finds the label with findChild; if the name no longer matched,
    // the message would show the bare name instead of the caption.
    m_labels.value(QStringLiteral("ebVIN"))->setObjectName(QStringLiteral("lb_vin"));
    m_labels.value(QStringLiteral("ebFIN"))->setObjectName(QStringLiteral("l_fin"));
    m_labels.value(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->setObjectName(QStringLiteral("lb_lic_plate_num"));
    m_labels.value(QStringLiteral("ebMOTOR_SERIAL_NUMBER"))->setObjectName(QStringLiteral("lbMOTOR_SERIAL_NUMBER"));
    const auto picker = [&](TZComboEdit *&edit, const char *name, int id, const char *caption, const char *labelName,
                            void (TfrmVHC::*click)()) {
        edit = vfComboEdit(head, name);
        g.add(edit, vhcText(id, caption), labelName);
        // The slot goes through a pointer to member function, so one helper serves the eight
        // pickers. ClickButton, called when a typed text is left without an id, is meant to take
        // the same road as the user's click.
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, click] { (this->*click)(); });
    };
    picker(cmbeBRAND, "cmbeBRAND", 0, "&Márka", "lbBRAND", &TfrmVHC::cmbeBRANDButtonClick);
    picker(cmbeMODEL, "cmbeMODEL", 0, "Mode&ll", "lbMODEL", &TfrmVHC::cmbeMODELButtonClick);
    picker(cmbeTYPE, "cmbeTYPE", 0, "&Felszereltség", "lbTYPE", &TfrmVHC::cmbeTYPEButtonClick);
    picker(TDesign, "TDesign", 0, "&Kivitel", "lbDESIGN", &TfrmVHC::TDesignButtonClick);
    picker(cmbeMOTOR_TYPE, "cmbeMOTOR_TYPE", 0, "Motor típus", "lbMOTOR_TYPE", &TfrmVHC::cmbeMOTOR_TYPEButtonClick);
    picker(cmbeFUEL, "cmbeFUEL", 0, "Üzemanyag", "lbFUEL", &TfrmVHC::cmbeFUELButtonClick);
    picker(cmbeGEAR, "cmbeGEAR", 0, "Sebességváltó", "lbGear", &TfrmVHC::cmbeGEARButtonClick);
    picker(cmbeDRIVE, "cmbeDRIVE", 0, "Kerékhajtás", "lbDrive", &TfrmVHC::cmbeDRIVEButtonClick);
    // The gearbox and the drive are the installation's choice.
    struct Switched
    {
        QWidget *edit;
        const char *label, *flag;
    };
    for (const Switched &o : {Switched{cmbeGEAR, "lbGear", "use_gear"}, Switched{cmbeDRIVE, "lbDrive", "use_drive"}}) {
        const bool used = !vfDm() || vfDm()->GetSysParamFlag(QLatin1String(o.flag));
        // Hiding affects the display alone. LoadVehicleRecord still fills the hidden field and
        // carRecordValues still writes it, so a stored gearbox or drive is kept in an installation
        // that does not show it.
        o.edit->setVisible(used);
        head->findChild<QLabel *>(QLatin1String(o.label))->setVisible(used);
    }
    // Editing a text drops the id chosen behind it; leaving it with a typed text looks it up.
    const auto idOf = [this](TZComboEdit *edit) -> int * {
        // Five of the pickers keep their id in a member of the window. For fuel, gearbox and drive
        // the id is the edit's custom value, and the null at the end tells the caller to use that.
        if (edit == cmbeBRAND)
            return &BrandId;
        if (edit == cmbeMODEL)
            return &ModelId;
        if (edit == cmbeTYPE)
            return &TypeId;
        if (edit == TDesign)
            return &DesignId;
        if (edit == cmbeMOTOR_TYPE)
            return &MotorTypeId;
        return nullptr;
    };
    for (TZComboEdit *edit : {cmbeBRAND, cmbeMODEL, cmbeTYPE, TDesign, cmbeMOTOR_TYPE, cmbeFUEL, cmbeGEAR, cmbeDRIVE}) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, idOf] {
            if (SuppressFilterEvents)
                return;
            if (int *id = idOf(edit))
                *id = 0;
            else
                edit->SetCustomValue(0);
            // The workshop's car types belong to a make. With the make typed over its id is 0, so
            // the types of the former make must not remain on offer.
            if (edit == cmbeBRAND)
                fillCarTypes(0);
            // The fuel was locked because the chosen engine type prescribed it. Once the engine is
            // typed over, that prescription no longer holds.
            if (edit == cmbeMOTOR_TYPE)
                cmbeFUEL->setReadOnly(false);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, idOf] {
            // The read-only test keeps the choosers shut while a record is only being viewed, when
            // the focus passes through the same fields.
            if (SuppressFilterEvents || edit->isReadOnly() || edit->text().trimmed().isEmpty())
                return;
            const int *id = idOf(edit);
            // A text with no id behind it presses the button for the user, so the register is
            // asked which row was meant. The id is taken from the member where there is one,
            // otherwise from the custom value.
            if ((id && *id == 0) || (!id && edit->CustomValue().toInt() == 0))
                edit->ClickButton();
        });
    }
    dePRODUCT_DATE = vfDateEdit(head, "dePRODUCT_DATE");
    {
        auto *box = new QWidget(head);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        dePRODUCT_DATE->setParent(box);
        row->addWidget(dePRODUCT_DATE, 1);
        cb_product_date_only_year = vfCheck(box, "cb_product_date_only_year", 4300052, "csak év");
        row->addWidget(cb_product_date_only_year);
        // The production date is a year and month, or a year alone.
        dePRODUCT_DATE->SetDatePart(dpYear | dpMonth);
        connect(cb_product_date_only_year, &QCheckBox::toggled, this, [this](bool yearOnly) {
            // The date is read before the edit changes its parts and set again afterwards, so
            // ticking the box shows the same date in the other form.
            const TDateTime date = dePRODUCT_DATE->Date();
            dePRODUCT_DATE->SetDatePart(yearOnly ? TDateParts(dpYear) : TDateParts(dpYear | dpMonth));
            dePRODUCT_DATE->SetDate(date);
        });
        g.add(box, vhcText(0, "Gyártási év"), "lbPRODUCT_DATE");
    }
    rgp_return_tax = new QComboBox(head);
    rgp_return_tax->setObjectName(QStringLiteral("rgp_return_tax"));
    // The index is the code: 0 is written as a space, 1 as r and 2 as y, and LoadVehicleRecord
    // translates the same way back. The order of the items is therefore fixed.
    rgp_return_tax->addItems({vhcText(0, "Nem"), vhcText(0, "Részben"), vhcText(0, "Teljesen")});
    QLabel *returnTaxLabel = g.add(rgp_return_tax, vhcText(0, "Áfa visszaigényelhető"));
    // A Czech installation keeps no VAT-reclaim choice.
    if (vfDm() && vfDm()->IsCountryCZ()) {
        // Index 0 is also what gets written, because LoadVehicleRecord skips the box while it is
        // hidden.
        rgp_return_tax->setCurrentIndex(0);
        rgp_return_tax->setVisible(false);
        returnTaxLabel->setVisible(false);
    }
    g.newRow();
    // The three customers.
    const auto customer = [&](TZComboEdit *&edit, QPlainTextEdit *&memo, const char *name, const char *memoName,
                              const char *caption, const char *labelName, int TfrmVHC::*id) {
        // id is a pointer to the member that holds this customer's id, so one helper serves the
        // payer, the owner and the contact. The slots read this->*id when they run and not when
        // they are connected.
        edit = vfComboEdit(head, name);
        memo = new QPlainTextEdit(head);
        memo->setObjectName(QLatin1String(memoName));
        memo->setReadOnly(true);
        memo->setMaximumHeight(48);
        g.add(edit, vhcText(0, caption), labelName);
        // this->*id is passed by reference, so the handler can store the chosen customer in the
        // right member.
        connect(edit, &TZCustomComboEdit::OnButtonClick, this,
                [this, edit, memo, id] { ce_customerButtonClick(edit, this->*id, memo); });
        // A typed name left without a choice opens the chooser, unless the user leaves for "Mégsem".
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, memo, id] {
            if (!SuppressFilterEvents && !edit->isReadOnly() && this->*id == 0 && !edit->text().trimmed().isEmpty() &&
                QApplication::focusWidget() != b_cancel)
                ce_customerButtonClick(edit, this->*id, memo);
        });
        // Typing makes the held id and the address invalid at once. setText sends no textEdited,
        // so the names shown by code leave the id alone.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, memo, id] {
            this->*id = 0;
            memo->clear();
            // The contact can be chosen only under a payer. With the payer gone the contact is
            // dropped too, and its field stays disabled until a payer has been chosen again.
            if (edit == ce_payer) {
                ContactId = 0;
                ce_order->clear();
                memOrder->clear();
                ce_order->setEnabled(false);
            }
        });
    };
    customer(ce_payer, memPayer, "ce_payer", "memPayer", "Üzembentartó", "lb_payer", &TfrmVHC::PayerId);
    customer(ce_owner, memOwner, "ce_owner", "memOwner", "Tulajdonos", "lb_owner", &TfrmVHC::OwnerId);
    customer(ce_order, memOrder, "ce_order", "memOrder", "Kapcsolattartó", "lb_order", &TfrmVHC::ContactId);
    const auto vipButton = [&](QPlainTextEdit *memo, TZButton *&button, const char *name, int TfrmVHC::*id,
                               int column) {
        // The memo was created under head and moves into a box here, so that the button can stand
        // beside it.
        auto *box = new QWidget(head);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        memo->setParent(box);
        row->addWidget(memo, 1);
        button = vhcButton(box, name, 0, "!");
        button->setFixedWidth(24);
        row->addWidget(button, 0, Qt::AlignTop);
        connect(button, &QPushButton::clicked, this, [this, id] { btnCustomerVIPClick(this->*id); });
        // Row 50 is below the rows that VfGrid counts on this page. Columns 0, 2 and 4, each
        // spanning two, put an address under one label and field pair.
        headLayout->addWidget(box, 50, column, 1, 2);
    };
    vipButton(memPayer, btnPayerVIP, "btnPayerVIP", &TfrmVHC::PayerId, 0);
    vipButton(memOwner, btnOwnerVIP, "btnOwnerVIP", &TfrmVHC::OwnerId, 2);
    vipButton(memOrder, btnOrderVIP, "btnOrderVIP", &TfrmVHC::ContactId, 4);
    page->addWidget(head);

    pctrlCarOthersData = new QTabWidget(tsCarData);
    pctrlCarOthersData->setObjectName(QStringLiteral("pctrlCarOthersData"));
    struct PageDef
    {
        TVehiclePage page;
        const char *name, *caption, *flag;
    };
    // The rows give the order of the tabs; flag is the system parameter that decides whether a tab
    // is shown. A field definition is placed by matching its page with the row's page, so a page
    // without a row here would have its fields left out.
    const PageDef pages[] = {
        {TVehiclePage::Others, "ts_others", "Forgalmi adatok", "_vhc_visible_frames_others"},
        {TVehiclePage::Technical, "ts_technical", "Műszaki adatok", "_vhc_visible_frames_technical"},
        {TVehiclePage::Codes, "ts_codes", "Kódok", "_vhc_visible_frames_codes"},
        {TVehiclePage::Insurance, "ts_insurance", "Biztosítások", "_vhc_visible_frames_insurance"},
        {TVehiclePage::Memo, "ts_memo", "Jármű feljegyzések", "_vhc_visible_frames_memo"},
        {TVehiclePage::Guarantee, "ts_guarantee", "Garancia", "_vhc_visible_frames_guarantee"},
        {TVehiclePage::Revision, "ts_revision", "Következő revízió adatok", "_vhc_visible_frames_revision"},
        {TVehiclePage::ServiceInvoiceMemo, "ts_service_invoice_memo", "Szervíz számlába megjegyzés",
         "_vhc_visible_frames_service_invoice_memo"}};
    for (const PageDef &p : pages) {
        auto *scroll = new QScrollArea(pctrlCarOthersData);
        scroll->setObjectName(QLatin1String(p.name));
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget(scroll);
        auto *innerLayout = new QGridLayout(inner);
        VfGrid pg(innerLayout, 3);
        for (const TVehicleFieldDef &f : VehicleRecordFields())
            if (f.page == p.page)
                plain(f, inner, pg);
        if (p.page == TVehiclePage::Others) {
            const auto lookup = [&](QComboBox *&combo, const char *name, const char *caption, const QString &sql,
                                    const char *labelName = nullptr) {
                // The empty first row lets the user take a choice back, and its key -1 is what the
                // write sends then.
                combo = new QComboBox(inner);
                combo->setObjectName(QLatin1String(name));
                fillLookup(combo, sql, true);
                return pg.add(combo, vhcText(0, caption), labelName);
            };
            lookup(dblcmbVehicleClass, "dblcmbVehicleClass", "Jármű jelleg",
                   QStringLiteral("select item_id id, nvl(paramsname('VEHICLE_CLASS', :langid, item_id), "
                                  "description) text from code_list where list_name = 'vehicle_class' and deleted "
                                  "is null order by item_id"),
                   "ZLabel29");
            QLabel *stockTypeLabel =
                lookup(dblcmbStockType, "dblcmbStockType", "Készlettípus",
                       QStringLiteral("select s.stock_type_code id, nvl(paramsname('STOCK_TYPES', :langid, "
                                      "s.stock_type_id), s.name) text from stock_types s where s.deleted is null "
                                      "order by s.stock_type_code"),
                       "label_stock_type");
            // Left empty here: PageControl1Change fills the colours and the car types each time
            // the record page is opened, the car types by make.
            dblcmbColourCode = new QComboBox(inner);
            dblcmbColourCode->setObjectName(QStringLiteral("dblcmbColourCode"));
            pg.add(dblcmbColourCode, vhcText(0, "Színkód"));
            dblcmbFCJCarType = new QComboBox(inner);
            dblcmbFCJCarType->setObjectName(QStringLiteral("dblcmbFCJCarType"));
            // Both the box and its popup list are watched, because eventFilter needs the focus
            // events of the first and the hide event of the second.
            dblcmbFCJCarType->installEventFilter(this);
            dblcmbFCJCarType->view()->installEventFilter(this);
            pg.add(dblcmbFCJCarType, vhcText(0, "FCJ gk.tipus"));
            const bool salesModules = vfDm() && (vfDm()->GetSysParamFlag(QStringLiteral("active_ncar_module")) ||
                                                 vfDm()->GetSysParamFlag(QStringLiteral("active_ucar_module")));
            // The stock type and the last sale belong to the vehicle sales modules.
            m_labels.value(QStringLiteral("deLAST_SALE_DATE"))->setObjectName(QStringLiteral("lbLastSaleDate"));
            // One of the two sales modules is enough to show these fields. Label and field are
            // separate widgets, so both have to be switched.
            for (QWidget *w : {static_cast<QWidget *>(dblcmbStockType), static_cast<QWidget *>(stockTypeLabel),
                               m_fields.value(QStringLiteral("deLAST_SALE_DATE")),
                               static_cast<QWidget *>(m_labels.value(QStringLiteral("deLAST_SALE_DATE")))})
                w->setVisible(salesModules);
            innerLayout->itemAtPosition(innerLayout->rowCount() - 1, 0);
        }
        if (p.page == TVehiclePage::Technical) {
            cmbEXHAUST_EMISSION_STANDARD = new QComboBox(inner);
            cmbEXHAUST_EMISSION_STANDARD->setObjectName(QStringLiteral("cmbEXHAUST_EMISSION_STANDARD"));
            // The empty item at index 0 stands for no standard; carRecordValues writes it as a
            // space.
            cmbEXHAUST_EMISSION_STANDARD->addItem(QString());
            cmbEXHAUST_EMISSION_STANDARD->addItems(vfEmissionStandards());
            pg.add(cmbEXHAUST_EMISSION_STANDARD, vhcText(0, "Kipufogógáz norma"));
            auto *hand = new QWidget(inner);
            auto *handRow = new QHBoxLayout(hand);
            handRow->setContentsMargins(0, 0, 0, 0);
            rbtnHAND_OF_DRIVE_LEFT = new QRadioButton(vhcText(0, "Bal"), hand);
            rbtnHAND_OF_DRIVE_LEFT->setObjectName(QStringLiteral("rbtnHAND_OF_DRIVE_LEFT"));
            rbtnHAND_OF_DRIVE_RIGHT = new QRadioButton(vhcText(0, "Jobb"), hand);
            rbtnHAND_OF_DRIVE_RIGHT->setObjectName(QStringLiteral("rbtnHAND_OF_DRIVE_RIGHT"));
            handRow->addWidget(rbtnHAND_OF_DRIVE_LEFT);
            handRow->addWidget(rbtnHAND_OF_DRIVE_RIGHT);
            pg.add(hand, vhcText(0, "Kormány"));
            chk_high_voltage = vfCheck(inner, "chk_high_voltage", 0, "Nagy feszültségű jármű");
            pg.add(chk_high_voltage, QString());
            // Passengers and seats fill each other while the other is 0.
            auto *passengers = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("cueNUMBER_OF_PASSENGERS")));
            // The definitions of both fields must belong to this page or to an earlier one,
            // because later pages have not entered their widgets yet. They must also be number
            // fields, as the cast takes that for granted.
            auto *seats = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("cueNUMBER_OF_SEATS")));
            // The two slots do not chase each other. When the passengers go from 0 to 5 the seats
            // are set to 5, and the signal from the seats finds the passengers no longer 0 and
            // stops.
            connect(passengers, &QDoubleSpinBox::valueChanged, this, [seats](double v) {
                if (seats->value() == 0)
                    seats->setValue(v);
            });
            connect(seats, &QDoubleSpinBox::valueChanged, this, [passengers](double v) {
                if (passengers->value() == 0)
                    passengers->setValue(v);
            });
        }
        if (p.page == TVehiclePage::Technical) {
            btn_wltp = vhcButton(inner, "btn_wltp", 4300639, "WLTP adatok");
            pg.add(btn_wltp, QString());
            connect(btn_wltp, &QPushButton::clicked, this, [this] { btn_wltpClick(); });
            // The Czech register's data, where the server offers its interface.
            btn_edata = vhcButton(inner, "btn_edata", 0, "eData");
            pg.add(btn_edata, QString());
            // A hidden button also tells qrySearchAfterScroll that there are no marks to clear
            // when the row changes.
            btn_edata->setVisible(vfDm() && vfDm()->CheckInterface(QStringLiteral("CZ_eData_Interface"), QString(),
                                                                    QStringLiteral("rpc")));
            connect(btn_edata, &QPushButton::clicked, this, [this] { btn_edataClick(); });
        }
        if (p.page == TVehiclePage::Insurance) {
            const auto insurer = [&](TZComboEdit *&edit, QCheckBox *&self, QLineEdit *&number, const char *name,
                                     const char *selfName, const char *numberName, const char *caption) {
                edit = vfComboEdit(inner, name);
                pg.add(edit, vhcText(0, caption));
                self = vfCheck(inner, selfName, 0, "Saját");
                pg.add(self, QString());
                number = vfEdit(inner, numberName);
                pg.add(number, vhcText(0, "Szerződésszám"));
                // Shared by the button and by leaving the field with a typed name. The insurer's
                // id lives in the edit's custom value; 0 means none is chosen, and write_car then
                // sends a null.
                const auto choose = [this, edit] {
                    QString text = edit->text();
                    const int id = TNeighbourServices::ChooseCustomer(this, edit->CustomValue().toInt(), text, 60);
                    if (id > 0) {
                        edit->setText(text);
                        edit->SetCustomValue(id);
                    }
                };
                connect(edit, &TZCustomComboEdit::OnButtonClick, this, choose);
                connect(edit, &QLineEdit::textEdited, this, [edit] { edit->SetCustomValue(0); });
                // Same rule as for the customers above: an editable field left with a name but no
                // id asks for the insurer, unless the user is on the way to b_cancel.
                connect(edit, &QLineEdit::editingFinished, this, [this, edit, choose] {
                    if (!SuppressFilterEvents && !edit->isReadOnly() && edit->CustomValue().toInt() == 0 &&
                        !edit->text().trimmed().isEmpty() && QApplication::focusWidget() != b_cancel)
                        choose();
                });
                // Leaving a contract number decodes the VIN of the record; its own text stays.
                connect(number, &QLineEdit::editingFinished, this, [this] { ebVINExit(nullptr); });
            };
            insurer(ce_casco_ins, chk_self_casco, ce_casco_number, "ce_casco_ins", "chk_self_casco", "ce_casco_number",
                    "Cascó biztosító");
            ce_franchise = new QDoubleSpinBox(inner);
            ce_franchise->setObjectName(QStringLiteral("ce_franchise"));
            ce_franchise->setRange(0, 999999999);
            ce_franchise->setDecimals(0);
            ce_franchise->setGroupSeparatorShown(true);
            pg.add(ce_franchise, vhcText(0, "Önrész"));
            ce_min_part = new QDoubleSpinBox(inner);
            ce_min_part->setObjectName(QStringLiteral("ce_min_part"));
            // This box keeps the two decimals a QDoubleSpinBox has by default, while ce_franchise
            // takes whole amounts.
            ce_min_part->setRange(0, 100);
            pg.add(ce_min_part, vhcText(0, "Min. hányad"));
            pg.newRow();
            insurer(ce_third_party_ins, chk_self_third_part, ce_third_party_number, "ce_third_party_ins",
                    "chk_self_third_part", "ce_third_party_number", "Kötelező felelőség biztosító");
            pg.newRow();
            btn_history = vhcButton(inner, "btn_history", 1005715, "Napló");
            pg.add(btn_history, QString());
            connect(btn_history, &QPushButton::clicked, this, [this] { btn_historyClick(); });
        }
        // rowCount() names the row after the last one used. The stretch there takes the spare
        // height, so the fields stay together at the top of the page.
        innerLayout->setRowStretch(innerLayout->rowCount(), 1);
        scroll->setWidget(inner);
        pctrlCarOthersData->addTab(scroll, vhcText(0, p.caption));
        // A page that is not to be shown is still built, and only its tab is hidden. Its fields
        // therefore exist for loading and writing, and its stored values survive a save.
        const bool shown = !vfDm() || vfDm()->GetSysParamFlag(QLatin1String(p.flag));
        // count() - 1 is the tab that was just added, so this has to follow addTab directly. The
        // same holds for the task and attachment tabs below.
        pctrlCarOthersData->setTabVisible(pctrlCarOthersData->count() - 1, shown);
        if (p.page == TVehiclePage::Codes) {
            // The tasks and attachments of the vehicle follow the codes.
            ts_task = new QWidget(pctrlCarOthersData);
            ts_task->setObjectName(QStringLiteral("ts_task"));
            buildTaskPage(ts_task);
            pctrlCarOthersData->addTab(ts_task, vhcText(0, "Feladatok"));
            pctrlCarOthersData->setTabVisible(pctrlCarOthersData->count() - 1,
                                              !vfDm() || vfDm()->GetSysParamFlag(QStringLiteral(
                                                             "_vhc_visible_framests_task")));
            ts_attachment = new QWidget(pctrlCarOthersData);
            ts_attachment->setObjectName(QStringLiteral("ts_attachment"));
            buildAttachmentPage(ts_attachment);
            pctrlCarOthersData->addTab(ts_attachment, vhcText(0, "Mellékletek"));
            // The attachments need the installation's attachments as well.
            pctrlCarOthersData->setTabVisible(
                pctrlCarOthersData->count() - 1,
                !vfDm() || (vfDm()->GetSysParamFlag(QStringLiteral("_vhc_visible_frames_attachment")) &&
                            vfDm()->GetSysParamFlag(QStringLiteral("attachment_enabled"))));
        }
    }
    // Connected after the tabs have been added, so that building them does not count as the user
    // changing the page.
    connect(pctrlCarOthersData, &QTabWidget::currentChanged, this, [this] { pctrlCarOthersDataChange(); });
    page->addWidget(pctrlCarOthersData, 1);
    // showOrgNumber runs when one of two texts changes, so it does not set the state at the start;
    // the field is hidden here until then.
    if (QLineEdit *e = Edit(QStringLiteral("e_org_no")))
        e->setVisible(false), m_labels.value(QStringLiteral("e_org_no"))->setVisible(false);
    const bool greenCard = vfDm() && vfDm()->GetSysParamFlag(QStringLiteral("need_green_valid"));
    for (const char *name : {"ebGREEN_CARD_NUMBER", "deGREEN_CARD_VALIDITY_DATE"}) {
        Field(QLatin1String(name))->setVisible(greenCard);
        m_labels.value(QLatin1String(name))->setVisible(greenCard);
    }
    // The ORG number is a Peugeot's: it follows the make and the typed model.
    const auto showOrgNumber = [this] {
        // A filled make decides alone. The typed model is consulted only while the make is empty,
        // so a model text that names this make does not bring up the field under another one.
        const QString make = cmbeBRAND->text().toUpper();
        const bool show = make == u"PEUGEOT" ||
                          (make.isEmpty() && Edit(QStringLiteral("ebCARTYPE_DESC"))->text().toUpper().contains(
                                                 QLatin1String("PEUGEOT")));
        Field(QStringLiteral("e_org_no"))->setVisible(show);
        m_labels.value(QStringLiteral("e_org_no"))->setVisible(show);
    };
    connect(Edit(QStringLiteral("ebCARTYPE_DESC")), &QLineEdit::textChanged, this, showOrgNumber);
    connect(cmbeBRAND, &QLineEdit::textChanged, this, showOrgNumber);
    connect(static_cast<TZDateEdit *>(Field(QStringLiteral("deFIRST_REGISTRATION_DATE"))), &QLineEdit::textChanged,
            this, [this] {
                auto *original = static_cast<TZDateEdit *>(Field(QStringLiteral("de_original_first_reg_date")));
                // The original date follows only while it is empty: the first complete date
                // entered is copied, and a later change of the registration date leaves the copy
                // as it is. While a record is loaded the flag keeps a stored empty original date
                // empty.
                if (!SuppressFilterEvents && vhcDate(original).isNull())
                    vfSetDate(original,
                              vhcDate(static_cast<TZDateEdit *>(Field(QStringLiteral("deFIRST_REGISTRATION_DATE")))));
            });
    // Both fields lead to the same method with their own edit, so the configured replacement is
    // applied to the field that was left. The decoding reads the VIN in both cases.
    connect(Edit(QStringLiteral("ebVIN")), &QLineEdit::editingFinished, this,
            [this] { ebVINExit(Edit(QStringLiteral("ebVIN"))); });
    connect(Edit(QStringLiteral("ebFIN")), &QLineEdit::editingFinished, this,
            [this] { ebVINExit(Edit(QStringLiteral("ebFIN"))); });

    auto *buttons = new QHBoxLayout();
    b_prev_record = vhcButton(tsCarData, "b_prev_record", 0, "Előző rekord");
    b_next_record = vhcButton(tsCarData, "b_next_record", 0, "Köv. rekord");
    b_mod_bitbtn1 = vhcButton(tsCarData, "b_mod_bitbtn1", 1000140, "&Módosít");
    ZButton1 = vhcButton(tsCarData, "ZButton1", 0, "Autó javításai");
    b_save = vhcButton(tsCarData, "b_save", 1000148, "&Rendben");
    b_cancel = vhcButton(tsCarData, "b_cancel", 1000149, "Mégsem");
    for (TZButton *b : {b_prev_record, b_next_record, b_mod_bitbtn1, ZButton1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    connect(b_prev_record, &QPushButton::clicked, this, [this] { b_next_recordClick(false); });
    connect(b_next_record, &QPushButton::clicked, this, [this] { b_next_recordClick(true); });
    connect(b_mod_bitbtn1, &QPushButton::clicked, this, [this] { b_mod_bitbtn1Click(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] {
        // The plate and the VIN are taken from the fields as they stand and not from the grid row,
        // so text that has not been saved is passed on. CurrentCarId is 0 while a new vehicle is
        // being entered.
        TModuleOpeners::Call(this, QStringLiteral("ShowRepairHistory"),
                             {CurrentCarId, Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text(),
                              Edit(QStringLiteral("ebVIN"))->text().trimmed()},
                             QStringLiteral("workshop"));
    });
}

// --- Search -------------------------------------------------------------------------

TVehicleSearchCriteria TfrmVHC::SearchCriteria() const
{
    // Takes a snapshot of the filters and changes nothing, so it can be called at any time after
    // the pages are built. b_saveClick uses it too, to find out whether any filter is set.
    TVehicleSearchCriteria c;
    c.plate = eLicensePlateNumber_Search->text();
    c.vin = eVinNumber_Search->text();
    // isHidden asks whether the control itself was hidden. isVisible would be false for every
    // filter before the window is shown, and ChooseVehicleWithFin runs its first search exactly
    // then.
    c.fin = e_fin_search->isHidden() ? QString() : e_fin_search->text();
    c.motorSerial = eMotorSerialNumber_Search->text();
    c.ownOrderNo = cmbeOwnOrderNo_Search->text();
    c.typedModel = cmbeCarTypeDesc_Search->text();
    c.substrPlate = cbSubstrRegistNum->isChecked();
    c.substrVin = cbSubstrVinNum->isChecked();
    c.substrFin = cbSubstrFin->isChecked();
    c.substrMotorSerial = cbSubstrMotorSerialNumber->isChecked();
    c.substrOwnOrderNo = cbSubstrOwnOrderNumber->isChecked();
    c.substrTypedModel = cbSubstrModel->isChecked();
    c.payerId = cmbeCusPayer_Search->CustomValue().toInt();
    c.ownerId = cmbeCusOwner_Search->CustomValue().toInt();
    c.contactId = cmbeCusOrder_Search->CustomValue().toInt();
    c.payerText = cmbeCusPayer_Search->text();
    c.ownerText = cmbeCusOwner_Search->text();
    c.contactText = cmbeCusOrder_Search->text();
    c.memo = eCarMemo_Search->text();
    c.brand = cmbeBrand_Search->text();
    c.model = cmbeModel_Search->text();
    c.type = cmbeType_Search->text();
    c.design = cmbeDesign_Search->text();
    c.motorType = cmbeMotorType_Search->text();
    c.colour = eColour_Search->text();
    c.transmission = grgp_transmission_type->isHidden() ? 3 : grgp_transmission_type->currentIndex();
    c.vehicleKind = rbNewVehicle->isChecked() ? 0 : rbUsedVehicle->isChecked() ? 1 : 2;
    c.duplicatedPlate = cb_duplicated_lic_plane_num->isChecked();
    c.duplicatedVin = cb_duplicated_vin_number->isChecked();
    for (int i = 0; i < int(TVehicleDateFilter::Count); ++i) {
        c.dateFrom[i] = vhcDate(DateFrom[i]);
        c.dateTo[i] = vhcDate(DateTo[i]);
    }
    c.greenCardVisible = !DateFrom[int(TVehicleDateFilter::GreenCard)]->parentWidget()->isHidden();
    c.tollsVisible = !DateFrom[int(TVehicleDateFilter::Tolls)]->parentWidget()->isHidden();
    // Returns the ticked keys and collects their names in the order of the list. With the list's
    // query closed the keys still come back and just the names are missing. Keys are compared as
    // text, because the check list hands them out as strings.
    const auto listSelection = [](TZDBCheckComboBox *list, TDataSet *rows, QStringList &names) {
        const QStringList keys = CheckComboSelectedKeys(list);
        const TField *id = rows->Active() ? rows->FindField(QStringLiteral("ID")) : nullptr;
        const TField *text = rows->Active() ? rows->FindField(QStringLiteral("TEXT")) : nullptr;
        for (int r = 0; id && text && r < rows->RecordCount(); ++r)
            if (keys.contains(rows->ValueAt(r, id).toString()))
                names << rows->ValueAt(r, text).toString();
        return keys;
    };
    c.vehicleClassNone = cbVehicleClass_Search->isChecked();
    c.stockTypeNone = cbStockType_Search->isChecked();
    // The box for no value given wins over the list: while it is ticked the list is not read, and
    // the criteria hold the flag with an empty selection.
    if (!c.vehicleClassNone)
        for (const QString &key : listSelection(dbccmbVehicleClass_Search, m_vehicleClassList.get(),
                                                c.vehicleClassNames))
            c.vehicleClasses << key.toInt();
    if (!c.stockTypeNone)
        for (const QString &key : listSelection(dbccmbStockType_Search, m_stockTypeList.get(), c.stockTypeNames))
            c.stockTypes << key.toInt();
    c.kmFrom = int(ce_KmNo_from->value());
    c.kmTo = int(ce_KmNo_to->value());
    c.allStockTypes = AllStockTypes;
    c.oldVersions = cb_oldversions->isChecked();
    c.deleted = cb_deleted->isChecked();
    c.carIdFilter = CarIdFilter;
    // The sending of messages needs the customers' ids and addresses.
    c.zizColumns = !btn_show_ziz->isHidden();
    c.emailColumns = mi_email->isVisible();
    c.mobileColumns = mi_ziz->isVisible();
    c.carGuidFilter = CarGuidFilter;
    const std::vector<TZColumnDef> &defs = VehicleSearchColumns();
    // The chosen fields are known by their captions and are turned into catalogue rows here, in
    // the order the user gave them. A caption without a match is skipped, and so is a row from 124
    // on, since those are the hidden columns that every grid has.
    for (const QString &caption : ChosenFieldCaptions())
        if (const int index = FindColumnDefByCaption(defs, caption); index >= 0 && index < VehicleSearchChoosableColumns)
            c.chosenColumns << index;
    return c;
}

// The steps are: test that there are columns, build the statement, ask when it is too weak, preset
// a sort order, open the query, then set the buttons. Callers that put the focus on a row of their
// own afterwards, such as the merge and the deletion, pass false for selectFirst.
void TfrmVHC::RunVehicleSearch(bool selectFirst)
{
    if (lboxFields->count() == 0) {
        AppMessageDlg(vhcText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtWarning, mbOK);
        return;
    }
    // The shared wait window stands until the result is there; it goes before any message.
    std::unique_ptr<Tfrm_Connecting> wait;
    const auto showWait = [this, &wait] { wait = ShowLoadingWindow(); };
    showWait();
    const TVehicleSearchStatement s = BuildVehicleSearch(SearchCriteria(), RegisterLanguageId());
    FilterDescription = s.description;
    // The statement builder decides what counts as selective. The wait window is taken down for
    // the question and put up again when the user answers No and the search goes on.
    if (!s.selective) {
        wait.reset();
        if (AppMessageDlg(vhcText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                          "feltételt?"),
                          mtConfirmation, mbYes | mbNo) == mrYes) {
            // Yes means the user wants to add filters, so nothing is searched.
            // ChooseVehicleWithFin calls this method with the flag raised, and without lowering it
            // the next typing would not be noticed.
            SuppressFilterEvents = false;
            return;
        }
        showWait();
    }
    // Without a column to search by typing, the first shown column sorts the result.
    if (!tvSearch->GetController()->IncSearchColumn()) {
        QHeaderView *header = tvSearch->horizontalHeader();
        // v counts positions on the screen, and logicalIndex turns a position into a column
        // number. The first visible column is therefore the one the user sees at the left, even
        // after columns have been moved.
        for (int v = 0; v < header->count(); ++v)
            if (const int logical = header->logicalIndex(v); !header->isSectionHidden(logical)) {
                tvSearch->GetColumn(logical)->SetSortOrder(qiro::grid::SortOrder::Ascending);
                break;
            }
    }
    // The former value is kept and put back, because a caller may already have raised the flag.
    // While the query closes and opens again, changes of the focused row are ignored; the buttons
    // are set once, by the last call of this method.
    const bool suppressed = SuppressFilterEvents;
    SuppressFilterEvents = true;
    qrySearch->Close();
    qrySearch->SetSql({s.sql});
    // The statement and its parameters differ from one search to the next, so those of the former
    // search are removed before the new ones are bound by name.
    qrySearch->SetParams(qiro::Params());
    for (const auto &p : s.params)
        SetRegisterParam(*qrySearch, p.first, p.second);
    try {
        // If opening fails, the flag is put back before the error goes on to the caller, or the
        // filters would stay mute. The wait window disappears with its smart pointer.
        qrySearch->Open();
    } catch (...) {
        SuppressFilterEvents = suppressed;
        throw;
    }
    SuppressFilterEvents = suppressed;
    wait.reset();
    // The message depends on what the caller asked for, while the two paging buttons of the record
    // page follow the result in either case.
    if (SearchRowCount() == 0) {
        if (ShowNotFoundMessage)
            AppMessageDlg(vhcText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        b_prev_record->setEnabled(false);
        b_next_record->setEnabled(false);
    } else {
        if (selectFirst)
            tvSearch->SetFocusedRowIndex(0);
        b_prev_record->setEnabled(true);
        b_next_record->setEnabled(true);
    }
    // After a search Enter no longer means search; qrySearchAfterScroll may then give that role to
    // bOK. The next change of a filter brings it back here.
    btn_search->setDefault(false);
    qrySearchAfterScroll();
}

std::unique_ptr<Tfrm_Connecting> TfrmVHC::ShowLoadingWindow()
{
    // Only over the shown window: the opening routine's first search, and a vehicle it takes
    // without showing the window, leave the caller's window active and its field focused.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !isVisible())
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->setWindowTitle(vhcText(1000900, "Adatok betöltése..."));
    wait->show();
    // repaint draws the window at once. A paint event left in the queue would wait until the
    // caller's work lets the event loop run again.
    wait->repaint();
    return wait;
}

// A closed query and an empty result both count as 0, so callers need not tell them apart.
int TfrmVHC::SearchRowCount() const
{
    return qrySearch->Active() ? qrySearch->RecordCount() : 0;
}

QVariant TfrmVHC::SearchValue(const QString &field) const
{
    return GridFocusedFieldValue(tvSearch, qrySearch.get(), field);
}

// Brings the buttons and CurrentCarId in line with the focused row. It runs when the row changes
// and at the end of a search. With SuppressFilterEvents raised it does nothing, which is why
// ChooseVehicleWithFin calls it once more after lowering the flag.
void TfrmVHC::qrySearchAfterScroll()
{
    if (SuppressFilterEvents)
        return;
    // The three values are steps of permission. A row with DELETED filled, an old version, can be
    // viewed, exported and asked for its repairs. A row with only NOT_VISIBLE filled can be edited
    // and restored as well. A row with neither can also be chosen and merged.
    const bool hasCar = SearchValue(QStringLiteral("CAR_ID")).toInt() > 0;
    const bool current = hasCar && SearchValue(QStringLiteral("DELETED")).toString().isEmpty();
    const bool visible = current && SearchValue(QStringLiteral("NOT_VISIBLE")).toString().isEmpty();
    b_mod_rec->setEnabled(current);
    b_view->setEnabled(hasCar);
    bRepOrders->setEnabled(hasCar);
    b_customer_abridgement->setEnabled(visible);
    btnExport->setEnabled(hasCar);
    b_del_rec->setEnabled(current);
    bOK->setEnabled(visible);
    // bOK takes the default role only where it can be seen; in register mode it is hidden and gets
    // none.
    if (bOK->isVisible())
        bOK->setDefault(visible);
    // This replaces an id set elsewhere, such as the 0 for a new vehicle or the version write_car
    // has just stored, so those hold only until the next call. Without a vehicle in focus the id
    // is 0, which PageControl1Change reads as a new record.
    CurrentCarId = hasCar ? SearchValue(QStringLiteral("CAR_ID")).toInt() : 0;
    btn_ziz->setEnabled(current);
    btn_show_ziz->setEnabled(current);
    btnNextRevisionEdit->setEnabled(current);
    if (!btn_edata->isHidden())
        ClearEdataMarks();
    // One button serves for deleting and restoring. b_del_recClick decides by the same field, so
    // the caption and the action agree.
    b_del_rec->setText(!SearchValue(QStringLiteral("NOT_VISIBLE")).toString().isEmpty()
                           ? vhcText(1000143, "Visszaállít")
                           : vhcText(1000141, "Töröl"));
}

// A changed filter makes the shown result stale. The query is closed, the buttons that need a row
// are turned off, and the search button becomes the default, so Enter starts the new search.
void TfrmVHC::eventSearchFiltersChamged()
{
    if (SuppressFilterEvents)
        return;
    qrySearch->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    for (TZButton *b : {b_mod_rec, b_del_rec, b_view, btnExport, bRepOrders, b_customer_abridgement, bOK, btn_ziz,
                        btn_show_ziz, btnNextRevisionEdit})
        b->setEnabled(false);
    bOK->setDefault(false);
}

// Also drops the single vehicle a caller may have opened the window for, so the next search covers
// the register again. The former state of the flag is restored and no change is reported from
// here; b_criteria_deleteClick does that once at its end.
void TfrmVHC::ClearSearchFilters()
{
    CarIdFilter = 0;
    CarGuidFilter.clear();
    const bool suppressed = SuppressFilterEvents;
    SuppressFilterEvents = true;
    for (QLineEdit *e : {eLicensePlateNumber_Search, eVinNumber_Search, e_fin_search, eMotorSerialNumber_Search,
                         cmbeOwnOrderNo_Search, cmbeCarTypeDesc_Search, eCarMemo_Search, cmbeBrand_Search,
                         cmbeModel_Search, cmbeType_Search, cmbeDesign_Search, cmbeMotorType_Search, eColour_Search})
        e->clear();
    // clear() sends no textEdited, so the slot that resets the id does not run. Without the
    // explicit 0 the search would go on filtering by a customer who is no longer shown.
    for (TZComboEdit *e : {cmbeCusPayer_Search, cmbeCusOwner_Search, cmbeCusOrder_Search}) {
        e->clear();
        e->SetCustomValue(0);
    }
    for (QCheckBox *c : {cbSubstrRegistNum, cbSubstrVinNum, cbSubstrFin, cbSubstrMotorSerialNumber,
                         cbSubstrOwnOrderNumber, cbSubstrModel, cb_duplicated_lic_plane_num, cb_duplicated_vin_number,
                         cb_oldversions, cb_deleted})
        c->setChecked(false);
    for (int i = 0; i < int(TVehicleDateFilter::Count); ++i) {
        DateFrom[i]->SetDate(NoDate);
        DateTo[i]->SetDate(NoDate);
        DateIntervalKinds[i] = -1;
    }
    for (QCheckBox *none : {cbVehicleClass_Search, cbStockType_Search})
        none->setChecked(false);
    // The lists are enabled by hand because unticking the boxes above sends no clicked signal, the
    // one that noneBoxClicked hangs on.
    for (TZDBCheckComboBox *list : {dbccmbVehicleClass_Search, dbccmbStockType_Search}) {
        list->setEnabled(true);
        list->GetCheckedList()->Clear();
        list->SetKeyValue(-1);
    }
    ce_KmNo_from->setValue(0);
    ce_KmNo_to->setValue(0);
    grgp_transmission_type->setCurrentIndex(3);
    rbAllVehicle->setChecked(true);
    SuppressFilterEvents = suppressed;
}

// The filters are emptied before the defaults are loaded, so nothing of the former search mixes
// with them. The last call reports the whole change once.
void TfrmVHC::b_criteria_deleteClick()
{
    qrySearch->Close();
    ClearSearchFilters();
    LoadDefaultSearchCriteria();
    eventSearchFiltersChamged();
}

void TfrmVHC::b_customer_abridgementClick()
{
    const int row = tvSearch->FocusedRowIndex();
    if (!ShowVehicleMerge(CurrentCarId))
        return;
    RunVehicleSearch(false);
    const int rows = tvSearch->RowCount();
    // The focus returns to the row number held before, or to the last row if the list has become
    // shorter. With row 9 of ten rows in focus and nine left afterwards, 9 is not below 9, so row
    // 8 is taken.
    if (rows > 0)
        tvSearch->SetFocusedRowIndex(row >= 0 && row < rows ? row : rows - 1);
}

void TfrmVHC::btn_searchClick()
{
    // Moving the focus ends the editing of the field the user was typing in. A customer name
    // without an id is thus resolved before the filters are read, also when Enter started the
    // search.
    btn_search->setFocus();
    RunVehicleSearch(true);
    tvSearch->setFocus();
}

// Asks the server to lock the focused vehicle by its CAR_GUID. The info text joins the plate, the
// VIN and the own order number. Without a row there is nothing to lock, and the answer is true, so
// the caller goes on.
bool TfrmVHC::LockSearchedVehicle()
{
    if (SearchRowCount() == 0)
        return true;
    const QString info = QStringList{SearchValue(QStringLiteral("LIC_PLATE_NUM")).toString(),
                                     SearchValue(QStringLiteral("VIN_NUMBER")).toString(),
                                     SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString()}
                             .join(QStringLiteral(" - "));
    return vfDm()->LockRecordGuid(QStringLiteral("CAR"), SearchValue(QStringLiteral("CAR_GUID")).toString(), info,
                                  vhcText(1011069, "A jármű foglalt !"));
}

// Works on the focused row, as the lock does. It therefore has to run before the grid moves or the
// search is repeated; otherwise it would name another vehicle and the first would stay locked.
void TfrmVHC::UnlockSearchedVehicle()
{
    if (SearchRowCount() == 0)
        return;
    vfDm()->UnlockRecordGuid(QStringLiteral("CAR"), SearchValue(QStringLiteral("CAR_GUID")).toString(), true);
}

// --- Pages and editing ----------------------------------------------------------------

void TfrmVHC::b_new_recClick(bool modify)
{
    // The right is tested first and the lock taken second, and no state changes before both have
    // succeeded. A new vehicle needs no lock, since there is no record to hold.
    if (!vfDm()->CheckRight(QStringLiteral("car_edit")))
        return;
    if (modify && !LockSearchedVehicle())
        return;
    if (modify) {
        Modifying = true;
    } else {
        Inserting = true;
        // 0 is how PageControl1Change recognises a new vehicle: it then leaves the controls
        // cleared and takes over the searched VIN and plate.
        CurrentCarId = 0;
    }
    // With the flag up the page-change slot stays out of the way, so PageControl1Change has to be
    // called by hand. It must follow the setting of Inserting or Modifying, from which it decides
    // whether the controls are unlocked.
    m_changingPage = true;
    PageControl1->setCurrentWidget(tsCarData);
    m_changingPage = false;
    PageControl1Change();
    // The comparison text is taken after loading, when the controls hold what is stored.
    // finalizeTransaction compares with it to see whether there is anything to save.
    m_recordOnEdit = carRecordText();
}

// Turns viewing into editing. PageControl1Change loads the record again after the lock is held, so
// the edit starts from what is stored now and not from what was on the screen.
void TfrmVHC::b_mod_bitbtn1Click()
{
    if (!vfDm()->CheckRight(QStringLiteral("car_edit")) || !LockSearchedVehicle())
        return;
    Modifying = true;
    b_mod_bitbtn1->setEnabled(false);
    PageControl1Change();
    m_recordOnEdit = carRecordText();
}

// Neither Inserting nor Modifying is raised, so PageControl1Change loads the record and leaves its
// controls locked.
void TfrmVHC::b_viewClick()
{
    m_changingPage = true;
    PageControl1->setCurrentWidget(tsCarData);
    m_changingPage = false;
    PageControl1Change();
}

// First switches the controls of the whole page in one sweep, then takes back the exceptions. The
// order matters: a field that must stay locked while editing has to be set again after the sweep,
// which would otherwise open it.
void TfrmVHC::setEditing(bool editing)
{
    for (QWidget *w : tsCarData->findChildren<QWidget *>()) {
        // The task filters and the attachment list are used while viewing too.
        if (ts_task->isAncestorOf(w) || ts_attachment->isAncestorOf(w))
            continue;
        // Text fields become read-only and are not disabled, so their content can still be
        // selected and copied while viewing. Date fields and pickers are line edits too and take
        // this branch.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(!editing);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setReadOnly(!editing);
        else if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
                 qobject_cast<QRadioButton *>(w))
            w->setEnabled(editing);
    }
    for (QPlainTextEdit *memo : {memPayer, memOwner, memOrder})
        memo->setReadOnly(true);
    Edit(QStringLiteral("ebOWN_ORDER_NUMBER"))->setReadOnly(true);
    // The Shown kinds are there for display, in editing as well. The cast holds for both, because
    // a date edit is a line edit.
    for (const TVehicleFieldDef &f : VehicleRecordFields())
        if (f.kind == TVehicleFieldKind::ShownText || f.kind == TVehicleFieldKind::ShownDate)
            static_cast<QLineEdit *>(Field(f.control))->setReadOnly(true);
    // The four code fields need a right of their own beside the right to edit vehicles. The second
    // argument is the one used elsewhere when a right is tested without showing a message.
    const bool codes = editing && HasRight(QStringLiteral("car_codes_write"), false);
    for (const char *name : {"eRadioKod", "eKulcsKod", "eKartyaKod", "aKerekMatrixKod"})
        Edit(QLatin1String(name))->setReadOnly(!codes);
    // With cartype_desc_from_params set the typed model cannot be entered by hand, even in
    // editing.
    const bool typedModel = editing && !vfDm()->GetSysParamFlag(QStringLiteral("cartype_desc_from_params"));
    Edit(QStringLiteral("ebCARTYPE_DESC"))->setReadOnly(!typedModel);
    // A contact depends on a payer, in viewing as in editing. Whether the field can be typed into
    // was set by the sweep above.
    ce_order->setEnabled(PayerId > 0);
}

// The parameter is looked up for the make in BrandId, so that member must be set first. Without a
// data module the answer is 0, which imposes no rule.
int TfrmVHC::finRuleOfMake() const
{
    return vfDm() ? vfDm()->GetSysParamInt(QStringLiteral("whc_fin_required"), BrandId) : 0;
}

void TfrmVHC::markFinRule()
{
    // The make's rule: 3 the FIN is required, 2 recommended.
    QLineEdit *fin = Edit(QStringLiteral("ebFIN"));
    const int rule = finRuleOfMake();
    TZCustomRequiredField *marker = GetRequiredField(fin);
    // No marker is created for a make that has no rule. One that exists is kept and goes through
    // the lines below, so after a change from a make with rule 3 to one with rule 0 both marks are
    // turned off.
    if (!marker && rule != 2 && rule != 3)
        return;
    if (!marker)
        marker = MarkRequiredControl(fin);
    marker->SetRequired(rule == 3);
    marker->SetRecommended(rule == 2);
    marker->UpdateMark();
}

// Replaces the whole list, which puts the choice back on the empty row. LoadVehicleRecord
// therefore selects the stored type only after this call.
void TfrmVHC::fillCarTypes(int brandId)
{
    // The workshop's car types are kept per make.
    fillLookup(dblcmbFCJCarType,
               QStringLiteral("select cartype_id id, nvl(paramsname('CAR_TYPE', :langid, cartype_id), description) "
                              "text from car_type where brand = :brand and deleted is null order by description"),
               true, {{QStringLiteral("brand"), brandId}});
}

void TfrmVHC::fillColours()
{
    // The colour register's list (the session's cached lookup), by name.
    dblcmbColourCode->clear();
    dblcmbColourCode->addItem(QString(), -1);
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    // Any link of this chain may be missing: the module, the data source, the dataset or one of
    // its fields. The box then keeps its empty row and nothing else.
    TDataSource *source = base ? base->GetColourDS() : nullptr;
    TDataSet *colours = source ? source->DataSet() : nullptr;
    const TField *id = colours ? colours->FindField(QStringLiteral("ID")) : nullptr;
    const TField *name = colours ? colours->FindField(QStringLiteral("DESCRIPTION")) : nullptr;
    if (!id || !name)
        return;
    QList<QPair<QString, QVariant>> rows;
    for (int row = 0; row < colours->RecordCount(); ++row)
        rows.append({colours->ValueAt(row, name).toString(), colours->ValueAt(row, id).toInt()});
    // The rows are sorted by the rules of the user's language, which places accented letters where
    // a reader expects them. Colours of the same name keep the order of the register. The empty
    // row was added before and stays on top.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto &[text, key] : rows)
        dblcmbColourCode->addItem(text, key);
}

// Empties the controls together with the ids behind them, so nothing of the former vehicle can be
// saved with the next one. The caller raises SuppressFilterEvents around it, because the change
// signals of the fields fire here too.
void TfrmVHC::clearRecord()
{
    for (const TVehicleFieldDef &f : VehicleRecordFields()) {
        QWidget *w = Field(f.control);
        // The date test has to come before the one for line edits, since a date edit is both.
        // LoadVehicleRecord and carRecordValues keep the same order for the same reason.
        if (auto *date = qobject_cast<TZDateEdit *>(w))
            date->SetDate(NoDate);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->clear();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->clear();
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            spin->setValue(0);
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(false);
    }
    for (TZComboEdit *e : {cmbeBRAND, cmbeMODEL, cmbeTYPE, TDesign, cmbeMOTOR_TYPE, cmbeFUEL, cmbeGEAR, cmbeDRIVE,
                           ce_payer, ce_owner, ce_order, ce_casco_ins, ce_third_party_ins}) {
        e->clear();
        e->SetCustomValue(0);
    }
    for (QPlainTextEdit *m : {memPayer, memOwner, memOrder})
        m->clear();
    cmbeFUEL->setReadOnly(false);
    // The FIN starts hidden and appears once the record or a chosen make calls for it. write_car
    // passes on whether it is hidden, so this state takes part in the check.
    Edit(QStringLiteral("ebFIN"))->setVisible(false);
    m_labels.value(QStringLiteral("ebFIN"))->setVisible(false);
    BrandUsesFin = false;
    PayerId = OwnerId = ContactId = PayerIdAtLoad = 0;
    BrandId = ModelId = TypeId = DesignId = MotorTypeId = 0;
    TransmissionType.clear();
    // An empty map means that no such values are sent with a new vehicle, because carRecordValues
    // writes the entries it finds.
    WltpValues.clear();
    Co2Source.clear();
    dePRODUCT_DATE->SetDate(NoDate);
    cb_product_date_only_year->setChecked(false);
    rgp_return_tax->setCurrentIndex(0);
    // Index 0 is the empty row with the key -1. The colours and car types have been filled before
    // this method runs, so the row exists there as well.
    for (QComboBox *c : {dblcmbStockType, dblcmbVehicleClass, dblcmbColourCode, dblcmbFCJCarType})
        c->setCurrentIndex(0);
    cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(0);
    chk_high_voltage->setChecked(false);
    chk_self_casco->setChecked(false);
    chk_self_third_part->setChecked(false);
    ce_casco_number->clear();
    ce_third_party_number->clear();
    ce_franchise->setValue(0);
    ce_min_part->setValue(0);
    // Starting values for a new vehicle: the configured service distance, one year and the wheel
    // on the left. They have to follow the loop above, which sets the number fields to 0. For a
    // stored vehicle LoadVehicleRecord writes the record's own values over them.
    static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ceServicePeriodKm")))
        ->setValue(vfDm()->GetSysParamFloat(QStringLiteral("default_service_period")));
    static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ceServicePeriodYear")))->setValue(1);
    rbtnHAND_OF_DRIVE_LEFT->setChecked(true);
}

// Does the work of a page change, whoever caused it. On the way to the search page an open edit is
// finished first. On the way to the record page the lists are refilled, the controls cleared, and
// the vehicle in CurrentCarId is loaded, or a new one prepared when that is 0.
void TfrmVHC::PageControl1Change()
{
    if (!inRecordPage()) {
        // When the user cancels, or the save is refused, the record page comes back. The method
        // returns before anything is cleared or loaded, so what was typed is still there.
        if ((Inserting || Modifying) && !finalizeTransaction(true)) {
            m_changingPage = true;
            PageControl1->setCurrentWidget(tsCarData);
            m_changingPage = false;
            return;
        }
        if (btn_search->isEnabled())
            eLicensePlateNumber_Search->setFocus();
        else
            tvSearch->setFocus();
        return;
    }
    pctrlCarOthersData->setCurrentIndex(0);
    fillColours();
    // These are the car types for the dealer's current make, which serves a new vehicle.
    // LoadVehicleRecord replaces them with those of the vehicle's own make.
    fillCarTypes(vfDm()->CurrentBrandId());
    b_mod_bitbtn1->setEnabled(false);
    const bool suppressed = SuppressFilterEvents;
    SuppressFilterEvents = true;
    clearRecord();
    SuppressFilterEvents = suppressed;
    if (CurrentCarId != 0) {
        LoadVehicleRecord();
    } else {
        // What was searched for becomes the start of the new record. setText sends no
        // editingFinished, so ebVINExit is called by hand; it has to come after the flag is
        // restored, because it returns at once while the flag is up.
        Edit(QStringLiteral("ebVIN"))->setText(eVinNumber_Search->text().trimmed());
        if (!Edit(QStringLiteral("ebVIN"))->text().isEmpty())
            ebVINExit(Edit(QStringLiteral("ebVIN")));
        Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->setText(eLicensePlateNumber_Search->text());
    }
    const bool editing = Inserting || Modifying;
    // Runs after loading because it reads PayerId to decide about the contact field.
    setEditing(editing);
    b_save->setEnabled(editing);
    b_save->setDefault(editing);
    // b_mod_rec still tells whether the focused row may be changed, so an old version opened for
    // viewing offers no way into editing.
    b_mod_bitbtn1->setEnabled(!editing && b_mod_rec->isEnabled());
    b_mod_bitbtn1->setDefault(b_mod_bitbtn1->isEnabled());
    Edit(QStringLiteral("ebVIN"))->setFocus();
}

// Shows a customer's name, address and VIP mark, and first clears what was shown before, so an id
// of 0 or less just empties the fields. It does not store the id; that stays with the caller.
void ShowVehicleCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int id, QAbstractButton *vipButton)
{
    edit->clear();
    memo->clear();
    SetVipButtonColor(vipButton, QStringLiteral("0"));
    if (id <= 0)
        return;
    const QVariantMap row =
        RegisterQueryRow(QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address, vip from customer "
                                        "where cus_id = :id"),
                         {{QStringLiteral("id"), id}});
    SetVipButtonColor(vipButton, row.value(QStringLiteral("VIP")).toString());
    edit->setText(row.value(QStringLiteral("CUS_NAME")).toString());
    // The call with three arguments fills the places in one pass, so a percent sign followed by a
    // digit in an address is not taken for a place. For a customer who is not found, the space and
    // the line break are all that is left, and trimmed removes them.
    memo->setPlainText(QStringLiteral("%1 %2\n%3")
                           .arg(row.value(QStringLiteral("CUS_POSTCODE")).toString(),
                                row.value(QStringLiteral("CUS_CITY")).toString(),
                                row.value(QStringLiteral("CUS_ADDRESS")).toString())
                           .trimmed());
}

// Finds the VIP button that belongs to the edit and leaves the rest to ShowVehicleCustomer. The
// caller sets PayerId, OwnerId or ContactId itself before calling.
void TfrmVHC::showCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int id)
{
    ShowVehicleCustomer(edit, memo, id,
                        edit == ce_payer   ? btnPayerVIP
                        : edit == ce_owner ? btnOwnerVIP
                        : edit == ce_order ? btnOrderVIP
                                           : nullptr);
}

// Fetches the vehicle in CurrentCarId and spreads it over the controls and the id members. It
// expects cleared controls: when the server returns no row it leaves them as they are, which after
// clearRecord means an empty page.
void TfrmVHC::LoadVehicleRecord()
{
    const bool suppressed = SuppressFilterEvents;
    SuppressFilterEvents = true;
    // Puts the flag back on every way out, including the early return for an empty answer and an
    // error of the server call.
    const auto restore = qScopeGuard([&] { SuppressFilterEvents = suppressed; });
    TZRpcClientDBDataset record;
    record.LoadJsonResult(
        RegisterSession()->Call(QStringLiteral("VehicleInterface.get_vehicle_data"), {CurrentCarId}));
    if (record.RecordCount() == 0)
        return;
    QVariantMap r;
    // The field names are lowered once here, so the lookups below need not depend on the case the
    // server uses; they have to be written in lower case.
    for (int i = 0; i < record.FieldCount(); ++i)
        r.insert(record.Fields(i)->FieldName().toLower(), record.ValueAt(0, record.Fields(i)));
    const auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    const auto number = [&r](const char *key) { return r.value(QLatin1String(key)).toInt(); };
    // A key that the answer does not contain gives an invalid value, which the branches turn into
    // an empty date, an empty text, 0 or an unticked box. For a flag any text other than blanks
    // means yes, so y ticks the box and a single space does not.
    for (const TVehicleFieldDef &f : VehicleRecordFields()) {
        const QVariant v = r.value(f.key);
        QWidget *w = Field(f.control);
        if (auto *date = qobject_cast<TZDateEdit *>(w))
            vfSetDate(date, v);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(v.toString().trimmed());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setPlainText(v.toString());
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            spin->setValue(v.toDouble());
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(!v.toString().trimmed().isEmpty());
    }
    const bool usesFin = !text("use_fin").isEmpty();
    Edit(QStringLiteral("ebFIN"))->setVisible(usesFin);
    m_labels.value(QStringLiteral("ebFIN"))->setVisible(usesFin);
    cmbeBRAND->setText(text("brand"));
    BrandId = number("brand_id");
    // Reads the rule for BrandId, so it has to follow the line that sets it.
    markFinRule();
    cmbeMODEL->setText(text("model"));
    ModelId = number("model_id");
    cmbeTYPE->setText(text("type"));
    TypeId = number("type_id");
    TDesign->setText(text("desing"));
    DesignId = number("design_id");
    cmbeMOTOR_TYPE->setText(text("motor_type"));
    MotorTypeId = number("motor_type_id");
    cmbeGEAR->setText(text("gear"));
    cmbeGEAR->SetCustomValue(number("gear_id"));
    cmbeDRIVE->setText(text("drive"));
    cmbeDRIVE->SetCustomValue(number("drive_id"));
    TransmissionType = text("transmission_type");
    PayerId = PayerIdAtLoad = number("cus_payer_id");
    OwnerId = number("cus_owner_id");
    ContactId = number("cus_contact_id");
    showCustomer(ce_payer, memPayer, PayerId);
    showCustomer(ce_owner, memOwner, OwnerId);
    showCustomer(ce_order, memOrder, ContactId);
    ce_order->setEnabled(PayerId > 0);
    // Nothing stored selects the first entry and Y, in either case, the last. Any other text
    // counts as partly, which covers the r that carRecordValues writes.
    const QString returnTax = text("cus_return_tax").trimmed();
    if (!rgp_return_tax->isHidden())
        rgp_return_tax->setCurrentIndex(returnTax.isEmpty()                                 ? 0
                                        : returnTax.compare(u"Y", Qt::CaseInsensitive) == 0 ? 2
                                                                                            : 1);
    const QString productDate = text("product_date");
    // The box is set before the date. Toggling it changes the parts the edit shows and sets the
    // edit's old date again, which would undo a date that was set earlier.
    cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(productDate));
    const QDate produced = Tdata_mod::ParseYearMonth(productDate);
    dePRODUCT_DATE->SetDate(produced.isValid() ? ToDateTime(produced) : NoDate);
    // The engine type may prescribe the fuel.
    cmbeFUEL->setText(text("fuel_desc"));
    cmbeFUEL->SetCustomValue(number("fuel_id"));
    // mt_fuel_id is the fuel of the engine type and fuel_id the one stored with the vehicle. Where
    // the engine prescribes a fuel the field is locked, and a differing fuel is replaced on the
    // screen with a message. The stored record changes only when it is saved.
    const int engineFuel = number("mt_fuel_id");
    cmbeFUEL->setReadOnly(engineFuel != 0);
    if (engineFuel != 0 && engineFuel != number("fuel_id")) {
        AppMessageDlg(vhcText(0, "A motortípusban megadott üzemanyag típus nem volt azonos a jármű adatoknál "
                                "megadottal!. Ez módosítva lett."),
                      mtInformation, mbOK);
        cmbeFUEL->setText(text("mt_fuel_desc"));
        cmbeFUEL->SetCustomValue(engineFuel);
    }
    const QString standard = text("exhaust_emission_standard").trimmed();
    // A standard that is not on the list must not get lost on saving, so it is added to the box
    // and selected: findText gives -1 for it, and the index becomes that of the last item. An
    // empty value matches the empty item at index 0.
    int at = cmbEXHAUST_EMISSION_STANDARD->findText(standard);
    if (at < 0 && !standard.isEmpty()) {
        cmbEXHAUST_EMISSION_STANDARD->addItem(standard);
        at = cmbEXHAUST_EMISSION_STANDARD->count() - 1;
    }
    cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(qMax(0, at));
    // A null or empty key selects the empty row. So does a key that the list does not contain:
    // findData gives -1 for it, which qMax turns into 0.
    const auto selectKey = [](QComboBox *combo, const QVariant &key) {
        const int index = key.isNull() || key.toString().isEmpty() ? 0 : combo->findData(key.toInt());
        combo->setCurrentIndex(qMax(0, index));
    };
    selectKey(dblcmbColourCode, r.value(QStringLiteral("colour_id")));
    selectKey(dblcmbVehicleClass, r.value(QStringLiteral("vehicle_class")));
    selectKey(dblcmbStockType, r.value(QStringLiteral("stock_type")));
    // The list has to hold the types of this make before the stored one is looked for, or it would
    // not be found.
    fillCarTypes(BrandId);
    selectKey(dblcmbFCJCarType, r.value(QStringLiteral("cartype_id")));
    // Anything but RHD, an empty value included, counts as a wheel on the left. Setting both
    // buttons from the same text keeps them opposite.
    rbtnHAND_OF_DRIVE_RIGHT->setChecked(text("hand_of_drive") == u"RHD");
    rbtnHAND_OF_DRIVE_LEFT->setChecked(text("hand_of_drive") != u"RHD");
    chk_high_voltage->setChecked(!text("high_voltage").isEmpty());
    ce_casco_ins->SetCustomValue(number("cus_casco_ins_id"));
    ce_casco_ins->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                           {{QStringLiteral("id"), number("cus_casco_ins_id")}})
                              .value(QStringLiteral("CUS_NAME"))
                              .toString());
    chk_self_casco->setChecked(!text("self_casco").isEmpty());
    ce_casco_number->setText(text("casco_number"));
    ce_franchise->setValue(r.value(QStringLiteral("franchise")).toDouble());
    ce_min_part->setValue(r.value(QStringLiteral("min_part")).toDouble());
    ce_third_party_ins->SetCustomValue(number("cus_third_party_ins_id"));
    ce_third_party_ins->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                                 {{QStringLiteral("id"), number("cus_third_party_ins_id")}})
                                    .value(QStringLiteral("CUS_NAME"))
                                    .toString());
    chk_self_third_part->setChecked(!text("self_third_party").isEmpty());
    ce_third_party_number->setText(text("third_party_number"));
    // These values have no field of their own in VehicleRecordFields. They are kept in the map so
    // that a save sends them back and does not drop them.
    for (const char *key : {"wltp_fe_overall", "wltp_fe_low", "wltp_fe_medium", "wltp_fe_high", "wltp_fe_extra_high",
                            "wltp_co2_overall", "wltp_co2_low", "wltp_co2_medium", "wltp_co2_high",
                            "wltp_co2_extra_high", "nedc_co2_combined", "nedc_co2_urban", "nedc_co2_extra_urban"})
        WltpValues.insert(QLatin1String(key), r.value(QLatin1String(key)));
    Co2Source = text("co2_source");
}

// --- Writing ------------------------------------------------------------------------

// The record's values as the write sends them (the key and the site aside).
QList<QPair<QString, QVariant>> TfrmVHC::carRecordValues()
{
    // Serves twice: write_car sends the list as parameters, and carRecordText turns it into the
    // text that shows whether anything was changed. A value added here thus takes part in both,
    // while a value sent elsewhere, such as the insurance data, is not noticed as a change.
    QList<QPair<QString, QVariant>> params;
    const auto put = [&params](const QString &name, const QVariant &value) { params.append({name, value}); };
    put(QStringLiteral("pPAYER"), VehicleCustomerParam(PayerId, CurrentCarId));
    put(QStringLiteral("pOWNER"), VehicleCustomerParam(OwnerId, CurrentCarId));
    put(QStringLiteral("pCONTACT_CUS_ID"), VehicleCustomerParam(ContactId, CurrentCarId));
    put(QStringLiteral("PBRAND_ID"), BrandId < 1 ? -1 : BrandId);
    // Both the empty row and a box without a current item give -1, so the procedure gets one code
    // for nothing chosen.
    const auto key = [](QComboBox *combo) { return combo->currentData().isNull() ? -1 : combo->currentData().toInt(); };
    put(QStringLiteral("pCOLOUR_ID"), key(dblcmbColourCode));
    put(QStringLiteral("pfajta"), key(dblcmbVehicleClass));
    put(QStringLiteral("pSTOCK_TYPE"), key(dblcmbStockType));
    put(QStringLiteral("pCARTYPE_ID"), key(dblcmbFCJCarType));
    // A definition without a parameter name is not written from here. The others are read by
    // widget type and turned into the form the procedure wants by VehicleWriteValue, according to
    // their kind.
    for (const TVehicleFieldDef &f : VehicleRecordFields()) {
        if (f.param.isEmpty())
            continue;
        QWidget *w = Field(f.control);
        QVariant v;
        if (auto *date = qobject_cast<TZDateEdit *>(w))
            v = vhcDate(date);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            v = edit->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            v = memo->toPlainText();
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            v = spin->value();
        else if (auto *checkBox = qobject_cast<QCheckBox *>(w))
            v = checkBox->isChecked();
        put(f.param, VehicleWriteValue(f.kind, v));
    }
    // These six go out as texts and not as ids, so a typed name without a row in its register
    // reaches the server too. The make, by contrast, was sent as an id above.
    for (const auto &[param, edit] : {std::pair{"pMODELL", cmbeMODEL}, std::pair{"pFELSZERELTSEG", cmbeTYPE},
                                      std::pair{"pKIVITEL", TDesign}, std::pair{"pMOTOR_TYPE", cmbeMOTOR_TYPE},
                                      std::pair{"pGEAR", cmbeGEAR}, std::pair{"pDRIVE", cmbeDRIVE}})
        put(QLatin1String(param), VehicleWriteValue(TVehicleFieldKind::Text, edit->text()));
    put(QStringLiteral("ptransmission_type"), VehicleWriteValue(TVehicleFieldKind::Text, TransmissionType));
    QString productDate;
    // Writes the date in the same text form that LoadVehicleRecord reads back: year and month, or
    // the year alone when the box is ticked.
    Tdata_mod::FormatYearMonth(cb_product_date_only_year->isChecked(), productDate, vhcDate(dePRODUCT_DATE));
    put(QStringLiteral("pPRODUCT_DATE"), VehicleWriteValue(TVehicleFieldKind::Text, productDate));
    put(QStringLiteral("pODOMETER_READING_QUALIFIER"), QStringLiteral("km"));
    put(QStringLiteral("pFUEL_ID"), cmbeFUEL->CustomValue().toInt() != 0 ? cmbeFUEL->CustomValue().toInt() : -1);
    // Oracle treats an empty string as null, so a choice that was left empty goes out as a single
    // space. b_del_recClick does the same when it takes back pINVISIBLE.
    put(QStringLiteral("pEXHAUST_EMISSION_STANDARD"), cmbEXHAUST_EMISSION_STANDARD->currentIndex() <= 0
                                                          ? QStringLiteral(" ")
                                                          : cmbEXHAUST_EMISSION_STANDARD->currentText());
    put(QStringLiteral("pHAND_OF_DRIVE"), rbtnHAND_OF_DRIVE_LEFT->isChecked()    ? QStringLiteral("LHD")
                                          : rbtnHAND_OF_DRIVE_RIGHT->isChecked() ? QStringLiteral("RHD")
                                                                                 : QStringLiteral(" "));
    put(QStringLiteral("preturn_tax"), rgp_return_tax->currentIndex() == 1   ? QStringLiteral("r")
                                       : rgp_return_tax->currentIndex() == 2 ? QStringLiteral("y")
                                                                             : QStringLiteral(" "));
    // The name has no leading p here, unlike the other parameters. When the box is not ticked a
    // null is sent that still carries the string type, from which write_car derives the
    // parameter's type.
    put(QStringLiteral("high_voltage"), chk_high_voltage->isChecked() ? QVariant(QStringLiteral("y"))
                                                                      : QVariant(QMetaType(QMetaType::QString)));
    put(QStringLiteral("pco2_source"), VehicleWriteValue(TVehicleFieldKind::Text, Co2Source));
    // The parameter is the key with a p in front: wltp_co2_low goes out as pwltp_co2_low. A value
    // that was null is written as 0.
    for (auto it = WltpValues.begin(); it != WltpValues.end(); ++it)
        put(u'p' + it.key(), it.value().toDouble());
    return params;
}

// What the record holds, to tell whether an edit changed anything.
QString TfrmVHC::carRecordText()
{
    // Lines of name and value in a fixed order. The text is made to be compared for equality with
    // an earlier one and is not taken apart again.
    QString out;
    for (const auto &p : carRecordValues())
        out += p.first + QLatin1Char('=') + p.second.toString() + QLatin1Char('\n');
    return out;
}

// Checks the record, writes the vehicle and then its insurance. After true, CurrentCarId and
// SavedCarId hold the id of the version just stored. After false the record page keeps what was
// typed, so the user can go on. Errors that have no branch here are thrown on.
bool TfrmVHC::write_car(bool insert)
{
    // The check gets plain values and no controls, so what it needs to know about the screen, such
    // as whether the FIN is hidden, has to be put into this structure.
    TVehicleCheckInput in;
    // The empty row's -1 becomes 0 for the check, whereas the write sends the -1 itself.
    in.stockType = dblcmbStockType->currentData().toInt() < 0 ? 0 : dblcmbStockType->currentData().toInt();
    in.vin = Edit(QStringLiteral("ebVIN"))->text();
    in.fin = Edit(QStringLiteral("ebFIN"))->text();
    in.plate = Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text();
    in.ownOrderNumber = Edit(QStringLiteral("ebOWN_ORDER_NUMBER"))->text();
    // Passes on just whether a date is there. The x stands for a filled field and has no meaning
    // of its own.
    in.productDate = vhcDate(dePRODUCT_DATE).isValid() ? QStringLiteral("x") : QString();
    in.motorSerial = Edit(QStringLiteral("ebMOTOR_SERIAL_NUMBER"))->text();
    in.finVisible = !Edit(QStringLiteral("ebFIN"))->isHidden();
    in.finRequired = finRuleOfMake() == 3;
    in.needMotorNumber = vfDm()->GetSysParamFlag(QStringLiteral("need_motornumber"));
    in.payerId = PayerId;
    in.ownerId = OwnerId;
    in.carId = CurrentCarId;
    in.plateSeparator = PlateSeparator;
    in.vin17 = vfDm()->GetSysParamFlag(QStringLiteral("vin_number_17"));
    in.clubRegister =
        vfDm()->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc"));
    in.model = cmbeMODEL->text();
    in.vehicleClass =
        dblcmbVehicleClass->currentData().isNull() ? -1 : dblcmbVehicleClass->currentData().toInt();
    // The check names a label and gets its caption for the message, without the ampersand that
    // marks the shortcut. text() returns a copy, so the label on the screen keeps its mark.
    const TVehicleCheckResult check = CheckVehicleRecord(in, [this](const QString &labelName) {
        auto *label = findChild<QLabel *>(labelName);
        return label ? label->text().remove(u'&') : labelName;
    });
    // Returns false so that the caller can report and leave in one statement. The focus moves only
    // to a control that can take it; one on a hidden tab is left alone.
    const auto refuse = [this](const QString &text, const QString &control) {
        AppMessageDlg(text, mtWarning, mbOK);
        if (QWidget *w = findChild<QWidget *>(control); w && w->isEnabled() && w->isVisible())
            w->setFocus();
        return false;
    };
    if (!check.ok) {
        // The page is turned before refuse runs, because refuse puts the focus only on a control
        // that is visible.
        if (check.selectOthersPage)
            pctrlCarOthersData->setCurrentIndex(0);
        return refuse(check.text, check.control);
    }
    if (!vfDm()->CheckVehicleUnique(CurrentCarId, Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER")),
                                    Edit(QStringLiteral("ebVIN"))))
        return false;
    // One of make, model and typed model is enough. The message asks for the make, with the
    // caption its label has at the moment.
    if (cmbeBRAND->text().trimmed().isEmpty() && cmbeMODEL->text().trimmed().isEmpty() &&
        Edit(QStringLiteral("ebCARTYPE_DESC"))->text().trimmed().isEmpty())
        return refuse(GetLangText(2205198, QStringLiteral("%s kötelező!"))
                          .replace(QStringLiteral("%s"), findChild<QLabel *>(QStringLiteral("lbBRAND"))->text().remove(u'&')),
                      QStringLiteral("cmbeBRAND"));

    QList<QPair<QString, QVariant>> params;
    const auto put = [&params](const QString &name, const QVariant &value) { params.append({name, value}); };
    // A new vehicle has CurrentCarId 0 and sends no id. The name pCAR_ID then stays free for the
    // output parameter of INSERT_CAR, which is called the same.
    if (CurrentCarId != 0)
        put(QStringLiteral("pCAR_ID"), CurrentCarId);
    const QString siteCode = RegisterQueryRow(QStringLiteral("select code from site where site_id = :s"),
                                              {{QStringLiteral("s"), vfDm()->CurrentSiteId()}})
                                 .value(QStringLiteral("CODE"))
                                 .toString();
    put(QStringLiteral("pRECORD_CREATE_SITE_CODE"), siteCode);
    put(QStringLiteral("pRECORD_MODIFY_SITE_CODE"), siteCode);
    params.append(carRecordValues());
    put(QStringLiteral("pcommit"), QStringLiteral("y"));

    // An insert answers with the id of the new vehicle in pCAR_ID. An update answers in pNEW_ID,
    // because the changed vehicle is kept as a version with an id of its own, so CurrentCarId can
    // differ after a save.
    const QString outName = insert ? QStringLiteral("pCAR_ID") : QStringLiteral("pNEW_ID");
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(insert ? QStringLiteral("PKG_CAR.INSERT_CAR") : QStringLiteral("PKG_CAR.UPDATE_CAR"));
    for (const auto &p : params)
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(p.second), qiro::ParamType::Input, p.second};
    if (insert)
        sp.ParamByName(outName) = {outName, ftInteger, qiro::ParamType::Output, QVariant()};
    else
        sp.ParamByName(outName) = {outName, ftInteger, qiro::ParamType::Output, QVariant()};
    int stored = 0;
    try {
        sp.ExecProc();
        stored = sp.ParamByName(outName).value.toInt();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // The error may carry its code as a number; when that is 0 the code is read out of the
        // message text. The branches then part a warning, after which an update may still have
        // been stored, from refusals that leave the edit open. Whatever is not recognised goes on
        // to the caller.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900) {
            // A warning: the reply of an error carries no id. After an update the newest
            // version is looked up; a new vehicle without an id was not stored.
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            if (insert)
                return false;
            stored = vfNewestCarVersion(CurrentCarId);
            if (stored == 0)
                return false;
        } else if (code == -20501) {
            Tdata_mod::ShowOraErrorByTextId(message, -20501, 4000868);
            return false;
        } else if (code == -20500) {
            AppMessageDlg(vhcText(4000615, "Figyelem! A kiválasztott jármű adatai egy másik munkamenetben "
                                          "megváltoztak. Kérem lépjen vissza a főmenüig, majd próbálja újra a "
                                          "műveletet."),
                          mtWarning, mbOK);
            return false;
        } else if (Tdata_mod::ShowRecordLockRefusal(message)) {
            // The window's lock ended (or another user holds the vehicle): what the user
            // typed stays.
            return false;
        } else {
            throw;
        }
    }
    // CurrentCarId is replaced when the next search puts a row into focus. SavedCarId stays, so
    // ChooseVehicleWithFin can still tell which version this window has written.
    CurrentCarId = stored;
    SavedCarId = stored;
    // The insurance data of the stored version.
    TZRpcClientDBStoredProc ins;
    ins.SetOwner(this);
    ins.SetSession(RegisterSession());
    ins.SetStoredProcName(QStringLiteral("PKG_CAR.WRITE_CAR_INSURANCE"));
    const auto insParam = [&ins](const QString &name, const QVariant &value) {
        ins.ParamByName(name) = {name, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
    };
    // The nulls carry a type, here and in flagOrNull, because insParam derives the parameter's
    // type from the value even when there is none.
    const auto idOrNull = [](TZComboEdit *e) {
        return e->CustomValue().toInt() > 0 ? QVariant(e->CustomValue().toInt()) : QVariant(QMetaType(QMetaType::Int));
    };
    const auto flagOrNull = [](QCheckBox *c) {
        return c->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString));
    };
    // The insurance is written for the version just stored and not for the one that was opened, so
    // this call has to come second and needs the id from the first.
    insParam(QStringLiteral("pCAR_ID"), stored);
    insParam(QStringLiteral("pcasco_ins"), idOrNull(ce_casco_ins));
    insParam(QStringLiteral("pself_casco"), flagOrNull(chk_self_casco));
    insParam(QStringLiteral("pcasco_number"), ce_casco_number->text());
    insParam(QStringLiteral("pfranchise"), ce_franchise->value());
    insParam(QStringLiteral("pmin_part"), ce_min_part->value());
    insParam(QStringLiteral("pthird_party_ins"), idOrNull(ce_third_party_ins));
    insParam(QStringLiteral("pself_third_party"), flagOrNull(chk_self_third_part));
    insParam(QStringLiteral("pthird_party_number"), ce_third_party_number->text());
    insParam(QStringLiteral("pcommit"), QStringLiteral("y"));
    try {
        ins.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // The warning code is shown and the save still counts as done, since the vehicle has been
        // stored by then. Another error is thrown on.
        if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
    }
    SAP();
    return true;
}

void TfrmVHC::b_saveClick()
{
    // Moving the focus ends the editing of the last field, so its slots, such as the decoding of
    // the VIN or the lookup of a typed name, have run before the record is written.
    b_save->setFocus();
    if (!write_car(Inserting))
        return;
    // Must come before RunVehicleSearch below, while the grid still stands on the vehicle that was
    // locked.
    UnlockSearchedVehicle();
    const QString plate = Edit(QStringLiteral("ebLICENSE_PLATE_NUMBER"))->text().trimmed();
    const QString vin = Edit(QStringLiteral("ebVIN"))->text().trimmed();
    // The window was opened for one vehicle, so saving finishes its task. The filter moves on to
    // the stored version, and the edit flags fall before accept, so closing has no open edit to
    // ask about.
    if (CarIdFilter != 0) {
        CarIdFilter = CurrentCarId;
        Inserting = Modifying = false;
        accept();
        return;
    }
    Inserting = Modifying = false;
    m_changingPage = true;
    PageControl1->setCurrentWidget(tsCarSearch);
    m_changingPage = false;
    const TVehicleSearchCriteria c = SearchCriteria();
    // With none of these filters set, the search that follows would not be aimed at the vehicle
    // just saved. Its own plate and VIN then become the filters. If a filter is set, the user's
    // search is repeated as it was.
    bool noFilter = c.plate.isEmpty() && c.vin.isEmpty() && c.fin.isEmpty() && c.ownOrderNo.isEmpty() &&
                    c.typedModel.isEmpty() && c.payerId <= 0 && c.ownerId <= 0 && c.contactId <= 0 && c.kmFrom == 0 &&
                    c.kmTo == 0;
    // The start of a date filter finds vehicles too (the production and the toll dates aside;
    // the green card's only where its filter is shown).
    for (const TVehicleDateFilter f :
         {TVehicleDateFilter::LastSale, TVehicleDateFilter::FirstRegistration, TVehicleDateFilter::MotValidity,
          TVehicleDateFilter::GreenCard, TVehicleDateFilter::NextRevision, TVehicleDateFilter::Guarantee,
          TVehicleDateFilter::ExtraGuarantee, TVehicleDateFilter::Assistance, TVehicleDateFilter::LastServiceVisit})
        if (c.dateFrom[int(f)].isValid() && (f != TVehicleDateFilter::GreenCard || !DateFrom[int(f)]->isHidden()))
            noFilter = false;
    if (noFilter) {
        // The flag keeps the two texts from being handled as changes typed by the user, since the
        // new search follows at once.
        SuppressFilterEvents = true;
        eLicensePlateNumber_Search->setText(plate);
        eVinNumber_Search->setText(vin);
        SuppressFilterEvents = false;
    }
    RunVehicleSearch(true);
}

// Ends an open edit before the window goes elsewhere. False means that the edit goes on, because
// the user cancelled or the save was refused; the callers then stay where they are. True means
// that the lock is released and neither edit flag is set.
bool TfrmVHC::finalizeTransaction(bool ask)
{
    // No is the starting answer, so when nothing needs asking the edit is dropped in silence.
    int answer = mrNo;
    // Leaving a record that was only looked at in edit mode asks nothing: there is
    // nothing to save.
    if (ask && result() != QDialog::Accepted && (Inserting || (Modifying && carRecordText() != m_recordOnEdit)))
        answer = AppMessageDlg(vhcText(1002275, "Save Changes - Are You Sure?"), mtConfirmation,
                               mbYes | mbNo | mbCancel);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes) {
        if (!write_car(Inserting))
            return false;
        // The lock is released before the search, which may put another row into focus, and the
        // flags fall before the result is shown again.
        UnlockSearchedVehicle();
        Inserting = Modifying = false;
        // The grid shows the version just written.
        RunVehicleSearch(true);
        return true;
    }
    if (Inserting || Modifying)
        UnlockSearchedVehicle();
    Inserting = Modifying = false;
    return true;
}

void TfrmVHC::b_cancelClick()
{
    // Besides ending the editing of the last field, this focus is what the customers' and
    // insurers' slots look for: with it on b_cancel they do not open their choosers for a typed
    // name. closeEvent comes through here too, without a click on the button.
    b_cancel->setFocus();
    if (!finalizeTransaction(true))
        return;
    // A window opened for one vehicle has no search to return to, so cancelling closes it.
    // Otherwise the search page comes back with its result.
    if (CarIdFilter == 0) {
        m_changingPage = true;
        PageControl1->setCurrentWidget(tsCarSearch);
        m_changingPage = false;
        PageControl1Change();
    } else {
        reject();
    }
}

// Deletes the focused vehicle or restores it, depending on NOT_VISIBLE. Deleting removes no row:
// UPDATE_CAR sets pINVISIBLE, and restoring clears it through the same call. Documents are looked
// for before a deletion only.
void TfrmVHC::b_del_recClick()
{
    if (!vfDm()->CheckRight(QStringLiteral("car_edit")) || SearchRowCount() == 0)
        return;
    const int carId = SearchValue(QStringLiteral("CAR_ID")).toInt();
    const bool deleting = SearchValue(QStringLiteral("NOT_VISIBLE")).toString().isEmpty();
    // While the vehicle was deleted, another may have been given its plate or VIN, so uniqueness
    // is tested again. CheckVehicleUnique wants edits, and the two local ones stand in for the
    // fields of the record page.
    if (!deleting) {
        QLineEdit plate(SearchValue(QStringLiteral("LIC_PLATE_NUM")).toString());
        QLineEdit vin(SearchValue(QStringLiteral("VIN_NUMBER")).toString());
        if (!vfDm()->CheckVehicleUnique(carId, &plate, &vin))
            return;
    }
    if (AppMessageDlg(deleting ? vhcText(1001094, "Biztosan törli a járművet?")
                               : vhcText(1001095, "Biztosan visszaállítja a törölt járművet?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (deleting) {
        // A document can hang on an older version of the vehicle, so the counts cover the ids that
        // share its ref_id and not just the focused one.
        const QString versions = QStringLiteral("(SELECT v.car_id FROM car v, car c WHERE v.ref_id = c.ref_id "
                                                "AND c.car_id = :pcar_id)");
        struct Doc
        {
            QString sql;
            int textId;
            const char *text;
        };
        // Invoices, vouchers and worksheets refer to a vehicle by car_id. The vehicle orders refer
        // to it by car_guid, so their statements go from the versions to the guids first. A new
        // kind of document that should block a deletion needs a row here.
        const Doc docs[] = {
            {QStringLiteral("SELECT COUNT(*) AS cnt FROM inv_item ii, invoice iv WHERE iv.inv_id = ii.inv_id "
                            "AND iv.car_id IN ") + versions, 1000564, "Számla"},
            {QStringLiteral("SELECT COUNT(*) AS cnt FROM internal_voucher_item WHERE car_id IN ") + versions, 1000569,
             "Belső bizonylat"},
            {QStringLiteral("SELECT COUNT(*) AS cnt FROM workform WHERE car_id IN ") + versions, 1000572, "Munkalap"},
            {QStringLiteral("SELECT COUNT(*) AS cnt FROM vehicle_order WHERE new_used_flag = 'new' AND car_guid IN "
                            "(SELECT v.car_guid FROM car v WHERE v.car_id IN ") + versions + u')', 1104576,
             "Új jármű karton"},
            {QStringLiteral("SELECT COUNT(*) AS cnt FROM vehicle_order WHERE new_used_flag <> 'new' AND car_guid IN "
                            "(SELECT v.car_guid FROM car v WHERE v.car_id IN ") + versions + u')', 1008290,
             "Használt jármű"}};
        QString lines;
        // All the kinds are counted before anything is shown, so the user sees every obstacle in
        // one message.
        for (const Doc &d : docs)
            if (RegisterQueryRow(d.sql, {{QStringLiteral("pcar_id"), carId}}).value(QStringLiteral("CNT")).toInt() > 0)
                lines += QStringLiteral(" - ") + vhcText(d.textId, d.text) + u'\n';
        if (!lines.isEmpty()) {
            AppMessageDlg(vhcText(4300181, "A törlés nem engedélyezett, mert bizonylat/ügylet kapcsolódik hozzá.") +
                              QStringLiteral("\n\n") + lines,
                          mtWarning, mbOK);
            return;
        }
    }
    if (!LockSearchedVehicle())
        return;
    {
        // The guard releases the lock when the block ends, also when ExecProc throws. The block
        // closes before the search below, while the grid is still on the locked row.
        const auto unlock = qScopeGuard([this] { UnlockSearchedVehicle(); });
        TZRpcClientDBStoredProc sp;
        sp.SetOwner(this);
        sp.SetSession(RegisterSession());
        sp.SetStoredProcName(QStringLiteral("PKG_CAR.UPDATE_CAR"));
        sp.ParamByName(QStringLiteral("pCAR_ID")) = {QStringLiteral("pCAR_ID"), ftInteger, qiro::ParamType::Input,
                                                     carId};
        // The space clears the flag when a vehicle is restored; an empty string would reach Oracle
        // as null.
        const QString flag = deleting ? QStringLiteral("y") : QStringLiteral(" ");
        sp.ParamByName(QStringLiteral("pINVISIBLE")) = {QStringLiteral("pINVISIBLE"), ftString,
                                                        qiro::ParamType::Input, flag};
        sp.ParamByName(QStringLiteral("pCOMMIT")) = {QStringLiteral("pCOMMIT"), ftString, qiro::ParamType::Input,
                                                     QStringLiteral("y")};
        sp.ExecProc();
    }
    CurrentCarId = 0;
    // Read before the search, which loads the rows anew.
    const int row = tvSearch->FocusedRowIndex();
    RunVehicleSearch(false);
    // A deleted vehicle may have left the result, so the focus goes to the row that took its
    // place, or to the last one. With row 4 in focus and four rows left, qMin(4, 3) gives row 3.
    if (tvSearch->RowCount() > 0)
        tvSearch->SetFocusedRowIndex(qMin(row, tvSearch->RowCount() - 1));
}

// An open edit is finished first, since the step leads to another vehicle; a cancel keeps the user
// on this one. At either end of the list the focus stays, and the record is loaded again.
void TfrmVHC::b_next_recordClick(bool next)
{
    if (!finalizeTransaction(true) || !qrySearch->Active())
        return;
    const int row = tvSearch->FocusedRowIndex();
    if (next && row < tvSearch->RowCount() - 1)
        tvSearch->SetFocusedRowIndex(row + 1);
    else if (!next && row > 0)
        tvSearch->SetFocusedRowIndex(row - 1);
    // The row is read back from the grid, so the two buttons follow where the focus really is. Its
    // change has set CurrentCarId through qrySearchAfterScroll, and PageControl1Change loads that
    // vehicle.
    const int now = tvSearch->FocusedRowIndex();
    b_next_record->setEnabled(now < tvSearch->RowCount() - 1);
    b_prev_record->setEnabled(now > 0);
    PageControl1Change();
}

void TfrmVHC::bOKClick()
{
    // An empty IS_BRAND_BRAND marks a vehicle of a foreign make. Where the caller wants the check,
    // such a vehicle is refused and the window stays open for another choice. On success the
    // caller takes CurrentCarId as the result.
    if (CheckBrandOnChoose && SearchValue(QStringLiteral("IS_BRAND_BRAND")).toString().isEmpty()) {
        AppMessageDlg(vhcText(1011959, "A kiválasztott jármű márkája (%s) nem a márkakereskedés márkája!")
                          .replace(QStringLiteral("%s"), SearchValue(QStringLiteral("BRAND")).toString()),
                      mtWarning, mbOK);
        return;
    }
    accept();
}

void TfrmVHC::keyPressEvent(QKeyEvent *event)
{
    // On the record page both paging keys are used up even when their button is disabled, so at
    // the end of the list they do nothing else.
    if (inRecordPage() && event->key() == Qt::Key_PageDown) {
        if (b_next_record->isEnabled())
            b_next_recordClick(true);
        return;
    }
    if (inRecordPage() && event->key() == Qt::Key_PageUp) {
        if (b_prev_record->isEnabled())
            b_next_recordClick(false);
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TfrmVHC::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the car-type box is the box's (it opens and picks from its list): the save
    // button is not the default while the box has the focus, and is again once the list
    // has closed or the focus has left the box.
    if (b_save && dblcmbFCJCarType) {
        // Opening the list takes the focus from the box with the popup reason. That is not a real
        // departure, so it is skipped, and the list's hide event below does the work when it
        // closes.
        if (watched == dblcmbFCJCarType &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            b_save->setDefault(event->type() == QEvent::FocusOut && b_save->isEnabled());
        else if (watched == dblcmbFCJCarType->view() && event->type() == QEvent::Hide)
            b_save->setDefault(b_save->isEnabled());
    }
    // Shortcuts of the grid: Insert for a new vehicle, Ctrl with Enter to edit and Delete to
    // delete or restore. They respect the enabled state of the buttons, and the key counts as
    // handled even when the button is off, so the grid does not act on it.
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            if (b_new_rec->isEnabled())
                b_new_recClick(false);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::ControlModifier) {
            if (b_mod_rec->isEnabled())
                b_new_recClick(true);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            if (b_del_rec->isEnabled())
                b_del_recClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Closing with an edit open goes the same way as b_cancel, with its question. If one of the flags
// is still set afterwards the edit goes on, and the close is refused.
void TfrmVHC::closeEvent(QCloseEvent *event)
{
    if (Inserting || Modifying) {
        b_cancelClick();
        if (Inserting || Modifying) {
            event->ignore();
            return;
        }
    }
    TZForm::closeEvent(event);
}

// accept and reject both end here, so one place covers the ways in which the dialog finishes.
void TfrmVHC::done(int result)
{
    // However the window closes, the user's size stays for the next opening.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

void TfrmVHC::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The setup belongs to the first showing. A window that is hidden and shown again keeps its
    // page and its state.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    FormShowSetup();
}

void TfrmVHC::FormShowSetup()
{
    // Either right is enough to open the window; editing asks for car_edit again when it starts.
    if (!HasRight(QStringLiteral("car_edit"), false) && !HasRight(QStringLiteral("car_info"), false)) {
        vfDm()->ShowNoRightMsg(QStringLiteral("car_info"));
        // Queued because the dialog is still being shown: the rejection is carried out once the
        // event loop runs, when the dialog can be closed properly.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    m_changingPage = true;
    // Goes straight to the record when the caller asked for it and the first search found exactly
    // one vehicle. PageControl1Change is called by hand because the flag mutes the page-change
    // slot.
    PageControl1->setCurrentWidget(OpenRecordOnSingleHit && SearchRowCount() == 1 ? tsCarData : tsCarSearch);
    m_changingPage = false;
    PageControl1Change();
    // Czech and Slovak users start on the vehicle's tasks.
    const QString country = vfDm()->LocalityVersion();
    if ((country == u"CZ" || country == u"SK") && pctrlCarOthersData->isTabVisible(pctrlCarOthersData->indexOf(ts_task)))
        pctrlCarOthersData->setCurrentWidget(ts_task);
    // ChooseVehicleWithFin raises the flag before it shows the window. From here on the user's
    // changes count, and the buttons are set now because qrySearchAfterScroll did nothing until
    // this point.
    SuppressFilterEvents = false;
    qrySearchAfterScroll();
    if (btn_search->isEnabled())
        btn_search->setDefault(true);
}

// --- Pickers ---------------------------------------------------------------------------

void TfrmVHC::recompose()
{
    // Rebuilds the typed model from the parts picked. It reads the texts on the screen and whether
    // the make has an id, so a picker stores its choice first and calls this afterwards. The
    // engine and the fuel take no part in it.
    Tdata_mod::ComposeVehicleTypeText(Edit(QStringLiteral("ebCARTYPE_DESC")), BrandId > 0, cmbeBRAND, cmbeMODEL,
                                      cmbeTYPE, TDesign, cmbeGEAR, cmbeDRIVE);
}

void TfrmVHC::cmbeBRANDButtonClick()
{
    // The make register with its list always shown, over every make; a cancel gives back the
    // make held.
    QString name = cmbeBRAND->text();
    bool usesFin = BrandUsesFin;
    const int id = SearchBrandWithFin(BrandId, name, usesFin, false, false, false, true, false, QString(), false);
    // BrandId has to be set before recompose and before markFinRule at the end, as both read it.
    // The car types are refilled because they belong to the make.
    if (id >= 1) {
        cmbeBRAND->setText(name);
        BrandId = id;
        BrandUsesFin = usesFin;
        fillCarTypes(BrandId);
        recompose();
    } else {
        BrandUsesFin = false;
    }
    Edit(QStringLiteral("ebFIN"))->setVisible(BrandUsesFin);
    m_labels.value(QStringLiteral("ebFIN"))->setVisible(BrandUsesFin);
    markFinRule();
}

void TfrmVHC::cmbeMODELButtonClick()
{
    QString name = cmbeMODEL->text();
    int vehicleClass = -1;
    const int id =
        LookupNcarModelEx(ModelId, name, true, true, false, true, false, false, cmbeBRAND->text(), vehicleClass);
    if (id <= 0)
        return;
    cmbeMODEL->setText(name);
    ModelId = id;
    recompose();
    // vehicleClass starts at -1 and keeps that value when the model brings no class, and then the
    // present choice stays. 0 counts as a class. A class missing from the list selects the empty
    // row.
    if (vehicleClass >= 0)
        dblcmbVehicleClass->setCurrentIndex(qMax(0, dblcmbVehicleClass->findData(vehicleClass)));
}

void TfrmVHC::cmbeTYPEButtonClick()
{
    QString name = cmbeTYPE->text();
    // The make and the model are passed as the texts on the screen, so a typed name takes part as
    // well as a chosen one.
    const int id = LookupNcarType(TypeId, name, true, true, true, false, false, cmbeBRAND->text(), cmbeMODEL->text(),
                                  QString());
    if (id <= 0)
        return;
    cmbeTYPE->setText(name);
    TypeId = id;
    recompose();
}

void TfrmVHC::TDesignButtonClick()
{
    QString name = TDesign->text();
    const int id = LookupNcarDesign(DesignId, name, true, true, true, false, false, QString(), QString());
    if (id <= 0)
        return;
    TDesign->setText(name);
    DesignId = id;
    recompose();
}

void TfrmVHC::cmbeMOTOR_TYPEButtonClick()
{
    QString name = cmbeMOTOR_TYPE->text(), fuelName;
    int fuelId = 0;
    const int id = LookupNcarMotorTypeEx(MotorTypeId, name, fuelName, fuelId, true, true, true, false, false,
                                         cmbeBRAND->text(), QString(), QString());
    if (id <= 0)
        return;
    cmbeMOTOR_TYPE->setText(name);
    MotorTypeId = id;
    // The engine type prescribes its fuel.
    cmbeFUEL->setText(fuelName);
    cmbeFUEL->SetCustomValue(fuelId);
    // A fuel id of 0 prescribes nothing and leaves the field open. Any other locks it until
    // another engine is chosen or the engine is typed over.
    cmbeFUEL->setReadOnly(fuelId != 0);
}

void TfrmVHC::cmbeFUELButtonClick()
{
    // Read-only means that the engine type prescribes the fuel, or that the record is only being
    // viewed; neither may be changed here.
    if (cmbeFUEL->isReadOnly())
        return;
    QString name = cmbeFUEL->text();
    const int held = cmbeFUEL->CustomValue().toInt();
    const int id = ChooseFuel(held, name, true, true, true);
    if (id != held) {
        cmbeFUEL->setText(name);
        cmbeFUEL->SetCustomValue(id);
    }
}

void TfrmVHC::cmbeGEARButtonClick()
{
    QString name = cmbeGEAR->text();
    // TransmissionType has no control of its own. It comes from the record or goes along with the
    // choice of the gearbox, and carRecordValues sends it as a separate parameter.
    const int id = ChooseNcarGear(cmbeGEAR->CustomValue().toInt(), name, TransmissionType, true, true, false,
                                  QString(), QString());
    if (id <= 0)
        return;
    cmbeGEAR->setText(name);
    cmbeGEAR->SetCustomValue(id);
    recompose();
}

void TfrmVHC::cmbeDRIVEButtonClick()
{
    QString name = cmbeDRIVE->text();
    const int id = ChooseNcarDrive(0, name, false, false, false, QString(), QString());
    if (id <= 0)
        return;
    cmbeDRIVE->setText(name);
    cmbeDRIVE->SetCustomValue(id);
    recompose();
}

// Fills empty fields from what the VIN reveals and leaves filled ones as they are. With a null
// edit no text is replaced and only the decoding runs, which is how the insurers' contract numbers
// use it. Nothing happens while SuppressFilterEvents is up, so loading a record starts no
// decoding.
void TfrmVHC::ebVINExit(QLineEdit *edit)
{
    if (SuppressFilterEvents)
        return;
    // The configured replacement changes only the VIN and FIN edits.
    if (edit)
        vfDm()->ApplyVinReplacement(edit);
    const TFordVinInfo info = DecodeFordVin(Edit(QStringLiteral("ebVIN"))->text());
    // The decoded text may be a year and month or a year alone. The box for the year alone is set
    // from the same text, so the date is shown no more exactly than it is known.
    if (vhcDate(dePRODUCT_DATE).isNull() && !info.productionDate.isEmpty()) {
        const QDate d = Tdata_mod::ParseYearMonth(info.productionDate);
        if (d.isValid()) {
            dePRODUCT_DATE->SetDate(ToDateTime(d));
            cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(info.productionDate));
        }
    }
    if (cmbeBRAND->text().trimmed().isEmpty() && !info.make.isEmpty()) {
        // The register is searched without regard to case, so the make takes the spelling stored
        // there. If it is not found, the decoded name is kept with the id 0, like a name typed by
        // hand. The model below is treated the same way.
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select brand_id, brand from ncar_brand where upper(brand) = upper(:b) and deleted is null"),
            {{QStringLiteral("b"), info.make}});
        cmbeBRAND->setText(row.isEmpty() ? info.make : row.value(QStringLiteral("BRAND")).toString());
        BrandId = row.value(QStringLiteral("BRAND_ID")).toInt();
    }
    if (cmbeMODEL->text().trimmed().isEmpty() && !info.model.isEmpty()) {
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select model_id, model from ncar_model where upper(model) = upper(:m) and deleted is null"),
            {{QStringLiteral("m"), info.model}});
        cmbeMODEL->setText(row.isEmpty() ? info.model : row.value(QStringLiteral("MODEL")).toString());
        ModelId = row.value(QStringLiteral("MODEL_ID")).toInt();
    }
    // An Iveco dealer's car type follows from the chassis number.
    if (vfDm()->CurrentBrandName().compare(u"IVECO", Qt::CaseInsensitive) == 0) {
        const int carType = LookupIvecoCarType(Edit(QStringLiteral("ebVIN"))->text().trimmed());
        // The type is selected only when one was found and the present list, which depends on the
        // make, contains it; otherwise the choice stays as it is.
        if (const int at = dblcmbFCJCarType->findData(carType); carType > 0 && at >= 0)
            dblcmbFCJCarType->setCurrentIndex(at);
    }
    // For this make an empty engine number is filled from the VIN from its eleventh character on.
    // Out of 17 characters mid(10) gives the last seven.
    if (info.make.compare(u"FORD", Qt::CaseInsensitive) == 0 &&
        Edit(QStringLiteral("ebMOTOR_SERIAL_NUMBER"))->text().trimmed().isEmpty())
        Edit(QStringLiteral("ebMOTOR_SERIAL_NUMBER"))->setText(Edit(QStringLiteral("ebVIN"))->text().trimmed().mid(10));
}

// One handler for the three customers. After a choice it also fills the customers that are still
// missing, so choosing one can set all three; customers already set are not replaced.
void TfrmVHC::ce_customerButtonClick(TZComboEdit *edit, int &id, QPlainTextEdit *memo)
{
    QString text = edit->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen <= 0)
        return;
    // id refers to PayerId, OwnerId or ContactId itself, so the member has its new value from this
    // line on and the tests below can rely on it. A cancelled choice has returned before and
    // changes nothing.
    id = chosen;
    showCustomer(edit, memo, id);
    // Payer and owner stand in for each other while one is missing. With nothing set, choosing
    // customer 12 as payer makes 12 the owner too, and the first customer linked to 12 becomes the
    // contact.
    if (edit == ce_payer && OwnerId == 0) {
        OwnerId = PayerId;
        showCustomer(ce_owner, memOwner, OwnerId);
    } else if (edit == ce_owner && PayerId == 0) {
        PayerId = OwnerId;
        showCustomer(ce_payer, memPayer, PayerId);
    }
    if (edit == ce_order)
        CheckContactLink();
    // Reached after the exchange above, so a payer taken over from the owner counts as well.
    if (edit != ce_order && ContactId == 0 && PayerId > 0) {
        ContactId = FirstLinkedCustomer(PayerId);
        showCustomer(ce_order, memOrder, ContactId);
    }
    // Without a payer the contact cannot be chosen, the same rule that setEditing and
    // LoadVehicleRecord follow.
    ce_order->setEnabled(PayerId > 0);
    if (edit != ce_order)
        get_max_car_id();
}

// The links are ordered by their id, so the one entered first is taken. Without a link, or when
// the query fails, the answer is 0, which leaves the contact empty; it is only a proposal and no
// reason to stop the user.
int FirstLinkedCustomer(int payerId)
{
    try {
        return RegisterQueryRow(QStringLiteral("select t.cus_2 cus_id from cus_tree t where t.cus_1 = :cusid "
                                               "and t.deleted is null order by t.id"),
                                {{QStringLiteral("cusid"), payerId}})
            .value(QStringLiteral("CUS_ID"))
            .toInt();
    } catch (const std::exception &) {
        return 0;
    }
}

void TfrmVHC::btnCustomerVIPClick(int customerId)
{
    // 0 means that no customer is set, and the button then does nothing.
    if (customerId != 0)
        TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {customerId, false}, QStringLiteral("crm"));
}

// Moves CurrentCarId to the newest version of the vehicle, in case another has been stored since
// this one was opened. A new vehicle has no versions and is skipped. If the query fails, the error
// is shown and the id stays.
void TfrmVHC::get_max_car_id()
{
    if (CurrentCarId == 0)
        return;
    try {
        const int newest = vfNewestCarVersion(CurrentCarId);
        if (newest != 0 && newest != CurrentCarId)
            CurrentCarId = newest;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// --- Opening routines -----------------------------------------------------------------

int ChooseVehicleWithFin(TChooseVehicleOptions &o)
{
    if (!EnsureDmVHC())
        return 0;
    Tdata_mod *dm = vfDm();
    // Tested before the window is built, because a vehicle may be taken without showing it, and
    // then FormShowSetup with its own test would not run.
    if (!HasRight(QStringLiteral("car_edit"), false) && !HasRight(QStringLiteral("car_info"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("car_info"));
        return 0;
    }
    TfrmVHC w(QApplication::activeWindow());
    // In register mode the window is there to maintain vehicles, so it has no bOK but offers the
    // repairs and several selected rows. Otherwise it serves to choose one vehicle.
    w.bOK->setVisible(!o.registerMode);
    w.bRepOrders->setVisible(o.registerMode);
    // A button that was already hidden stays hidden; the mode can take it away but does not bring
    // it back.
    w.btn_ziz->setVisible(o.registerMode && !w.btn_ziz->isHidden());
    w.tvSearch->SetMultiSelect(o.registerMode);
    w.CarIdFilter = o.carId;
    w.CarGuidFilter = o.carGuid;
    w.ShowNotFoundMessage = o.showNotFound;
    w.AllStockTypes = o.allStockTypes;
    w.OpenRecordOnSingleHit = o.openRecordOnSingleHit;
    w.CheckBrandOnChoose = o.checkBrand;
    // Raised before the filters are filled, so that setting them is not handled as typing. It
    // stays up through the first search and is lowered before the buttons are set below.
    w.SuppressFilterEvents = true;
    w.eVinNumber_Search->setText(o.vin);
    w.e_fin_search->setText(o.fin);
    // The plate is searched in capitals: abc-123 becomes ABC-123.
    w.eLicensePlateNumber_Search->setText(o.plate.toUpper());
    w.cmbeOwnOrderNo_Search->setText(o.ownOrderNo);
    // One given value is enough to search at once. With none the window opens with empty results
    // and waits for the user.
    const bool searchNow = !(o.vin.isEmpty() && o.fin.isEmpty() && o.plate.isEmpty() && o.ownOrderNo.isEmpty() &&
                             o.carId == 0 && o.carGuid.isEmpty());
    w.btn_search->setEnabled(!searchNow);
    if (searchNow)
        w.RunVehicleSearch(true);
    w.SuppressFilterEvents = false;
    w.qrySearchAfterScroll();
    TVehicleAutoSelectInput in;
    // The user may have stopped a weak search at its question, and then there is no open query
    // although a search was asked for. Both conditions together say that a result exists.
    in.searched = searchNow && w.qrySearch->Active();
    in.rows = w.SearchRowCount();
    // These values are read from the focused row, the first one after the search. They tell the
    // decision that the vehicle was found through a number that belongs to another version of it.
    in.changedVin = !w.SearchValue(QStringLiteral("CHANGED_VIN")).toString().isEmpty();
    in.changedPlate = !w.SearchValue(QStringLiteral("CHANGED_LIC")).toString().isEmpty();
    in.changedMotor = !w.SearchValue(QStringLiteral("CHANGED_MOTOR_SERIAL_NUMBER")).toString().isEmpty();
    in.carId = o.carId;
    in.carGuid = o.carGuid;
    in.openRecordOnSingleHit = o.openRecordOnSingleHit;
    in.autoSelect = o.autoSelect;
    in.showNotFound = o.showNotFound;
    in.checkBrand = o.checkBrand;
    in.ownBrand = !w.SearchValue(QStringLiteral("IS_BRAND_BRAND")).toString().isEmpty();
    bool taken = false;
    switch (DecideVehicleAutoSelect(in)) {
    case TVehicleAutoSelect::Take:
        taken = true;
        break;
    case TVehicleAutoSelect::NothingAtOnce:
        // The texts are emptied so that the caller does not mistake what it asked for for
        // something that was found. The own order number stays as it was given.
        o.vin.clear();
        o.fin.clear();
        o.plate.clear();
        o.carGuid.clear();
        return 0;
    case TVehicleAutoSelect::ForeignMake:
        AppMessageDlg(vhcText(1011959, "A kiválasztott jármű márkája (%s) nem a márkakereskedés márkája!")
                          .replace(QStringLiteral("%s"), w.SearchValue(QStringLiteral("BRAND")).toString()),
                      mtWarning, mbOK);
        // A foreign make does not end the matter: after the warning the window is shown, so that
        // the user can choose another vehicle.
        [[fallthrough]];
    case TVehicleAutoSelect::ShowWindow:
        // Raised again for the time until the window is on the screen; FormShowSetup lowers it
        // once its page is set.
        w.SuppressFilterEvents = true;
        taken = w.exec() == QDialog::Accepted;
        break;
    }
    int result = 0;
    if (taken) {
        // For an opening by id the stored version comes first: a vehicle opened as 100 and saved
        // as 101 gives back 101. Otherwise the focused vehicle is the result.
        result = w.SavedCarId != 0 && o.carId != 0 ? w.SavedCarId : w.CurrentCarId;
    } else if (o.carId != 0) {
        // A single-vehicle opening that was cancelled gives back its own vehicle, or
        // the version this window saved of it; never another row of the search.
        result = w.SavedCarId != 0 ? w.SavedCarId : o.carId;
    }
    if (result != 0) {
        // The values are read from the stored vehicle, so the caller gets its full numbers in
        // place of the texts it searched with. With the result 0 they stay as they were.
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select c.vin_number, c.fin, c.lic_plate_num, c.car_guid, c.brand_id, "
                           "GET_CAR_BRAND_DESC(c.brand_id) brand from car c where c.car_id = :id"),
            {{QStringLiteral("id"), result}});
        o.vin = row.value(QStringLiteral("VIN_NUMBER")).toString();
        o.fin = row.value(QStringLiteral("FIN")).toString();
        o.plate = row.value(QStringLiteral("LIC_PLATE_NUM")).toString();
        o.carGuid = row.value(QStringLiteral("CAR_GUID")).toString();
        // The make field is optional; where it is given it receives both the name and the id.
        if (o.makeEdit) {
            o.makeEdit->setText(row.value(QStringLiteral("BRAND")).toString());
            o.makeEdit->SetCustomValue(row.value(QStringLiteral("BRAND_ID")).toInt());
        }
    }
    return result;
}

// Packs the separate arguments into the options and runs the method above. The VIN, FIN, plate and
// guid go both ways: they are the first filters, and afterwards they hold the numbers of the
// chosen vehicle.
int ChooseVehicleWithFin(int carId, const QString &ownOrderNo, QString &vin, QString &fin, QString &plate,
                         QString &spare, QString &carGuid, int stockType, bool autoSelect, bool showNotFound,
                         bool allStockTypes, bool openRecordOnSingleHit, bool checkBrand, bool registerMode,
                         TZComboEdit *makeEdit)
{
    Q_UNUSED(spare);
    TChooseVehicleOptions o;
    o.carId = carId;
    o.ownOrderNo = ownOrderNo;
    o.vin = vin;
    o.fin = fin;
    o.plate = plate;
    o.carGuid = carGuid;
    o.stockType = stockType;
    o.autoSelect = autoSelect;
    o.showNotFound = showNotFound;
    o.allStockTypes = allStockTypes;
    o.openRecordOnSingleHit = openRecordOnSingleHit;
    o.checkBrand = checkBrand;
    o.registerMode = registerMode;
    o.makeEdit = makeEdit;
    const int id = ChooseVehicleWithFin(o);
    // Copied back even when nothing was chosen, because the options may have been emptied on the
    // way.
    vin = o.vin;
    fin = o.fin;
    plate = o.plate;
    carGuid = o.carGuid;
    return id;
}

// For callers that have no FIN: it starts empty, so it does not filter, and what comes back in it
// is dropped.
int ChooseVehicle(int carId, const QString &ownOrderNo, QString &vin, QString &plate, QString &spare,
                  QString &carGuid, int stockType, bool autoSelect, bool showNotFound, bool allStockTypes,
                  bool openRecordOnSingleHit, bool checkBrand, bool registerMode, TZComboEdit *makeEdit)
{
    QString fin;
    return ChooseVehicleWithFin(carId, ownOrderNo, vin, fin, plate, spare, carGuid, stockType, autoSelect,
                                showNotFound, allStockTypes, openRecordOnSingleHit, checkBrand, registerMode,
                                makeEdit);
}

// Opens the window in register mode with no filter given, so no search runs at the start. The
// chosen vehicle is of no interest here, and the texts serve merely to fill the arguments.
void ShowVehicleRegister()
{
    QString vin, plate, spare, guid;
    ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, false, false, true, true);
}

// Looks up a vehicle from the field the user has just filled and writes its numbers into the
// caller's fields. sender must be one of the three edits; anything else is ignored. The FIN field
// may be missing.
void ChooseVehicleForEdits(QObject *sender, QLineEdit *plateEdit, QLineEdit *vinEdit, QLineEdit *finEdit, bool &busy,
                           int &carId, int &payerId, const QString &)
{
    if (sender != plateEdit && sender != vinEdit && sender != finEdit)
        return;
    // busy is true just while the chooser runs; it is lowered again before the fields are filled
    // below.
    busy = true;
    TChooseVehicleOptions o;
    // A single hit may be taken without asking only while no vehicle is held. Once there is one,
    // the choice to replace it is left to the user.
    o.autoSelect = carId == 0;
    // For a plate the system parameter decides whether a foreign make is refused; for a VIN or a
    // FIN the check is on in any case.
    o.checkBrand = sender == plateEdit ? Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("main_brand_required"))
                                       : true;
    const QString text = static_cast<QLineEdit *>(sender)->text();
    // Only the field that was used becomes a filter. The other fields may still hold the numbers
    // of the former vehicle and would contradict it.
    if (sender == plateEdit)
        o.plate = text;
    else if (sender == vinEdit)
        o.vin = text;
    else
        o.fin = text;
    const int id = ChooseVehicleWithFin(o);
    busy = false;
    // Without a choice the fields, the vehicle and the payer of the caller stay untouched.
    if (id <= 0)
        return;
    const QVariantMap row =
        RegisterQueryRow(QStringLiteral("select payer, lic_plate_num, vin_number, fin from car where car_id = :wcar"),
                         {{QStringLiteral("wcar"), id}});
    // All the fields are written from the stored record, so they belong to one vehicle even though
    // the search used a single number.
    plateEdit->setText(row.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    vinEdit->setText(row.value(QStringLiteral("VIN_NUMBER")).toString());
    if (finEdit)
        finEdit->setText(row.value(QStringLiteral("FIN")).toString());
    payerId = row.value(QStringLiteral("PAYER")).toInt();
    carId = id;
}
