/*
 * Finds quotations by the filters of a search window, lists them in a grid, and lets the user
 * open, print, add or retire one, or hand one back to a calling window. RunSearch turns the
 * widgets into criteria, builds the SQL and reopens qrySearch; qrySearchAfterScroll then sets the
 * buttons and the Current* fields from the focused row. ChooseNcarBid copies those fields out once
 * the window is accepted. Saved searches run the other way, from stored numbers back into the
 * widgets. Loading must be on while code fills widgets, or their change handlers take it for
 * typing.
 */
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "serviceadmin/common/safieldlist.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/columndefs.h"
#include "framework/sessionvalues.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/lookupadapters.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/ncarcolor.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/common/vhcgomenu.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarbidsearchfields.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QKeyEvent>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace {

// Ties saved searches to this window. Saving, the load dialog and the lookup of the default set
// all use this one number, so the three must agree.
constexpr int kBidSearchFormId = 112;
// The saved list options, layout and fields.
constexpr int kBsFooter = 9995, kBsGroupBox = 9996, kBsGroupFooters = 9997, kBsColumnFilter = 9998,
              kBsLayout = 1000, kBsFields = 1100;

// A custom value of 0 means that no record stands behind the text. Criteria passes this value on
// as the id of a key filter.
TZComboEdit *bsCombo(const char *name, QWidget *parent)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetCustomValue(0);
    return e;
}

// NoDate leaves the edit blank, which Criteria hands on as a missing bound of the date range.
TZDateEdit *bsDate(const char *name, QWidget *parent)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDate(NoDate);
    return e;
}

QLineEdit *bsEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Drops the mnemonic mark, so "&Saját rendelésszám" becomes "Saját rendelésszám" in the
// description of the search. A null label gives an empty caption, as label() finds labels by name
// and may find none.
QString bsCaption(const QLabel *label)
{
    return label ? label->text().remove(u'&') : QString();
}

// The query lives as long as the returned pointer, and it already has the shared register session,
// so callers only add SQL and parameters.
std::unique_ptr<TZRpcClientDBQuery> bsQuery(const char *name, QObject *owner)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->Name = QLatin1String(name);
    q->SetOwner(owner);
    q->SetSession(RegisterSession());
    return q;
}

// The offered captions in catalogue order: a saved field list names its fields by their
// places in it, so a set serves every language.
QStringList bsOfferedFields()
{
    // Saving and loading both pass this list, so moving an entry in the catalogue changes what the
    // stored places mean.
    QStringList out;
    for (const TZColumnDef &d : qiro::vhc::NcarBidSearchColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

} // namespace

// Builds the window in dependency order: the queries and data sources come first because
// buildFilters binds dbccmbUser to dsFelelos, and the signals are connected only when the widgets
// exist. Nothing is searched here; the default saved set is applied on the first show.
TfrmNcarBidSearch::TfrmNcarBidSearch(QWidget *owner, bool browseOnly) : TZForm(owner), BrowseOnly(browseOnly)
{
    setObjectName(QStringLiteral("frmNcarBidSearch"));
    setWindowTitle(nbdText(2205684, "Tárgyalási napló (Árajánlat)"));
    // Keeps the change handlers of the filters quiet until the starting make and dates are in
    // place.
    Loading = true;
    qrySearch = bsQuery("qrySearch", this);
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    qryFelelos = bsQuery("qryFelelos", this);
    // The exists test lists a person once, however many matching type links there are, where a
    // join would repeat the name.
    qryFelelos->SetSql({QStringLiteral("select l.cus_link_id, l.cus_link_name name from cus_link l where l.deleted is "
                                       "null and exists (select 1 from custype_link k, custype t where k.cus_link_id "
                                       "= l.cus_link_id and k.deleted is null and t.custype_id = k.custype_id and "
                                       "t.code = '8') order by l.cus_link_name")});
    dsFelelos = std::make_unique<TDataSource>();
    dsFelelos->SetDataSet(qryFelelos.get());

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    buildFilters(panel);
    layout->addWidget(panel);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetDataSource(dsSearch.get());
    layout->addWidget(tvSearch, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [this](const char *name, int id, const char *text) {
        QPushButton *b = nbdButton(id, text, name, this);
        return b;
    };
    btnDeatil = button("btnDeatil", 2205704, "&Megtekintés");
    btnPrint = button("btnPrint", 2001060, "&Nyomtatás");
    btnNewBid = button("btnNewBid", 2205703, "&Felvitel");
    btnDelete = button("btnDelete", 2205705, "&Törlés");
    btnGoFunctions = button("btnGoFunctions", 4300329, "GO munkamenetek");
    btnGoFunctions->setToolTip(QStringLiteral("Daimler GO lehetséges munkamenetek"));
    // The importer's configurator sessions, only where the server offers that interface.
    TVhcGoMenu::Attach(
        btnGoFunctions, [this] { return GoDocument(); }, [this](QAction *item) { btnGoFunctionsClick(item); });
    b_ok = button("b_ok", 1000519, "&Kiválaszt");
    btnExit = button("btnExit", 1000142, "Kilép");
    for (QPushButton *b : {btnDeatil, btnPrint, btnNewBid, btnDelete, btnGoFunctions})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);
    // There is no result yet, so nothing to view, print or delete. qrySearchAfterScroll enables
    // these buttons again from the focused row.
    for (QPushButton *b : {btnDeatil, btnPrint, btnDelete})
        b->setEnabled(false);
    // Hidden only in browse mode, and keyPressEvent relies on that to tell a chooser from a plain
    // list.
    b_ok->setVisible(!BrowseOnly);

    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    // Both halves of the dialog stay unsorted, since the order of the chosen fields is passed on
    // to the select list and the grid columns.
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;

    connect(btnSearch, &QPushButton::clicked, this, [this] { RunSearch(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(Btn_del, &QPushButton::clicked, this, [this] { Btn_delClick(); });
    connect(btnDeatil, &QPushButton::clicked, this, [this] { btnDeatilClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnNewBid, &QPushButton::clicked, this, [this] { btnNewBidClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { qrySearchAfterScroll(); });
    // A double click takes the row when choosing and opens the quotation when browsing.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (!BrowseOnly)
            accept();
        else
            btnDeatilClick();
    });

    Tdata_mod *dm = Tdata_mod::Instance();
    FillFieldLists();
    // The main window's make; another only with the right to change it.
    cmbeBrand->setText(dm ? dm->CurrentBrandName() : QString());
    // The text and the id are set together: the search uses the text of the make, while the
    // vehicle chooser for a new quotation also gets the id.
    cmbeBrand->SetCustomValue(dm ? dm->CurrentBrandId() : 0);
    cmbeBrand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    btnNewBid->setVisible(!(dm && dm->GetSysParamFlag(QStringLiteral("vhc_neg_new_offer_creation_from_neg_only"))));
    cmbeCustomer->SetAutoClickLength(dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0);
    // The preset number and the two dates must change together, because a saved search stores the
    // number and not the dates.
    CreateDatePreset = 0;
    ApplyDateIntervalPreset(deBidCreateDateFrom, deBidCreateDateTo, 0);
    Loading = false;
}

// The grid is a child widget, deleted by the QObject base after the members of this class are
// gone. Detaching it first keeps it from reaching a data source that no longer exists.
TfrmNcarBidSearch::~TfrmNcarBidSearch()
{
    tvSearch->SetDataSource(nullptr);
}

// Relies on the naming rule of buildFilters, where the label of a control is the control's object
// name plus "_label". The result is null when there is no such label.
QLabel *TfrmNcarBidSearch::label(QWidget *control) const
{
    return findChild<QLabel *>(control->objectName() + QStringLiteral("_label"));
}

// Creates the filter widgets and connects their choosers. The object names matter beyond looks,
// since label() and so the captions in the search description depend on them.
void TfrmNcarBidSearch::buildFilters(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    cmbeCustomer = bsCombo("cmbeCustomer", panel);
    dbccmbUser = new TZDBCheckComboBox(panel);
    dbccmbUser->setObjectName(QStringLiteral("dbccmbUser"));
    dbccmbUser->SetName(QStringLiteral("dbccmbUser"));
    dbccmbUser->SetKeyField(QStringLiteral("cus_link_id"));
    dbccmbUser->SetListField(QStringLiteral("NAME"));
    dbccmbUser->SetNullValue(-1);
    dbccmbUser->SetListSource(dsFelelos.get());
    deBidCreateDateFrom = bsDate("deBidCreateDateFrom", panel);
    deBidCreateDateTo = bsDate("deBidCreateDateTo", panel);
    deBidExpiryDateFrom = bsDate("deBidExpiryDateFrom", panel);
    deBidExpiryDateTo = bsDate("deBidExpiryDateTo", panel);
    btnBidCreateDate = nbdButton(0, "&---", "btnBidCreateDate", panel);
    btnBidExpiryDate = nbdButton(0, "&---", "btnBidExpiryDate", panel);
    eOwnOrderNum = bsEdit("eOwnOrderNum", panel);
    eFactoryOrderNum = bsEdit("eFactoryOrderNum", panel);
    eBidNumber = bsEdit("eBidNumber", panel);
    cmbeVHC_CANCELLATION_REASON = bsCombo("cmbeVHC_CANCELLATION_REASON", panel);
    // Typing is off, so the reason can come only from the chooser button, a saved set or a reset.
    cmbeVHC_CANCELLATION_REASON->setReadOnly(true);
    cmbeBrand = bsCombo("cmbeBrand", panel);
    cmbeModel = bsCombo("cmbeModel", panel);
    cmbeType = bsCombo("cmbeType", panel);
    cmbeDesign = bsCombo("cmbeDesign", panel);
    cmbeMotorType = bsCombo("cmbeMotorType", panel);
    cmbeColor = bsCombo("cmbeColor", panel);
    // Puts the two dates and their preset button in one borderless widget, so that the trio takes
    // a single grid cell like any other filter.
    const auto dates = [panel](TZDateEdit *from, TZDateEdit *to, QPushButton *b) {
        auto *w = new QWidget(panel);
        w->setObjectName(from->objectName() + QStringLiteral("_pair"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        from->setParent(w);
        to->setParent(w);
        b->setParent(w);
        h->addWidget(from);
        h->addWidget(to);
        h->addWidget(b);
        return w;
    };
    // The name column gives the label its object name. For the two date rows it is the name of the
    // "from" edit and not of the pair widget, because Criteria asks for the label of the "from"
    // edit.
    const struct
    {
        int id;
        const char *text;
        QWidget *control;
        const char *name;
    } rows[] = {{2001087, "&Saját rendelésszám", eOwnOrderNum, "eOwnOrderNum"},
                {2200179, "Gyári rendelésszám", eFactoryOrderNum, "eFactoryOrderNum"},
                {2205701, "Napló szám", eBidNumber, "eBidNumber"},
                {2001089, "Partner", cmbeCustomer, "cmbeCustomer"},
                {2205697, "Napló ügyintéző", dbccmbUser, "dbccmbUser"},
                {2205698, "Napló dátum", dates(deBidCreateDateFrom, deBidCreateDateTo, btnBidCreateDate),
                 "deBidCreateDateFrom"},
                {2205699, "Napló érvényesség", dates(deBidExpiryDateFrom, deBidExpiryDateTo, btnBidExpiryDate),
                 "deBidExpiryDateFrom"},
                {2205674, "Elállás oka", cmbeVHC_CANCELLATION_REASON, "cmbeVHC_CANCELLATION_REASON"},
                {1010194, "Gyártmány", cmbeBrand, "cmbeBrand"},
                {1010190, "Modell", cmbeModel, "cmbeModel"},
                {1010193, "Felszereltség", cmbeType, "cmbeType"},
                {1010202, "Kivitel", cmbeDesign, "cmbeDesign"},
                {1004067, "Motor típus", cmbeMotorType, "cmbeMotorType"},
                {1004324, "Szín", cmbeColor, "cmbeColor"}};
    int line = 0;
    for (const auto &r : rows) {
        auto *l = new QLabel(nbdText(r.id, r.text), panel);
        l->setObjectName(QLatin1String(r.name) + QStringLiteral("_label"));
        l->setBuddy(r.control);
        const int column = line < 8 ? 0 : 2;
        grid->addWidget(l, line % 8, column);
        grid->addWidget(r.control, line % 8, column + 1);
        ++line;
    }
    grpbBidStatus = new QGroupBox(nbdText(2205700, "Napló státusz"), panel);
    grpbBidStatus->setObjectName(QStringLiteral("grpbBidStatus"));
    auto *statuses = new QVBoxLayout(grpbBidStatus);
    chb_bid_status_live = new QCheckBox(nbdText(1008757, "Élő"), grpbBidStatus);
    chb_bid_status_live->setObjectName(QStringLiteral("chb_bid_status_live"));
    chb_bid_status_cancelled = new QCheckBox(nbdText(1008758, "Nem realizálódott"), grpbBidStatus);
    chb_bid_status_cancelled->setObjectName(QStringLiteral("chb_bid_status_cancelled"));
    chb_bid_status_real = new QCheckBox(nbdText(1008759, "Realizálódott"), grpbBidStatus);
    chb_bid_status_real->setObjectName(QStringLiteral("chb_bid_status_real"));
    for (QCheckBox *c : {chb_bid_status_live, chb_bid_status_cancelled, chb_bid_status_real})
        statuses->addWidget(c);
    grid->addWidget(grpbBidStatus, 6, 2, 2, 2);
    auto *fields = new QGroupBox(panel);
    fields->setObjectName(QStringLiteral("ZGroupBox3"));
    auto *fieldsGrid = new QGridLayout(fields);
    lboxFields = new QListWidget(fields);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(110);
    btnDefineFields = nbdButton(1003197, "Kiválaszt", "btnDefineFields", fields);
    btn_feltetelek = nbdButton(1002286, "Feltetelek", "btn_feltetelek", fields);
    b_sscsave = nbdButton(1002285, "Feltétel mentése", "b_sscsave", fields);
    Btn_del = nbdButton(2200099, "Alap.felt.betöltés", "Btn_del", fields);
    btnSearch = nbdButton(1000038, "Keres", "btnSearch", fields);
    btnSearch->setDefault(true);
    fieldsGrid->addWidget(new QLabel(nbdText(1003178, "Mezők"), fields), 0, 0);
    fieldsGrid->addWidget(lboxFields, 1, 0, 5, 1);
    int b = 1;
    for (QPushButton *button : {btnDefineFields, btn_feltetelek, b_sscsave, Btn_del, btnSearch})
        fieldsGrid->addWidget(button, b++, 1);
    grid->addWidget(fields, 0, 4, 8, 1);

    // The choosers of the filters.
    connect(cmbeCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // The edit losing the focus to the chooser must not open it again.
        const QScopedValueRollback<bool> loading(Loading, true);
        // The id goes in as the current customer and is written back only when the chooser reports
        // a choice, so a cancel leaves the old id in place.
        int id = cmbeCustomer->CustomValue().toInt();
        if (ChooseCustomer(id, cmbeCustomer, nullptr, nullptr))
            cmbeCustomer->SetCustomValue(id);
    });
    connect(cmbeVHC_CANCELLATION_REASON, &TZCustomComboEdit::OnButtonClick, this,
            [this] { TVehicleSalesServices::ChooseVhcCancellationReasonInto(this, cmbeVHC_CANCELLATION_REASON); });
    // The number tells NegLookupVehicleText which of the five vehicle attributes to look up, so it
    // must stay with its edit.
    const struct
    {
        TZComboEdit *edit;
        int what;
    } vehicle[] = {{cmbeBrand, 0}, {cmbeModel, 1}, {cmbeType, 2}, {cmbeDesign, 3}, {cmbeMotorType, 4}};
    for (const auto &v : vehicle) {
        TZComboEdit *edit = v.edit;
        const int what = v.what;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit, what] {
            const QScopedValueRollback<bool> loading(Loading, true);
            QString name = edit->text();
            // The lookup works on a copy of the name and also gets the texts of make and model.
            // The edit changes only for a positive id, so a lookup without a result leaves text
            // and id as they were.
            const int id = NegLookupVehicleText(what, edit->CustomValue().toInt(), name, cmbeBrand->text(),
                                                cmbeModel->text(), QString(), false);
            if (id > 0) {
                edit->setText(name);
                edit->SetCustomValue(id);
            }
        });
    }
    // These edits share the common change and exit handlers. Both are skipped while Loading is on,
    // so text set by code or by a chooser does not set them off.
    for (TZComboEdit *e : {cmbeCustomer, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotorType}) {
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!Loading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!Loading)
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    // The colour is passed as text alone. No id is stored with it, and Criteria reads only the
    // text for this filter.
    connect(cmbeColor, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString colour = cmbeColor->text();
        if (ChooseNcarColor(colour))
            cmbeColor->setText(colour);
    });
    // A preset of the date-interval dialog, or none once the dates are typed.
    const struct
    {
        QPushButton *button;
        TZDateEdit *from, *to;
        int TfrmNcarBidSearch::*preset;
        int id;
        const char *title;
    } pairs[] = {{btnBidCreateDate, deBidCreateDateFrom, deBidCreateDateTo, &TfrmNcarBidSearch::CreateDatePreset,
                  2205698, "Napló dátum"},
                 {btnBidExpiryDate, deBidExpiryDateFrom, deBidExpiryDateTo, &TfrmNcarBidSearch::ExpiryDatePreset,
                  2205699, "Napló érvényesség"}};
    for (const auto &p : pairs) {
        // The lambdas outlive the local table, so they capture a copy of the entry and not a
        // reference into it.
        const auto pair = p;
        connect(pair.button, &QPushButton::clicked, this, [this, pair] {
            // Works on a copy, so that a cancelled dialog leaves the stored preset alone. Loading
            // is on during the dialog because the dates it fills in would otherwise fire OnChange
            // and reset the preset to -1.
            int preset = this->*pair.preset;
            const bool wasLoading = Loading;
            Loading = true;
            if (ShowDateIntervalDialog(nbdText(pair.id, pair.title), pair.from, pair.to, preset))
                this->*pair.preset = preset;
            Loading = wasLoading;
        });
        // Either date being typed over drops the preset of the pair, since the two dates then no
        // longer follow from it. The value -1 stands for dates without a preset.
        for (TZDateEdit *e : {pair.from, pair.to})
            connect(e, &TZCustomMaskEdit::OnChange, this, [this, pair] {
                if (!Loading)
                    this->*pair.preset = -1;
            });
    }
}

void TfrmNcarBidSearch::keyPressEvent(QKeyEvent *event)
{
    // A chooser takes the focused quotation on Escape; the list alone just closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !b_ok->isHidden()) {
        // The key counts as handled even when b_ok is disabled. With no quotation focused, Escape
        // therefore neither chooses nor reaches the base class.
        event->accept();
        if (b_ok->isEnabled())
            b_ok->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Does its work on the first show only, so hiding and showing the window again keeps the filters
// and the result. The work waits until here so that callers such as ChooseNcarBid can fill in
// filters between construction and exec.
void TfrmNcarBidSearch::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    // Set before the work starts, so a second show event arriving during the calls below does not
    // repeat them.
    m_shown = true;
    Loading = true;
    qryFelelos->Close();
    qryFelelos->Open();
    if (TZRpcClientDBStoredProc *sp = nbdCommonProc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_CLEAR")))
        sp->ExecProc();
    Loading = false;
    // Only a browsing window takes the filters of the default set. A chooser takes just the fields
    // and the grid layout, which keeps the numbers and the customer its caller has put in.
    LoadDefaultCriteria(BrowseOnly);
    if (eOwnOrderNum->isEnabled() && !eOwnOrderNum->isReadOnly())
        eOwnOrderNum->setFocus();
}

// The entries are the captions as shown, in the order chosen by the user.
QStringList TfrmNcarBidSearch::ChosenFields() const
{
    return SaChosenFields(lboxFields);
}

// Puts the default fields back in the list and in the dialog together, so the two start from the
// same choice.
void TfrmNcarBidSearch::FillFieldLists()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, qiro::vhc::NcarBidSearchColumns(), qiro::vhc::NcarBidSearchDefaultFields());
}

// Rebuilds the columns from the chosen fields with the grid detached, so it does not react to data
// while columns come and go. The guard attaches it again on every way out, exceptions included.
void TfrmNcarBidSearch::BuildGridColumns()
{
    tvSearch->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
    TSearchFieldViews views;
    views.table = tvSearch;
    BuildSearchFieldViewsShowingProgress(views, qiro::vhc::NcarBidSearchColumns(), ChosenFields(), this, true);
}

void TfrmNcarBidSearch::btnDefineFieldsClick()
{
    if (AskSearchFields(dlistdiagFields, ChosenFields())) {
        // The open result was selected for the old fields, so it is closed before the columns
        // change.
        qrySearch->Close();
        lboxFields->clear();
        lboxFields->addItems(dlistdiagFields->DstItems);
        BuildGridColumns();
    }
    // Runs after a cancel too, so opening the field dialog ends the current result and a new
    // search is needed.
    ResetResult();
}

// Closes the result and turns off the buttons that need a row. Search becomes the default button
// again, so Enter starts the next search.
void TfrmNcarBidSearch::ResetResult()
{
    qrySearch->Close();
    for (QPushButton *b : {btnDeatil, btnDelete, btnPrint})
        b->setEnabled(false);
    btnSearch->setDefault(true);
}

// Reads the widgets into plain criteria without changing anything. The captions and shown texts
// travel with the values because the query builder also makes the description that becomes the
// print subtitle.
qiro::vhc::TNcarBidSearchCriteria TfrmNcarBidSearch::Criteria() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::TNcarBidSearchCriteria c;
    const auto text = [this](QLineEdit *e) -> qiro::TSearchTextFilter {
        return {bsCaption(label(e)), e->text().trimmed()};
    };
    // Carries both the text and the id, and an id of 0 means the text has no chosen record behind
    // it.
    const auto key = [this](TZComboEdit *e) -> qiro::TSearchKeyFilter {
        return {bsCaption(label(e)), e->text().trimmed(), e->CustomValue().toInt()};
    };
    // The caption comes from the "from" edit, the only one of the pair that has a label. The shown
    // texts go along beside the dates for the description.
    const auto date = [this](TZDateEdit *from, TZDateEdit *to) -> qiro::TSearchDateFilter {
        return {bsCaption(label(from)), qiro::ToOptionalQDate(from->Date()), qiro::ToOptionalQDate(to->Date()),
                from->text(), to->text()};
    };
    c.ownOrderNumber = text(eOwnOrderNum);
    c.factoryOrderNumber = text(eFactoryOrderNum);
    c.bidNumber = text(eBidNumber);
    c.customer = key(cmbeCustomer);
    const qiro::CheckComboOf users(dbccmbUser);
    // With nobody checked the filter keeps its default state, so no in-clause is made from an
    // empty selection.
    if (users.CheckedCount() > 0)
        c.users = {bsCaption(label(dbccmbUser)), LookupSelectionInClause(users), LookupSelectionCaption(users)};
    c.createDate = date(deBidCreateDateFrom, deBidCreateDateTo);
    c.expiryDate = date(deBidExpiryDateFrom, deBidExpiryDateTo);
    c.cancellationReason = key(cmbeVHC_CANCELLATION_REASON);
    c.motorType = key(cmbeMotorType);
    // These five go as text only, even where the combo also holds an id. The customer, the
    // cancellation reason and the motor type above go with their ids.
    for (auto [filter, edit] : {std::pair{&c.brand, cmbeBrand}, std::pair{&c.model, cmbeModel},
                                std::pair{&c.type, cmbeType}, std::pair{&c.design, cmbeDesign},
                                std::pair{&c.color, cmbeColor}})
        *filter = {bsCaption(label(edit)), edit->text().trimmed()};
    c.statusCaption = grpbBidStatus->title().remove(u'&');
    // The numbers are the values of BID_STATUS. With the second and third box checked, the list
    // holds 2 and 3; with no box checked it stays empty.
    for (auto [status, box] : {std::pair{1, chb_bid_status_live}, std::pair{2, chb_bid_status_cancelled},
                               std::pair{3, chb_bid_status_real}})
        if (box->isChecked())
            c.statuses.append({status, box->text().remove(u'&')});
    c.onlyCustypeCodeForSite = dm ? dm->GetSysParamInt(QStringLiteral("only_custype_code_for_site")) : 0;
    // The names in the language the user works in, as the quotation window shows them,
    // not in the default print language.
    c.language = qiro::CurrentSessionValues()->ActiveLanguage() + 1;
    return c;
}

// Runs the search from the present widgets and replaces the old result. The grid ends on the first
// row, so callers that want their earlier quotation back call reselect afterwards.
void TfrmNcarBidSearch::RunSearch()
{
    // Without fields there would be nothing to select, so the search stops before it touches the
    // current result.
    if (lboxFields->count() == 0) {
        AppMessageDlg(nbdText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // The wait window is a widget, which needs a QApplication; under a plain QCoreApplication the
    // search runs without it. The direct repaint draws it before the blocking query starts.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(nbdText(1000900, "Adatok betöltése..."));
        wait->show();
        wait->repaint();
    }
    qrySearch->Close();
    // The conditions differ from one search to the next, so parameters left from the last query
    // must not stay beside the new SQL. The subtitle is cleared as well, so a failure further down
    // leaves no description of an older result.
    qrySearch->SetParams(qiro::Params());
    PrintSubtitle.clear();
    const qiro::vhc::TNcarBidSearchCriteria criteria = Criteria();
    // The select list gets the language from the same criteria as the conditions, so names and
    // filters agree on it.
    const qiro::vhc::TNcarBidSearchQuery q = qiro::vhc::BuildNcarBidSearch(
        criteria, qiro::vhc::NcarBidSearchSelectList(ChosenFields(), criteria.language,
                                                     nbdText(4200205, "Napi"), nbdText(4200206, "Fix")));
    qrySearch->SetSql(q.sql);
    // Values are bound only after the SQL is in place, under the names the builder used in it.
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*qrySearch, name, value);
    PrintSubtitle = q.description;
    LogPreparingQuery(qrySearch.get(), this, QStringLiteral("qrySearch"));
    SortByFirstVisibleColumn(tvSearch);
    NcarPriceInitClear();
    // The grid is off the data source while the query opens, and the guard puts it back even if
    // Open throws. The inner block ends the guard before FormatGridColumns, which therefore works
    // on an attached grid.
    tvSearch->SetDataSource(nullptr);
    {
        const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
        qrySearch->Open();
    }
    FormatGridColumns(tvSearch, -1);
    if (qrySearch->IsEmpty()) {
        // The wait window goes first, so it does not stand over the message.
        wait.reset();
        AppMessageDlg(nbdText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        for (QPushButton *b : {btnDeatil, btnDelete, btnPrint})
            b->setEnabled(false);
        // Also needed for an empty result: it clears the Current* fields, which would otherwise
        // still name a quotation from the last search.
        qrySearchAfterScroll();
        return;
    }
    qrySearch->First();
    tvSearch->SetFocusedRowIndex(0);
    // Called directly and not left to the focus signal, since setting row 0 need not count as a
    // change when row 0 already had the focus.
    qrySearchAfterScroll();
    wait.reset();
}

// Brings the buttons, the GO menu and the Current* fields in line with the focused row. A closed
// or empty query, or a row without a BID_ID, counts as no row and resets the values to empty
// strings and 0.
void TfrmNcarBidSearch::qrySearchAfterScroll()
{
    const bool open = qrySearch->Active() && !qrySearch->IsEmpty();
    const QString id = open ? nbdValue(qrySearch.get(), "BID_ID").toString() : QString();
    const bool row = !id.isEmpty();
    btnDeatil->setEnabled(row);
    b_ok->setEnabled(row);
    // Status 2 is the one btnDeleteClick would set, so the button is off for rows that already
    // have it.
    btnDelete->setEnabled(row && nbdValue(qrySearch.get(), "BID_STATUS").toInt() != 2);
    // Printing takes the whole list, so it needs an open result with rows but not a focused
    // quotation.
    btnPrint->setEnabled(open);
    CurrentBidId = id;
    TVhcGoMenu::Rebuild(btnGoFunctions);
    CurrentBidNumber = row ? nbdValue(qrySearch.get(), "BID_NUMBER").toString() : QString();
    CurrentOwnOrderNumber = row ? nbdValue(qrySearch.get(), "OWN_ORDER_NUMBER").toString() : QString();
    CurrentFactoryOrderNumber = row ? nbdValue(qrySearch.get(), "FACTORY_ORDER_NUMBER").toString() : QString();
    CurrentCustomerId = row ? nbdValue(qrySearch.get(), "customer_id").toInt() : 0;
}

// Builds the document for the GO functions from the current row. Without a row it is still a JSON
// object, only without fields, so the caller gets a valid document either way.
QVariant TfrmNcarBidSearch::GoDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    if (qrySearch->Active() && !qrySearch->IsEmpty()) {
        JsonPut(doc, QStringLiteral("offer_id"), nbdValue(qrySearch.get(), "BID_ID").toString());
        JsonPut(doc, QStringLiteral("offer_number"), nbdValue(qrySearch.get(), "BID_NUMBER").toString());
        JsonPut(doc, QStringLiteral("customer_id"), nbdValue(qrySearch.get(), "customer_id").toInt());
        JsonPut(doc, QStringLiteral("contact_id"), nbdValue(qrySearch.get(), "contact_id").toInt());
    }
    return doc;
}

void TfrmNcarBidSearch::btnGoFunctionsClick(QAction *item)
{
    if (btnGoFunctions->isHidden())
        return;
    const int row = tvSearch->FocusedRowIndex();
    // Returns to the same position and not to the same quotation. It runs after the RunSearch
    // below, so the row is checked against the new count, which may be smaller. Grid rows count
    // from 0 and record numbers from 1, so row 4 is record 5.
    const auto refocus = qScopeGuard([this, row] {
        if (qrySearch->Active() && row >= 0 && row < qrySearch->RecordCount()) {
            qrySearch->SetRecNo(row + 1);
            tvSearch->SetFocusedRowIndex(row);
            qrySearchAfterScroll();
        }
    });
    // Only a true result reloads the list; otherwise just the focus is restored.
    if (TVehicleSalesServices::MercedesGoRunMenuFunction(item, GoDocument()))
        RunSearch();
}

// Looks for the quotation by id because a new search may have put it on another row, or dropped it
// when it no longer meets the filters.
void TfrmNcarBidSearch::reselect(const QString &bidId)
{
    if (!qrySearch->Active())
        return;
    for (int row = 0; row < qrySearch->RecordCount(); ++row) {
        // Moves the dataset before the read, since nbdValue takes its value from the current
        // record.
        qrySearch->SetRecNo(row + 1);
        if (nbdValue(qrySearch.get(), "BID_ID").toString() == bidId) {
            tvSearch->SetFocusedRowIndex(row);
            break;
        }
    }
    // The record was moved directly in the loop, so buttons and fields are brought up to date here
    // without waiting for the grid's signal.
    qrySearchAfterScroll();
}

// Applies the default saved set when there is one and it can be opened; otherwise it shows the
// default fields. Both ways rebuild the columns, so the grid is ready for a search afterwards.
void TfrmNcarBidSearch::LoadDefaultCriteria(bool withFilters)
{
    const QString setId = DefaultSavedSearchSetId(kBidSearchFormId);
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        if (load.open_ssc(setId)) {
            ApplySavedCriteria(&load, withFilters);
            return;
        }
    }
    FillFieldLists();
    BuildGridColumns();
}

namespace {

// Pairs a number in the saved set with a member of the window, so that saving, loading and
// clearing run over the same table and cannot drift apart.
struct TBsCombo
{
    int id;
    TZComboEdit *TfrmNcarBidSearch::*edit;
};
// The numbers are the keys of values already stored, so changing one cuts existing saved sets off
// from that filter. The users and the two dates have no table and use 105, 106 and 107 directly.
const TBsCombo kBsCombos[] = {{104, &TfrmNcarBidSearch::cmbeCustomer},
                              {108, &TfrmNcarBidSearch::cmbeVHC_CANCELLATION_REASON},
                              {141, &TfrmNcarBidSearch::cmbeBrand},
                              {142, &TfrmNcarBidSearch::cmbeModel},
                              {143, &TfrmNcarBidSearch::cmbeType},
                              {144, &TfrmNcarBidSearch::cmbeDesign},
                              {145, &TfrmNcarBidSearch::cmbeMotorType},
                              {146, &TfrmNcarBidSearch::cmbeColor}};
struct TBsText
{
    int id;
    QLineEdit *TfrmNcarBidSearch::*edit;
};
const TBsText kBsTexts[] = {{101, &TfrmNcarBidSearch::eOwnOrderNum},
                            {102, &TfrmNcarBidSearch::eFactoryOrderNum},
                            {103, &TfrmNcarBidSearch::eBidNumber}};
struct TBsBox
{
    int id;
    QCheckBox *TfrmNcarBidSearch::*box;
};
// Follows the order of the status values 1 to 3 in Criteria, but these numbers are storage keys
// and not statuses.
const TBsBox kBsBoxes[] = {{121, &TfrmNcarBidSearch::chb_bid_status_live},
                           {122, &TfrmNcarBidSearch::chb_bid_status_cancelled},
                           {123, &TfrmNcarBidSearch::chb_bid_status_real}};

} // namespace

// Puts a saved set into the window. Without withFilters only the grid options, layout and fields
// are taken, and the filters stay as they are.
void TfrmNcarBidSearch::ApplySavedCriteria(Tsscload_frm *load, bool withFilters)
{
    // Puts back the earlier state and not plain false, so a caller that already had Loading on
    // keeps it on.
    const bool wasLoading = Loading;
    Loading = true;
    const auto done = qScopeGuard([this, wasLoading] { Loading = wasLoading; });
    if (withFilters) {
        for (const TBsText &t : kBsTexts)
            load->load_edit(t.id, this->*t.edit);
        for (const TBsCombo &c : kBsCombos)
            load->load_comboedit(c.id, this->*c.edit);
        load->load_lookup_selection(105, dbccmbUser, false);
        for (const TBsBox &b : kBsBoxes)
            load->load_checkbox(b.id, this->*b.box, false);
        // Dates come back through their presets only; typed ones come back empty.
        CreateDatePreset = load->load_date_preset(106, deBidCreateDateFrom, deBidCreateDateTo);
        ExpiryDatePreset = load->load_date_preset(107, deBidExpiryDateFrom, deBidExpiryDateTo);
    }
    tvSearch->OptionsView.Footer = load->get_bool(kBsFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(kBsGroupBox, false));
    tvSearch->SetGroupFootersMode(load->get_int(kBsGroupFooters, 0));
    tvSearch->SetColumnFiltering(load->get_bool(kBsColumnFilter, false));
    auto layout = std::make_unique<TZMemTable>();
    load->load_layout_table(kBsLayout, layout.get());
    // The stored places are turned into captions through this list, in the language of the present
    // session.
    const QStringList offered = bsOfferedFields();
    QStringList fields;
    load->load_strings(kBsFields, u'|', &offered, nullptr, fields);
    // Blank entries are removed before the test, so a list with nothing but blanks falls back to
    // the default fields and does not give a grid without columns.
    fields.removeAll(QString());
    if (fields.isEmpty()) {
        FillFieldLists();
    } else {
        lboxFields->clear();
        lboxFields->addItems(fields);
        // The dialog gets the same chosen fields as the list box, and what it still offers is then
        // worked out from them.
        dlistdiagFields->DstItems = fields;
        Tdata_mod::FillDualListAvailable(dlistdiagFields);
        dlistdiagFields->SrcItems.removeAll(QString());
    }
    BuildGridColumns();
    // The layout describes columns, so it comes after BuildGridColumns has made them. An empty
    // layout is skipped and the fresh columns stay as built.
    if (layout->Active() && layout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, layout.get());
}

// Writes the filters, grid options, layout and fields under the numbers ApplySavedCriteria reads;
// a new item has to be added in both methods. Nothing in the window changes here.
void TfrmNcarBidSearch::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kBidSearchFormId, QString());
    for (const TBsText &t : kBsTexts)
        save.add_str(t.id, (this->*t.edit)->text());
    for (const TBsCombo &c : kBsCombos)
        save.add_str(c.id, (this->*c.edit)->text());
    save.add_lookup_keys(105, dbccmbUser);
    // The presets stand in for the dates. Dates typed by hand have the preset -1, and the dates
    // themselves are not written.
    save.add_int(106, CreateDatePreset);
    save.add_int(107, ExpiryDatePreset);
    for (const TBsBox &b : kBsBoxes)
        save.add_checkbox(b.id, (this->*b.box)->isChecked(), false);
    save.add_checkbox(kBsFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kBsGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kBsGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kBsColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kBsLayout, tvSearch);
    const QStringList offered = bsOfferedFields();
    save.add_strings(kBsFields, ChosenFields(), &offered);
    save.exec();
}

void TfrmNcarBidSearch::btn_feltetelekClick()
{
    // Closed before the dialog opens, so the old result is gone even when the user cancels.
    qrySearch->Close();
    Tsscload_frm load(this);
    load.Set_formid(kBidSearchFormId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedCriteria(&load, true);
}

// Resets the filters to their starting state and then lays the default saved set over them.
// Without such a set, the starting state and the default fields remain.
void TfrmNcarBidSearch::Btn_delClick()
{
    qrySearch->Close();
    {
        const bool wasLoading = Loading;
        Loading = true;
        const auto done = qScopeGuard([this, wasLoading] { Loading = wasLoading; });
        for (const TBsText &t : kBsTexts)
            (this->*t.edit)->clear();
        for (const TBsCombo &c : kBsCombos) {
            (this->*c.edit)->clear();
            (this->*c.edit)->SetCustomValue(0);
        }
        dbccmbUser->GetCheckedList()->Clear();
        dbccmbUser->SetKeyValue(-1);
        CreateDatePreset = 0;
        ApplyDateIntervalPreset(deBidCreateDateFrom, deBidCreateDateTo, 0);
        // The expiry dates keep what they show.
        ExpiryDatePreset = -1;
        Tdata_mod *dm = Tdata_mod::Instance();
        // Comes after the loop above, which has cleared the make with the other combos. The make
        // falls back to that of the main window, as in the constructor.
        cmbeBrand->setText(dm ? dm->CurrentBrandName() : QString());
        cmbeBrand->SetCustomValue(dm ? dm->CurrentBrandId() : 0);
        for (const TBsBox &b : kBsBoxes)
            (this->*b.box)->setChecked(false);
    }
    // Stands outside the inner block, so Loading is already back to its earlier value when the
    // default set is applied.
    LoadDefaultCriteria(true);
}

void TfrmNcarBidSearch::btnDeatilClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    // The id is copied first, because RunSearch closes the dataset it comes from.
    const QString id = nbdValue(qrySearch.get(), "BID_ID").toString();
    TVehicleSalesServices::ShowNcarBidById(this, id);
    // The quotation may have been changed in its window, so the list is read again and the focus
    // put back on it by id.
    RunSearch();
    reselect(id);
}

// Deletes no record: it gives the quotation status 2 through a stored procedure. The right and the
// open result are checked again here, and the user has to confirm.
void TfrmNcarBidSearch::btnDeleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_bid_delete")) || !qrySearch->Active() || qrySearch->IsEmpty())
        return;
    // A quotation already not realised is not set so again.
    if (nbdValue(qrySearch.get(), "BID_STATUS").toInt() == 2)
        return;
    if (AppMessageDlg(nbdText(2204328, "Valóban \"Nem realizálódott\" státuszba szeretné tenni a kijelölt "
                                       "árajánlatot?"),
                      mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    const QString id = nbdValue(qrySearch.get(), "BID_ID").toString();
    // Without the procedure nothing is run, and the list is not reloaded.
    TZRpcClientDBStoredProc *sp = nbdCommonProc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_STATUS"));
    if (!sp)
        return;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBID_GUID"), id}, {QStringLiteral("pBID_STATUS"), 2}});
    sp->ExecProc();
    // The reload shows the new status. With a status filter that leaves out 2, the quotation drops
    // out of the list and reselect does not find it.
    RunSearch();
    reselect(id);
}

// Prints the grid as it stands, under the description of the search that filled it and not of
// filters changed since.
void TfrmNcarBidSearch::btnPrintClick()
{
    ShowGridExportPrint(this, tvSearch, windowTitle(), PrintSubtitle, true, true);
}

// Makes a quotation in three steps: the user picks a kind, a branch obtains the new basic data id,
// and the shared end opens the detail window with it. A branch that yields no id ends without
// opening anything.
void TfrmNcarBidSearch::btnNewBidClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_bid_create")))
        return;
    int kind = ChooseNcarBidType(this);
    if (kind == 0)
        return;
    QString origBasicDataId, newBasicDataId;
    switch (kind) {
    case 1: {
        TNcarTypeSelection selection;
        // The vehicle filters of the search become the starting choice in the type catalogue.
        selection.owner = this;
        selection.modelId = cmbeModel->CustomValue().toInt();
        selection.model = cmbeModel->text();
        selection.typeId = cmbeType->CustomValue().toInt();
        selection.type = cmbeType->text();
        selection.designId = cmbeDesign->CustomValue().toInt();
        selection.design = cmbeDesign->text();
        selection.motorTypeId = cmbeMotorType->CustomValue().toInt();
        selection.motorType = cmbeMotorType->text();
        // When the call gives false the id stays empty, and the common check below the switch ends
        // the method.
        if (TVehicleSalesServices::NewBidVehicleFromTypeCatalogue(selection))
            newBasicDataId = selection.basicDataId;
        break;
    }
    case 2: {
        QString carGuid, ownOrderNumber;
        if (!ChooseVehicleForBid(carGuid, ownOrderNumber, u'U', cmbeBrand->CustomValue().toInt(), cmbeBrand->text(),
                                 cmbeModel->CustomValue().toInt(), cmbeModel->text(), cmbeType->CustomValue().toInt(),
                                 cmbeType->text(), cmbeDesign->CustomValue().toInt(), cmbeDesign->text(),
                                 cmbeMotorType->CustomValue().toInt(), cmbeMotorType->text(), dm->IsMultiSite()))
            return;
        // The vehicle order of the chosen vehicle: by its own order number, else by its car.
        TZRpcClientDBQuery order;
        order.SetSession(RegisterSession());
        // The where clause has two exclusive branches, chosen by whether porder is null. Rows
        // flagged as bid are left out, and a null flag counts as 0.
        order.SetSql({QStringLiteral("select basic_data_id from vehicle_order where nvl(bid, 0) = 0 and "
                                     "((:porder is not null and own_order_number = :porder) or (:porder is null and "
                                     "car_guid = :pguid))")});
        // A blank order number goes as a null of string type, because the SQL tests for null: "  "
        // trims to nothing and so leads to the search by car_guid. A filled one is sent untrimmed.
        SetRegisterParam(order, QStringLiteral("porder"),
                         ownOrderNumber.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ownOrderNumber));
        SetRegisterParam(order, QStringLiteral("pguid"), carGuid);
        order.Open();
        origBasicDataId = order.IsEmpty() ? QString() : order.FieldByName(QStringLiteral("basic_data_id"))->AsString();
        // No vehicle order found, or a reservation the user does not confirm, ends here before
        // anything has been inserted.
        if (origBasicDataId.isEmpty() || !ConfirmReservedVehicle(origBasicDataId))
            return;
        // The list of existing quotations appears only when there are some, and the method goes on
        // only if the user still asks for a new one there.
        if (ExistingBidsForVehicle(origBasicDataId) && !ShowNcarBidMore(this, origBasicDataId))
            return;
        newBasicDataId = InsertBidForVehicle(origBasicDataId);
        // A vehicle without an order number goes on as kind 1, though the id of its vehicle order
        // is still passed on to the detail window.
        if (ownOrderNumber.trimmed().isEmpty())
            kind = 1;
        break;
    }
    case 3:
        // The empty id is sent as null, so the new quotation has no source vehicle.
        newBasicDataId = InsertBidForVehicle(QString());
        break;
    default:
        break;
    }
    // One exit for a cancelled catalogue choice and for an insert that returned no id.
    if (newBasicDataId.isEmpty())
        return;
    TNcarBidDetail request;
    request.owner = this;
    request.bidType = kind;
    request.origBasicDataId = kind == 2 || !origBasicDataId.isEmpty() ? origBasicDataId : QString();
    request.basicDataId = newBasicDataId;
    request.editMode = true;
    // The customer of the search filter is passed on as the customer of the new quotation; 0 means
    // none is chosen.
    request.customerId = cmbeCustomer->CustomValue().toInt();
    request.newVehicle = true;
    TVehicleSalesServices::OpenNcarBidDetail(request);
    RunSearch();
}

// Links through the own order number and not the id, so it counts the quotations that share the
// order number of this vehicle. A vehicle without that number matches none, since null equals
// nothing in SQL.
bool ExistingBidsForVehicle(const QString &basicDataId)
{
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({QStringLiteral("select count(*) menyi from ncar_bid b, vehicle_order c where c.basic_data_id = "
                             ":basic_data_id and c.own_order_number = b.own_order_number")});
    SetRegisterParam(q, QStringLiteral("basic_data_id"), basicDataId);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("menyi"))->AsInteger() > 0;
}

// Has the server create the record and returns its new basic data id, trimmed. An empty string
// means that the procedure was not available or gave nothing back, and callers must test for it.
QString InsertBidForVehicle(const QString &basicDataId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc *sp =
        EnsureDmVHC() ? nbdCommonProc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT")) : nullptr;
    if (!sp)
        return QString();
    SetVhcProcInputs(*sp, {{QStringLiteral("pORIG_BASIC_DATA_ID"),
                            basicDataId.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(basicDataId)},
                           {QStringLiteral("pUSR_ID"), dm ? dm->LoggedUserData().id : 0}});
    // Declared as a string output before the call, so that the value can be read from the
    // parameter list after ExecProc.
    sp->ParamByName(QStringLiteral("pNEWBASIC_DATA_ID")) = {QStringLiteral("pNEWBASIC_DATA_ID"), ftString,
                                                            qiro::ParamType::Output, QVariant()};
    sp->ExecProc();
    const qiro::Param *out = sp->Params().findParam(QStringLiteral("pNEWBASIC_DATA_ID"));
    return out ? out->value.toString().trimmed() : QString();
}

// The first option is checked from the start, so pressing OK straight away gives a valid kind.
Tncar_bid_choose_type_frm::Tncar_bid_choose_type_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_bid_choose_type_frm"));
    setWindowTitle(nbdText(2001062, "Új árajánlat"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(nbdText(2001077, "Választék"), this);
    auto *radios = new QVBoxLayout(group);
    rbNemMeglevo = new QRadioButton(nbdText(2001075, "&Típusválasztékból"), group);
    rbNemMeglevo->setObjectName(QStringLiteral("rbNemMeglevo"));
    rbNemMeglevo->setChecked(true);
    rbMeglevo = new QRadioButton(nbdText(2001076, "M&eglévő kartonra"), group);
    rbMeglevo->setObjectName(QStringLiteral("rbMeglevo"));
    rbFictitiousVehicle = new QRadioButton(nbdText(2205692, "&Nem konkrét járműre"), group);
    rbFictitiousVehicle->setObjectName(QStringLiteral("rbFictitiousVehicle"));
    for (QRadioButton *r : {rbNemMeglevo, rbMeglevo, rbFictitiousVehicle})
        radios->addWidget(r);
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    btn_ok = nbdButton(2001078, "&Kiválaszt", "btn_ok", this);
    btn_ok->setDefault(true);
    btn_cancel = nbdButton(2001079, "&Mégsem", "btn_cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void Tncar_bid_choose_type_frm::btn_okClick()
{
    // The numbers are the cases of the switch in btnNewBidClick: 1 for the type catalogue, 2 for
    // an existing vehicle, 3 for no particular vehicle.
    Kind = rbNemMeglevo->isChecked() ? 1 : rbMeglevo->isChecked() ? 2 : rbFictitiousVehicle->isChecked() ? 3 : 0;
    accept();
}

// Returns 0 when the dialog is cancelled, which the caller takes as "make nothing". Without an
// owner the active window becomes the parent.
int ChooseNcarBidType(QWidget *owner)
{
    Tncar_bid_choose_type_frm w(owner ? owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted ? w.Kind : 0;
}

// Lists the quotations that share the order number of the given vehicle. The query opens here in
// the constructor, so the list is filled before exec shows it.
TfrmNcarBidMore::TfrmNcarBidMore(QWidget *owner, const QString &basicDataId) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarBidMore"));
    setWindowTitle(nbdText(2001085, "Létező árajánlatok"));
    qrySearch = bsQuery("qrySearch", this);
    // The names are looked up by functions and subselects in the select list, so a missing
    // customer or car gives an empty cell and does not drop the row. The max over vin_number keeps
    // that subselect to one value when several cars match.
    qrySearch->SetSql(
        {QStringLiteral("select b.BID_ID, b.NCAR_BASIC_DATAS_ID, b.BID_NUMBER, b.OWN_ORDER_NUMBER, "
                        "c.FACTORY_ORDER_NUMBER, b.CUS_ID, b.CREATE_DATE, b.BID_EXPIRY, b.bid_status, "
                        "GET_CAR_BRAND_DESC(c.BRAND_ID) BRAND, GET_CAR_MODEL_DESC(c.MODEL_ID) MODEL, "
                        "GET_CAR_MODEL_YEAR_DESC(c.MODEL_YEAR_ID) MODEL_YEAR, GET_CAR_TYPE_DESC(c.CAR_TYPE_ID) TYPE, "
                        "GET_CAR_DESIGN_DESC(c.DESIGN_ID) DESIGN, GET_CAR_MOTORTYPE_DESC(c.NCAR_MOTORTYPE_ID) "
                        "MOTORTYPE, GET_CAR_COLOR_DESC(c.BASIC_DATA_ID) COLOR, GET_CAR_CARPET_DESC(c.BASIC_DATA_ID) "
                        "CARPET, ") +
             SqlParamsNameAs(QStringLiteral("VHC_BID_STATUS"), QStringLiteral("b.BID_STATUS"),
                             QStringLiteral("VHC_BID_STATUS_NAME")) +
             QStringLiteral(", ") +
             SqlParamsNameAs(QStringLiteral("FACTORY_STATUS"), QStringLiteral("c.FACTORY_STATUS_ID"),
                             QStringLiteral("description")) +
             QStringLiteral(", (select max(v.vin_number) from car v where v.car_guid = b.ncar_orig_id and v.deleted is "
                            "null) VIN, (select l.cus_link_name from cus_link l where l.cus_link_id = b.BID_USR) "
                            "usr_name, (select u.cus_name from customer u where u.cus_id = b.CUS_ID) cus_name, (select "
                            "o.basic_data_id from vehicle_order o where o.own_order_number = b.OWN_ORDER_NUMBER and "
                            "nvl(o.bid, 0) = 0) orig_guid"),
         QStringLiteral("from NCAR_BID b, vehicle_order c where b.own_order_number = c.own_order_number and "
                        "c.basic_data_id = :pbasic_data_id order by b.CREATE_DATE")});
    SetRegisterParam(*qrySearch, QStringLiteral("pbasic_data_id"), basicDataId);
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    auto *layout = new QVBoxLayout(this);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The field names must match the columns and aliases of the query above; VHC_BID_STATUS_NAME,
    // for one, exists only as the alias given there.
    const struct
    {
        const char *field, *caption;
        int id;
    } columns[] = {{"CREATE_DATE", "Dátum", 2001091},        {"BID_EXPIRY", "Érvényesség", 2204234},
                   {"BID_NUMBER", "Árajánlat szám", 2000056}, {"OWN_ORDER_NUMBER", "Rendelési szám", 1003010},
                   {"VHC_BID_STATUS_NAME", "Árajánlat státusz", 2001088}, {"CUS_NAME", "Partner", 2001089},
                   {"MODEL", "Model", 1008314},               {"MODEL_YEAR", "Model év", 1010142},
                   {"TYPE", "Felszereltség", 1000704},        {"DESIGN", "Kivitel", 1004517},
                   {"MOTORTYPE", "Motortipus", 1006065},      {"COLOR", "Szín", 1004324},
                   {"VIN", "Alvázszám", 1004250},             {"USR_NAME", "Ügyintéző", 2001090}};
    for (const auto &c : columns) {
        TZColumnDef d;
        d.FieldName = QLatin1String(c.field);
        d.Caption = QString::fromUtf8(c.caption);
        d.CaptionId = c.id;
        d.Width = 90;
        AddColumnFromDef(tvSearch, d, true, false, QString(), -1);
    }
    tvSearch->SetDataSource(dsSearch.get());
    layout->addWidget(tvSearch, 1);
    auto *buttons = new QHBoxLayout;
    btnDeatil = nbdButton(2001093, "&Lekérdezés", "btnDeatil", this);
    btnNewBid = nbdButton(2001062, "Új árajánlat", "btnNewBid", this);
    btnNewBid->setDefault(true);
    btnKilepes = nbdButton(2001061, "K&ilépés", "btnKilepes", this);
    buttons->addWidget(btnDeatil);
    buttons->addStretch(1);
    buttons->addWidget(btnNewBid);
    buttons->addWidget(btnKilepes);
    layout->addLayout(buttons);
    // Opens the quotation while this list stays up, so the user can look at several before
    // deciding.
    connect(btnDeatil, &QPushButton::clicked, this, [this] {
        if (qrySearch->Active() && !qrySearch->IsEmpty())
            TVehicleSalesServices::ShowNcarBidById(this, nbdValue(qrySearch.get(), "BID_ID").toString());
    });
    connect(btnNewBid, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnKilepes, &QPushButton::clicked, this, [this] { reject(); });
    LogPreparingQuery(qrySearch.get(), this, QStringLiteral("qrySearch"));
    // As in the search window, the grid is detached while the query opens and is attached to the
    // finished result.
    tvSearch->SetDataSource(nullptr);
    qrySearch->Open();
    tvSearch->SetDataSource(dsSearch.get());
}

// Detaches the grid for the same reason as the search window: the child widget outlives the
// members it reads from.
TfrmNcarBidMore::~TfrmNcarBidMore()
{
    tvSearch->SetDataSource(nullptr);
}

// True means that the user asked for a new quotation all the same; leaving the list by any other
// way gives false.
bool ShowNcarBidMore(QWidget *owner, const QString &basicDataId)
{
    TfrmNcarBidMore w(owner, basicDataId);
    return w.exec() == QDialog::Accepted;
}

// The choice is both input and output: its numbers and customer preset the filters, and the chosen
// quotation overwrites them. On a false return it is left as it came.
bool ChooseNcarBid(TNcarBidChoice &choice)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm || !dm->CheckRight(QStringLiteral("ncar_func_bid_view")))
        return false;
    // With a user id of 0 no search window is made; the message asks the user to choose a make in
    // the main window first.
    if (dm->LoggedUserData().id == 0) {
        AppMessageDlg(nbdText(2204429, "Kérem előbb válasszon márkát a főablakban!"), mtInformation, mbOK);
        return false;
    }
    // The window lives on the stack, so what it found has to be copied into the choice before this
    // function returns.
    TfrmNcarBidSearch w(QApplication::activeWindow(), choice.browseOnly);
    // The constructor has already turned Loading off, so it goes on again for these presets;
    // otherwise setting the customer would run the change handler.
    w.Loading = true;
    w.eBidNumber->setText(choice.bidNumber);
    w.eOwnOrderNum->setText(choice.ownOrderNumber);
    w.eFactoryOrderNum->setText(choice.factoryOrderNumber);
    // The id alone would leave the edit blank, so the name is looked up and both are set.
    if (choice.customerId != 0) {
        w.cmbeCustomer->setText(nbdPartnerName(choice.customerId));
        w.cmbeCustomer->SetCustomValue(choice.customerId);
    }
    // A number given searches for that quotation whoever made it and whenever.
    if (!choice.bidNumber.isEmpty() || !choice.ownOrderNumber.isEmpty() || !choice.factoryOrderNumber.isEmpty()) {
        // The users and all four dates are emptied, because the constructor has already preset the
        // creation dates and that range could hide an older quotation.
        w.dbccmbUser->GetCheckedList()->Clear();
        w.dbccmbUser->SetKeyValue(-1);
        for (TZDateEdit *e : {w.deBidCreateDateFrom, w.deBidCreateDateTo, w.deBidExpiryDateFrom, w.deBidExpiryDateTo})
            e->SetDate(NoDate);
        // Marks both pairs as having no preset, to match the emptied dates.
        w.CreateDatePreset = -1;
        w.ExpiryDatePreset = -1;
    }
    w.Loading = false;
    if (w.exec() != QDialog::Accepted)
        return false;
    // Accepting leaves the Current* fields at the last focused row, so they can be read after exec
    // without going back to the query.
    choice.bidId = w.CurrentBidId;
    choice.bidNumber = w.CurrentBidNumber;
    choice.ownOrderNumber = w.CurrentOwnOrderNumber;
    choice.factoryOrderNumber = w.CurrentFactoryOrderNumber;
    choice.customerId = w.CurrentCustomerId;
    return true;
}

// Browsing gives nothing back, so the result and the choice are dropped.
void ShowNcarBidSearch()
{
    TNcarBidChoice choice;
    choice.browseOnly = true;
    ChooseNcarBid(choice);
}

// Makes the search available by name, so other windows can open it without including its header.
void RegisterNcarBidSearch()
{
    TModuleOpeners::Register(QStringLiteral("Open_ncar_bid_search"), [](QWidget *, const QVariantList &) {
        ShowNcarBidSearch();
        return true;
    });
    // Other windows choose a quotation by these names: the arguments are the number presets
    // (bid number, own and factory order number) and the customer; the chosen values come
    // back through the pointers of the fifth to ninth arguments when given.
    const auto choose = [](QWidget *, const QVariantList &args) {
        // QList::value gives an empty variant for a place past the end, so missing arguments turn
        // into empty strings and 0, which means no preset.
        TNcarBidChoice choice;
        choice.bidNumber = args.value(0).toString();
        choice.ownOrderNumber = args.value(1).toString();
        choice.factoryOrderNumber = args.value(2).toString();
        choice.customerId = args.value(3).toInt();
        if (!ChooseNcarBid(choice))
            return false;
        const QString *values[] = {&choice.bidId, &choice.bidNumber, &choice.ownOrderNumber,
                                   &choice.factoryOrderNumber};
        // Arguments 4 to 7 take the id and the three numbers in the order of the array. A missing
        // or null pointer is skipped.
        for (int i = 0; i < 4; ++i)
            if (auto *out = static_cast<QString *>(args.value(4 + i).value<void *>()))
                *out = *values[i];
        // The casts cannot check types: the caller must pass pointers to QString in the first four
        // places and a pointer to int here, all as void pointers, and they must stay valid during
        // the call.
        if (auto *customer = static_cast<int *>(args.value(8).value<void *>()))
            *customer = choice.customerId;
        return true;
    };
    // Both names run the same function and take the same arguments.
    TModuleOpeners::Register(QStringLiteral("ChooseNcarBid"), choose);
    TModuleOpeners::Register(QStringLiteral("ChooseVehicleOffer"), choose);
}
