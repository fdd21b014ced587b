/*
 * Lets the user search the vehicle claim and cost templates, maintain them and optionally pick one
 * for a caller. Criteria() turns the search controls into a query, btnSearchClick loads its rows
 * into mdSearch, and UpdateButtons derives CurrentId and the button states from the focused row. A
 * changed criterion goes through ClearResult, which closes the rows so that they never stand
 * beside criteria they were not searched with. m_loading is the shared switch that silences these
 * handlers while code, not the user, sets the controls. ChooseVhcClaimTemplates runs the window
 * modally and hands back the chosen ids.
 */
#include "vehiclesales/parameters/vhcclaimtemplateframe.h"

#include "admin/mixedlog.h"
#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/parameters/vhcclaimtemplateinsupd.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::vhcclaim;

namespace {

// Key under which saved criteria sets are stored. Saving, loading and the default set must all use
// the same number, or stored sets are no longer found.
constexpr int kTemplateFormId = 147;
const QString kTemplateTable = QStringLiteral("VHC_CLAIM_TEMPLATE");

// The fallback texts are UTF-8 literals with Hungarian accents, hence fromUtf8 and not a Latin-1
// conversion.
QString ctfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The ampersand is the keyboard mnemonic mark and would otherwise show up in the criteria text. A
// label that was not found gives an empty caption instead of a crash.
QString ctfCaption(const QLabel *label)
{
    return label ? label->text().remove(QLatin1Char('&')) : QString();
}

// A value below 1.0 holds no day, so it counts as an empty field: the 0 set by
// b_criteria_deleteClick comes back as a null QDate.
QDate ctfDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// Maps the box to -1 for "does not matter", 1 for ticked and 0 for unticked. The partial state is
// tested first because Qt's isChecked() is also true for a partially checked box.
int ctfTriState(const QCheckBox *box)
{
    return box->checkState() == Qt::PartiallyChecked ? -1 : box->isChecked() ? 1 : 0;
}

// Inverse of ctfTriState. Any number other than 0 and 1 gives the partial state, so the -1 used as
// default for a value absent from a saved set means no restriction.
void ctfSetTriState(QCheckBox *box, int state)
{
    box->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

// Captions of all the columns that can be chosen. Saving and loading a set both pass this list
// along with the chosen captions, so the two sides must build it in the same way.
QStringList ctfOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : VhcClaimTemplateColumns())
        out << VhcClaimColumnCaption(d);
    return out;
}

} // namespace

// Builds the window either as a dialog or, with a parentPanel, as a part of that panel. The order
// matters: data set and source first, then the controls bound to them, then the locks and the site
// list, and the default saved set last, because it respects the locks and overrides the initial
// values.
TfrmVhcClaimTemplateFrame::TfrmVhcClaimTemplateFrame(QWidget *owner, TZRpcClientDBSession *session, bool mayInsert,
                                                     bool mayModify, int direction, int claimCostKind,
                                                     int vehicleKind, QWidget *parentPanel)
    : TZForm(owner), VehicleKind(vehicleKind), ClaimCostKind(claimCostKind), Direction(direction),
      MayInsert(mayInsert), MayModify(mayModify), m_session(session)
{
    setObjectName(QStringLiteral("frmVhcClaimTemplateFrame"));
    setWindowTitle(ctfText(4000913, "Jármű visszaigénylés / költség sablonok"));
    resize(1180, 700);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Callers may pass no session, as ChooseVhcClaimTemplates does; the application's own session
    // is used then.
    if (!m_session && dm)
        m_session = dm->GetAppSession();
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(m_session);
    // Created without a parent, like dsSearch below, so the destructor has to delete both.
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = new TDataSource;
    dsSearch->SetDataSet(mdSearch);
    // Set before the controls exist, because giving them their first values fires the same signals
    // as user input. It is lifted only after the default criteria are in place.
    m_loading = true;

    auto *layout = new QVBoxLayout(this);
    pSearch = new QWidget(this);
    pSearch->setObjectName(QStringLiteral("pSearch"));
    buildSearchPanel();
    layout->addWidget(pSearch);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    tvSearch->SetMultiSelect(false);
    tvSearch->SetDataSource(dsSearch);
    // Sends the list's key presses through eventFilter, where they can trigger the buttons.
    tvSearch->installEventFilter(this);
    layout->addWidget(tvSearch, 1);
    buildButtons();
    layout->addWidget(pButtonsOk);

    // Without a data module every flag reads as false, so the optional features stay off.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    // When the feature is off the box is hidden, and Criteria() then reports -1 for it whatever
    // its state.
    cbDiscountBaseItem->setVisible(flag("use_vhc_discount_items"));
    // What a new template may be: the asked kind as far as the settings allow.
    NewClaimCostKind = ResolveVhcClaimCostKind(claimCostKind, flag("vhc_claim_enabled"), flag("vhc_cost_enabled"));
    // Mode 1 fixes the pair on the first box, mode 2 on the second, and any other mode ticks both
    // and leaves them free. With claimCostKind 1, cbClaim is ticked, cbCost is not, and both are
    // disabled. The disabled state is also what later keeps a reset or a saved set from changing
    // them.
    const auto lockPair = [](QCheckBox *first, QCheckBox *second, int mode) {
        first->setChecked(mode != 2);
        second->setChecked(mode != 1);
        first->setEnabled(mode != 1 && mode != 2);
        second->setEnabled(mode != 1 && mode != 2);
    };
    lockPair(cbClaim, cbCost, claimCostKind);
    lockPair(cbIncoming, cbOutgoing, direction);
    // The site rows must be there before the next step, which ticks all of them as the starting
    // selection.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        dblcmbSite->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    {
        qiro::CheckComboOf access(dblcmbSite);
        SelectAllLookupRows(&access);
    }
    // Runs after the site selection and the locks so that a default saved set has the last word on
    // whatever is still free to change.
    LoadDefaultCriteria();
    m_loading = false;
    UpdateButtons();
    // Embedding: the window flags of a dialog are dropped before the new parent is set. Qt hides a
    // widget when its parent changes, so it has to be shown again explicitly.
    if (parentPanel) {
        setWindowFlags(Qt::Widget);
        setParent(parentPanel);
        if (parentPanel->layout())
            parentPanel->layout()->addWidget(this);
        show();
    }

    // During a search the focus moves while rows are still being loaded; the buttons are then
    // updated once at the end by btnSearchClick.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            UpdateButtons();
    });
    // A double click chooses the row when the window is open for choosing. With the choose button
    // hidden it opens the details instead.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnOk->isVisible() && pButtonsOk->isVisible() && CurrentId > 0)
            accept();
        else if (btnShow->isEnabled())
            btnShowClick();
    });
}

TfrmVhcClaimTemplateFrame::~TfrmVhcClaimTemplateFrame()
{
    // The grid is a child widget and is destroyed later, by the base class, so it must let go of
    // the source first. The source goes before the data set it points to.
    tvSearch->SetDataSource(nullptr);
    delete dsSearch;
    delete mdSearch;
}

// Creates the criteria controls and wires each of them to ClearResult. The object names given here
// are not mere decoration: Criteria() finds the captions through them.
void TfrmVhcClaimTemplateFrame::buildSearchPanel()
{
    auto *grid = new QGridLayout(pSearch);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0, column = 0;
    // Puts three label and control pairs in a row, using grid columns 0/1, 2/3 and 4/5; the fourth
    // control starts the next row. The label is named "lb_" plus the control's name, and
    // Criteria() looks it up by exactly that name.
    const auto place = [&](const char *name, int id, const char *text, QWidget *control) {
        auto *l = new QLabel(ctfText(id, text), pSearch);
        l->setObjectName(QStringLiteral("lb_%1").arg(QLatin1String(name)));
        grid->addWidget(l, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        l->setBuddy(control);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    // A lookup field holds a text and, in its custom value, the key of the chosen record; 0 or
    // less means that nothing has been chosen. The handlers copy the pointer, so the control has
    // to be created before they are connected.
    const auto combo = [&](TZComboEdit *&edit, const char *name, int id, const char *text) {
        edit = new TZComboEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        place(name, id, text, edit);
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { FilterLookupClick(edit); });
        // Typing breaks the link between text and key, so the key is dropped at once; otherwise
        // the search could run with the record picked earlier. textEdited fires for user input
        // only, so setText in FilterLookupClick leaves the key alone.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            edit->SetCustomValue(0);
            ClearResult();
        });
        // Leaving the field with typed text but no key opens the lookup, with that text as its
        // starting point. An empty field or one with a valid key is left in peace.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading && edit->isEnabled() && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0)
                FilterLookupClick(edit);
        });
    };
    const auto text = [&](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        place(name, id, caption, edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { ClearResult(); });
    };
    combo(cmbeBrand, "cmbeBrand", 2204566, "Márka");
    combo(cmbeModel, "cmbeModel", 2204567, "Modell");
    combo(cmbeClaimType, "cmbeClaimType", 2204563, "Típus");
    text(eDescription, "eDescription", 2204565, "Megnevezés");
    text(eMemo, "eMemo", 2204830, "Megjegyzés");
    combo(cmbeModifyUser, "cmbeModifyUser", 2204570, "Ügyintéző");
    combo(cmbeCustomer, "cmbeCustomer", 2204165, "Partner");
    {
        // The two dates and the interval button share one container, since place() takes a single
        // control. The container carries the name deModify, which leads Criteria() to the caption.
        auto *box = new QWidget(pSearch);
        box->setObjectName(QStringLiteral("deModify"));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        deModifyFrom = new TZDateEdit(box);
        deModifyFrom->setObjectName(QStringLiteral("deModifyFrom"));
        deModifyTo = new TZDateEdit(box);
        deModifyTo->setObjectName(QStringLiteral("deModifyTo"));
        btnDateInterval = new QPushButton(QStringLiteral("&---"), box);
        btnDateInterval->setObjectName(QStringLiteral("btnDateInterval"));
        btnDateInterval->setAutoDefault(false);
        btnDateInterval->setMaximumWidth(36);
        h->addWidget(deModifyFrom);
        h->addWidget(new QLabel(QStringLiteral("-"), box));
        h->addWidget(deModifyTo);
        h->addWidget(btnDateInterval);
        place("deModify", 2205889, "Utolsó módosítás dátum", box);
        for (TZDateEdit *e : {deModifyFrom, deModifyTo})
            connect(e, &TZCustomMaskEdit::OnChange, this, [this] {
                // Dates set by code also raise OnChange. Without this check, applying a preset
                // would immediately reset DatePreset to -1, the mark for dates that follow no
                // preset.
                if (m_loading)
                    return;
                DatePreset = -1;
                ClearResult();
            });
        connect(btnDateInterval, &QPushButton::clicked, this, [this] {
            int preset = DatePreset;
            // The dialog writes into the date fields directly, so their handlers are silenced
            // while it is open. The guard lifts the switch on cancel and on an exception too.
            m_loading = true;
            const auto done = qScopeGuard([this] { m_loading = false; });
            if (ShowDateIntervalDialog(ctfText(2205889, "Utolsó módosítás dátum"), deModifyFrom, deModifyTo, preset)) {
                DatePreset = preset;
                // Lifted by hand before the guard does it, because ClearResult does nothing while
                // m_loading is set.
                m_loading = false;
                ClearResult();
            }
        });
    }
    {
        auto *box = new QWidget(pSearch);
        box->setObjectName(QStringLiteral("cuePrice"));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        cuePriceFrom = new TZCurrencyEdit(box);
        cuePriceFrom->setObjectName(QStringLiteral("cuePriceFrom"));
        cuePriceTo = new TZCurrencyEdit(box);
        cuePriceTo->setObjectName(QStringLiteral("cuePriceTo"));
        for (TZCurrencyEdit *e : {cuePriceFrom, cuePriceTo}) {
            // Plan amounts are whole numbers here, which fits the saved set, where they are stored
            // as integers.
            e->SetDecimalPlaces(0);
            e->SetDisplayFormat(QStringLiteral(",0"));
            connect(e, &QLineEdit::textEdited, this, [this] { ClearResult(); });
        }
        h->addWidget(cuePriceFrom);
        h->addWidget(new QLabel(QStringLiteral("-"), box));
        h->addWidget(cuePriceTo);
        place("cuePrice", 2205892, "Terv összeg (NE)", box);
    }
    dblcmbSite = new TZDBCheckComboBox(pSearch);
    dblcmbSite->setObjectName(QStringLiteral("dblcmbSite"));
    dblcmbSite->SetName(QStringLiteral("dblcmbSite"));
    dblcmbSite->SetKeyField(QStringLiteral("SITE_ID"));
    dblcmbSite->SetListField(QStringLiteral("SITE_NAME"));
    dblcmbSite->SetNullValue(-1);
    place("dblcmbSite", 1000101, "Telephely", dblcmbSite);
    // Also fires when code ticks the rows; ClearResult itself ignores that while m_loading is set.
    connect(dblcmbSite, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ClearResult(); });

    auto *boxes = new QHBoxLayout;
    // Tristate boxes get a middle state for "does not matter"; the plain ones are simply on or
    // off.
    const auto check = [&](QCheckBox *&box, const char *name, int id, const char *caption, bool tristate) {
        box = new QCheckBox(ctfText(id, caption), pSearch);
        box->setObjectName(QLatin1String(name));
        box->setTristate(tristate);
        boxes->addWidget(box);
        connect(box, &QCheckBox::stateChanged, this, [this] {
            if (!m_loading)
                ClearResult();
        });
    };
    check(cbIncoming, "cbIncoming", 1011190, "Bejövő", false);
    check(cbOutgoing, "cbOutgoing", 1011191, "Kimenő", false);
    check(cbClaim, "cbClaim", 4000906, "Igény", false);
    check(cbCost, "cbCost", 4000907, "Költség", false);
    check(cbManualCredit, "cbManualCredit", 2204823, "Kézi jóváírás", true);
    check(cbDeleted, "cbDeleted", 1000267, "Törölt", true);
    check(cbDiscountBaseItem, "cbDiscountBaseItem", 4300049, "Jármű engedmény alap ármódosító tétel", true);
    // Starting state: manual credit and discount items do not restrict the search, while the
    // deleted box starts unticked. b_criteria_deleteClick restores the same three states, so keep
    // the two places in step.
    cbManualCredit->setCheckState(Qt::PartiallyChecked);
    cbDeleted->setCheckState(Qt::Unchecked);
    cbDiscountBaseItem->setCheckState(Qt::PartiallyChecked);
    boxes->addStretch();
    // The last control leaves its row partly filled (ten controls, three to a row, end at row 3),
    // so the row is advanced first. The check boxes then take row 4 across all six columns and the
    // buttons row 5.
    grid->addLayout(boxes, ++row, 0, 1, 6);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, int id, const char *caption) {
        b = new QPushButton(ctfText(id, caption), pSearch);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(btnSearch, "btnSearch", 1000038, "Keres");
    button(b_criteria_delete, "b_criteria_delete", 2200099, "Alap.felt.betöltés");
    button(b_sscsave, "b_sscsave", 1002285, "Feltetel &mentese");
    button(btn_feltetelek, "btn_feltetelek", 1002286, "Feltetelek");
    button(btnDefineFields, "btnDefineFields", 1003197, "Define");
    buttons->addStretch();
    grid->addLayout(buttons, ++row, 0, 1, 6);
    lboxFields = new QListWidget(pSearch);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    // Never shown: the list serves as the store of the chosen column captions, which
    // ChosenFields() reads.
    lboxFields->setVisible(false);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] {
        if (!AskChosenColumns(dlistdiagFields, lboxFields))
            return;
        // The query is built from the chosen columns, so rows loaded for the previous choice are
        // closed before the grid is rebuilt.
        ClearResult();
        BuildGridColumns();
    });
}

void TfrmVhcClaimTemplateFrame::buildButtons()
{
    pButtonsOk = new QWidget(this);
    pButtonsOk->setObjectName(QStringLiteral("pButtons"));
    auto *h = new QHBoxLayout(pButtonsOk);
    h->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](QPushButton *&b, const char *name, int id, const char *text) {
        b = new QPushButton(ctfText(id, text), pButtonsOk);
        b->setObjectName(QLatin1String(name));
        // Auto default is off for these buttons, so Enter goes to the default button that
        // UpdateButtons selects.
        b->setAutoDefault(false);
        h->addWidget(b);
    };
    button(btnNew, "btnNew", 1000045, "Új");
    button(btnModify, "btnModify", 1000046, "Módosít");
    button(btnShow, "btnShow", 2204389, "Részletek");
    button(btnHistory, "btnHistory", 1000352, "Napló");
    button(btnPrint, "btnPrint", 2001060, "Nyomtatás");
    button(btnDelete, "btnDelete", 1000047, "Töröl");
    h->addStretch();
    button(btnOk, "btnOk", 1000519, "&Kiválaszt");
    button(btnClose, "btnClose", 1000142, "Kilép");
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

// Puts both lists back to the standard column choice. ApplySavedCriteria calls it first and then
// replaces the choice if the saved set has one.
void TfrmVhcClaimTemplateFrame::FillFieldLists()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, VhcClaimTemplateColumns(), VhcClaimTemplateDefaultColumns());
}

QStringList TfrmVhcClaimTemplateFrame::ChosenFields() const
{
    return ChosenColumnCaptions(lboxFields);
}

void TfrmVhcClaimTemplateFrame::BuildGridColumns()
{
    RebuildColumnDefViews(VhcClaimTemplateColumns(), ChosenFields(), tvSearch, nullptr, nullptr, dsSearch, this);
}

// Collects the controls into the structure the query builder takes. Most entries carry their
// caption and displayed text next to the value, so the readable description of the search can be
// made from the same data.
TVhcClaimTemplateCriteria TfrmVhcClaimTemplateFrame::Criteria() const
{
    TVhcClaimTemplateCriteria c;
    c.vehicleKind = VehicleKind;
    c.language = ZizLanguageId();
    const auto captionOf = [this](const char *name) {
        return ctfCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_%1").arg(QLatin1String(name))));
    };
    // Works through the control's object name, so a lookup field whose name differs from the one
    // given to place() would get an empty caption.
    const auto keyOf = [&](TZComboEdit *edit) {
        return qiro::TSearchKeyFilter{captionOf(edit->objectName().toLatin1().constData()), edit->text(),
                                      edit->CustomValue().toInt()};
    };
    const auto checkOf = [](QCheckBox *box) {
        return qiro::TSearchCheckFilter{box->text().remove(QLatin1Char('&')), box->isChecked()};
    };
    c.brand = keyOf(cmbeBrand);
    c.model = keyOf(cmbeModel);
    c.claimType = keyOf(cmbeClaimType);
    c.user = keyOf(cmbeModifyUser);
    c.customer = keyOf(cmbeCustomer);
    c.description = {captionOf("eDescription"), eDescription->text().trimmed()};
    c.memo = {captionOf("eMemo"), eMemo->text().trimmed()};
    const qiro::CheckComboOf sites(dblcmbSite);
    // With no site ticked the entry keeps its initial value, so no IN clause is built from an
    // empty selection.
    if (sites.CheckedCount() > 0)
        c.sites = {captionOf("dblcmbSite"), LookupSelectionInClause(sites), LookupSelectionCaption(sites)};
    c.plan = {captionOf("cuePrice"), cuePriceFrom->Value(), cuePriceTo->Value(), cuePriceFrom->text(),
              cuePriceTo->text()};
    c.lastModify = {captionOf("deModify"), ctfDate(deModifyFrom), ctfDate(deModifyTo), deModifyFrom->text(),
                    deModifyTo->text()};
    c.manualCredit = ctfTriState(cbManualCredit);
    c.manualCreditCaption = cbManualCredit->text().remove(QLatin1Char('&'));
    c.deleted = ctfTriState(cbDeleted);
    c.deletedCaption = cbDeleted->text().remove(QLatin1Char('&'));
    // isHidden() asks about the box itself, not about its parents, so a search panel that is not
    // on screen does not switch this criterion off.
    c.discountBaseItem = cbDiscountBaseItem->isHidden() ? -1 : ctfTriState(cbDiscountBaseItem);
    c.claim = checkOf(cbClaim);
    c.cost = checkOf(cbCost);
    c.incoming = checkOf(cbIncoming);
    c.outgoing = checkOf(cbOutgoing);
    return c;
}

// Runs the search and leaves the focus on the first row. Besides the button, searchAndFocus calls
// it after a change, so it must work repeatedly and may end with an empty result.
void TfrmVhcClaimTemplateFrame::btnSearchClick()
{
    if (!isVisible())
        return;
    if (lboxFields->count() == 0) {
        AppMessageDlg(ctfText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // The waiting window is a widget and needs a QApplication, not just any core application. It
    // is repainted by hand because the query below does not wait for the event loop to draw it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(ctfText(1000900, "Adatok betöltése..."));
        wait->show();
        wait->repaint();
    }
    // Keeps the focus changes during loading from updating the buttons on half-loaded data. The
    // guard clears the switch even if the query throws, otherwise the window would stop reacting
    // to changed criteria.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    mdSearch->Close();
    const TVhcClaimQuery q = BuildVhcClaimTemplateSearch(Criteria(), ChosenFields());
    // Kept for btnPrintClick, so that the printout carries the criteria of the search that
    // produced the rows, not whatever the fields contain later.
    CriteriaText = q.description;
    SortFirstVisibleColumnWhenUnsorted(tvSearch);
    LoadSearchResult(*m_query, q.sql, q.params, mdSearch, tvSearch, dsSearch);
    tvSearch->ClearSelection();
    if (!mdSearch->IsEmpty()) {
        mdSearch->First();
        tvSearch->SetFocusedRowIndex(0);
    }
    // From here on user changes count again; this must happen before the message box below, which
    // runs its own event loop.
    m_loading = false;
    UpdateButtons();
    // The waiting window is closed first so that it does not stand beside the message.
    wait.reset();
    if (mdSearch->IsEmpty())
        AppMessageDlg(ctfText(1008416, "Nem talált adatot"), mtInformation, mbOK);
    else if (pSearch->isVisible())
        tvSearch->setFocus();
}

// Drops the result after a changed criterion. It does nothing while code fills the controls or
// when there is no open result, so handlers may call it freely.
void TfrmVhcClaimTemplateFrame::ClearResult()
{
    if (m_loading || !mdSearch->Active())
        return;
    mdSearch->Close();
    UpdateButtons();
}

// Reads the current row of mdSearch; callers make sure beforehand that there is one, through
// CurrentId or the "any" test in UpdateButtons.
QVariant TfrmVhcClaimTemplateFrame::rowValue(const char *field) const
{
    return mdSearch->FieldByName(QLatin1String(field))->Value();
}

// The one place where CurrentId is set: the focused row's id, or 0 without rows. It has to be
// called after every opening, closing or repositioning of mdSearch, because the button handlers
// rely on CurrentId.
void TfrmVhcClaimTemplateFrame::UpdateButtons()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    CurrentId = any ? rowValue("CLAIM_TEMPLATE_ID").toInt() : 0;
    // Any text in DELETED marks the row as deleted; btnDeleteClick writes "y" there through the
    // procedure and an empty text to take it back.
    const bool deleted = any && !rowValue("DELETED").toString().isEmpty();
    btnNew->setEnabled(MayInsert);
    btnModify->setEnabled(MayModify && CurrentId > 0 && !deleted);
    btnDelete->setEnabled(MayModify && CurrentId > 0);
    // The same button deletes and restores. It therefore stays enabled on a deleted row, whereas
    // modifying is blocked until the row is restored.
    btnDelete->setText(deleted ? ctfText(1000143, "Visszaállít") : ctfText(1000141, "Töröl"));
    btnShow->setEnabled(CurrentId > 0);
    btnHistory->setEnabled(CurrentId > 0);
    btnPrint->setEnabled(any);
    btnOk->setEnabled(CurrentId > 0);
    // Enter searches while there are no rows and chooses once there are some.
    btnOk->setDefault(any);
    btnSearch->setDefault(!any);
}

// Falls back to the focused row when the grid reports no selection, which can happen since a
// search clears the selection.
QStringList TfrmVhcClaimTemplateFrame::SelectedIds() const
{
    QStringList ids;
    GridSelectedFieldValues(tvSearch, QStringLiteral("CLAIM_TEMPLATE_ID"), ids);
    if (ids.isEmpty() && CurrentId > 0)
        ids << QString::number(CurrentId);
    return ids;
}

// Repeats the search with the present criteria, then moves to the given row. If the row no longer
// matches them, Locate fails and the first row stays current. A successful Locate needs its own
// UpdateButtons so that CurrentId follows.
void TfrmVhcClaimTemplateFrame::searchAndFocus(int id)
{
    btnSearchClick();
    if (id > 0 && mdSearch->Active() && mdSearch->Locate(QStringLiteral("CLAIM_TEMPLATE_ID"), id, {}))
        UpdateButtons();
    tvSearch->setFocus();
}

void TfrmVhcClaimTemplateFrame::btnNewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // MayInsert has only enabled the button; the user's right is checked again at the moment of
    // use. The same pattern protects modifying and deleting.
    if (!btnNew->isVisible() || !btnNew->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_insert")))
        return;
    int id = 0;
    // The third argument is the mode: 0 for new, 1 for modify, 2 for view. The editor returns the
    // new record's id in "id", which the list then looks for.
    if (EditVhcClaimTemplate(0, ZizLanguageId(), 0, m_session, id, NewClaimCostKind, VehicleKind))
        searchAndFocus(id);
    tvSearch->setFocus();
}

void TfrmVhcClaimTemplateFrame::btnModifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnModify->isVisible() || !btnModify->isEnabled() || CurrentId <= 0 || !dm ||
        !dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        return;
    int id = CurrentId;
    if (EditVhcClaimTemplate(CurrentId, ZizLanguageId(), 1, m_session, id, NewClaimCostKind, VehicleKind))
        searchAndFocus(id);
}

void TfrmVhcClaimTemplateFrame::btnShowClick()
{
    if (CurrentId <= 0)
        return;
    int id = CurrentId;
    // View mode changes nothing in the list, so the result is ignored and no new search follows.
    EditVhcClaimTemplate(CurrentId, ZizLanguageId(), 2, m_session, id, NewClaimCostKind, VehicleKind);
}

void TfrmVhcClaimTemplateFrame::btnDeleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnDelete->isVisible() || !btnDelete->isEnabled() || CurrentId <= 0 || !dm ||
        !dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        return;
    // Read from the row before asking, since it decides both the question and the value sent: a
    // deleted row is offered for restoring, any other for deletion.
    const bool deleted = !rowValue("DELETED").toString().isEmpty();
    const QString question = deleted ? ctfText(1001095, "Biztos, hogy visszavonja a rekord törlését?")
                                     : ctfText(1001094, "Biztos, hogy törlésre jelöli a rekordot?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int id = CurrentId;
    try {
        // The record is only marked: "y" sets the deletion, an empty text withdraws it. If the
        // call throws, the error is shown and the list stays as it was.
        qiro::masterdata::RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TEMPLATE"),
                                          {{QStringLiteral("pID"), id},
                                           {QStringLiteral("pDELETED"), deleted ? QString() : QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    searchAndFocus(id);
}

void TfrmVhcClaimTemplateFrame::btnHistoryClick()
{
    // Rows are open whenever CurrentId is above 0, so the description can be read here.
    if (CurrentId > 0)
        ShowMixedLog(kTemplateTable, CurrentId, rowValue("DESCRIPTION").toString());
}

void TfrmVhcClaimTemplateFrame::btnPrintClick()
{
    ShowGridExportPrint(this, tvSearch, ctfText(2204549, "UGK visszaigénylések"), CriteriaText, true, true);
}

// Clears the criteria and then applies the default saved set, if there is one. With none, the
// cleared values and the standard columns remain. The whole reset runs under m_loading, so the
// buttons are updated once, at the end.
void TfrmVhcClaimTemplateFrame::b_criteria_deleteClick()
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    mdSearch->Close();
    for (QCheckBox *b : {cbClaim, cbCost})
        if (b->isEnabled())
            b->setChecked(true);
    if (cbIncoming->isEnabled() && cbOutgoing->isEnabled()) {
        cbIncoming->setChecked(true);
        cbOutgoing->setChecked(true);
    }
    for (TZComboEdit *e : {cmbeClaimType, cmbeBrand, cmbeModel, cmbeModifyUser, cmbeCustomer}) {
        e->clear();
        e->SetCustomValue(0);
    }
    eDescription->clear();
    eMemo->clear();
    cuePriceFrom->SetValue(0);
    cuePriceTo->SetValue(0);
    {
        qiro::CheckComboOf access(dblcmbSite);
        SelectAllLookupRows(&access);
    }
    cbManualCredit->setCheckState(Qt::PartiallyChecked);
    cbDiscountBaseItem->setCheckState(Qt::PartiallyChecked);
    cbDeleted->setCheckState(Qt::Unchecked);
    // The dates are emptied and tied to no preset before the default set is loaded, since a set
    // without a preset leaves the date fields untouched.
    DatePreset = -1;
    deModifyFrom->SetDate(0);
    deModifyTo->SetDate(0);
    LoadDefaultCriteria();
    m_loading = false;
    UpdateButtons();
}

// Opens the chooser that belongs to the field. An id of 0 or less leaves the field as it was; the
// result list is dropped in either case.
void TfrmVhcClaimTemplateFrame::FilterLookupClick(TZComboEdit *edit)
{
    QString name = edit->text();
    const int current = edit->CustomValue().toInt();
    // "name" is shared by reference: the chooser writes the picked name into it and the text is
    // taken from there. Text and key are always set together, so they describe the same record.
    const auto take = [edit, &name](int id) {
        if (id <= 0)
            return;
        edit->setText(name);
        edit->SetCustomValue(id);
    };
    if (edit == cmbeBrand) {
        take(SearchBrand(current, name, false, false, false, true, false, QString(), false));
    } else if (edit == cmbeModel) {
        // The brand's text goes along, so the model chooser knows which brand is already given.
        take(LookupNcarModel(current, name, false, false, false, true, false, false, cmbeBrand->text()));
    } else if (edit == cmbeClaimType) {
        TVhcClaimTypeChoice choice;
        choice.owner = this;
        choice.claimTypeId = current;
        choice.name = name;
        choice.vehicleKind = VehicleKind;
        choice.claimCostKind = ClaimCostKind;
        choice.direction = Direction;
        if (TVehicleSalesServices::ChooseVhcClaimType(choice)) {
            name = choice.name;
            // The chosen type may belong to another vehicle kind. The window switches to it, which
            // affects later searches and the templates opened or created from here.
            VehicleKind = choice.vehicleKind;
            take(choice.claimTypeId);
        }
    } else if (edit == cmbeModifyUser) {
        const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
        if (id > 0 && id != current)
            take(id);
    } else if (edit == cmbeCustomer) {
        int id = current;
        // This chooser receives the edit itself, so only the key is stored here.
        if (ChooseCustomer(id, edit, nullptr, nullptr, false, false, 0) && id > 0)
            edit->SetCustomValue(id);
    }
    ClearResult();
}

// --- Saved criteria (form 147) ---

void TfrmVhcClaimTemplateFrame::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kTemplateFormId, QString());
    const QList<QPair<int, TZComboEdit *>> combos = {
        {10, cmbeCustomer}, {14, cmbeClaimType}, {16, cmbeBrand}, {18, cmbeModel}, {20, cmbeModifyUser}};
    // Each lookup field takes two numbers, the text at id and the key at id + 1: the customer uses
    // 10 and 11, the claim type 14 and 15.
    for (const auto &[id, edit] : combos) {
        save.add_str(id, edit->text());
        save.add_int(id + 1, edit->CustomValue().toInt());
    }
    save.add_lookup_keys(31, dblcmbSite);
    // The preset's number is stored, not the two dates, so a relative interval is worked out anew
    // when the set is loaded.
    save.add_int(51, DatePreset);
    save.add_str(64, eDescription->text());
    save.add_str(65, eMemo->text());
    // Rounded to the nearest whole number, because the store takes integers: 1500.5 becomes 1501.
    save.add_int(66, int(std::lround(cuePriceFrom->Value())));
    save.add_int(67, int(std::lround(cuePriceTo->Value())));
    save.add_int(68, ctfTriState(cbManualCredit));
    save.add_int(69, ctfTriState(cbDeleted));
    const QList<QPair<int, QCheckBox *>> ticks = {{70, cbIncoming}, {71, cbOutgoing}, {73, cbClaim}, {74, cbCost}};
    for (const auto &[id, box] : ticks)
        save.add_str(id, box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    save.add_int(75, ctfTriState(cbDiscountBaseItem));
    AddGridViewOptions(save, tvSearch);
    save.add_grid_layout(1000, tvSearch);
    const QStringList offered = ctfOfferedFields();
    save.add_strings(1100, ChosenFields(), &offered);
    save.exec();
}

void TfrmVhcClaimTemplateFrame::btn_feltetelekClick()
{
    // The old rows are closed before the choice is offered, so they are gone even when no set is
    // picked.
    mdSearch->Close();
    UpdateButtons();
    ApplyChosenSavedSet(this, kTemplateFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); });
}

void TfrmVhcClaimTemplateFrame::LoadDefaultCriteria()
{
    // When a default set was applied, ApplySavedCriteria has already filled the lists and built
    // the columns. Only without one is that done here.
    if (ApplyDefaultSavedSet(this, kTemplateFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); }))
        return;
    FillFieldLists();
    BuildGridColumns();
}

// Puts a stored set into the controls. It is called both from within a reset or the constructor,
// where m_loading is already set, and directly from btn_feltetelekClick; it therefore restores the
// previous value at the end instead of simply clearing it.
void TfrmVhcClaimTemplateFrame::ApplySavedCriteria(Tsscload_frm *load)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    const auto done = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    const QList<QPair<int, TZComboEdit *>> combos = {
        {10, cmbeCustomer}, {14, cmbeClaimType}, {16, cmbeBrand}, {18, cmbeModel}, {20, cmbeModifyUser}};
    for (const auto &[id, edit] : combos) {
        load->load_comboedit(id, edit);
        // The key is set after the text. A missing key becomes -1, which counts as "nothing
        // chosen" just like 0.
        edit->SetCustomValue(load->get_int(id + 1, -1));
    }
    load->load_lookup_selection(31, dblcmbSite, false);
    DatePreset = load->get_int(51, -1);
    // A preset from 0 upwards recalculates both dates; -1 leaves the date fields as they stand.
    if (DatePreset >= 0)
        ApplyDateIntervalPreset(deModifyFrom, deModifyTo, DatePreset);
    load->load_edit(64, eDescription);
    load->load_edit(65, eMemo);
    cuePriceFrom->SetValue(load->get_int(66, 0));
    cuePriceTo->SetValue(load->get_int(67, 0));
    ctfSetTriState(cbManualCredit, load->get_int(68, -1));
    // A set without this value gives the middle state, unlike the unticked state the window starts
    // with.
    ctfSetTriState(cbDeleted, load->get_int(69, -1));
    const QList<QPair<int, QCheckBox *>> ticks = {{70, cbIncoming}, {71, cbOutgoing}, {73, cbClaim}, {74, cbCost}};
    for (const auto &[id, box] : ticks)
        if (box->isEnabled())
            box->setChecked(load->get_str(id) != QLatin1String("N"));
    ctfSetTriState(cbDiscountBaseItem, load->get_int(75, -1));
    LoadGridViewOptions(*load, tvSearch);
    const QStringList offered = ctfOfferedFields();
    QStringList fields;
    load->load_strings(1100, u'|', &offered, nullptr, fields);
    // Empty entries are removed so that a set without stored columns counts as having none and
    // keeps the standard choice filled in below.
    fields.removeAll(QString());
    FillFieldLists();
    if (!fields.isEmpty()) {
        lboxFields->clear();
        lboxFields->addItems(fields);
    }
    // The columns must exist before the stored layout can be applied to them, so this comes after
    // the column choice and before the layout.
    BuildGridColumns();
    // The layout passes through a table of the shared vehicle data module. Without that module the
    // criteria still load and only the layout is skipped.
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    if (vhc) {
        load->load_layout_table(1000, vhc->mdGidWidths);
        if (vhc->mdGidWidths->Active() && vhc->mdGidWidths->RecordCount() > 0)
            Tsscload_frm::ssc_apply_view_layout(tvSearch, vhc->mdGidWidths);
    }
}

void TfrmVhcClaimTemplateFrame::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (pSearch->isVisible())
        eDescription->setFocus();
}

// Returning true consumes a key that was turned into a button action, so the grid does not handle
// it as well.
bool TfrmVhcClaimTemplateFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress &&
        qiro::masterdata::RouteListKeyToButton(event, btnShow, btnModify, btnNew, btnDelete))
        return true;
    return TZForm::eventFilter(watched, event);
}

// Returns true only when the user confirmed a choice. The list is emptied first, so after a cancel
// or a missing right the caller never finds old ids in it.
bool ChooseVhcClaimTemplates(int vehicleKind, int claimCostKind, int direction, bool hideChoose, bool mayModify,
                             bool mayInsert, QWidget *owner, QStringList &ids)
{
    ids.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_view")))
        return false;
    TfrmVhcClaimTemplateFrame frame(owner, nullptr, mayInsert, mayModify, direction, claimCostKind, vehicleKind);
    // Set before the window is run: with the button hidden the window is a plain list, and a
    // double click opens the details instead of choosing.
    frame.btnOk->setVisible(!hideChoose);
    if (frame.exec() != QDialog::Accepted)
        return false;
    ids = frame.SelectedIds();
    return true;
}

// Opens the list for maintenance only: choosing is hidden, inserting and modifying are offered,
// and the ids are discarded.
void ShowVhcClaimTemplates(int vehicleKind, int claimCostKind, int direction)
{
    QStringList ids;
    ChooseVhcClaimTemplates(vehicleKind, claimCostKind, direction, true, true, true, QApplication::activeWindow(),
                            ids);
}
