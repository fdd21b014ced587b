/*
 * Searches the subcontracted items of work orders and shows them in a grid, either to browse or to
 * choose from for an invoice. Criteria go from the widgets through criteria() into a built query,
 * which refresh() opens for the grid. A changed criterion ends in serach_reset(), which closes the
 * result, so rows on screen do not outlive the criteria they were found by. Two flags hold back
 * the handlers: m_loading while widgets are set by code, m_searching while the query is reopened.
 * ChooseSubcontractorItems returns the chosen record ids, while ShowSubcontractorItemSearch only
 * displays the form.
 */
#include "parts/certify/wkfalvsearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

using namespace qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

QString wsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A lookup list in a plain combo: an empty first row, then the list's rows by the named
// key and name (the first two fields where the list names them otherwise).
void wsFillCombo(QComboBox *box, TDataSource *source, const char *key, const char *name)
{
    box->clear();
    // The blank row carries 0, so reading currentData() as a number gives 0 when nothing is
    // chosen.
    box->addItem(QString(), 0);
    TDataSet *rows = source ? source->DataSet() : nullptr;
    // A missing, closed or one-column list leaves just the blank row.
    if (!rows || !rows->Active() || rows->FieldCount() < 2)
        return;
    const TField *k = rows->FindField(QString::fromLatin1(key));
    const TField *n = rows->FindField(QString::fromLatin1(name));
    if (!k)
        k = rows->Fields(0);
    if (!n)
        n = rows->Fields(1);
    for (int r = 0; r < rows->RecordCount(); ++r)
        box->addItem(rows->ValueAt(r, n).toString(), rows->ValueAt(r, k).toInt());
}

QDate wsDay(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

} // namespace

// Builds the widgets, fills the lists, preselects site and brand, and only then connects the
// handlers, so the preset values do not start resets one by one.
Twkf_alvsearch_frm::Twkf_alvsearch_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("wkf_alvsearch_frm"));
    setWindowTitle(wsText(1004751, "Munkalapok alvállkozói tételei"));
    // Stays true to the end of the constructor, which keeps serach_reset() from acting on a
    // half-built form.
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    const auto line = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto partner = [this](const char *name) {
        auto *e = new TZComboEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(name));
        // The filter catches the Delete key in the lists, see eventFilter.
        b->installEventFilter(this);
        return b;
    };
    const auto date = [this](const char *name) {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    const auto check = [this](const char *name, const char *caption) {
        auto *c = new QCheckBox(wsText(0, caption), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    ce_alv = partner("ce_alv");
    ce_payer = partner("ce_payer");
    ce_owner = partner("ce_owner");
    e_invnumber = line("e_invnumber");
    e_plate = line("e_plate");
    e_own_order = line("e_own_order");
    e_wkf_from = line("e_wkf_from");
    e_wkf_to = line("e_wkf_to");
    cb_worktype = combo("cb_worktype");
    cb_paytype = combo("cb_paytype");
    cb_foreman = combo("cb_foreman");
    cb_site = combo("cb_site");
    dbc_brands = new TZDBCheckComboBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brands->SetListField(QStringLiteral("BRAND"));
    dbc_brands->SetExclusiveSelect(false);
    de_arr_from = date("de_arr_from");
    de_arr_to = date("de_arr_to");
    de_close_from = date("de_close_from");
    de_close_to = date("de_close_to");
    de_bill_from = date("de_bill_from");
    de_bill_to = date("de_bill_to");
    de_alv_from = date("de_alv_from");
    de_alv_to = date("de_alv_to");
    chk_uncertified = check("chk_uncertified", "Csak igazolatlan alvállkozói tételek  ");
    chk_certified = check("chk_certified", "Csak igazolt alvállkozói tételek");
    chk_booked = check("chk_booked", "Könyvelt");
    chk_not_booked = check("chk_not_booked", "Nem könyvelt");
    chk_without_invoice = check("chk_without_invoice", "Számla nélkül igazolva");
    chk_no_witem = check("chk_no_witem", "Nincs munkalap tétele");
    chk_not_final = check("chk_not_final", "Nincs végszámlázva");
    chk_summed = check("chk_summed", "Összegez");
    // Set before its toggled signal is connected, so the handler that locks the subcontractor
    // invoice dates does not run here. The end of the constructor sets their state instead.
    chk_uncertified->setChecked(true);
    b_search = inv::NewButton(this, "b_search", 2050012, "Search");
    b_clear = inv::NewButton(this, "b_clear", 0, "Feltétel &törlés");
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_xls = inv::NewButton(this, "b_xls", 1104553, "&XLS file");
    b_print = inv::NewButton(this, "b_print", 1011039, "Print");
    b_modify = inv::NewButton(this, "b_modify", 1000033, "Modify");
    b_view = inv::NewButton(this, "b_view", 0, "Megtekint");
    b_select_all = inv::NewButton(this, "b_select_all", 1003047, "Select all items");
    b_close = inv::NewButton(this, "b_close", 0, "Bezár");
    b_close_dates = inv::NewButton(this, "b_close_dates", 0, "&---");
    b_bill_dates = inv::NewButton(this, "b_bill_dates", 0, "&---");
    b_alv_dates = inv::NewButton(this, "b_alv_dates", 0, "&---");
    // Only ChooseSubcontractorItems shows this button again. While it is hidden, a double click on
    // a row does nothing.
    b_ok->hide();
    tv = PartsListGrid(this, "tv", m_source.get(),
                       {{"ALVALLALKOZO", 0, "Alvállalkozó"},
                        {"INVOICE_NUMBER", 0, "Számlaszám"},
                        {"INVNUMBER", 0, "Iktatási szám"},
                        {"INVOICED_VALUE", 0, "Számlázott ért."},
                        {"CERTIFIED_VALUE", 0, "Igazolt érték "},
                        {"INVED_VALUE", 0, "Végszámlázott"},
                        {"BOKED_VALUE", 0, "Könyvelt"},
                        {"BVOUCHER", 0, "Könvelési bizonylat"},
                        {"JOBNAME", 1002007, "Description"},
                        {"WKFNUMBER", 1004256, "Munkalap"},
                        {"LIC_PLATE_NUM", 1000842, "Lic. plate no."}});
    // Several rows may be marked; chosenRecords() collects them all.
    tv->SetMultiSelect(true);

    auto *grid = new QGridLayout;
    int row = 0;
    // Each criterion takes four grid columns: a label and up to three widgets. Column 2, for
    // example, puts its label in grid column 8 and its widgets in 9, 10 and 11. The row is
    // captured by reference, so the ++row between the calls moves the later ones down.
    const auto add = [&](int column, int id, const char *caption, QWidget *a, QWidget *b = nullptr,
                         QWidget *c = nullptr) {
        grid->addWidget(new QLabel(wsText(id, caption), this), row, column * 4);
        grid->addWidget(a, row, column * 4 + 1);
        if (b)
            grid->addWidget(b, row, column * 4 + 2);
        if (c)
            grid->addWidget(c, row, column * 4 + 3);
    };
    add(0, 0, "Alvállalkozó", ce_alv);
    add(1, 0, "Számlaszám", e_invnumber);
    add(2, 1004193, "Gk. megérkezett", de_arr_from, de_arr_to);
    ++row;
    add(0, 1004064, "Rendszám", e_plate);
    add(1, 2204535, "Saját rendeléssz.", e_own_order);
    add(2, 1004194, "Zárás dátuma", de_close_from, de_close_to, b_close_dates);
    ++row;
    add(0, 1004187, "Munkalap szám", e_wkf_from, e_wkf_to);
    add(1, 9664014, "Munkalap típus", cb_worktype);
    add(2, 1011681, "Számla dátum", de_bill_from, de_bill_to, b_bill_dates);
    ++row;
    add(0, 1004242, "Munka fizetési módja", cb_paytype);
    add(1, 1004188, "Művezető", cb_foreman);
    add(2, 0, "Alv.sz.dát.", de_alv_from, de_alv_to, b_alv_dates);
    ++row;
    add(0, 1094610, "Fizető", ce_payer);
    add(1, 1094611, "Tulajdonos", ce_owner);
    add(2, 1057038, "Telephely", cb_site);
    ++row;
    add(0, 2204540, "Márka", dbc_brands);
    ++row;
    auto *switches = new QGridLayout;
    int n = 0;
    for (QCheckBox *c : {chk_uncertified, chk_certified, chk_booked, chk_not_booked, chk_without_invoice,
                         chk_no_witem, chk_not_final, chk_summed}) {
        // Four switches to a row: the sixth has n = 5 and lands in row 1, column 1.
        switches->addWidget(c, n / 4, n % 4);
        ++n;
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_search, b_clear, b_select_all, b_modify, b_view, b_xls, b_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(switches);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(1250, 720);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // All lists share one try block, so a failing one also leaves those after it unfilled. A
        // combo without rows has no current data and reads as 0, just like the blank row.
        try {
            wsFillCombo(cb_worktype, base->GetWorkTypeDS(), "WORKTYPE_ID", "WORKTYPENAME");
            wsFillCombo(cb_paytype, base->GetWorkformPaytypeDS(), "ID", "DESCRIPTION");
            wsFillCombo(cb_foreman, base->GetForemenDS(QString(), dm ? dm->CurrentSiteId() : 0), "CUS_LINK_ID",
                        "NAME");
            wsFillCombo(cb_site, base->GetSiteDS(QString(), QString(), 0), "SITE_ID", "SITE_NAME");
            dbc_brands->SetListSource(base->GetSystemBrandsDS(dm ? dm->CurrentSiteId() : 0));
            OpenLookupListQuiet(dbc_brands);
        } catch (const std::exception &) {
            // A list the server does not answer leaves its criterion empty.
        }
    }
    if (dm) {
        // The user's own site is preselected, and the current brand below if there is one. This
        // has to follow the filling of the lists, as there would be no rows to select before.
        inv::SelectByKey(cb_site, dm->CurrentSiteId());
        if (dm->CurrentBrandId() > 0)
            CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    }
    TMainForm *main = TMainForm::Instance();
    // Site and brand appear only where the main window has these selectors and has not hidden
    // them.
    cb_site->setVisible(main && main->e_site && !main->e_site->isHidden());
    dbc_brands->setVisible(main && main->e_brand && !main->e_brand->isHidden());
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));

    for (TZComboEdit *e : {ce_alv, ce_payer, ce_owner}) {
        // Each partner field is paired with the member that holds its id. The handlers keep the
        // pointer, which stays valid because the member belongs to the form itself.
        int *id = e == ce_alv ? &alv_id : e == ce_payer ? &payer_id : &owner_id;
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e, id] { choosePartner(e, *id); });
        connect(e, &QLineEdit::textEdited, this, [this, e, id] {
            *id = 0;
            serach_reset();
            // The partner search starts by itself once enough is typed.
            Tdata_mod *d = Tdata_mod::Instance();
            // With a value of 3, for example, the chooser opens at the third character typed. A
            // value of 0 switches this off.
            const int autoChars = d ? d->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
            if (!m_loading && autoChars > 0 && e->text().size() >= autoChars)
                choosePartner(e, *id);
        });
    }
    for (TZComboEdit *e : {ce_payer, ce_owner})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            int *id = e == ce_payer ? &payer_id : &owner_id;
            // Payer and owner have to be real partners: text left without an id opens the chooser
            // when the field is finished. Going to the close button is exempt, so the form can be
            // left with unfinished text.
            if (!m_loading && !e->text().trimmed().isEmpty() && *id <= 0 && focusWidget() != b_close)
                choosePartner(e, *id);
        });
    for (QLineEdit *e : {e_invnumber, e_plate, e_own_order, e_wkf_to})
        connect(e, &QLineEdit::textEdited, this, [this] { serach_reset(); });
    connect(e_wkf_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // A single number is the usual case, so the end of the range follows the start as it is
        // typed. setText does not emit textEdited, so the handler of e_wkf_to does not run. An end
        // that differs has to be typed after the start.
        e_wkf_to->setText(text);
        if (!text.isEmpty())
            cb_site->setCurrentIndex(0);
        serach_reset();
    });
    for (QComboBox *b : {cb_worktype, cb_paytype, cb_foreman, cb_site})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { serach_reset(); });
    connect(dbc_brands, &TZDBLookupControl::OnKeyValueChanged, this, [this] { serach_reset(); });
    for (TZDateEdit *d : {de_arr_from, de_arr_to, de_close_from, de_close_to, de_bill_from, de_bill_to, de_alv_from,
                          de_alv_to})
        connect(d, &QLineEdit::textChanged, this, [this] { serach_reset(); });
    // Searching uncertified items only rules out the subcontractor invoice dates, so they are
    // emptied and locked together with their interval button. Switching it off unlocks them but
    // does not bring the old dates back.
    connect(chk_uncertified, &QCheckBox::toggled, this, [this](bool on) {
        de_alv_from->setEnabled(!on);
        de_alv_to->setEnabled(!on);
        b_alv_dates->setEnabled(!on);
        if (on) {
            de_alv_from->SetDate(NoDate);
            de_alv_to->SetDate(NoDate);
        }
        serach_reset();
    });
    connect(chk_without_invoice, &QCheckBox::toggled, this, [this](bool on) {
        // The invoice dates are emptied here too, but the fields stay enabled and can be filled
        // again.
        if (on) {
            de_alv_from->SetDate(NoDate);
            de_alv_to->SetDate(NoDate);
        }
        serach_reset();
    });
    connect(chk_booked, &QCheckBox::toggled, this, [this](bool on) {
        // Booked and not booked exclude each other, though both may be off. Unticking the other
        // box runs its handler with false, which does not come back here, so the two cannot loop.
        if (on)
            chk_not_booked->setChecked(false);
        serach_reset();
    });
    connect(chk_not_booked, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chk_booked->setChecked(false);
        serach_reset();
    });
    for (QCheckBox *c : {chk_certified, chk_no_witem, chk_not_final, chk_summed})
        connect(c, &QCheckBox::toggled, this, [this] { serach_reset(); });
    for (const auto &[button, from, to, label] :
         {std::tuple{b_close_dates, de_close_from, de_close_to, "Close date"},
          std::tuple{b_bill_dates, de_bill_from, de_bill_to, "Bill date"},
          std::tuple{b_alv_dates, de_alv_from, de_alv_to, "Alv.sz.dát."}}) {
        // The names are captured with initialisers because C++17 does not let a lambda capture
        // structured bindings directly.
        connect(button, &QPushButton::clicked, this, [from = from, to = to, label = label] {
            int preset = 4;
            ShowDateIntervalDialog(wsText(0, label), from, to, preset);
        });
    }
    connect(b_search, &QPushButton::clicked, this, [this] {
        // refresh() passes on errors from opening the query, and they have to be caught before
        // they leave the slot.
        try {
            refresh();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    });
    connect(b_clear, &QPushButton::clicked, this, [this] { clearCriteria(); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        // OK counts only while a result is open.
        if (m_query->Active())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_select_all, &QPushButton::clicked, this, [this] {
        // Summed rows do not stand for single items, so there is nothing to mark.
        if (!m_query->Active() || chk_summed->isChecked())
            return;
        // Works as a switch: with all rows marked it clears the marks, otherwise it marks all.
        if (tv->SelectedRows().size() == tv->RowCount())
            tv->ClearSelection();
        else
            tv->SelectAll();
    });
    for (const auto &[button, print] : {std::pair{b_xls, false}, std::pair{b_print, true}})
        connect(button, &QPushButton::clicked, this, [this, print = print] {
            // One handler serves both buttons: exactly one of the last two arguments is true, the
            // first for printing and the second for the file.
            ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), print, !print);
        });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click goes through the OK button and so follows the same conditions.
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_ok->click();
    });
    // The subcontractor invoice dates wait until certified items may be searched.
    for (QWidget *w : std::initializer_list<QWidget *>{de_alv_from, de_alv_to, b_alv_dates})
        w->setEnabled(!chk_uncertified->isChecked());
    // The flag has to fall before the call below, since serach_reset() returns at once while it is
    // set. That call puts the buttons into their starting state.
    m_loading = false;
    serach_reset();
}

// Defined here because deleting through the unique_ptr members needs the complete query and source
// types.
Twkf_alvsearch_frm::~Twkf_alvsearch_frm() = default;

void Twkf_alvsearch_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!HasRight(QStringLiteral("workform_alvallalkozok"), true)) {
        // The refusal waits for the event loop, as the form is still in the middle of being shown.
        // It then closes as rejected, so callers see it as a cancel.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // A disabled search button means that a search has already run, as with searchAtOnce, so the
    // focus goes to the rows instead of the first criterion.
    if (b_search->isEnabled())
        ce_alv->setFocus();
    else
        tv->setFocus();
}

bool Twkf_alvsearch_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key empties a lookup criterion.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (QComboBox *b : {cb_worktype, cb_paytype, cb_foreman})
            if (watched == b) {
                b->setCurrentIndex(0);
                return true;
            }
    return TZForm::eventFilter(watched, event);
}

QVariant Twkf_alvsearch_frm::rowValue(int position, const char *field) const
{
    const TField *f = m_query->Active() ? m_query->FindField(QString::fromLatin1(field)) : nullptr;
    // The position is a record position in the query, not a grid row; callers convert with
    // RowPosition. A closed query, an unknown field or a position out of range gives an invalid
    // value, which reads as 0.
    return f && position >= 0 && position < m_query->RecordCount() ? m_query->ValueAt(position, f) : QVariant();
}

// Takes the partner's id by reference, so one method serves all three fields. A cancelled chooser
// leaves the id unchanged, but the search is reset either way.
void Twkf_alvsearch_frm::choosePartner(TZComboEdit *edit, int &id)
{
    int chosen = 0;
    if (ChooseCustomer(chosen, edit, nullptr, nullptr, false, false))
        id = chosen;
    serach_reset();
}

qiro::parts::TAlvSearchCriteria Twkf_alvsearch_frm::criteria() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Takes a snapshot of the widgets. The work order range and the brand condition are not filled
    // here: refresh() adds them, as serach_reset() calls this after each change and does not need
    // them.
    qiro::parts::TAlvSearchCriteria c;
    c.onlyUncertified = chk_uncertified->isChecked();
    c.onlyCertified = chk_certified->isChecked();
    c.booked = chk_booked->isChecked();
    c.notBooked = chk_not_booked->isChecked();
    c.certifiedWithoutInvoice = chk_without_invoice->isChecked();
    c.noWorkItem = chk_no_witem->isChecked();
    c.notFinalInvoiced = chk_not_final->isChecked();
    c.summed = chk_summed->isChecked();
    c.plate = e_plate->text();
    c.ownOrderNo = e_own_order->text();
    c.invoiceNumber = e_invnumber->text();
    c.foremanId = cb_foreman->currentData().toInt();
    c.workTypeId = cb_worktype->currentData().toInt();
    c.payTypeId = cb_paytype->currentData().toInt();
    c.subcontractorId = alv_id;
    c.payerId = payer_id;
    c.ownerId = owner_id;
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // before the form is shown, when ChooseSubcontractorItems may already be searching.
    c.siteShown = !cb_site->isHidden();
    c.siteId = cb_site->currentData().toInt();
    c.ownSiteId = dm ? dm->CurrentSiteId() : 0;
    c.arrivedFrom = wsDay(de_arr_from);
    c.arrivedTo = wsDay(de_arr_to);
    c.closedFrom = wsDay(de_close_from);
    c.closedTo = wsDay(de_close_to);
    c.billFrom = wsDay(de_bill_from);
    c.billTo = wsDay(de_bill_to);
    c.alvFrom = wsDay(de_alv_from);
    c.alvTo = wsDay(de_alv_to);
    c.excludeInvoiceId = exclude_invoice_id;
    c.nlsSort = dm ? dm->CurrentLanguageData().language_nls_sort : QString();
    return c;
}

// The common end of criterion changes: drops the result, offers the search again and locks the
// buttons that need a result. Calling it repeatedly does no harm.
void Twkf_alvsearch_frm::serach_reset()
{
    if (m_loading)
        return;
    m_query->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (QPushButton *b : {b_ok, b_xls, b_print, b_modify, b_view})
        b->setEnabled(false);
    akt_witem_id = 0;
    // Whether the box for a missing work order item may be used depends on the other criteria, so
    // it is decided anew after each change.
    const bool allowed = qiro::parts::AlvNoWorkItemAllowed(criteria());
    chk_no_witem->setEnabled(allowed);
    if (!allowed && chk_no_witem->isChecked()) {
        // Unticking would run the box's handler and enter this method again; the flag makes that
        // inner call return at once.
        m_loading = true;
        chk_no_witem->setChecked(false);
        m_loading = false;
    }
}

void Twkf_alvsearch_frm::clearCriteria()
{
    // The many changes below would each reset the search. The flag holds them back, and one reset
    // follows at the end.
    m_loading = true;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ce_alv, ce_payer, ce_owner, e_invnumber, e_plate,
                                                           e_own_order, e_wkf_from, e_wkf_to})
        e->clear();
    alv_id = payer_id = owner_id = 0;
    // The site goes to the blank row, not to the current site that the form opens with. The brand
    // selection is left as it is.
    for (QComboBox *b : {cb_worktype, cb_paytype, cb_foreman, cb_site})
        b->setCurrentIndex(0);
    for (TZDateEdit *d : {de_arr_from, de_arr_to, de_close_from, de_close_to, de_bill_from, de_bill_to, de_alv_from,
                          de_alv_to})
        d->SetDate(NoDate);
    for (QCheckBox *c : {chk_certified, chk_booked, chk_not_booked, chk_without_invoice, chk_no_witem, chk_not_final,
                         chk_summed})
        c->setChecked(false);
    // If the box was off, its handler still runs and locks the subcontractor invoice dates; only
    // the reset inside it is held back.
    chk_uncertified->setChecked(true);
    m_loading = false;
    serach_reset();
}

// Runs the search with the current criteria. Returns false, before the query is touched, when a
// work order number cannot be split into prefix, year and serial. Errors from opening the query go
// to the caller.
bool Twkf_alvsearch_frm::refresh()
{
    qiro::parts::TAlvSearchCriteria c = criteria();
    Tdata_mod *dm = Tdata_mod::Instance();
    // One filled end is enough to enter the branch, and then both ends are split.
    if (dm && (!e_wkf_from->text().trimmed().isEmpty() || !e_wkf_to->text().trimmed().isEmpty())) {
        QString prefixFrom, prefixTo;
        int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
        if (!dm->SplitVoucherNumber(e_wkf_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
            !dm->SplitVoucherNumber(e_wkf_to->text().trimmed(), prefixTo, yearTo, serialTo, true))
            return false;
        QString range;
        Tdata_mod::BuildRangeConditions(range, QString(), QStringLiteral("w.wkf_prefix"), QStringLiteral("w.wkf_year"),
                                        QStringLiteral("w.wkf_serial"), prefixFrom, prefixTo, yearFrom, yearTo,
                                        serialFrom, serialTo);
        c.rangeCondition = range;
    }
    // A hidden brand list adds no condition, even if something is selected in it.
    if (!dbc_brands->isHidden()) {
        const qiro::CheckComboOf brands(dbc_brands);
        BuildPrefixBrandFilter(c.brandCondition, QStringLiteral("w.wkf_prefix"), nullptr, &brands, 0);
    }
    const qiro::parts::TAlvSearchQuery q = qiro::parts::BuildAlvSearchQuery(c);
    // Closing and opening the query can move the grid's focus, and rowChanged() must not act on
    // rows that are just being replaced.
    m_searching = true;
    m_query->Close();
    m_query->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_query, name, value);
    try {
        m_query->Open();
    } catch (...) {
        // Without this, a failed search would leave rowChanged() switched off for the rest of the
        // form's life.
        m_searching = false;
        throw;
    }
    m_searching = false;
    // The columns that describe a single item are hidden in a summed result and come back with the
    // next detailed search.
    for (const char *field : {"ALVALLALKOZO", "INVOICE_NUMBER", "INVNUMBER", "JOBNAME", "WKFNUMBER", "LIC_PLATE_NUM"})
        if (TZcxGridDBColumn *col = tv->ColumnByFieldName(QString::fromLatin1(field)))
            col->SetVisible(!c.summed);
    if (m_query->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
    // The result now matches the criteria, so searching again is offered only after
    // serach_reset().
    b_search->setEnabled(false);
    b_xls->setEnabled(m_query->RecordCount() > 0);
    b_print->setEnabled(m_query->RecordCount() > 0);
    // Called directly because focus changes were ignored during the search; it sets the row
    // buttons for the first row, or locks them when there is none.
    rowChanged();
    return true;
}

void Twkf_alvsearch_frm::rowChanged()
{
    if (m_searching)
        return;
    // The grid row has to be turned into the record position that rowValue() expects.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    // A summed row has no single work item, so the id is 0 and both OK and modify stay locked.
    akt_witem_id = chk_summed->isChecked() ? 0 : rowValue(position, "WITEM_ID").toInt();
    b_ok->setEnabled(akt_witem_id > 0);
    b_modify->setEnabled(akt_witem_id > 0);
    b_view->setEnabled(!chk_summed->isChecked() && rowValue(position, "WKF_ID").toInt() > 0);
}

void Twkf_alvsearch_frm::b_modifyClick()
{
    if (akt_witem_id <= 0)
        return;
    // The position is taken before the editor opens, and the same record is updated afterwards.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    if (!EditSubcontractedWorkItem(this, m_query.get(), position))
        return;
    // The row takes what the work item's unbooked record says now.
    const QVariantMap now = RegisterQueryRow(
        QStringLiteral("select alv.cus_name alvallalkozo, d.invoice_number, case when i.inv_id is null then null else "
                       "prefix_str(i.prefix, i.inv_year, i.inv_serial) end invnumber, d.value certified_value, "
                       "nvl(wi.quantity, 0) * nvl(wi.price, 0) invoiced_value, prefix_str(w.wkf_prefix, w.wkf_year, "
                       "w.wkf_serial) wkfnumber, wi.description jobname, c.lic_plate_num, d.ext_div_id, d.inv_id, "
                       "d.alv_cus from work_item wi join job j on j.job_id = wi.job_id join workform w on w.wkf_id = "
                       "j.wkf_id left join car c on c.car_id = w.car_id left join external_divide d on d.witem_id = "
                       "wi.witem_id and booking_ext_div(d.ext_div_id) = 0 left join invoice i on i.inv_id = d.inv_id "
                       "left join customer alv on alv.cus_id = d.alv_cus where wi.witem_id = :pwitem"),
        {{QStringLiteral("pwitem"), akt_witem_id}});
    // Record numbers start at 1 and positions at 0, so position 0 is record 1.
    m_query->SetRecNo(position + 1);
    m_query->Edit();
    // Columns are matched by name, and those the result lacks are skipped. Null values are written
    // too, so a row whose work item has no unbooked record loses its old certified value. A
    // quantity of 2 at a price of 1500 gives an INVOICED_VALUE of 3000.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (TField *f = m_query->FindField(it.key()))
            f->SetValue(it.value());
    m_query->Post();
}

void Twkf_alvsearch_frm::b_viewClick()
{
    const int wkf = rowValue(tv->RowPosition(tv->FocusedRowIndex()), "WKF_ID").toInt();
    // Rows without a work order have nothing to open.
    if (wkf <= 0)
        return;
    TWorkformOpenRequest r;
    r.owner = this;
    r.workOrderId = wkf;
    // The work order is opened for viewing only; changes to an item go through b_modifyClick().
    r.modify = false;
    TNeighbourServices::OpenWorkform(r);
}

QList<int> Twkf_alvsearch_frm::chosenRecords() const
{
    QList<int> ids;
    QList<int> rows = tv->SelectedRows();
    // With no row marked, the focused one counts as the choice.
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    for (const int r : std::as_const(rows)) {
        const int id = rowValue(tv->RowPosition(r), "EXT_DIV_ID").toInt();
        // Rows without a record are skipped and repeated ids are taken once: 7, 0, 7, 9 gives 7,
        // 9. The list can therefore be empty even after OK.
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// Fills the edit request from one record of any dataset that uses these column names. A missing
// column or a position out of range gives 0 or empty text.
bool EditSubcontractedWorkItem(QWidget *owner, const TDataSet *rows, int position)
{
    const auto v = [&](const char *field) {
        const TField *f = rows && rows->Active() ? rows->FindField(QString::fromLatin1(field)) : nullptr;
        return f && position >= 0 && position < rows->RecordCount() ? rows->ValueAt(position, f) : QVariant();
    };
    TWorkItemEditRequest r;
    r.owner = owner;
    r.itemId = v("WITEM_ID").toInt();
    r.workOrderId = v("WKF_ID").toInt();
    r.kind = 4;
    r.taxId = v("TAX_ID").toInt();
    r.discountId = v("DISCOUNT_ID").toInt();
    r.quantity = v("QUANTITY").toDouble();
    r.price = v("PRICE").toDouble();
    r.discount = v("DISCOUNT").toDouble();
    r.description = v("JOBNAME").toString().trimmed();
    // Without a work item id the editor is not opened and the answer is false.
    return r.itemId > 0 && TPartsServices::EditJobWorkItem(r);
}

bool ChooseSubcontractorItems(int subcontractorId, int excludeInvoiceId, const QString &invoiceNumber,
                              bool searchAtOnce, QList<int> &chosen)
{
    // Emptied first, so a cancelled search leaves no ids from an earlier call.
    chosen.clear();
    Twkf_alvsearch_frm form(QApplication::activeWindow());
    if (subcontractorId >= 1) {
        DisplayCustomer(subcontractorId, 0, form.ce_alv);
        // The id is set by hand, because the search goes by the id and not by the displayed name.
        form.alv_id = subcontractorId;
    }
    form.b_ok->show();
    form.e_invnumber->setText(invoiceNumber);
    form.exclude_invoice_id = excludeInvoiceId;
    // setText does not emit textEdited and the two ids are plain members, so the handlers have not
    // noticed these settings and the reset is called here.
    form.serach_reset();
    if (searchAtOnce) {
        // Runs before the form is shown, which is why showEvent then puts the focus on the rows.
        // There is no catch here, so a failing search goes to the caller before any window
        // appears.
        form.refresh();
        form.b_modify->setDefault(true);
    }
    // Both are needed: the form accepted and a result still open to read the chosen rows from.
    if (form.exec() != QDialog::Accepted || !form.q_alv()->Active())
        return false;
    chosen = form.chosenRecords();
    return true;
}

void ShowSubcontractorItemSearch(QWidget *owner)
{
    // The OK button stays hidden here, so the form serves for browsing and nothing is returned.
    Twkf_alvsearch_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
