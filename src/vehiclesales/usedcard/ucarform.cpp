/*
 * Builds and runs the used-vehicle card: a search tab with a result list, and further tabs for the
 * data, sale, finance, transfer and reports of one vehicle. The two openers at the end check the
 * rights, create the form and either load one vehicle under its record lock or start on the search
 * tab. The constructor makes the pages first, then fills the lists and applies switches and
 * rights, so those steps find their widgets. Changes by the user are reported to set_gl_modestr
 * with a position number, and gl_loading holds that back while the program fills the fields.
 */
#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "admin/worker.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/dot/dotdm.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "rpc/clientidentity.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ucarstate.h"
#include "vehiclesales/usedcard/ucarclosinghistory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Takes the literal as UTF-8, because the captions hold Hungarian letters. Many callers pass 0 as
// the id and so supply nothing but the text.
QString ufText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent may be null. The price, mileage and year edits of the search page start that way and
// get their parent, and with it their owner, in the range helper there.
template <class T> T *ufNamed(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit *ufLine(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = ufNamed<QLineEdit>(parent, name);
    e->setReadOnly(readOnly);
    return e;
}

// A text field with a pick list of the values in use: an editable combo whose edit is
// the field (the combo and its edit carry the same name).
QLineEdit *ufPickList(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // Must come before lineEdit() is used: a combo that is not editable has no line edit and
    // returns null.
    combo->setEditable(true);
    // Without this, Enter in the field would add the typed text to the list, and the list would no
    // longer show just the values in use.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setObjectName(QLatin1String(name));
    return combo->lineEdit();
}

// The combo of a field made by ufPickList.
QComboBox *ufPickCombo(QLineEdit *edit)
{
    // Relies on the edit being a direct child of its combo. For an edit with any other parent the
    // cast gives null.
    return qobject_cast<QComboBox *>(edit->parentWidget());
}

TZCustomNumEdit *ufNumber(QWidget *parent, const char *name, int decimals)
{
    auto *e = ufNamed<TZCustomNumEdit>(parent, name);
    e->SetDecimalPlaces(decimals);
    return e;
}

TZCurrencyEdit *ufAmount(QWidget *parent, const char *name)
{
    return ufNamed<TZCurrencyEdit>(parent, name);
}

TZDateEdit *ufDate(QWidget *parent, const char *name)
{
    return ufNamed<TZDateEdit>(parent, name);
}

// A grid of label-field pairs filled left to right, `columns` pairs a row.
class UfForm
{
public:
    // The position starts at row 0, column 0 without a look at what the grid already holds, so the
    // helper expects an empty grid, and one helper must do all the adding of pairs.
    UfForm(QGridLayout *grid, int columns) : m_grid(grid), m_columns(columns) {}
    // A pair takes two grid columns. With three pairs a row, the seventh field goes to row 2, its
    // label to column 0 and the field to column 1. The label is returned so that the caller can
    // hide it together with its field, as the project filter does.
    QLabel *add(QWidget *field, int id, const char *caption, const char *labelName = nullptr)
    {
        // Made without a parent: it gets one from the widget whose layout the grid belongs to, at
        // once or when the grid is inserted later, as with the sale page's partners.
        auto *label = new QLabel(ufText(id, caption));
        if (labelName)
            label->setObjectName(QLatin1String(labelName));
        label->setBuddy(field);
        m_grid->addWidget(label, m_row, m_col * 2);
        m_grid->addWidget(field, m_row, m_col * 2 + 1);
        if (++m_col == m_columns) {
            m_col = 0;
            ++m_row;
        }
        return label;
    }

private:
    QGridLayout *m_grid;
    int m_columns, m_row = 0, m_col = 0;
};

} // namespace

TfrmUcar::TfrmUcar(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmUcar"));
    setWindowTitle(ufText(0, "Használt jármű karbantartás"));
    // Nine zeros from the start, so the list can be indexed before a record is loaded.
    gl_consign_costs = QList<double>(9, 0.0);
    Tdata_mod *dm = Tdata_mod::Instance();
    gl_edit_right = HasRight(QLatin1String(ucar_func_edit), false);
    gl_read_right = HasRight(QLatin1String(ucar_func_read), false);

    // The result rows of the search. The query is wrapped in a data source, while qryData below is
    // given none here.
    qrySearch = std::make_unique<TZRpcClientDBQuery>();
    qrySearch->Name = QStringLiteral("qrySearch");
    qrySearch->SetOwner(this);
    qrySearch->SetSession(RegisterSession());
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    qryData = std::make_unique<TZRpcClientDBQuery>();
    qryData->Name = QStringLiteral("qryData");
    qryData->SetOwner(this);
    qryData->SetSession(RegisterSession());

    auto *layout = new QVBoxLayout(this);
    buildHeader(this, layout);
    PageControlMain = new QTabWidget(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    layout->addWidget(PageControlMain, 1);
    // The tabs stand in the order of these calls. The member is passed by reference, so the page
    // pointers are set before the build methods below use them as parents.
    const auto page = [&](QWidget *&w, const char *name, int id, const char *caption) {
        w = new QWidget(PageControlMain);
        w->setObjectName(QLatin1String(name));
        PageControlMain->addTab(w, ufText(id, caption));
    };
    page(PageUsedCars, "PageUsedCars", 0, "Keresés");
    page(PageShow, "PageShow", 0, "Jármű adatok");
    page(PageSale, "PageSale", 0, "Jármű értékesítés");
    page(PageMoney, "PageMoney", 0, "Pénzügyi adatok");
    page(PageMerleg, "PageMerleg", 0, "Nereség analitika");
    page(PageCarSendToSite, "PageCarSendToSite", 0, "Karton átadás");
    page(PageCarRequest, "PageCarRequest", 0, "Karton átkérés");
    page(PageListak, "PageListak", 0, "Riportok");
    buildSearchPage();
    buildVehiclePage();
    buildOtherDataPage();
    buildTransferPages();
    auto *sale = new QVBoxLayout(PageSale);
    auto *saleButtons = new QHBoxLayout;
    btnClosing = new TZButton(ufText(0, "Lezárás"), PageSale);
    btnClosing->setObjectName(QStringLiteral("btnClosing"));
    // Closing and reopening are for handed-over and closed cards, whose sale page is
    // otherwise read-only; the button checks its own rights.
    btnClosing->setProperty("SoftDisabledAutoControl", false);
    saleButtons->addWidget(btnClosing);
    // The card's closings and reopenings.
    btnClosingHistory = new TZButton(ufText(2204662, "Lezárás napló"), PageSale);
    btnClosingHistory->setObjectName(QStringLiteral("btnClosingHistory"));
    // Same reason as for btnClosing: the history must stay reachable while the rest of the sale
    // page is read-only.
    btnClosingHistory->setProperty("SoftDisabledAutoControl", false);
    saleButtons->addWidget(btnClosingHistory);
    // The id is read at the click, not when the button is wired, so the log belongs to the vehicle
    // that is current at that moment.
    connect(btnClosingHistory, &QPushButton::clicked, this,
            [this] { ShowUcarClosingHistory(SearchValue(QStringLiteral("BASIC_DATA_ID")).toString()); });
    saleButtons->addStretch();
    sale->addLayout(saleButtons);
    sale->addStretch();
    connect(btnClosing, &QPushButton::clicked, this, [this] { btnClosingClick(); });
    auto *salePartners = new QGridLayout;
    UfForm salePartnerForm(salePartners, 2);
    // Makes one partner edit with its memo and its own change handling. The two calls below differ
    // in the partner type for the chooser, in the position reported to set_gl_modestr and in the
    // key field of the record.
    const auto salePartner = [&](TZComboEdit *&edit, QPlainTextEdit *&memo, const char *name, const char *memoName,
                                 const char *caption, int custype, int position, const char *keyField) {
        edit = ufNamed<TZComboEdit>(PageSale, name);
        edit->SetCustomValue(0);
        memo = ufNamed<QPlainTextEdit>(PageSale, memoName);
        memo->setReadOnly(true);
        memo->setMaximumHeight(60);
        salePartnerForm.add(edit, 0, caption);
        salePartnerForm.add(memo, 0, "Partner adatai");
        // The handler outlives this helper, so it captures copies of the pointers, and both
        // widgets must exist before this line. It runs for a chosen partner as well as for one
        // typed away, because wirePartnerEdit calls it in both cases.
        wirePartnerEdit(edit, memo, custype, [this, edit, memo, position, keyField] {
            // The question comes before any mark, so a refused change leaves the card unmarked and
            // the steps below undone.
            if (!ConfirmSalePartnerChange(edit, memo, keyField))
                return;
            set_gl_modestr(position);
            set_gl_modestr(1007);
            // A partner chosen (not one typed away): the direction must fit the partner invoiced.
            if (edit->CustomValue().toInt() > 0)
                CheckSaleDirection();
            set_szerzodes_buttons_status();
        });
    };
    salePartner(ceCustomer, mCustomer, "ceCustomer", "mCustomer", "&Vevő", 0, 10, "CUSTOMER_ID");
    salePartner(ceCustomerFinance, mCustomerFinance, "ceCustomerFinance", "mCustomerFinance", "&Finanszírozó", 70, 12,
                "FINANCIER_ID");
    // The sale layout holds the button row at index 0 and a stretch after it. Inserting at 1 here
    // and at 2 for the financing row gives buttons, partners, financing, stretch.
    sale->insertLayout(1, salePartners);
    auto *financingRow = new QHBoxLayout;
    eFinanszirozasmod = new QButtonGroup(this);
    eFinanszirozasmod->setObjectName(QStringLiteral("eFinanszirozasmod"));
    const char *const modes[] = {"Normál", "Lízing", "Részlet", "Tartós bérlet"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(ufText(0, modes[i]), PageSale);
        b->setObjectName(QStringLiteral("eFinanszirozasmod%1").arg(i));
        // The button id is the index in modes: 0 is "Normál" and 3 is "Tartós bérlet". A new order
        // of the captions would change the id reported for each mode.
        eFinanszirozasmod->addButton(b, i);
        financingRow->addWidget(b);
    }
    e_brutto_finansz = ufAmount(PageSale, "e_brutto_finansz");
    auto *financedLabel = new QLabel(ufText(0, "Finansz. összeg"), PageSale);
    financedLabel->setBuddy(e_brutto_finansz);
    financingRow->addWidget(financedLabel);
    financingRow->addWidget(e_brutto_finansz);
    financingRow->addStretch();
    sale->insertLayout(2, financingRow);
    // idClicked comes only from a click, not when code checks a button, so filling the page from a
    // record does not run this handler.
    connect(eFinanszirozasmod, &QButtonGroup::idClicked, this, [this] { eFinanszirozasmodClick(); });
    // Unlike the click above, textChanged also comes when the program sets the amount, so the
    // handler runs while a record is loaded too.
    connect(e_brutto_finansz, &QLineEdit::textChanged, this, [this] { e_brutto_finanszChange(); });
    buildSideButtons();
    buildTaxControls();
    buildPurchasePrices();
    buildSalePage();
    buildReportsPage();
    // Stays empty until ShowFinancePage makes its frame. That method uses PageMoney->layout()
    // without a test, so the layout has to exist from the start.
    auto *money = new QVBoxLayout(PageMoney);
    money->setContentsMargins(0, 0, 0, 0);

    m_blink = new QTimer(this);
    m_blink->setInterval(250);
    // Each tick turns the three labels over, so a full blink takes half a second. While the header
    // panel is hidden isVisible() is false, and a tick then merely asks for the labels to be
    // shown.
    connect(m_blink, &QTimer::timeout, this, [this] {
        for (QLabel *l : {lbl_message_othersite, lbl_message_othersite2, lbl_message_othersite3})
            l->setVisible(!l->isVisible());
    });

    // Qt's tab bar cannot refuse a change: the old page is put back when leaving is refused.
    m_previousPage = PageUsedCars;
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int) {
        // setPage changes the current tab itself, which emits currentChanged again. The flag stops
        // that inner signal from asking the user a second time.
        if (m_settingPage)
            return;
        QWidget *leaving = m_previousPage;
        QWidget *entering = PageControlMain->currentWidget();
        if (leaving == entering)
            return;
        // Going from PageSale to PageShow, the bar has already switched: PageSale is put back,
        // PageControlMainChanging is asked with PageSale current, and only on its yes does
        // PageShow come up and PageControlMainChange run.
        setPage(leaving);
        if (!PageControlMainChanging(leaving))
            return;
        setPage(entering);
        PageControlMainChange();
    });
    // The user entering the filters from elsewhere in the card (not the program filling
    // them) drops the result. Focus that comes back to a filter with the card's activation
    // (after the loading window of the search itself, or from another window) is no entry.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inFilters = [this](QWidget *w) {
            return w && (PanelSearch->isAncestorOf(w) || PageControllSearch->isAncestorOf(w));
        };
        // Moving from one filter to another has the old widget inside the filters and keeps the
        // result. A null or foreign old widget means the window was activated, and an inactive
        // query has no result to drop.
        if (inFilters(now) && old && isAncestorOf(old) && !inFilters(old) && qrySearch->Active())
            NewReFresh();
        // Leaving the colour filter gives Enter back to the search.
        QComboBox *colours = ufPickCombo(cmbboxColour_Search);
        // The drop-down list of a combo lives in a window of its own, and isAncestorOf only looks
        // within one window. That is why the view and its children are tested beside the combo.
        const auto inColours = [&](QWidget *w) {
            return w && (w == colours || colours->isAncestorOf(w) || w == colours->view() ||
                         colours->view()->isAncestorOf(w));
        };
        // A null new widget means the focus left the application, for example for another program.
        // The default button then stays as it is.
        if (inColours(old) && now && !inColours(now))
            btn_search->setDefault(true);
    });
    // Fills the status and pick lists and hides the record tabs, so it needs the widgets made
    // above. The switches and rights come after it and narrow down what it has set up.
    ZFormCreate();
    applySystemSwitches();
    applySaleSwitches();
    wireChangeMarks();
    // Runs after the pages are built because it finds their fields with findChildren; a field
    // added to a page afterwards is not reached by it.
    applyEditRight();
    resize(1000, 700);
    Q_UNUSED(dm);
}

// Runs however the dialog was closed, which is why the record lock is given back here.
// OpenUsedVehicleCard takes the lock and leaves the release to this destructor.
TfrmUcar::~TfrmUcar()
{
    // The focus moves while the children go; the card no longer follows it.
    disconnect(qApp, nullptr, this, nullptr);
    if (gl_locked)
        UnlockUcarCard();
}

// Switches the page without asking PageControlMainChanging or running PageControlMainChange.
// Callers that need the work of entering a page do it themselves, as SetUpCardOnShow does for the
// finance page.
void TfrmUcar::setPage(QWidget *page)
{
    m_settingPage = true;
    PageControlMain->setCurrentWidget(page);
    m_settingPage = false;
    // The currentChanged handler returned early because of the flag, so the page must be noted
    // here. Otherwise the next change would be asked about the wrong page.
    m_previousPage = page;
}

void TfrmUcar::buildHeader(QWidget *parent, QLayout *into)
{
    p_basic_data = new QFrame(parent);
    p_basic_data->setObjectName(QStringLiteral("p_basic_data"));
    p_basic_data->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(p_basic_data);
    // Six pairs a row put the 18 fields below into three rows of 12 grid columns.
    UfForm form(grid, 6);
    const auto shown = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        e = ufLine(p_basic_data, name, true);
        form.add(e, id, caption);
    };
    shown(eOwnOrderNumber, "eOwnOrderNumber", 0, "Saját rend. sz.");
    shown(eBrand, "eBrand", 1010194, "Márka");
    shown(eModel, "eModel", 1008314, "Model");
    shown(eModelEv, "eModelEv", 1010142, "Model év");
    shown(eFelszereltseg, "eFelszereltseg", 1000704, "Felszereltség");
    shown(eKivitel, "eKivitel", 1004517, "Kivitel");
    shown(eMotortipus, "eMotortipus", 1000712, "Motortípus");
    shown(eSzin, "eSzin", 1004324, "Szín");
    shown(eRendszam, "eRendszam", 1001052, "Rendszám");
    shown(eVIN_NUMBER, "eVIN_NUMBER", 1004250, "Alvázszám");
    shown(eMotorszam, "eMotorszam", 1004066, "Motorszám");
    shown(eKm, "eKm", 0, "Km óra állás");
    shown(eTulszam, "eTulszam", 0, "Tulajdonosok");
    shown(eMuszakiVizsga, "eMuszakiVizsga", 0, "Műszaki érv.");
    shown(eGyariGar, "eGyariGar", 0, "Gyári garancia");
    shown(eAllapot, "eAllapot", 1010297, "Vevői státusz");
    shown(ebSiteCode, "ebSiteCode", 0, "Telephely");
    shown(eMegjegyzes, "eMegjegyzes", 0, "Megjegyzés");
    auto *warnings = new QHBoxLayout;
    // The loop goes over the addresses of the members, so that it can set the pointers themselves
    // as it creates the labels.
    for (QLabel **l : {&lbl_message_othersite, &lbl_message_othersite2, &lbl_message_othersite3}) {
        *l = new QLabel(p_basic_data);
        (*l)->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        warnings->addWidget(*l);
    }
    lbl_message_othersite->setObjectName(QStringLiteral("lbl_message_othersite"));
    lbl_message_othersite2->setObjectName(QStringLiteral("lbl_message_othersite2"));
    lbl_message_othersite3->setObjectName(QStringLiteral("lbl_message_othersite3"));
    warnings->addStretch();
    // rowCount() is 3 after the 18 fields, so the warnings get the row below them and span its
    // whole width.
    grid->addLayout(warnings, grid->rowCount(), 0, 1, grid->columnCount());
    into->addWidget(p_basic_data);

    p_basic_data_button = new QFrame(parent);
    p_basic_data_button->setObjectName(QStringLiteral("p_basic_data_button"));
    auto *buttons = new QHBoxLayout(p_basic_data_button);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(ufText(id, caption), p_basic_data_button);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnPreviousRecord, "btnPreviousRecord", 0, "Előző");
    button(btnNextRecord, "btnNextRecord", 0, "Köv.");
    buttons->addStretch();
    button(aButtonOK, "aButtonOK", 0, "Változtatás OK");
    button(aButtonMegsem, "aButtonMegsem", 0, "Mégsem");
    // A new card has no change to save yet.
    aButtonOK->setEnabled(false);
    into->addWidget(p_basic_data_button);
    // Both buttons share one method; the flag tells the direction, true for the next record.
    connect(btnPreviousRecord, &QPushButton::clicked, this, [this] { GoToAdjacentRecord(false); });
    connect(btnNextRecord, &QPushButton::clicked, this, [this] { GoToAdjacentRecord(true); });
    connect(aButtonOK, &QPushButton::clicked, this, [this] { aButtonOKClick(); });
    connect(aButtonMegsem, &QPushButton::clicked, this, [this] { aButtonMegsemClick(); });
}

void TfrmUcar::buildSearchPage()
{
    auto *page = new QVBoxLayout(PageUsedCars);
    // The vehicle panel, always above the filter pages.
    PanelSearch = new QWidget(PageUsedCars);
    PanelSearch->setObjectName(QStringLiteral("PanelSearch"));
    auto *fields = new QGridLayout(PanelSearch);
    fields->setContentsMargins(0, 0, 0, 0);
    UfForm form(fields, 3);
    // Edit and check box are put into one row widget, because UfForm places exactly one widget
    // beside a caption.
    const auto filter = [&](QLineEdit *&e, QCheckBox *&sub, const char *name, const char *subName, int id,
                            const char *caption, const char *labelName) {
        auto *row = new QWidget(PanelSearch);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        e = ufLine(row, name);
        sub = new QCheckBox(ufText(0, "Résznév"), row);
        sub->setObjectName(QLatin1String(subName));
        sub->setToolTip(ufText(2000001, "Résznév szerint"));
        h->addWidget(e, 1);
        h->addWidget(sub);
        form.add(row, id, caption, labelName);
    };
    const auto text = [&](QLineEdit *&e, const char *name, int id, const char *caption, const char *labelName) {
        e = ufLine(PanelSearch, name);
        form.add(e, id, caption, labelName);
    };
    const auto pick = [&](QLineEdit *&e, const char *name, int id, const char *caption, const char *labelName) {
        e = ufPickList(PanelSearch, name);
        form.add(ufPickCombo(e), id, caption, labelName);
    };
    // Joins two edits made without a parent into one field. setParent gives them to the row, which
    // owns them from then on.
    const auto range = [&](QWidget *from, QWidget *to, int id, const char *caption, const char *labelName) {
        auto *row = new QWidget(PanelSearch);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        from->setParent(row);
        to->setParent(row);
        h->addWidget(from);
        h->addWidget(new QLabel(QStringLiteral("-"), row));
        h->addWidget(to);
        form.add(row, id, caption, labelName);
    };
    filter(eOwnOrderNumber_Search, chkOwnOrderNumber_SearchBySubString, "eOwnOrderNumber_Search",
           "chkOwnOrderNumber_SearchBySubString", 0, "Saját rend. sz.", "lbOwnOrderNumber_Search");
    filter(eLicensePlateNumber_Search, chkLicensePlateNumber_SearchBySubString, "eLicensePlateNumber_Search",
           "chkLicensePlateNumber_SearchBySubString", 1001052, "Rendszám", "lbLicensePlateNumber_Search");
    filter(eVinNumber_Search, chkVinNumber_SearchBySubString, "eVinNumber_Search",
           "chkVinNumber_SearchBySubString", 1004250, "Alvázszám", "lbVinNumber_Search");
    // A standard VIN has 17 characters, so a longer search text could not match one.
    eVinNumber_Search->setMaxLength(17);
    filter(eMotorSerialNumber_Search, chkMotorSerialNumber_SearchBySubString, "eMotorSerialNumber_Search",
           "chkMotorSerialNumber_SearchBySubString", 1004066, "Motorszám", "lbMotorSerialNumber_Search");
    cmbeBrand_Search = ufNamed<TZComboEdit>(PanelSearch, "cmbeBrand_Search");
    cmbeBrand_Search->SetCustomValue(0);
    form.add(cmbeBrand_Search, 1010194, "Márka", "lbBrand_Search");
    pick(cmbboxModel_Search, "cmbboxModel_Search", 1008314, "Model", "lbModel_Search");
    pick(cmbboxModelYear_Search, "cmbboxModelYear_Search", 1010142, "Model év", "lbModelYear_Search");
    pick(cmbboxType_Search, "cmbboxType_Search", 0, "Típus", "lbType_Search");
    pick(cmbboxDesign_Search, "cmbboxDesign_Search", 1004517, "Kivitel", "lbDesign_Search");
    pick(cmbboxMotorType_Search, "cmbboxMotorType_Search", 1000712, "Motortípus", "lbMotorType_Search");
    pick(cmbboxColour_Search, "cmbboxColour_Search", 1004324, "Szín", "lbColour_Search");
    cmbeFuel_Search = ufNamed<TZComboEdit>(PanelSearch, "cmbeFuel_Search");
    cmbeFuel_Search->SetCustomValue(0);
    form.add(cmbeFuel_Search, 0, "Üzemanyag", "lbFuel_Search");
    sMinEladar = ufAmount(nullptr, "sMinEladar");
    sMaxEladar = ufAmount(nullptr, "sMaxEladar");
    range(sMinEladar, sMaxEladar, 0, "Eladási ár", "lbEladar");
    sKm = ufNumber(nullptr, "sKm", 0);
    sKM_ig = ufNumber(nullptr, "sKM_ig", 0);
    range(sKm, sKM_ig, 0, "Km óra állás", "lbsKm");
    sEvjarat = ufLine(nullptr, "sEvjarat");
    sEvjarat_ig = ufLine(nullptr, "sEvjarat_ig");
    range(sEvjarat, sEvjarat_ig, 0, "Évjárat", "lbsEvjarat");
    text(eOptions_Search, "eOptions_Search", 1000704, "Felszereltség", "lbOptions_Search");
    eOptions_Search->setToolTip(ufText(0, "Több felszereltség: \"&\" mind, \"^\" bármelyik"));
    page->addWidget(PanelSearch);

    // The filter pages.
    PageControllSearch = new QTabWidget(PageUsedCars);
    PageControllSearch->setObjectName(QStringLiteral("PageControllSearch"));
    // Limits the pages to their tab row plus a fixed height, so that the space left over goes to
    // the result list.
    PageControllSearch->setMaximumHeight(PageControllSearch->tabBar()->sizeHint().height() + FilterPagesHeight);
    auto *customer = new QWidget(PageControllSearch);
    customer->setObjectName(QStringLiteral("PageCustomerSearch"));
    auto *customerRow = new QHBoxLayout(customer);
    auto *statusBox = new QGroupBox(ufText(1010297, "Vevői státusz"), customer);
    statusBox->setObjectName(QStringLiteral("gbSCustomerStatus"));
    auto *statusLayout = new QVBoxLayout(statusBox);
    ChkListBoxVevoiStatusz = new QListWidget(statusBox);
    ChkListBoxVevoiStatusz->setObjectName(QStringLiteral("ChkListBoxVevoiStatusz"));
    statusLayout->addWidget(ChkListBoxVevoiStatusz);
    customerRow->addWidget(statusBox, 1);
    auto *financing = new QGroupBox(ufText(0, "Finanszírozás"), customer);
    financing->setObjectName(QStringLiteral("GB_ErtMod"));
    auto *financingBoxes = new QVBoxLayout(financing);
    const char *const salesNames[][2] = {{"CHBErt_Normal", "normál"},
                                         {"CHBErt_Lizing", "lízing"},
                                         {"CHBErt_Reszlet", "részlet"},
                                         {"CHBErt_Berlet", "tartós bérlet"}};
    static const int salesIds[] = {1008553, 1008552, 1008551, 2200153};
    // salesNames, salesIds and CHBErt run in step: index 1 is "lízing" in both tables and
    // CHBErt_Lizing among the boxes. An entry added to one needs its partner in the others.
    for (int i = 0; i < 4; ++i) {
        CHBErt[i] = new QCheckBox(ufText(salesIds[i], salesNames[i][1]), financing);
        CHBErt[i]->setObjectName(QLatin1String(salesNames[i][0]));
        financingBoxes->addWidget(CHBErt[i]);
    }
    customerRow->addWidget(financing);
    auto *partners = new QGridLayout;
    UfForm partnerForm(partners, 1);
    const auto partnerFilter = [&](UfForm &into, QWidget *parent, TZComboEdit *&edit, const char *name,
                                   const char *caption, const char *labelName) {
        edit = ufNamed<TZComboEdit>(parent, name);
        // 0 means that no partner has been chosen. wireLookupExit tests for it when the user
        // leaves the field with a text in it.
        edit->SetCustomValue(0);
        into.add(edit, 0, caption, labelName);
    };
    partnerFilter(partnerForm, customer, EditVevo, "EditVevo", "&Vevő", "lbEditVevo");
    partnerFilter(partnerForm, customer, EditVevoContact, "EditVevoContact", "Kapcsolattartó", "lbEditVevoContact");
    partnerFilter(partnerForm, customer, EditLizing, "EditLizing", "&Finanszírozó", "lbEditLizing");
    partnerFilter(partnerForm, customer, EditLizingContact, "EditLizingContact", "Kapcsolattartó",
                  "lbEditLizingContact");
    chk_vehicle_leasing_own_managed_search = new QCheckBox(ufText(4300622, "Ügyfél intézi"), customer);
    chk_vehicle_leasing_own_managed_search->setObjectName(QStringLiteral("chk_vehicle_leasing_own_managed_search"));
    chk_vehicle_leasing_own_managed_search->setTristate(true);
    // Starts in the third state, so a fresh search page says neither yes nor no.
    chk_vehicle_leasing_own_managed_search->setCheckState(Qt::PartiallyChecked);
    partners->addWidget(chk_vehicle_leasing_own_managed_search, partners->rowCount(), 1);
    // Never shown to the user here: wirePartnerEdit needs a memo for the partner's details, and
    // the six partner filters share this one. It must be created before they are wired, since the
    // handlers keep a copy of the pointer.
    MemoSearch = ufNamed<QPlainTextEdit>(customer, "MemoSearch");
    MemoSearch->setVisible(false);
    customerRow->addLayout(partners, 1);
    // The empty handler is intended: these edits are search filters, not fields of the record, so
    // a new partner must not mark the card as changed.
    wirePartnerEdit(EditVevo, MemoSearch, 0, [] {});
    wirePartnerEdit(EditVevoContact, MemoSearch, 0, [] {});
    // The financier's chooser opens on the financing partners.
    wirePartnerEdit(EditLizing, MemoSearch, 70, [] {});
    wirePartnerEdit(EditLizingContact, MemoSearch, 0, [] {});
    PageControllSearch->addTab(customer, ufText(0, "Vevői adat keresés"));
    auto *supplier = new QWidget(PageControllSearch);
    supplier->setObjectName(QStringLiteral("PageSupplierSearch"));
    auto *supplierRow = new QHBoxLayout(supplier);
    auto *purchase = new QGroupBox(ufText(0, "Beszerzés típus"), supplier);
    purchase->setObjectName(QStringLiteral("GB_BeszerTip"));
    auto *purchaseBoxes = new QVBoxLayout(purchase);
    const char *const purchaseNames[][2] = {
        {"CHBLok_Idegen", "Idegen"}, {"CHBLok_Bizomanyos", "Bizományos"}, {"CHBLok_Megvett", "Megvásárolt"}};
    for (int i = 0; i < 3; ++i) {
        CHBLok[i] = new QCheckBox(ufText(0, purchaseNames[i][1]), purchase);
        CHBLok[i]->setObjectName(QLatin1String(purchaseNames[i][0]));
        purchaseBoxes->addWidget(CHBLok[i]);
    }
    cb_Beszamitas = new QCheckBox(ufText(2205277, "Jármű beszámítás"), purchase);
    cb_Beszamitas->setObjectName(QStringLiteral("cb_Beszamitas"));
    purchaseBoxes->addWidget(cb_Beszamitas);
    auto *tradeIn = ufNamed<TZComboEdit>(purchase, "cmbe_ugk_own_order_no_Search");
    cmbe_ugk_own_order_no_Search = tradeIn;
    // toggled is not emitted for the initial state, so the edit is disabled here to agree with the
    // unticked box.
    cmbe_ugk_own_order_no_Search->setEnabled(false);
    purchaseBoxes->addWidget(cmbe_ugk_own_order_no_Search);
    connect(tradeIn, &TZComboEdit::OnButtonClick, this, [this] { ChooseTradeInVehicle(cmbe_ugk_own_order_no_Search); });
    // The trade-in's order number counts only with its box ticked.
    connect(cb_Beszamitas, &QCheckBox::toggled, this, [this, tradeIn](bool on) {
        // Unticking clears the text and the value behind it, so no order number stays behind in
        // the disabled edit. Ticking again starts from an empty field.
        tradeIn->setEnabled(on);
        if (!on) {
            tradeIn->clear();
            tradeIn->SetCustomValue(QString());
        }
    });
    supplierRow->addWidget(purchase);
    auto *stockBox = new QGroupBox(ufText(4300169, "Készlet"), supplier);
    stockBox->setObjectName(QStringLiteral("rgVehicleStock"));
    auto *stockButtons = new QVBoxLayout(stockBox);
    const auto stockButton = [&](QRadioButton *&b, const char *name, const char *caption) {
        b = new QRadioButton(ufText(0, caption), stockBox);
        b->setObjectName(QLatin1String(name));
        stockButtons->addWidget(b);
    };
    stockButton(rgVehicleStockInStock, "rgVehicleStockInStock", "Készleten");
    stockButton(rgVehicleStockNotInStock, "rgVehicleStockNotInStock", "Nincs készleten");
    stockButton(rgVehicleStockAll, "rgVehicleStockAll", "Mind");
    // The three buttons share the group box as parent and so exclude each other. With one checked
    // from the start, exactly one is always checked.
    rgVehicleStockAll->setChecked(true);
    cbSTOCK_ELIMINATION_INDICATOR_Search = new QCheckBox(ufText(2205969, "Készletről kivezetett jármű"), stockBox);
    cbSTOCK_ELIMINATION_INDICATOR_Search->setObjectName(QStringLiteral("cbSTOCK_ELIMINATION_INDICATOR_Search"));
    stockButtons->addWidget(cbSTOCK_ELIMINATION_INDICATOR_Search);
    cbASSET_FLG_Search = new QCheckBox(ufText(2060612, "Tárgyi eszköz"), stockBox);
    cbASSET_FLG_Search->setObjectName(QStringLiteral("cbASSET_FLG_Search"));
    stockButtons->addWidget(cbASSET_FLG_Search);
    supplierRow->addWidget(stockBox);
    auto *sellerBox = new QGridLayout;
    UfForm sellerForm(sellerBox, 1);
    partnerFilter(sellerForm, supplier, EditSeller, "EditSeller", "&Eladó", "lbEditSeller");
    partnerFilter(sellerForm, supplier, EditSellerContact, "EditSellerContact", "Kapcsolattartó",
                  "lbEditSellerContact");
    supplierRow->addLayout(sellerBox, 1);
    wirePartnerEdit(EditSeller, MemoSearch, 0, [] {});
    wirePartnerEdit(EditSellerContact, MemoSearch, 0, [] {});
    auto *projectRow = new QWidget(supplier);
    auto *projectLayout = new QHBoxLayout(projectRow);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    e_project_search = ufLine(projectRow, "e_project_search", true);
    // The line is read-only and gets its text from the project chooser or the opener; its events
    // pass through the card's event filter.
    e_project_search->installEventFilter(this);
    b_prjsel_search = new TZButton(QStringLiteral("..."), projectRow);
    b_prjsel_search->setObjectName(QStringLiteral("b_prjsel_search"));
    projectLayout->addWidget(e_project_search, 1);
    projectLayout->addWidget(b_prjsel_search);
    connect(b_prjsel_search, &QPushButton::clicked, this, [this] { b_prjsel_searchClick(); });
    QLabel *projectLabel = sellerForm.add(projectRow, 0, "Projekt", "l_project_search");
    // Projects are offered only where the installation keeps them.
    Tdata_mod *projects = Tdata_mod::Instance();
    // Without the data module the flag counts as false and the filter stays hidden. Label and row
    // are hidden separately, because the label sits in the grid beside the row, not inside it.
    const bool projectExists = projects && projects->GetSysParamFlag(QStringLiteral("project_exists"));
    projectLabel->setVisible(projectExists);
    projectRow->setVisible(projectExists);
    chk_list_box_sites = new QListWidget(supplier);
    chk_list_box_sites->setObjectName(QStringLiteral("chk_list_box_sites"));
    supplierRow->addWidget(chk_list_box_sites, 1);
    PageControllSearch->addTab(supplier, ufText(0, "Szállítói adat keresés"));
    auto *dates = new QWidget(PageControllSearch);
    dates->setObjectName(QStringLiteral("PageDateSearch"));
    auto *dateGrid = new QGridLayout(dates);
    const char *const dateNames[][2] = {
        {"CHBDatum_uzembehely", "Üzembehelyezés"}, {"CHBDatum_Forgalmi", "Műszaki érv."},
        {"CHBDatum_Zkartya", "Zöldkártya érv."},   {"CHBDatum_gyarigar", "Gyári garancia"},
        {"CHBDatum_Szerzodes", "Szerződés dátuma"}, {"CHBDatum_Bizujszerz", "Biz. ujra szerz."},
        {"CHBDatum_EXPECTED_RELEASE", "Vállalt teljesítés"}, {"CHBDatum_Atadas", "Átadás"},
        {"CHBDatum_beszerz", "Beszerzés"},          {"CHBDatum_Szamlazas", "Számlázás"},
        {"CHBDatum_allapot", "Állapot felmérés"},   {"CHBDatum_STORNO_DATE", "Törölve"},
        {"CHBDatum_UtMod", "Utolsó módosítás"}};
    for (int i = 0; i < 13; ++i) {
        CHBDatum[i] = new QCheckBox(ufText(0, dateNames[i][1]), dates);
        CHBDatum[i]->setObjectName(QLatin1String(dateNames[i][0]));
        // Five boxes a row: the last of the 13, index 12, goes to row 2, column 2. That leaves row
        // 3 free for the date range below.
        dateGrid->addWidget(CHBDatum[i], i / 5, i % 5);
    }
    sDatumTol = ufDate(dates, "sDatumTol");
    sDatumIg = ufDate(dates, "sDatumIg");
    CHBDatum_Null = new QCheckBox(ufText(0, "Nem kitöltött dátum"), dates);
    CHBDatum_Null->setObjectName(QStringLiteral("CHBDatum_Null"));
    dateGrid->addWidget(sDatumTol, 3, 0);
    dateGrid->addWidget(sDatumIg, 3, 1);
    dateGrid->addWidget(CHBDatum_Null, 3, 2);
    btn_set_date_supp = new TZButton(QStringLiteral("..."), dates);
    btn_set_date_supp->setObjectName(QStringLiteral("btn_set_date_supp"));
    dateGrid->addWidget(btn_set_date_supp, 3, 3);
    PageControllSearch->addTab(dates, ufText(0, "Dátum keresés"));
    buildOtherCriteriaPage();
    page->addWidget(PageControllSearch);
    // While the colour list is open the search is not the default button: Enter picks the colour.
    if (QComboBox *colours = ufPickCombo(cmbboxColour_Search)) {
        colours->view()->installEventFilter(this);
    }
    // The press is seen before the tab row switches; it is handled once it has.
    PageControllSearch->tabBar()->installEventFilter(this);
    // Comes after the filter pages are complete, because it works on the fields made above.
    wireSearchMarkers();

    auto *buttons = new QHBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(ufText(id, caption), PageUsedCars);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btn_search, "btn_search", 0, "Keresés");
    // Enter on the search tab searches.
    btn_search->setDefault(true);
    button(btnNew, "btnNew", 0, "&Felvitel");
    button(Btn_del, "Btn_del", 0, "Alap.felt.betöltés");
    button(b_sscsave, "b_sscsave", 0, "Feltétel &mentése");
    button(btn_feltetelek, "btn_feltetelek", 0, "Feltételek");
    button(btnDatas, "btnDatas", 0, "&Módosítás");
    button(btnSale, "btnSale", 0, "Értékesítés");
    button(btnPurchase, "btnPurchase", 0, "&Ármegadás");
    button(btnDelete, "btnDelete", 0, "&Törlés");
    button(btnPrint, "btnPrint", 0, "Nyomtatás");
    button(btnExport, "btnExport", 0, "Export");
    button(btnSync, "btnSync", 0, "Szinkron");
    button(btnDefineFields, "btnDefineFields", 1003197, "Define");
    button(btnSetViewType, "btnSetViewType", 4300083, "Normál nézet");
    button(btn_hide_search, "btn_hide_search", 0, "Szűrők");
    btn_hide_search->setCheckable(true);
    buttons->addStretch();
    cbGridColorsEnabled = new QCheckBox(ufText(0, "Táblázat színezése"), PageUsedCars);
    cbGridColorsEnabled->setObjectName(QStringLiteral("cbGridColorsEnabled"));
    cbGridColorsEnabled->setChecked(true);
    buttons->addWidget(cbGridColorsEnabled);
    // The row colours are chosen while painting, so a repaint is enough and the query need not run
    // again. The signal is clicked, so a state set by code does not repaint by itself.
    connect(cbGridColorsEnabled, &QCheckBox::clicked, this, [this] { tvSearch->viewport()->update(); });
    sBtnKilepes = new TZButton(ufText(0, "Kilépés"), PageUsedCars);
    sBtnKilepes->setObjectName(QStringLiteral("sBtnKilepes"));
    buttons->addWidget(sBtnKilepes);
    page->addLayout(buttons);

    // Creates tvSearch, so everything that touches the view has to follow this call.
    buildResultViews(page);
    tvSearch->SetMultiSelect(true);
    tvSearch->OnCustomDrawRow = [this](int row, bool selected, QColor &, QColor &brush) {
        // The row on screen is not the position in the query once the list is sorted or grouped,
        // so it is translated before ValueAt. A negative position has no record behind it and
        // keeps its normal look.
        const int position = tvSearch->RowPosition(row);
        if (selected || position < 0 || !qrySearch->Active() || !cbGridColorsEnabled->isChecked())
            return;
        const auto value = [&](const char *field) {
            const TField *f = qrySearch->FindField(QLatin1String(field));
            // A field missing from the result is treated like a null value, so the row is merely
            // coloured without it.
            return f ? qrySearch->ValueAt(position, f) : QVariant();
        };
        const QVariant site = value("SITE_ID"), status = value("CUSTOMER_STATUS");
        // A row without a site counts as the session's own. With session site 3, a row of site 5
        // passes true as the first argument, and one of site 3 or of no site passes false.
        const int rgb = qiro::vehiclesales::UcarRowColour(!site.isNull() && site.toInt() != GetSessionSiteId().toInt(),
                                                          !status.isNull(), status.toInt());
        // 0 means no special colour and leaves the brush alone, so pure black cannot be asked for
        // this way.
        if (rgb)
            brush = QColor::fromRgb(QRgb(rgb));
    };
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { dsCarsDataChange(); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        // The double click is a short cut for the button, so it must respect the same enabled
        // state. Otherwise it would open a record that the button does not offer.
        if (btnDatas->isEnabled())
            btnDatasClick();
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(btnSetViewType, &QPushButton::clicked, this, [this] { btnSetViewTypeClick(); });
    connect(btn_hide_search, &QPushButton::clicked, this, [this] { btn_hide_searchClick(); });
    connect(btnDatas, &QPushButton::clicked, this, [this] { btnDatasClick(); });
    connect(btnSale, &QPushButton::clicked, this, [this] { btnSaleClick(); });
    connect(btnPurchase, &QPushButton::clicked, this, [this] { btnPurchaseClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnSync, &QPushButton::clicked, this, [this] { btnSyncClick(); });
    // Print and export go through one method; true prints and false, on the line below, exports.
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(true); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnPrintClick(false); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(Btn_del, &QPushButton::clicked, this, [this] { Btn_delClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(sBtnKilepes, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmUcar::buildVehiclePage()
{
    auto *outer = new QVBoxLayout(PageShow);
    PageControll_Car_Datas = new QTabWidget(PageShow);
    PageControll_Car_Datas->setObjectName(QStringLiteral("PageControll_Car_Datas"));
    outer->addWidget(PageControll_Car_Datas);
    gPageVetel = new QWidget(PageControll_Car_Datas);
    gPageVetel->setObjectName(QStringLiteral("gPageVetel"));
    gPageCar = new QWidget(PageControll_Car_Datas);
    gPageCar->setObjectName(QStringLiteral("gPageCar"));
    PageControll_Car_Datas->addTab(gPageVetel, ufText(0, "Beszerzés"));
    PageControll_Car_Datas->addTab(gPageCar, ufText(0, "Jármű adatok"));
    gPageOptions = new QWidget(PageControll_Car_Datas);
    gPageOptions->setObjectName(QStringLiteral("gPageOptions"));
    PageControll_Car_Datas->addTab(gPageOptions, ufText(1000704, "Felszereltség"));
    qryOptions = std::make_unique<TZRpcClientDBQuery>();
    qryOptions->Name = QStringLiteral("qryOptions");
    qryOptions->SetOwner(this);
    // Uses the same session as the other queries of the card.
    qryOptions->SetSession(RegisterSession());
    dsOptions = std::make_unique<TDataSource>();
    dsOptions->SetDataSet(qryOptions.get());
    auto *options = new QVBoxLayout(gPageOptions);
    gridOptions = new TZcxGrid(gPageOptions);
    gridOptions->setObjectName(QStringLiteral("gridOptions"));
    tvOptions = CreateRegisterView(
        gridOptions, {{QStringLiteral("OPTIONS_NAME"), 1000704, QStringLiteral("Felszereltség"), true}}, dsOptions.get());
    tvOptions->setObjectName(QStringLiteral("tvOptions"));
    tvOptions->installEventFilter(this);
    // The grid's pop-up menu: the same two commands as its keys and buttons.
    auto *optionsMenu = new QMenu(tvOptions);
    optionsMenu->setObjectName(QStringLiteral("pmOptions"));
    // The menu, the buttons below and their handlers all end in AddEquipment and DeleteEquipment,
    // so checks and marks belong into those two methods and not into one of the ways to them.
    QAction *insertOption = optionsMenu->addAction(ufText(9000995, "Beszúrás"), this, [this] { AddEquipment(); });
    insertOption->setObjectName(QStringLiteral("Insert2"));
    insertOption->setShortcut(QKeySequence(Qt::Key_Insert));
    QAction *deleteOption = optionsMenu->addAction(ufText(1008794, "Törlés"), this, [this] { DeleteEquipment(); });
    deleteOption->setObjectName(QStringLiteral("Delete2"));
    deleteOption->setShortcut(QKeySequence(Qt::Key_Delete));
    tvOptions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvOptions, &QWidget::customContextMenuRequested, this, [this, optionsMenu](const QPoint &pos) {
        // A scroll area reports this position in the coordinates of its viewport, so it is mapped
        // from the viewport. Mapped from the view itself, the menu would be off by the header and
        // frame.
        optionsMenu->popup(tvOptions->viewport()->mapToGlobal(pos));
    });
    options->addWidget(gridOptions, 1);
    auto *optionButtons = new QHBoxLayout;
    btnOptionsInsert = new TZButton(ufText(1008795, "Insert"), gPageOptions);
    btnOptionsInsert->setObjectName(QStringLiteral("btnOptionsInsert"));
    btnOptionsDelete = new TZButton(ufText(1008794, "Delete"), gPageOptions);
    btnOptionsDelete->setObjectName(QStringLiteral("btnOptionsDelete"));
    optionButtons->addWidget(btnOptionsInsert);
    optionButtons->addWidget(btnOptionsDelete);
    optionButtons->addStretch();
    options->addLayout(optionButtons);
    connect(btnOptionsInsert, &QPushButton::clicked, this, [this] { AddEquipment(); });
    connect(btnOptionsDelete, &QPushButton::clicked, this, [this] { DeleteEquipment(); });

    // The vehicle.
    auto *carGrid = new QGridLayout(gPageCar);
    UfForm car(carGrid, 3);
    aMarka = new QComboBox(gPageCar);
    aMarka->setObjectName(QStringLiteral("aMarka"));
    // The brand id goes into the item data and only the name is shown, so code must find an entry
    // by its data and not by its place in the list. The brands are read once, when the card is
    // built.
    for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
        aMarka->addItem(r.value(QStringLiteral("BRAND")).toString(), r.value(QStringLiteral("BRAND_ID")).toInt());
    car.add(aMarka, 1010194, "Márka");
    const auto text = [&](QLineEdit *&e, const char *name, int id, const char *caption,
                          const char *labelName = nullptr) {
        e = ufLine(gPageCar, name);
        car.add(e, id, caption, labelName);
    };
    const auto pick = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        e = ufPickList(gPageCar, name);
        car.add(ufPickCombo(e), id, caption);
    };
    const auto number = [&](TZCustomNumEdit *&e, const char *name, int decimals, int id, const char *caption) {
        e = ufNumber(gPageCar, name, decimals);
        car.add(e, id, caption);
    };
    const auto date = [&](TZDateEdit *&e, const char *name, int id, const char *caption,
                          const char *labelName = nullptr) {
        e = ufDate(gPageCar, name);
        car.add(e, id, caption, labelName);
    };
    pick(aModel, "aModel", 1008314, "Model");
    pick(aModelYear, "aModelYear", 1010142, "Model év");
    pick(aType, "aType", 1000704, "Felszereltség");
    pick(aDesign, "aDesign", 1004517, "Kivitel");
    pick(aMotorType, "aMotorType", 1000712, "Motortípus");
    pick(aColor, "aColor", 1004324, "Szín");
    text(aLicensePlateNumber, "aLicensePlateNumber", 1001052, "Rendszám", "lbLicensePlateNumber");
    text(aVinNumber, "aVinNumber", 1004250, "Alvázszám", "lbVinNumber");
    text(aMotorSerialNumber, "aMotorSerialNumber", 1004066, "Motorszám", "lbMotorSerialNumber");
    number(aMotorCylinderCapacity, "aMotorCylinderCapacity", 0, 0, "Hengerűrtartalom");
    number(aMotorPerformanceKW, "aMotorPerformanceKW", 0, 0, "Teljesítmény (kW)");
    aFuel = ufNamed<TZComboEdit>(gPageCar, "aFuel");
    aFuel->SetCustomValue(0);
    car.add(aFuel, 0, "Üzemanyag");
    number(aFuelTankCapacity, "aFuelTankCapacity", 0, 0, "Tank (l)");
    number(aFuelAvgEconomy, "aFuelAvgEconomy", 1, 0, "Átlagfogyasztás");
    aFuelAvgEconomy->SetDisplayFormat(QStringLiteral("0.00"));
    number(aMass, "aMass", 0, 0, "Saját tömeg");
    number(aMassTotal, "aMassTotal", 0, 0, "Össztömeg");
    number(aNUMBER_OF_PASSENGERS, "aNUMBER_OF_PASSENGERS", 0, 0, "Szállítható személyek");
    cmbEXHAUST_EMISSION_STANDARD = new QComboBox(gPageCar);
    cmbEXHAUST_EMISSION_STANDARD->setObjectName(QStringLiteral("cmbEXHAUST_EMISSION_STANDARD"));
    // Index 0 is "Euro 1" and index 5 is "Euro 6", so the class is the index plus one.
    for (int i = 1; i <= 6; ++i)
        cmbEXHAUST_EMISSION_STANDARD->addItem(QStringLiteral("Euro %1").arg(i));
    car.add(cmbEXHAUST_EMISSION_STANDARD, 0, "Környezetvédelmi besorolás");
    text(aEnvironmentRate, "aEnvironmentRate", 0, "Környezetvédelmi osztály");
    text(aEurotaxCode, "aEurotaxCode", 0, "Eurotax kód");
    text(aVehicleLicenceNumber, "aVehicleLicenceNumber", 0, "Forg.eng.szám", "lbVehicleLicenceNumber");
    text(ebVEHICLE_REGISTRATION_CARD_NUM, "ebVEHICLE_REGISTRATION_CARD_NUM", 0, "Törzskönyvi szám",
         "lbVEHICLE_REGISTRATION_CARD_NUM");
    text(aGreenCardNumber, "aGreenCardNumber", 0, "Zöldkártya szám", "lbGreenCardNumber");
    date(aFirstInstallDate, "aFirstInstallDate", 0, "Első üz.hely", "lbFirstInstallDate");
    date(aVehicleLicenceValidityDate, "aVehicleLicenceValidityDate", 0, "Műszaki érv.",
         "lbVehicleLicenceValidityDate");
    date(aGreenCardValidityDate, "aGreenCardValidityDate", 0, "Zöldkártya érv.", "lbGreenCardValidityDate");
    date(aGuaranteeValidityDate, "aGuaranteeValidityDate", 0, "Gyári garancia vége");
    auto *product = new QWidget(gPageCar);
    auto *productRow = new QHBoxLayout(product);
    productRow->setContentsMargins(0, 0, 0, 0);
    dePRODUCT_DATE = ufDate(product, "dePRODUCT_DATE");
    cb_product_date_only_year = new QCheckBox(ufText(0, "Csak év"), product);
    cb_product_date_only_year->setObjectName(QStringLiteral("cb_product_date_only_year"));
    productRow->addWidget(dePRODUCT_DATE, 1);
    productRow->addWidget(cb_product_date_only_year);
    car.add(product, 0, "Gyártás év/hó", "lbProductDate");
    // toggled also comes when code changes the box, so loading a record sets the right parts of
    // the date edit as well.
    connect(cb_product_date_only_year, &QCheckBox::toggled, this,
            [this](bool on) { dePRODUCT_DATE->SetDatePart(on ? TDateParts(1) : TDateParts(3)); });
    number(aTachometerState, "aTachometerState", 0, 0, "Km óra állás");
    number(aNumberOfOwner, "aNumberOfOwner", 0, 0, "Tulajdonosok száma");
    dblcmbVehicleClass = new QComboBox(gPageCar);
    dblcmbVehicleClass->setObjectName(QStringLiteral("dblcmbVehicleClass"));
    // The blank entry carries -1, so "no class" can be selected and is still different from an
    // entry with the id 0.
    dblcmbVehicleClass->addItem(QString(), -1);
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select record_id id, description from params_name where upper(table_id) = "
                            "'VEHICLE_CLASS' and lang_id = :plang order by record_id"),
             {{QStringLiteral("plang"), RegisterLanguageId()}}))
        dblcmbVehicleClass->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(),
                                    r.value(QStringLiteral("ID")).toInt());
    car.add(dblcmbVehicleClass, 0, "Jármű osztály");
    // Without the data module the switch counts as off and the field takes up to 30 characters, so
    // that older and non-standard chassis numbers fit.
    const bool vin17 = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("vin_number_17"));
    aVinNumber->setMaxLength(vin17 ? 17 : 30);

    // The purchase.
    auto *buyGrid = new QGridLayout(gPageVetel);
    UfForm buy(buyGrid, 2);
    aSajatrendelesszam = ufLine(gPageVetel, "aSajatrendelesszam", true);
    buy.add(aSajatrendelesszam, 0, "Saját rendelési szám");
    aVevoiStatus = new QComboBox(gPageVetel);
    aVevoiStatus->setObjectName(QStringLiteral("aVevoiStatus"));
    // -1 stands for no status, as in the vehicle class list. This list offers every status,
    // whereas the filter list in ZFormCreate leaves out status 2.
    aVevoiStatus->addItem(QString(), -1);
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select id, paramsname('UCAR_CUSTOMER_STATUS', :plang, id) description "
                            "from ucar_customer_status order by id"),
             {{QStringLiteral("plang"), RegisterLanguageId()}}))
        aVevoiStatus->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ID")).toInt());
    buy.add(aVevoiStatus, 1010297, "Vevői státusz");
    auto *types = new QWidget(gPageVetel);
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    aBeszerzesModja = new QButtonGroup(this);
    aBeszerzesModja->setObjectName(QStringLiteral("aBeszerzesModja"));
    // The counter gives caption, object name and button id together: 0 is "Idegen", 1
    // "Bizományos", 2 "Megvásárolt". It must go up only in addButton, after the two other uses.
    int id = 0;
    for (QRadioButton **b : {&rbIdegen, &rbBizomanyos, &rbMegvasarolt}) {
        static const char *const names[] = {"Idegen", "Bizományos", "Megvásárolt"};
        *b = new QRadioButton(ufText(0, names[id]), types);
        (*b)->setObjectName(QStringLiteral("rb%1").arg(id));
        aBeszerzesModja->addButton(*b, id++);
        typeRow->addWidget(*b);
    }
    buy.add(types, 1008902, "Beszerzés típusa");
    aBeszerzesDate = ufDate(gPageVetel, "aBeszerzesDate");
    buy.add(aBeszerzesDate, 1010450, "Beszerzés dátuma");
    aBeszerBizSzama = ufLine(gPageVetel, "aBeszerBizSzama");
    buy.add(aBeszerBizSzama, 0, "Besz.biz.száma");
    cuePURCHASE_PRICE = ufAmount(gPageVetel, "cuePURCHASE_PRICE");
    buy.add(cuePURCHASE_PRICE, 1010462, "&Bruttó beszerzési ár");
    aTervBrAr = ufAmount(gPageVetel, "aTervBrAr");
    buy.add(aTervBrAr, 1000182, "Eladási ár");
    aTervMinAr = ufAmount(gPageVetel, "aTervMinAr");
    buy.add(aTervMinAr, 1010460, "&Minimum ár");
    aSzerzBrAr = ufAmount(gPageVetel, "aSzerzBrAr");
    buy.add(aSzerzBrAr, 0, "Bizományosi szerződéses ár");
    aElado = ufNamed<TZComboEdit>(gPageVetel, "aElado");
    aElado->SetCustomValue(0);
    buy.add(aElado, 1010447, "&Eladó");
    aMemoElado = ufNamed<QPlainTextEdit>(gPageVetel, "aMemoElado");
    aMemoElado->setReadOnly(true);
    aMemoElado->setMaximumHeight(48);
    buy.add(aMemoElado, 0, "Eladó adatai");
    // A new seller marks position 14 and can also change whether the purchase voucher button
    // applies, so both follow in the same handler.
    wirePartnerEdit(aElado, aMemoElado, 0, [this] {
        set_gl_modestr(14);
        UpdatePurchaseVoucherButton();
    });
    aUtolsoMode = ufDate(gPageVetel, "aUtolsoMode");
    aUtolsoMode->SetReadOnly(true);
    buy.add(aUtolsoMode, 0, "Utolsó módosítás");
    aUtolsoModosito = ufLine(gPageVetel, "aUtolsoModosito", true);
    buy.add(aUtolsoModosito, 0, "Utolsó módosító");
    aSiteCode = ufLine(gPageVetel, "aSiteCode", true);
    buy.add(aSiteCode, 0, "Telephely");
    dblcmbSiteName = ufNamed<QComboBox>(gPageVetel, "dblcmbSiteName");
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select site_id, code, name from site where deleted is null order by code")))
        dblcmbSiteName->addItem(r.value(QStringLiteral("NAME")).toString(), r.value(QStringLiteral("SITE_ID")).toInt());
    dblcmbSiteName->setProperty("siteCodes", QVariant());
    buy.add(dblcmbSiteName, 0, "Telephely neve");
    // activated comes only from a choice by the user, not from setCurrentIndex in code. The combo
    // holds just the name and the id, so the code for the header is fetched by the id.
    connect(dblcmbSiteName, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (gl_loading)
            return;
        const QVariantMap r = RegisterQueryRow(QStringLiteral("select code from site where site_id = :s"),
                                               {{QStringLiteral("s"), dblcmbSiteName->currentData()}});
        ebSiteCode->setText(r.value(QStringLiteral("CODE")).toString());
        set_gl_modestr(65);
    });
    cmbePURCHASE_USR = ufNamed<TZComboEdit>(gPageVetel, "cmbePURCHASE_USR");
    cmbePURCHASE_USR->SetCustomValue(0);
    buy.add(cmbePURCHASE_USR, 0, "Besz. ügyintéző");
    cmbeCONDITION_SURVEYING_USR = ufNamed<TZComboEdit>(gPageVetel, "cmbeCONDITION_SURVEYING_USR");
    cmbeCONDITION_SURVEYING_USR->SetCustomValue(0);
    buy.add(cmbeCONDITION_SURVEYING_USR, 0, "Felvevő");
    deCONDITION_SURVEYING_DATE = ufDate(gPageVetel, "deCONDITION_SURVEYING_DATE");
    buy.add(deCONDITION_SURVEYING_DATE, 0, "Állapot felmérés");
    wireUserEdit(cmbePURCHASE_USR, 48);
    wireUserEdit(cmbeCONDITION_SURVEYING_USR, 49);
    // textChanged also comes when a record fills the field, so without the gl_loading test a
    // merely loaded card would count as changed.
    connect(deCONDITION_SURVEYING_DATE, &QLineEdit::textChanged, this, [this] {
        if (!gl_loading)
            set_gl_modestr(50);
    });
    aMegjegyzes = new QPlainTextEdit(gPageVetel);
    aMegjegyzes->setObjectName(QStringLiteral("aMegjegyzes"));
    aMegjegyzes->setMaximumHeight(90);
    buy.add(aMegjegyzes, 0, "Jármű megjegyzés");
    lMemoLength = new QLabel(gPageVetel);
    lMemoLength->setObjectName(QStringLiteral("lMemoLength"));
    lMemoLength->setVisible(false);
    buyGrid->addWidget(lMemoLength, buyGrid->rowCount(), 1);
}

// First filling of the card, called once by the constructor: status filter, pick lists, and the
// start state of tabs and buttons. It does not load a vehicle.
void TfrmUcar::ZFormCreate()
{
    gl_loading = true;
    // The guard clears the flag on every way out, also when a query throws. It sets false and not
    // the former value, so a caller that is loading itself must raise the flag again afterwards.
    const auto done = qScopeGuard([this] { gl_loading = false; });
    gl_locked = gl_cancelled = false;
    // Status 2 is never offered as a filter.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select id, paramsname('UCAR_CUSTOMER_STATUS', :plang, id) description "
                            "from ucar_customer_status where id not in (2) order by id"),
             {{QStringLiteral("plang"), RegisterLanguageId()}})) {
        auto *item = new QListWidgetItem(r.value(QStringLiteral("DESCRIPTION")).toString(), ChkListBoxVevoiStatusz);
        // The id is kept with the item because status 2 is left out and the place in the list no
        // longer tells it: with the ids 1, 2 and 3, the second line would be status 3.
        item->setData(Qt::UserRole, r.value(QStringLiteral("ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a box only once it has a check state, so even the unticked state must
        // be set.
        item->setCheckState(Qt::Unchecked);
    }
    // The values in use on used vehicles (with the active codes of new vehicles where
    // they have them) as pick lists of the search and of the vehicle page.
    static const struct
    {
        // These are pointers to members, not to widgets. The static table is therefore built once
        // and serves any later card through this->*.
        QLineEdit *TfrmUcar::*search, *TfrmUcar::*card;
        const char *sql;
    } pickLists[] = {
        {&TfrmUcar::cmbboxModel_Search, &TfrmUcar::aModel,
         "select distinct c.modell result from vehicle_order o, car c where o.new_used_flag = 'used' and "
         "c.car_id = GET_CAR_ID_BY_CAR_GUID(NULL, o.car_guid, o.customer_status) and c.deleted is null "
         "union select model from ncar_model where deleted is null"},
        {&TfrmUcar::cmbboxModelYear_Search, &TfrmUcar::aModelYear,
         "select distinct o.model_year result from vehicle_order o where o.new_used_flag = 'used'"},
        {&TfrmUcar::cmbboxType_Search, &TfrmUcar::aType,
         "select distinct c.felszereltseg result from vehicle_order o, car c where o.new_used_flag = 'used' and "
         "c.car_id = GET_CAR_ID_BY_CAR_GUID(NULL, o.car_guid, o.customer_status) and c.deleted is null "
         "union select type from ncar_type where deleted is null"},
        {&TfrmUcar::cmbboxDesign_Search, &TfrmUcar::aDesign,
         "select distinct c.kivitel result from vehicle_order o, car c where o.new_used_flag = 'used' and "
         "c.car_id = GET_CAR_ID_BY_CAR_GUID(NULL, o.car_guid, o.customer_status) and c.deleted is null "
         "union select design from ncar_design where deleted is null"},
        {&TfrmUcar::cmbboxMotorType_Search, &TfrmUcar::aMotorType,
         "select distinct c.motor_type result from vehicle_order o, car c where o.new_used_flag = 'used' and "
         "c.car_id = GET_CAR_ID_BY_CAR_GUID(NULL, o.car_guid, o.customer_status) and c.deleted is null "
         "union select motortype from ncar_motortype where deleted is null"},
        {&TfrmUcar::cmbboxColour_Search, &TfrmUcar::aColor,
         "select distinct c.colour result from vehicle_order o, car c where o.new_used_flag = 'used' and "
         "c.car_id = GET_CAR_ID_BY_CAR_GUID(NULL, o.car_guid, o.customer_status) and c.deleted is null"},
    };
    for (const auto &list : pickLists) {
        // Both fields of a table row must come from ufPickList, since ufPickCombo finds the combo
        // through the parent of the edit.
        QComboBox *search = ufPickCombo(this->*list.search);
        QComboBox *card = ufPickCombo(this->*list.card);
        try {
            // Runs once for a pair: the card's combo gets a copy of the search combo's entries
            // below, so six queries fill twelve lists.
            FillPickListFromQuery(QString::fromUtf8(list.sql), search, this, search->objectName());
        } catch (const std::exception &) {
            // Without its list the field still takes any text.
        }
        QStringList items;
        for (int i = 0; i < search->count(); ++i)
            items << search->itemText(i);
        card->clear();
        card->addItems(items);
        // Adding entries to an empty combo selects the first one. Without the reset, the first
        // model of the list would stand in the search as a filter and on the card as a value.
        search->setCurrentIndex(-1);
        card->setCurrentIndex(-1);
    }
    // The search tab is made current before the others are hidden, because hiding the current tab
    // would make the tab widget pick another one.
    PageControlMain->setCurrentWidget(PageUsedCars);
    for (QWidget *p : {PageShow, PageSale, PageMerleg, PageListak, PageMoney, PageCarSendToSite, PageCarRequest})
        PageControlMain->setTabVisible(PageControlMain->indexOf(p), false);
    // These work on found vehicles, and a new card has no result yet.
    for (TZButton *b : {btnDatas, btnPurchase, btnSale, btnDelete, btnPrint, btnExport, btnSync})
        b->setEnabled(false);
    ShowBasicDataPanels(false);
}

void TfrmUcar::applySystemSwitches()
{
    // Without the data module no switch can be read, and the fields keep the settings they were
    // built with.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Whole numbers of the vehicle show without decimals.
    for (TZCustomNumEdit *e : {aNumberOfOwner, aMass, aMassTotal, aTachometerState, aFuelTankCapacity}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat(QStringLiteral("0"));
    }
    // Where vehicles enter the stock by internal vouchers, the asset mark is not kept.
    if (dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")))
        cbASSET_FLG_Search->setVisible(false);
    // Typing this many characters into a partner edit opens its chooser.
    const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
    for (TZComboEdit *e : {aElado, EditVevo, EditLizing, EditSeller})
        e->SetAutoClickLength(autoClick);
    // Without green cards their number and validity stay read-only whatever enables the page.
    if (!dm->GetSysParamFlag(QStringLiteral("need_green_valid"))) {
        aGreenCardValidityDate->setReadOnly(true);
        aGreenCardNumber->setReadOnly(true);
        aGreenCardValidityDate->setProperty("SoftDisabled", true);
        aGreenCardNumber->setProperty("SoftDisabled", true);
    }
}

// The last step before exec() in both openers. gl_single_vehicle must be set before it: true goes
// straight to the finance page of the vehicle already loaded, false prepares the search tab.
void TfrmUcar::SetUpCardOnShow()
{
    // The sites searched: the session's own ticked.
    chk_list_box_sites->clear();
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select site_id, code, name from site where deleted is null order by code"))) {
        auto *item = new QListWidgetItem(r.value(QStringLiteral("CODE")).toString() + QStringLiteral(" ") +
                                             r.value(QStringLiteral("NAME")).toString(),
                                         chk_list_box_sites);
        item->setData(Qt::UserRole, r.value(QStringLiteral("SITE_ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only the session's own site starts ticked, so the first search does not run over the
        // other sites unless the user or the saved criteria say so.
        item->setCheckState(r.value(QStringLiteral("SITE_ID")).toInt() == GetSessionSiteId().toInt() ? Qt::Checked
                                                                                                       : Qt::Unchecked);
    }
    if (gl_single_vehicle) {
        // setPage does not run PageControlMainChange, so the header and the content of the finance
        // page are brought up by the two calls below. The page must be current first, because the
        // header panel depends on it.
        setPage(PageMoney);
        ShowBasicDataHeader(true);
        ShowFinancePage();
    } else {
        // The filter pages start folded to their tab row; a tab unfolds them.
        LastFilterPageIndex = PageControllSearch->currentIndex();
        SetFilterPagesFolded(true);
        LoadDefaultSearchCriteria();
        // The search starts at the first of the vehicle filters.
        if (cmbeBrand_Search->isEnabled())
            cmbeBrand_Search->setFocus();
    }
}

// Only takes rights away: with the edit right it returns at once and the fields stay as built. It
// works on the widgets of three pages, so the search filters stay usable for a user who may only
// read.
void TfrmUcar::applyEditRight()
{
    if (gl_edit_right)
        return;
    // Read-only: every field of the record shows, none takes a change.
    for (QWidget *page : {PageShow, PageSale, PageMoney}) {
        // findChildren goes down through all levels, so edits inside combos and on nested tabs are
        // reached too. Edits become read-only instead of disabled, so their text can still be
        // selected and copied; combos and buttons have no such state.
        for (QLineEdit *e : page->findChildren<QLineEdit *>())
            e->setReadOnly(true);
        for (QPlainTextEdit *e : page->findChildren<QPlainTextEdit *>())
            e->setReadOnly(true);
        for (QComboBox *c : page->findChildren<QComboBox *>())
            c->setEnabled(false);
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            b->setEnabled(false);
    }
    // The first-level support may still correct the customer status alone.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool support = dm && dm->HasSupportLevel1Role(false);
    // Has to follow the loop, which has just disabled this combo with the others. aButtonOK lies
    // outside the three pages and is untouched by the loop, so it is hidden here when there is
    // nothing the user could save.
    aVevoiStatus->setEnabled(support);
    aButtonOK->setVisible(support);
}

void TfrmUcar::ShowBasicDataPanels(bool visible)
{
    p_basic_data_button->setVisible(visible);
    // The vehicle page has its own fields for these data, so the header is left out there while
    // the buttons stay. The test reads the current page, so this must be called after the page has
    // changed.
    p_basic_data->setVisible(visible && PageControlMain->currentWidget() != PageShow);
}

void TfrmUcar::ShowOtherSiteWarning()
{
    // Only the modes 2, 3 and 4 warn; any other value takes the branch that stops the blinking and
    // empties the labels.
    const bool other = gl_site_mode == u'2' || gl_site_mode == u'3' || gl_site_mode == u'4';
    if (other) {
        lbl_message_othersite->setText(ufText(1008242, "Más telephelyen lévő gépkocsi"));
        lbl_message_othersite2->setText(ufText(1008243, "Az értékesítéshez folyószámlájának "));
        // The three labels read as one sentence. Mode 4 ends it with "visszakérése szükséges.",
        // the modes 2 and 3 with "átkérése szükséges."
        lbl_message_othersite3->setText(gl_site_mode == u'4' ? ufText(2204728, "visszakérése szükséges.")
                                                             : ufText(1008244, "átkérése szükséges."));
        m_blink->start();
    } else {
        m_blink->stop();
        for (QLabel *l : {lbl_message_othersite, lbl_message_othersite2, lbl_message_othersite3}) {
            l->clear();
            // The timer may have stopped in its hidden half. The labels are set visible again, so
            // that the next warning starts with all three in step.
            l->setVisible(true);
        }
    }
}

// Brings the finance page up to date for the current vehicle. The frame is made at the first call
// and kept; later calls only refresh it with the data of the record.
void TfrmUcar::ShowFinancePage()
{
    ShowBasicDataPanels(true);
    // Opening the record may set fields, and those changes must not mark the card. The guard
    // lowers the flag when the method ends, also by an exception.
    gl_loading = true;
    const auto done = qScopeGuard([this] { gl_loading = false; });
    OpenUcarRecordQuery();
    // The finance area's frame of the used vehicle, made on first use.
    if (!gl_finance_frame) {
        // Either right is enough. The answer is handed over when the frame is created and stays
        // with it, since later calls skip this block.
        const bool storno = HasRight(QLatin1String(ucar_func_edit), false) ||
                            HasRight(QStringLiteral("ucar_func_invoice_create"), false);
        gl_finance_frame = TVehicleSalesServices::CreateVhcFinanceFrame(PageMoney, QStringLiteral("U"), storno);
        PageMoney->layout()->addWidget(gl_finance_frame);
        // Is set only if the service returned a label in place of a working frame; for any other
        // widget the cast leaves it null.
        lFinanceNotAvailable = qobject_cast<QLabel *>(gl_finance_frame);
        gl_finance_frame->show();
    }
    TVhcFinanceFrameData data;
    // The site mark comes from the search row and the other keys from the opened record, so the
    // two must be on the same vehicle when this runs.
    data.ownSite = SearchValue(QStringLiteral("OWNSITE")).toString();
    data.basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    data.ownOrderNumber = RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    // Taken from the edit and not from the record, so the frame sees the amount now on the card,
    // including one not saved yet.
    data.purchasePrice = cuePURCHASE_PRICE->Value();
    // A null partner id becomes 0 through toInt(), so the frame gets 0 when no customer or
    // financier is set.
    data.customerId = RecordValue(QStringLiteral("CUSTOMER_ID")).toInt();
    data.financierId = RecordValue(QStringLiteral("FINANCIER_ID")).toInt();
    TVehicleSalesServices::RefreshVhcFinanceFrame(gl_finance_frame, data);
}

// Makes an edit choose a user by its button or by a typed name. The position tells set_gl_modestr
// which field of the record was changed, 48 and 49 for the two users of the purchase page.
void TfrmUcar::wireUserEdit(TZComboEdit *edit, int position)
{
    const auto choose = [this, edit, position] {
        QString name;
        const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
        // A cancelled choice gives no positive id and leaves text and value as they are.
        if (id <= 0 || gl_loading)
            return;
        // setText does not emit textEdited, so the handler below does not wipe the id that is
        // stored on the next line.
        edit->setText(name);
        edit->SetCustomValue(id);
        set_gl_modestr(position);
    };
    // With false, leaving for "Mégsem" looks the name up as well, unlike the partner edits.
    wireLookupExit(edit, choose, false);
    // Typing marks the card at once and drops the user until one is chosen again.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, position] {
        if (gl_loading)
            return;
        set_gl_modestr(position);
        // Text without an id is just the state that wireLookupExit waits for, so leaving the field
        // after typing opens the chooser.
        edit->SetCustomValue(0);
    });
}

// Opens the chooser by the button or when the user leaves an unresolved text. The edit's custom
// value must be 0 as long as nothing is chosen, and the callers see to that when the user types.
void TfrmUcar::wireLookupExit(TZComboEdit *edit, const std::function<void()> &choose, bool notTowardsCancel)
{
    connect(edit, &TZComboEdit::OnButtonClick, this, choose);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, choose, notTowardsCancel] {
        // When editingFinished comes from a loss of focus, focusWidget() is already the widget
        // that receives it. A user on the way to cancel is therefore not stopped by a chooser.
        if (notTowardsCancel && QApplication::focusWidget() == aButtonMegsem)
            return;
        // A typed name with the value 0 opens the chooser; once the value is, say, 57, leaving the
        // field does nothing. A read-only edit, or one without its button, never opens it, which
        // matters for users without the edit right.
        if (!edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() == 0 && edit->ButtonVisible() &&
            !edit->isReadOnly())
            choose();
    });
}

// Keeps three things together: the name in the edit, the id in its custom value and the details in
// the memo. The changed handler is called when the id differs, never while the program is loading.
void TfrmUcar::wirePartnerEdit(TZComboEdit *edit, QPlainTextEdit *memo, int custypeCode,
                               const std::function<void()> &changed)
{
    const auto choose = [this, edit, memo, custypeCode, changed] {
        int id = edit->CustomValue().toInt();
        // Kept because ChooseCustomer works on id itself. Choosing partner 12 again when 12 was
        // set does not call the handler; choosing 12 after typing does, because typing has set the
        // value to 0.
        const int before = id;
        if (!ChooseCustomer(id, edit, memo, nullptr, true, true, custypeCode) || id <= 0)
            return;
        edit->SetCustomValue(id);
        if (id != before && !gl_loading)
            changed();
    };
    // Leaving a typed name without a choice looks the name up, except towards "Mégsem".
    wireLookupExit(edit, choose, true);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, memo, changed] {
        // From the second keystroke on the value is already 0, so the handler runs once for a
        // partner typed away and not for each letter.
        if (edit->CustomValue().toInt() == 0)
            return;
        // The value must be 0 before the handler runs: the sale page's handler reads it to tell a
        // chosen partner from a removed one.
        edit->SetCustomValue(0);
        memo->clear();
        if (!gl_loading)
            changed();
    });
}

namespace {

// The steps both openers share: the data modules, the rights (both messages when
// neither is held) and the window; null when any of them is missing.
std::unique_ptr<TfrmUcar> ufCreateCard(QWidget *owner)
{
    // The second module is not tried when the first is missing. Both are needed before the form is
    // created, since its constructor already runs queries.
    if (!EnsureDotDM() || !EnsureDmVHC())
        return nullptr;
    // One of the two rights is enough to open the card. With the read right alone it opens, and
    // applyEditRight then locks the fields.
    if (!HasRight(QLatin1String(ucar_func_edit), false) && !HasRight(QLatin1String(ucar_func_read), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->ShowNoRightMsg(QLatin1String(ucar_func_read));
            dm->ShowNoRightMsg(QLatin1String(ucar_func_edit));
        }
        return nullptr;
    }
    QWidget *window = nullptr;
    if (!CreateFormRetrying(QStringLiteral("TfrmUcar"), [](QWidget *o) { return new TfrmUcar(o); }, window, owner))
        return nullptr;
    // The cast is sound because the factory above creates nothing but a TfrmUcar. The pointer owns
    // the card although it may have a parent widget, so it goes when the opener returns and not
    // with the parent.
    return std::unique_ptr<TfrmUcar>(static_cast<TfrmUcar *>(window));
}

} // namespace

// Opens the card on one vehicle, found by its own order number. The order is fixed: search, lock,
// load the record, set up the pages, and only then show the dialog.
void OpenUsedVehicleCard(QWidget *owner, const QString &ownOrderNumber)
{
    std::unique_ptr<TfrmUcar> card = ufCreateCard(owner);
    if (!card)
        return;
    // Set before the search and the set-up, because SetUpCardOnShow chooses between the finance
    // page and the search tab by it.
    card->gl_single_vehicle = true;
    card->eOwnOrderNumber_Search->setText(ownOrderNumber);
    card->RunUsedVehicleSearch();
    card->UpdateSearchTabState();
    // The card edits the vehicle only under its record lock.
    if (card->SearchRowCount() > 0) {
        // If the lock is refused, the opener returns before exec(), so the user never sees the
        // card, and the pointer destroys it.
        if (!card->LockUcarCard())
            return;
        // The record is loaded only after the lock is held, so the card shows the state that it
        // may then change.
        card->ShowUsedVehicleRecord();
    }
    card->SetUpCardOnShow();
    // Blocks until the card is closed. After it the card is destroyed, and its destructor gives
    // the lock back.
    card->exec();
}

// Opens the card on the search tab with a project as filter. No search and no lock happen here;
// the user starts the search.
void OpenUsedVehicleCardForProject(QWidget *owner, const QString &projectGuid)
{
    std::unique_ptr<TfrmUcar> card = ufCreateCard(owner);
    if (!card)
        return;
    card->gl_single_vehicle = false;
    // The search uses the guid and the edit shows the name, so the two must be set together. An
    // empty guid leaves the edit empty and opens the card without a project filter.
    card->SearchProjectGuid = projectGuid;
    if (!projectGuid.isEmpty())
        card->e_project_search->setText(TNeighbourServices::GetProjectName(projectGuid));
    card->ShowBasicDataPanels(false);
    card->SetUpCardOnShow();
    card->exec();
}
