/*
 * Collects the filters of a tender search, runs the matching query into a grid and lets the user
 * view, copy, order or choose what it found. A filter change goes through search_init, which
 * closes the old result and turns its buttons off; refresh then reads the filters, builds the
 * statement, binds its parameters and rebuilds the columns. The kind of rows found is kept in
 * m_set, and rowChanged, the order button and ChosenItems depend on it. While m_busy is set the
 * code itself is changing the filters and search_init does nothing. ChooseTenderItems runs the
 * same window in choose mode: presets first, then an optional first search, then the dialog.
 */
#include "parts/tender/tenderlist.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/brandchecklist.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/suptenderlist.h"
#include "parts/core/tenderlist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::parts;
using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

// A line (or tender) of another buyer than the order's.
void tellOtherPartner(const QString &what, const QString &partner)
{
    // The two places in the text are filled in this order: first the article or tender number,
    // then the name of the buyer it belongs to.
    WsMessage(
        0, FormatB(PartsText(1003084, "Item \"%s\" can not be assigned - different tender partner \"%s\"!"),
                   {what, partner}));
}

} // namespace

// Either of the two rights is enough to open the list. The message comes only when both are
// lacking, and it then names tender_view; without the data module the answer is false with no
// message.
bool Ttender_frm::MayOpen()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (WsRight(QStringLiteral("tender_view"), false) || WsRight(QStringLiteral("tender_edit"), false))
        return true;
    dm->ShowNoRightMsg(QStringLiteral("tender_view"));
    return false;
}

// Builds the widgets, lays them out, presets the dates and connects the signals last, so the
// initial values are set without a handler running. Choose mode is fixed here for the window's
// life: it decides which buttons are shown and whether a double click accepts or views.
Ttender_frm::Ttender_frm(QWidget *owner, bool chooseMode) : TZForm(owner), m_chooseMode(chooseMode)
{
    SetName(QStringLiteral("tender_frm"));
    setWindowTitle(PartsText(1003054, "Tender"));
    // The query and its source come before the widgets, because the grid is attached to m_source
    // further down and search_init, called at the end, closes q_list.
    md::CreateRegisterQuery(q_list, m_source);
    // Held until everything is built and connected: search_init reaches for nearly every button
    // and filter, so a call before they exist would use null pointers.
    m_busy = true;

    ce_cus = new TZComboEdit(this);
    ce_cus->setObjectName(QStringLiteral("ce_cus"));
    // Typing that many characters of a buyer's name opens the buyer chooser by itself.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ce_cus->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    ce_art = new TZComboEdit(this);
    ce_art->setObjectName(QStringLiteral("ce_art"));
    chk_by_part = new QCheckBox(PartsText(1002022, "Search by part "), this);
    chk_by_part->setObjectName(QStringLiteral("chk_by_part"));
    cb_artgroup = new QComboBox(this);
    cb_artgroup->setObjectName(QStringLiteral("cb_artgroup"));
    dbc_brands = new TZCheckListBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->setMaximumHeight(80);
    FillBrandCheckList(dbc_brands);
    Tdata_mod *dm = Tdata_mod::Instance();
    // In choose mode an installation that requires the brand keeps the session's.
    dbc_brands->setEnabled(
        WsRight(QStringLiteral("modify_system_brand"), false) &&
        !(m_chooseMode && dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))));
    // The groups offered depend on the checked brands, so the brand list has to be filled before
    // this. The same call runs again whenever a brand is checked or unchecked.
    FillBrandArtGroups(cb_artgroup, dbc_brands);
    // The site lookup stands only where the main window shows the session's site.
    cb_site = new QComboBox(this);
    cb_site->setObjectName(QStringLiteral("cb_site"));
    TMainForm *mainForm = TMainForm::Instance();
    cb_site->setVisible(mainForm && mainForm->e_site && !mainForm->e_site->isHidden());
    // The empty first row carries 0, which refresh takes as no site condition. Where the lookup is
    // hidden this is its only row, so the search is then never narrowed by a site.
    cb_site->addItem(QString(), 0);
    // isHidden is asked, not isVisible: the dialog itself is not on the screen yet, so isVisible
    // would be false for the lookup even where it is going to be shown.
    if (!cb_site->isHidden())
        for (const QVariantMap &row :
             WsRows(QStringLiteral("select site_id, name from site order by site_id")))
            cb_site->addItem(row.value(QStringLiteral("NAME")).toString(),
                             row.value(QStringLiteral("SITE_ID")));
    e_from = new QLineEdit(this);
    e_from->setObjectName(QStringLiteral("e_from"));
    e_to = new QLineEdit(this);
    e_to->setObjectName(QStringLiteral("e_to"));
    e_wkf_from = new QLineEdit(this);
    e_wkf_from->setObjectName(QStringLiteral("e_wkf_from"));
    e_wkf_to = new QLineEdit(this);
    e_wkf_to->setObjectName(QStringLiteral("e_wkf_to"));
    chk_valid = new QCheckBox(PartsText(1003056, "Valid "), this);
    chk_valid->setObjectName(QStringLiteral("chk_valid"));
    de_valid_from = new QDateEdit(this);
    de_valid_from->setObjectName(QStringLiteral("de_valid_from"));
    de_valid_from->setCalendarPopup(true);
    de_valid_to = new QDateEdit(this);
    de_valid_to->setObjectName(QStringLiteral("de_valid_to"));
    de_valid_to->setCalendarPopup(true);
    b_valid_interval = new TZButton(this);
    b_valid_interval->setObjectName(QStringLiteral("b_valid_interval"));
    b_valid_interval->setText(QStringLiteral("&---"));
    lb_mode = new QListWidget(this);
    lb_mode->setObjectName(QStringLiteral("lb_mode"));
    // The position of a row is its meaning: refresh passes the row number on as the filter's mode,
    // and SetChooserPresets selects by it. Row 0 without "by items" is the head query that
    // partFiltersAllowed looks for, so the order must not change alone.
    lb_mode->addItems({PartsText(0, "bizonylat"), PartsText(0, "vevő + cikk"), PartsText(0, "cikk + vevő")});
    lb_mode->setCurrentRow(0);
    lb_mode->setMaximumHeight(64);
    chk_by_items = new QCheckBox(PartsText(1003046, "by items"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    chk_by_items->setChecked(true);
    cb_type = new QComboBox(this);
    cb_type->setObjectName(QStringLiteral("cb_type"));
    // Each row carries its type as data, and the filter and the work order lock read that data.
    // The rows may therefore be reordered or translated, but not added without it.
    cb_type->addItem(PartsText(0, "Alkatrész"), tltParts);
    cb_type->addItem(PartsText(0, "Munkalap"), tltRepairOrder);
    cb_type->addItem(PartsText(2060481, "Mind"), tltAll);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows can be marked so that one order or one choice can take many lines; where
    // nothing is marked, the focused row stands in.
    tv->SetMultiSelect(true);
    tv->SetDataSource(m_source.get());
    b_search = WsButton(this, "b_search", 1000038, QStringLiteral("Search"));
    b_new = WsButton(this, "b_new", 1000032, QStringLiteral("New"));
    b_save_new = WsButton(this, "b_save_new", 1008763, QStringLiteral("Mentés újként"));
    b_view = WsButton(this, "b_view", 1003057, QStringLiteral("View"));
    b_order = WsButton(this, "b_order", 1003136, QStringLiteral("Order"));
    b_xls = WsButton(this, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_print = WsButton(this, "b_print", 1000934, QStringLiteral("Print"));
    b_select_all = WsButton(this, "b_select_all", 1003047, QStringLiteral("Select all items"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    b_ok->setVisible(m_chooseMode);
    b_new->setVisible(!m_chooseMode);
    b_save_new->setVisible(!m_chooseMode);
    b_order->setVisible(!m_chooseMode);
    // Hidden at first in both modes; SetChooserPresets shows it when the caller has fixed the list
    // to single lines.
    b_select_all->setVisible(false);

    auto *filters = new QFormLayout;
    filters->addRow(PartsText(1003039, "Buyer"), ce_cus);
    auto *part = new QHBoxLayout;
    part->addWidget(ce_art, 1);
    part->addWidget(chk_by_part);
    filters->addRow(PartsText(1003044, "Article"), part);
    filters->addRow(PartsText(1003043, "Artgroup"), cb_artgroup);
    if (!cb_site->isHidden())
        filters->addRow(PartsText(1003040, "Site"), cb_site);
    if (!dbc_brands->isHidden())
        filters->addRow(PartsText(2102554, "Márka"), dbc_brands);
    auto *number = new QHBoxLayout;
    number->addWidget(e_from);
    number->addWidget(e_to);
    filters->addRow(PartsText(1003055, "Árajánlat száma"), number);
    auto *wkf = new QHBoxLayout;
    wkf->addWidget(e_wkf_from);
    wkf->addWidget(e_wkf_to);
    filters->addRow(PartsText(1004187, "Wkf number"), wkf);
    auto *valid = new QHBoxLayout;
    valid->addWidget(chk_valid);
    valid->addWidget(de_valid_from);
    valid->addWidget(de_valid_to);
    valid->addWidget(b_valid_interval);
    filters->addRow(QString(), valid);
    auto *mode = new QHBoxLayout;
    mode->addWidget(lb_mode);
    mode->addWidget(chk_by_items);
    filters->addRow(QString(), mode);
    filters->addRow(PartsText(1003051, "Árajánlat típusa"), cb_type);
    auto *buttons = qiro::parts::VoucherButtonRow(
        {b_search, b_new, b_save_new, b_view, b_order, b_xls, b_print, b_select_all}, {b_ok, b_cancel});
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(tv, 1);
    main->addLayout(buttons);

    // The validity preset: a month back and the installation's validity ahead.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    // Set before the signals are connected, since afterwards a new from-date copies itself into
    // the to-date. With today 10 March of a common year and ten_time 30, the period is 8 February
    // to 9 April; without the data module it ends today.
    de_valid_from->setDate(today.addDays(-30));
    de_valid_to->setDate(today.addDays(dm ? dm->GetSysParamInt(QStringLiteral("ten_time")) : 0));

    // The buyer and the article: typing forgets the choice, the button or leaving the box
    // with text but no choice looks it up.
    const auto chooser = [this](TZComboEdit *edit, int *chosen, void (Ttender_frm::*choose)()) {
        // textEdited comes from the user's typing and not from setText, so a chooser or a preset
        // can write the box without losing the id it has just set.
        connect(edit, &QLineEdit::textEdited, this, [this, chosen] {
            *chosen = 0;
            search_init();
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, choose] { (this->*choose)(); });
        // Leaving for the Cancel button is exempt, or closing the window with a half-typed name
        // would first open a chooser. A locked box and an empty one need no lookup either.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, chosen, choose] {
            if (*chosen == 0 && !edit->isReadOnly() && !edit->text().trimmed().isEmpty() &&
                !b_cancel->hasFocus())
                (this->*choose)();
        });
    };
    chooser(ce_cus, &m_customerId, &Ttender_frm::ChooseBuyer);
    chooser(ce_art, &m_articleId, &Ttender_frm::ChooseArticle);
    connect(e_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // One number typed looks for that tender alone, whatever its validity.
        e_to->setText(text);
        chk_valid->setChecked(false);
        // Called here because setText does not emit textEdited: the to-number's own handler stays
        // silent when the from-number is copied into it.
        search_init();
    });
    connect(e_to, &QLineEdit::textEdited, this, [this] { search_init(); });
    for (QLineEdit *e : {e_wkf_from, e_wkf_to})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString &text) {
            if (text != text.toUpper()) {
                // setText moves the cursor to the end of the box. Putting it back lets the user go
                // on typing in the middle of a number; the length is taken as unchanged by the
                // upper case.
                const int at = e->cursorPosition();
                e->setText(text.toUpper());
                e->setCursorPosition(at);
            }
            search_init();
        });
    connect(chk_valid, &QCheckBox::toggled, this, [this] { search_init(); });
    // A from-date chosen is the to-date too: one day, until the to-date is changed as well.
    connect(de_valid_from, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        de_valid_to->setDate(d);
        search_init();
    });
    connect(de_valid_to, &QDateEdit::dateChanged, this, [this] { search_init(); });
    connect(b_valid_interval, &QAbstractButton::clicked, this, &Ttender_frm::b_valid_intervalClick);
    for (QCheckBox *c : {chk_by_items, chk_by_part})
        connect(c, &QCheckBox::toggled, this, [this] { search_init(); });
    connect(lb_mode, &QListWidget::currentRowChanged, this, [this] { search_init(); });
    connect(cb_type, &QComboBox::currentIndexChanged, this, [this] { search_init(); });
    connect(cb_site, &QComboBox::currentIndexChanged, this, [this] { search_init(); });
    connect(cb_artgroup, &QComboBox::currentIndexChanged, this, [this] {
        // A group picked by the user drops the chosen article's id but leaves the article's text,
        // which refresh then searches as a pattern. While m_busy is set the code is moving the
        // lookup and the id is left to that code.
        if (!m_busy)
            m_articleId = 0;
        search_init();
    });
    connect(dbc_brands, &QListWidget::itemChanged, this, [this] {
        FillBrandArtGroups(cb_artgroup, dbc_brands);
        search_init();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // In choose mode a double click means OK as long as the result holds lines. When it does
        // not, b_ok is disabled and the click falls through to viewing the tender, if the row has
        // one.
        if (m_chooseMode && b_ok->isEnabled())
            accept();
        else if (b_view->isEnabled())
            OpenCurrent(false);
    });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { OpenCurrent(false); });
    connect(b_save_new, &QPushButton::clicked, this, [this] { OpenCurrent(true); });
    connect(b_order, &QPushButton::clicked, this, [this] { b_orderClick(); });
    const auto exportPrint = [this](bool print) {
        ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), print, !print);
    };
    connect(b_xls, &QPushButton::clicked, this, [exportPrint] { exportPrint(false); });
    connect(b_print, &QPushButton::clicked, this, [exportPrint] { exportPrint(true); });
    connect(b_select_all, &QPushButton::clicked, this, [this] {
        // Pressed again, it takes the choice back.
        if (!q_list->Active() || q_list->RecordCount() == 0)
            return;
        // The flag remembers what the last press did, not what is marked in the grid. refresh
        // resets it, so the first press on a new result selects.
        m_allSelected = !m_allSelected;
        if (m_allSelected)
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_busy = false;
    // Does once what the held-back calls would have done: the search button on, the result's
    // buttons off, the date boxes following the validity check box and the part and work order
    // filters locked to suit the type.
    search_init();
    resize(1000, 650);
    // The size the user gave the list comes back.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

void Ttender_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once; the exchange returns the old flag and sets it in one
    // step, so the starting focus is given the first time and the user's place is kept after that.
    if (std::exchange(m_shown, true))
        return;
    // Waiting for a search, the list starts at the tender number; with a result, at it.
    b_search->setDefault(b_search->isEnabled());
    if (b_search->isEnabled())
        e_from->setFocus();
    else
        tv->setFocus();
}

// accept and reject both end in done, so the size is stored whichever way the dialog is closed. It
// has to happen before the base class finishes the dialog.
void Ttender_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

Ttender_frm::~Ttender_frm() = default;

// A real id locks the box to that buyer. With 0 the text stays editable and refresh searches it as
// a name instead.
void Ttender_frm::SetCustomer(int customerId, const QString &text)
{
    m_customerId = customerId;
    ce_cus->setText(text);
    ce_cus->setReadOnly(customerId > 0);
    search_init();
}

// Takes over the caller's filters and locks the ones the caller has decided. The locks must be in
// place before the closing search_init, because partFiltersAllowed reads them to know which boxes
// it may enable again. With m_busy held, the many changes lead to a single reset.
void Ttender_frm::SetChooserPresets(const TTenderItemsChoice &request)
{
    m_busy = true;
    m_excludeTaken = request.excludeTaken;
    // findData gives -1 for a site that is not in the list, and the max turns that into the empty
    // first row, meaning no site condition, instead of a combo with no row at all.
    if (request.siteId > 0)
        cb_site->setCurrentIndex(std::max(0, cb_site->findData(request.siteId)));
    if (request.partGroupId > 0) {
        cb_artgroup->setCurrentIndex(std::max(0, cb_artgroup->findData(request.partGroupId)));
        m_groupLocked = true;
    }
    e_from->setText(request.tenderNumber);
    e_to->setText(request.tenderNumber);
    ce_cus->setText(request.customerText);
    m_customerId = request.customerId;
    ce_cus->setReadOnly(request.customerId > 0);
    ce_art->setText(request.articleText);
    m_articleId = request.articleId;
    // A given article locks its group as well: choosing another group would drop the article's id,
    // although the caller asked for that article.
    if (request.articleId > 0) {
        ce_art->setReadOnly(true);
        m_groupLocked = true;
    }
    if (m_groupLocked)
        cb_artgroup->setEnabled(false);
    chk_by_part->setChecked(request.searchByPart);
    // A negative mode leaves the choice to the user. From 0 up the mode is fixed and held within
    // the three rows of the list: a 5 becomes 2. The voucher mode also fixes "by items" on, which
    // gives lines that can be chosen; in the other two it starts off and can be switched on.
    if (request.listMode >= 0) {
        lb_mode->setCurrentRow(std::clamp(request.listMode, 0, 2));
        lb_mode->setEnabled(false);
        chk_by_items->setChecked(request.listMode == tlmVoucher);
        chk_by_items->setEnabled(request.listMode != tlmVoucher);
    }
    m_busy = false;
    search_init();
    // A checked and disabled "by items" occurs only in the fixed voucher mode. The user cannot
    // leave the lines there, so the button is shown once here and needs no update later.
    b_select_all->setVisible(chk_by_items->isChecked() && !chk_by_items->isEnabled());
}

// A cancelled chooser keeps the id held so far, unlike ChooseArticle, which sets it to 0. The
// result is closed in both cases. A buyer preset by the caller is locked and cannot be replaced
// here.
void Ttender_frm::ChooseBuyer()
{
    if (ce_cus->isReadOnly())
        return;
    int chosen = 0;
    if (ChooseCustomer(chosen, ce_cus, nullptr, nullptr) && chosen > 0)
        m_customerId = chosen;
    search_init();
}

void Ttender_frm::ChooseArticle()
{
    if (ce_art->isReadOnly() || !ce_art->isEnabled())
        return;
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ce_art;
    request.articleGroupId = cb_artgroup->currentData().toInt();
    // The id is kept only when the lookup succeeded with a real article. Otherwise it is 0 and the
    // text left in the box is searched as a pattern.
    m_articleId =
        TPartsServices::SearchArticleIntoEdit(request) && request.articleId > 0 ? request.articleId : 0;
    search_init();
}

void Ttender_frm::partFiltersAllowed()
{
    // The head query names no part: its filters are emptied and locked.
    const bool heads = !chk_by_items->isChecked() && lb_mode->currentRow() <= 0;
    if (heads) {
        // Resetting the group emits its change signal, whose handler calls search_init, and that
        // would come back into this method. The flag stops the loop; it can simply be cleared
        // afterwards because search_init gets here only when it was not set.
        m_busy = true;
        ce_art->clear();
        m_articleId = 0;
        cb_artgroup->setCurrentIndex(0);
        m_busy = false;
    }
    // An article box locked by the caller is left alone, and so is a locked group below; these two
    // tests keep a preset from being opened up by a change of mode.
    if (!ce_art->isReadOnly())
        ce_art->setEnabled(!heads);
    if (!m_groupLocked)
        cb_artgroup->setEnabled(!heads);
    // A parts tender has no work order.
    const bool partsOnly = cb_type->currentData().toInt() == tltParts;
    if (partsOnly) {
        e_wkf_from->clear();
        e_wkf_to->clear();
    }
    e_wkf_from->setEnabled(!partsOnly);
    e_wkf_to->setEnabled(!partsOnly);
}

void Ttender_frm::b_valid_intervalClick()
{
    // The dialog works on date editors of its own kind: the window's dates go in and the
    // chosen ones come back.
    TZDateEdit from, to;
    from.SetDate(qiro::ToDateTime(de_valid_from->date()));
    to.SetDate(qiro::ToDateTime(de_valid_to->date()));
    // The dialog works on a copy of the preset, so cancelling changes neither the dates nor the
    // remembered choice. After OK the preset is kept and offered the next time.
    int preset = m_datePreset;
    if (!ShowDateIntervalDialog(QString(), &from, &to, preset))
        return;
    m_datePreset = preset;
    const QDate chosenFrom = qiro::ToOptionalQDate(from.Date()), chosenTo = qiro::ToOptionalQDate(to.Date());
    // An emptied period searches without validity; an open end keeps the window's date.
    chk_valid->setChecked(chosenFrom.isValid() || chosenTo.isValid());
    // The from-date has to go first: its change handler writes the same day into the to-date, so a
    // chosen to-date set earlier would be lost.
    if (chosenFrom.isValid())
        de_valid_from->setDate(chosenFrom);
    if (chosenTo.isValid())
        de_valid_to->setDate(chosenTo);
    search_init();
}

// Invalidates the result after a filter change, so that rows never stand beside filters that did
// not find them. It may run several times for one user action without harm, since each run sets
// the same state. The search button becomes the default, which lets Enter start the new search.
void Ttender_frm::search_init()
{
    if (m_busy)
        return;
    q_list->SetActive(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (TZButton *b : {b_ok, b_view, b_save_new, b_order, b_xls, b_print})
        b->setEnabled(false);
    de_valid_from->setEnabled(chk_valid->isChecked());
    de_valid_to->setEnabled(chk_valid->isChecked());
    partFiltersAllowed();
}

// Runs the search with the filters as they stand. False means that nothing was listed: no data
// module, a number that could not be split or a failed query. An empty result is still true.
bool Ttender_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TTenderListFilter f;
    f.byItems = chk_by_items->isChecked();
    f.mode = std::max(0, lb_mode->currentRow());
    f.type = cb_type->currentData().toInt();
    f.customerId = m_customerId;
    f.siteId = cb_site->currentData().toInt();
    f.customerText = ce_cus->text().trimmed();
    // An id and a typed text exclude each other: with an article chosen, say id 42, the pattern
    // stays empty; with id 0 the text is the pattern. A disabled box gives neither.
    f.articleId = ce_art->isEnabled() ? m_articleId : 0;
    f.artGroupId = cb_artgroup->currentData().toInt();
    f.articlePattern = ce_art->isEnabled() && m_articleId <= 0 ? ce_art->text().trimmed() : QString();
    f.anywhere = chk_by_part->isChecked();
    // The brands of the part group count only while the group can be chosen.
    f.brandIds = CheckedBrandIds(dbc_brands);
    f.excludeTaken = m_chooseMode && m_excludeTaken;
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    // An unknown prefix is told and nothing is searched.
    if (!dm->SplitVoucherNumber(e_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(e_to->text().trimmed(), prefixTo, yearTo, serialTo, true))
        return false;
    // A validity period stands for the year of the numbers.
    if (chk_valid->isChecked())
        yearFrom = yearTo = 0;
    // The column names carry the alias h, and the work order range below uses w2; both must match
    // the aliases in the statement that TenderListSql builds around these conditions.
    Tdata_mod::BuildRangeConditions(f.tenderRange, QString(), QStringLiteral("h.ten_prefix"),
                                    QStringLiteral("h.ten_year"), QStringLiteral("h.ten_serial"), prefixFrom,
                                    prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    if (e_wkf_from->isEnabled()) {
        QString wkfFrom, wkfTo;
        int wyFrom = 0, wyTo = 0, wsFrom = 0, wsTo = 0;
        if (!dm->SplitVoucherNumber(e_wkf_from->text().trimmed(), wkfFrom, wyFrom, wsFrom, true) ||
            !dm->SplitVoucherNumber(e_wkf_to->text().trimmed(), wkfTo, wyTo, wsTo, true))
            return false;
        // With no prefix at either end no work order condition is added at all, even if a year or
        // a serial was split out.
        if (!wkfFrom.isEmpty() || !wkfTo.isEmpty())
            Tdata_mod::BuildRangeConditions(f.workOrderRange, QString(), QStringLiteral("w2.wkf_prefix"),
                                            QStringLiteral("w2.wkf_year"), QStringLiteral("w2.wkf_serial"),
                                            wkfFrom, wkfTo, wyFrom, wyTo, wsFrom, wsTo);
    }
    if (chk_valid->isChecked()) {
        // Equal dates make a search for one day, different ones a period. From 5 May to 5 May only
        // pvalid is bound below; from 5 May to 20 May pvalidfrom and pvalidto are bound instead.
        f.validDay = de_valid_from->date() == de_valid_to->date();
        f.validFrom = f.validTo = !f.validDay;
    }
    const TTenderListQuery query = TenderListSql(f);
    // Kept beyond this method: what a row stands for, a line, a tender or a sum, decides later
    // which buttons are enabled and which fields are read from it. The list mode cannot replace
    // it, because "by items" takes part in the decision too.
    m_set = query.set;
    m_allSelected = false;
    q_list->SetActive(false);
    q_list->SetSql({query.sql});
    // The parameters follow the filter the statement was built from: each optional one is bound
    // under the test of its own filter field. A new condition in TenderListSql therefore needs its
    // bind here under the same test.
    const auto bind = [this](const QString &name, const QVariant &value) {
        md::SetRegisterParam(*q_list, name, value);
    };
    bind(QStringLiteral("psite"), dm->OwnSiteData().id);
    if (f.siteId > 0)
        bind(QStringLiteral("pchosensite"), f.siteId);
    if (query.set != tlsHeads)
        bind(QStringLiteral("langid"), WsLangId());
    if (f.customerId > 0) {
        bind(QStringLiteral("pcus"), f.customerId);
    } else if (!f.customerText.isEmpty()) {
        // The name is bound in upper case, and psort goes with it: the session language's sort, or
        // BINARY where the language has none. A chosen buyer id makes both unnecessary.
        bind(QStringLiteral("pcusname"), f.customerText.toUpper());
        // The names compare under the session language's sort.
        const QString sort = dm->CurrentLanguageData().language_nls_sort.trimmed();
        bind(QStringLiteral("psort"), sort.isEmpty() ? QStringLiteral("BINARY") : sort);
    }
    if (query.set != tlsHeads) {
        // One part condition at most is bound, the narrowest first: a chosen article wins over the
        // group, and the group wins over typed text. Text typed while a group is selected is
        // therefore not bound.
        if (f.articleId > 0)
            bind(QStringLiteral("part"), f.articleId);
        else if (f.artGroupId > 0)
            bind(QStringLiteral("pgroup"), f.artGroupId);
        else if (!f.articlePattern.isEmpty())
            bind(QStringLiteral("partnumber"), SupTenderArticleLike(f.articlePattern, f.anywhere));
    }
    // The parameter numbers start at 1 while the list starts at 0: brands 7 and 9 are bound as
    // pbrand1 = 7 and pbrand2 = 9.
    for (int i = 0; i < f.brandIds.size(); ++i)
        bind(QStringLiteral("pbrand%1").arg(i + 1), f.brandIds.at(i));
    // Both dates are bound as the start of their day, the to-date as well: 20 May is the beginning
    // of that day, not its end.
    const QDateTime from = de_valid_from->date().startOfDay(), to = de_valid_to->date().startOfDay();
    if (f.validDay)
        bind(QStringLiteral("pvalid"), from);
    if (f.validFrom)
        bind(QStringLiteral("pvalidfrom"), from);
    if (f.validTo)
        bind(QStringLiteral("pvalidto"), to);
    // The kinds of result have different columns, so the grid is emptied and built anew for each
    // search. Always removing the first column avoids skipping one as the rest move up.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    for (int index : query.columns) {
        const TTenderListColumn &c = TenderListColumns().at(index);
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(PartsText(c.textId, c.caption));
        column->ContentBold = index == 0;
        // These are positions in TenderListColumns, not in this grid, and they mark the columns
        // shown with two decimals; position 0 is the bold one. Inserting a column in that table
        // means adjusting the numbers here.
        if (index == 3 || index == 5 || index == 6 || index == 11)
            column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    }
    TZcxGridDBColumn *key = tv->CreateColumn();
    key->SetFieldName(query.keyField);
    key->SetVisible(false);
    try {
        q_list->SetActive(true);
    } catch (const std::exception &e) {
        // A failed query is shown to the user and ends the search here, before the search button
        // is switched off and any result button is enabled.
        md::ShowRegisterError(this, e);
        return false;
    }
    // Goes to the tender last created or copied from this window. The id is kept, so later
    // searches for lines return to it too when it is among them.
    if (query.set == tlsLines && m_newTender > 0)
        q_list->Locate(QStringLiteral("ten_id"), m_newTender, {});
    // A disabled search button means that the result fits the filters. showEvent relies on this to
    // choose between the list and the number box for the focus.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    const bool rows = q_list->RecordCount() > 0;
    if (rows) {
        tv->SetFocusedRowIndex(std::max(0, tv->FocusedRowIndex()));
        tv->setFocus();
    }
    // Only lines can be chosen, because ChosenItems returns nothing for heads and sums. Enabling
    // OK for those would let the user accept an empty choice.
    b_ok->setEnabled(m_chooseMode && query.set == tlsLines && rows);
    b_xls->setEnabled(rows);
    b_print->setEnabled(rows);
    rowChanged();
    return true;
}

// Sets the buttons that depend on the focused row. A sum row stands for no single tender and
// counts as no row at all; the same goes for a closed or empty result, so the dataset is not read
// at a position that does not exist.
void Ttender_frm::rowChanged()
{
    const bool open =
        q_list->Active() && q_list->RecordCount() > 0 && tv->FocusedRowIndex() >= 0 && m_set != tlsSums;
    const int row = open ? tv->RowPosition(tv->FocusedRowIndex()) : -1;
    const int tender = open ? q_list->ValueAt(row, q_list->FindField(QStringLiteral("TEN_ID"))).toInt() : 0;
    const bool repairOrder =
        open && !q_list->ValueAt(row, q_list->FindField(QStringLiteral("WKF_ID"))).toString().isEmpty();
    b_view->setEnabled(tender > 0);
    // A repair order's tender can be viewed, but not copied or ordered from here. The order button
    // below follows the same rule, which keeps sums out of b_orderClick as well.
    b_save_new->setEnabled(!m_chooseMode && tender > 0 && !repairOrder);
    b_order->setEnabled(b_save_new->isEnabled());
}

void Ttender_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_chooseMode)
        return;
    // Where the installation demands a main brand, it must be chosen before anything is created.
    // The check comes before the right and the prefix, so the user is not taken through the prefix
    // dialog for nothing.
    if (dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("tender_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix =
        ChoosePrefix(1, 2, 0, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    // An empty prefix means that none was chosen, and nothing has been created up to this point.
    if (prefix.isEmpty())
        return;
    TTenderVoucherRequest request;
    request.owner = this;
    request.customerId = m_customerId;
    request.prefix = prefix;
    // The id is read back from the request after the voucher closes with success, and refresh uses
    // it to find the new tender. The buyer of the current filter was handed over as the new
    // tender's buyer.
    if (TPartsServices::OpenTenderVoucher(request)) {
        m_newTender = request.tenderId;
        refresh();
    }
}

// Opens the focused tender for viewing, or as the source of a new one. The button's enabled state
// serves as the guard, because rowChanged has already tested the row; double click and Ctrl+Enter
// thus obey the same conditions as the buttons.
void Ttender_frm::OpenCurrent(bool asNew)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !(asNew ? b_save_new : b_view)->isEnabled() || !dm->CheckRight(QStringLiteral("tender_edit")))
        return;
    const int row = tv->RowPosition(tv->FocusedRowIndex());
    const int tenderId = q_list->ValueAt(row, q_list->FindField(QStringLiteral("TEN_ID"))).toInt();
    // A repair order's tender is shown in its repair order.
    const TField *workOrder = q_list->FindField(QStringLiteral("WKF_ID"));
    if (workOrder && q_list->ValueAt(row, workOrder).toInt() > 0) {
        TWorkformOpenRequest open;
        open.owner = this;
        open.workOrderId = q_list->ValueAt(row, workOrder).toInt();
        open.tenderId = tenderId;
        open.modify = asNew;
        TNeighbourServices::OpenWorkform(open);
        if (asNew)
            refresh();
        return;
    }
    TTenderVoucherRequest request;
    request.owner = this;
    request.tenderId = tenderId;
    request.editable = asNew;
    // Only a copy changes the list. After mere viewing the result, the selection and the focused
    // row stay as they were.
    if (TPartsServices::OpenTenderVoucher(request) && asNew) {
        m_newTender = request.tenderId;
        refresh();
    }
}

// Creates the temporary head that the order's lines are read into and returns its id and prefix
// through the parameters. False means that there is no head to go on with: a brand or right is
// missing, no prefix was chosen or the write failed.
bool Ttender_frm::MakeBuyerOrderHead(int customerId, int &headId, QString &prefix)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return false;
    }
    if (!dm->CheckRight(QStringLiteral("customer_order_edit")))
        return false;
    // A head that already exists is kept and no second prefix is asked for.
    if (headId > 0)
        return true;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
    prefix = ChoosePrefixSimple(2, 0, 0, QString(), QString(), QString(), QStringLiteral("(1)"), prefixId,
                                moveType, payType, invoiceType, orderType);
    if (prefix.isEmpty())
        return false;
    TMoveTempHead head;
    head.customer = customerId;
    head.prefix = prefix;
    head.prefixYear = qiro::ClockToday().year();
    head.creDate = qiro::ClockNow();
    head.siteId = dm->OwnSiteData().id;
    // The head is written in the default currency, so its rate is 1; ReadTenderItemsIntoHead
    // passes the same rate with the lines.
    head.currencyId = dm->DefaultCurrencyData().currency_id;
    head.rate = 1;
    head.pexport = 1;
    head.cashSettlement = dm->OwnSiteData().cash_settlement;
    return dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head) && headId > 0;
}

// Returns the ids of a tender's lines in item order, provided the tender belongs to the given
// buyer. The buyer is a field of the head and so the same in every row: a mismatch shows on the
// first row, is told once and leaves the list empty. A tender without lines gives an empty list
// and no message.
QList<int> Ttender_frm::HeadItemsOf(int tenderId, int customerId)
{
    QList<int> ids;
    const QList<QVariantMap> items = WsRows(
        QStringLiteral(
            "select b.tenitem_id, h.cus_id, get_cusname_with_code(c.cus_name, c.cus_code) cus_name, "
            "prefix_str(h.ten_prefix, h.ten_year, h.ten_serial) ten_prefix from tender_head h join "
            "customer c on c.cus_id = h.cus_id join tender_item b on b.ten_id = h.ten_id where b.ten_id "
            "= :pten order by b.item_no, b.tenitem_id"),
        {{QStringLiteral("pten"), tenderId}});
    for (const QVariantMap &item : items) {
        if (item.value(QStringLiteral("CUS_ID")).toInt() != customerId) {
            tellOtherPartner(item.value(QStringLiteral("TEN_PREFIX")).toString(),
                             item.value(QStringLiteral("CUS_NAME")).toString());
            break;
        }
        ids << item.value(QStringLiteral("TENITEM_ID")).toInt();
    }
    return ids;
}

// Makes one buyer order from the marked rows, or from the focused one when none is marked. The
// head is created first, the lines are gathered, read into it in one go and the order voucher is
// opened. Rows are lines or whole tenders here; b_order is disabled for sums.
void Ttender_frm::b_orderClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_order->isEnabled() || m_chooseMode)
        return;
    const auto value = [this](int row, const char *field) {
        return q_list->ValueAt(tv->RowPosition(row), q_list->FindField(QString::fromLatin1(field)));
    };
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty())
        rows << tv->FocusedRowIndex();
    int headId = 0, customerId = 0;
    QString prefix;
    QList<int> items;
    {
        tv->setUpdatesEnabled(false);
        // The guard turns painting back on at every way out of the block, including the returns
        // after a cancelled prefix. Without it the grid would stay frozen.
        const auto release = qScopeGuard([this] { tv->setUpdatesEnabled(true); });
        if (m_set == tlsLines) {
            // The focused line decides the order's buyer, not the first marked one. Marked lines
            // of other buyers are told one by one and left out, and the rest still go into the
            // order.
            customerId = value(tv->FocusedRowIndex(), "CUS_ID").toInt();
            if (!MakeBuyerOrderHead(customerId, headId, prefix))
                return;
            for (int row : std::as_const(rows)) {
                if (tv->IsGroupRow(row))
                    continue;
                if (value(row, "CUS_ID").toInt() == customerId)
                    items << value(row, "TENITEM_ID").toInt();
                else
                    tellOtherPartner(value(row, "ART_NUMBER").toString(), value(row, "CUS_NAME").toString());
            }
        } else {
            for (int row : std::as_const(rows)) {
                if (tv->IsGroupRow(row))
                    continue;
                const int tender = value(row, "TEN_ID").toInt();
                // The head waits for the first real tender row, so group rows are passed over.
                // With tenders of buyers 5, 8 and 5 the head is made for 5, the second tender is
                // refused by HeadItemsOf and the lines of the first and third are taken.
                if (headId <= 0) {
                    // The first tender's buyer is the order's.
                    const QVariantMap first =
                        WsRow(QStringLiteral("select cus_id from tender_head where ten_id = :t"),
                              {{QStringLiteral("t"), tender}});
                    customerId = first.value(QStringLiteral("CUS_ID")).toInt();
                    if (!MakeBuyerOrderHead(customerId, headId, prefix))
                        return;
                }
                items << HeadItemsOf(tender, customerId);
            }
        }
    }
    // With no lines gathered there is nothing to read and the voucher is opened all the same. If
    // the read reports an error, it is not opened.
    if (!items.isEmpty() && !ReadTenderItemsIntoHead(headId, items))
        return;
    TBuyerOrderVoucherRequest request;
    request.owner = this;
    request.tempHeadId = headId;
    request.customerId = customerId;
    request.prefix = prefix;
    request.editable = true;
    TPartsServices::OpenBuyerOrderVoucher(request);
}

// Hands the lines to the server procedure in chunks and returns false at the first known error,
// after showing it. Expects at least one id: an empty list would still make one call, with an
// empty text.
bool Ttender_frm::ReadTenderItemsIntoHead(int headId, const QList<int> &items)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The server takes the ids as text of fewer than 2000 characters a call.
    QStringList chunks{QString()};
    for (int id : items) {
        const QString text = QString::number(id);
        // The 1 is the comma. With ids of seven digits, 250 of them make 1999 characters and fit,
        // and the 251st opens a new chunk; 600 ids take three calls of 250, 250 and 100.
        if (!chunks.last().isEmpty() && chunks.last().size() + 1 + text.size() >= 2000)
            chunks << QString();
        chunks.last() += (chunks.last().isEmpty() ? QString() : QStringLiteral(",")) + text;
    }
    const int decimals = WsHomeDecimals();
    // Error numbers that the procedure raises on purpose, each with the id of the text that
    // explains it. A new one needs its pair here, or it is passed on as an unexpected database
    // error.
    static const std::pair<int, int> known[] = {
        {-20900, 1000996}, {-20003, 1011218}, {-20002, 1011459}, {-20001, 1011216}};
    for (const QString &chunk : std::as_const(chunks)) {
        try {
            WsProc(QStringLiteral("READ_TENDER_ITEMS"), {{QStringLiteral("pstore_id_s"), chunk},
                                                         {QStringLiteral("phead"), headId},
                                                         {QStringLiteral("langid"), WsLangId()},
                                                         {QStringLiteral("pdec"), decimals},
                                                         {QStringLiteral("pcdec"), decimals},
                                                         {QStringLiteral("prate"), 1},
                                                         {QStringLiteral("pstock"), QVariant()},
                                                         {QStringLiteral("prendelhet"), QStringLiteral("Y")},
                                                         {QStringLiteral("pexport"), QVariant()},
                                                         {QStringLiteral("ptemptype"), 3}});
        } catch (const EZClientDBError &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            for (const auto &[error, textId] : known)
                if (code == error) {
                    Tdata_mod::ShowOraErrorFormatted(e.Message(), error, textId, QStringLiteral("%s"));
                    return false;
                }
            // Any other database error is passed on unchanged to the caller, so it is not mistaken
            // for a handled refusal.
            throw;
        }
    }
    return true;
}

// Meant to be asked after the dialog was accepted, while the result is still open. It gives the
// ids of the marked lines, or of the focused line when none is marked, and an empty list when the
// result does not hold lines.
QList<int> Ttender_frm::ChosenItems() const
{
    QList<int> out;
    if (!q_list->Active() || m_set != tlsLines)
        return out;
    const TField *id = q_list->FindField(QStringLiteral("TENITEM_ID"));
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // With grouping, the grid's rows include group headings that have no record. RowPosition turns
    // the grid's row number into the dataset's, since the two need not agree.
    for (int row : rows)
        if (!tv->IsGroupRow(row))
            out << q_list->ValueAt(tv->RowPosition(row), id).toInt();
    return out;
}

void Ttender_frm::keyPressEvent(QKeyEvent *event)
{
    // Insert counts only with the focus in the list, so it keeps its usual meaning in the text
    // boxes. In choose mode the button is hidden and the key goes on to the base class.
    if (event->key() == Qt::Key_Insert && focusWidget() == tv && b_new->isVisible()) {
        b_newClick();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::ControlModifier) {
        OpenCurrent(false);
        return;
    }
    if (event->key() == Qt::Key_Delete && focusWidget() == cb_artgroup && cb_artgroup->isEnabled()) {
        // The first row is the one without a group. Moving to it emits the change signal, which
        // also drops the chosen article's id and closes the result.
        cb_artgroup->setCurrentIndex(0);
        return;
    }
    TZForm::keyPressEvent(event);
}

bool ChooseTenderItems(TTenderItemsChoice &request)
{
    if (!Ttender_frm::MayOpen())
        return false;
    Ttender_frm w(request.owner ? request.owner : QApplication::activeWindow(), true);
    w.SetChooserPresets(request);
    // An article, a buyer or a tender number is narrow enough to search at once, and the dialog
    // then opens on its result. With just a site, a group or a list mode given, the user starts
    // the search.
    if (request.articleId > 0 || request.customerId > 0 || !request.tenderNumber.isEmpty())
        w.refresh();
    if (w.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so cancelling leaves the caller's list as it was. OK without a usable
    // row gives an empty list and returns false as well.
    request.chosen = w.ChosenItems();
    return !request.chosen.isEmpty();
}
