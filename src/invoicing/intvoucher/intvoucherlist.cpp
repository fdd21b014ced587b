/*
 * Runs the internal voucher list: a criteria panel, a grid over one query, and buttons that act on
 * the focused row. Changing a criterion closes the query and re-arms the search button; search()
 * gathers the widgets into a criteria record, has the SQL built from it, opens the query and puts
 * the focus on the remembered voucher. rowChanged() then derives the state of the buttons from
 * that row, and the click handlers rely on this state. Handlers that change a voucher store its id
 * in m_focusVoucher before they search again. m_loading mutes the change handlers while code, not
 * the user, alters the widgets.
 */
#include "invoicing/intvoucher/intvoucherlist.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

QLabel *ivlLabel(QWidget *parent, int textId, const char *text)
{
    return new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
}

// With maxLength 0 the call is skipped and the field keeps Qt's own default limit.
QLineEdit *ivlEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

// A positive voucherType goes to the type-specific window, 0 to the general one. Viewing passes 0,
// while creating and price modification pass the type they know. voucherId is a reference, so
// callers hand in a variable of their own: 0 for a new voucher, which they read back afterwards.
bool OpenInternalVoucher(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                         bool printAllowed, int voucherType)
{
    return voucherType > 0
               ? ShowInternalVoucherOfType(owner, draftId, voucherId, text, editable, printAllowed, voucherType, QString())
               : ShowInternalVoucher(owner, draftId, voucherId, text, editable, printAllowed, QString());
}

// Builds the widgets first and connects the signals after that, so filling the lists and combos
// here does not reach the handlers connected further down. No query is run; the list stays empty
// until the user searches.
Tint_voucherst_frm::Tint_voucherst_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("int_voucherst_frm"));
    setWindowTitle(GetLangText(1003622, QStringLiteral("Belső bizonylat")));
    Tdata_mod *dm = Tdata_mod::Instance();

    clb_types = new QListWidget(this);
    clb_types->setObjectName(QStringLiteral("clb_types"));
    // One checkable entry for each voucher type in the user's language. The record id is kept
    // under Qt::UserRole, because search() collects the ids of the ticked entries and not their
    // texts.
    for (const QVariantMap &row : md::RegisterQueryRows(
             QStringLiteral("select record_id, description from params_name where table_id = 'INTERNAL_VOUCHER_TYPE' "
                            "and lang_id = :langid order by record_id"),
             {{QStringLiteral("langid"), md::RegisterLanguageId()}})) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString(), clb_types);
        item->setData(Qt::UserRole, row.value(QStringLiteral("RECORD_ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clb_types->setMaximumHeight(120);
    chk_all_types = new QCheckBox(GetLangText(1011701, QStringLiteral("Összes számla típus")), this);
    chk_all_types->setObjectName(QStringLiteral("chk_all_types"));
    lc_site = new QComboBox(this);
    lc_site->setObjectName(QStringLiteral("lc_site"));
    // The code column is selected although the combo shows only the name: search() takes CODE from
    // the row map stored with the current entry.
    inv::FillComboFromQuery(lc_site, QStringLiteral("select site_id, site_name, code from site where deleted is null "
                                                    "order by site_name"),
                            "SITE_ID", "SITE_NAME", true);
    lc_costcover = new QComboBox(this);
    lc_costcover->setObjectName(QStringLiteral("lc_costcover"));
    inv::FillComboFromQuery(lc_costcover, QStringLiteral("select costcover_id, name from costcover where deleted is null "
                                                         "order by name"),
                            "COSTCOVER_ID", "NAME", true);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_interval = inv::NewButton(this, "b_interval", 0, "&---");
    e_number_from = ivlEdit(this, "e_number_from");
    e_number_to = ivlEdit(this, "e_number_to");
    e_supplier = ivlEdit(this, "e_supplier");
    e_order_no = new TZCustomComboEdit(this);
    e_order_no->setObjectName(QStringLiteral("e_order_no"));
    e_order_no->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e_plate = ivlEdit(this, "e_plate");
    e_vin = ivlEdit(this, "e_vin");
    e_memo = ivlEdit(this, "e_memo", 60);
    cb_accepted = new QComboBox(this);
    cb_accepted->setObjectName(QStringLiteral("cb_accepted"));
    // The order of the entries matters, since search() passes the bare index on as the criterion:
    // 0 is yes, 1 is no and 2, the starting choice, is both.
    cb_accepted->addItems({GetLangText(0, QStringLiteral("Igen")), GetLangText(0, QStringLiteral("Nem")),
                           GetLangText(0, QStringLiteral("Mind"))});
    cb_accepted->setCurrentIndex(2);
    chk_foreign = new QCheckBox(GetLangText(1011348, QStringLiteral("Idegen belső bzonylatok is")), this);
    chk_foreign->setObjectName(QStringLiteral("chk_foreign"));
    // The brands, offered where the main window offers a brand choice; the session's
    // brand ticked.
    clb_brands = new QListWidget(this);
    clb_brands->setObjectName(QStringLiteral("clb_brands"));
    clb_brands->setMaximumHeight(80);
    // The loop needs both fields and a data module; with one of them absent the brand list simply
    // stays empty. Rows are read by index.
    if (TDataSet *brands = dm ? dm->BrandList() : nullptr) {
        const TField *id = brands->FindField(QStringLiteral("BRAND_ID"));
        const TField *name = brands->FindField(QStringLiteral("BRAND"));
        for (int row = 0; id && name && row < brands->RecordCount(); ++row) {
            auto *item = new QListWidgetItem(brands->ValueAt(row, name).toString(), clb_brands);
            item->setData(Qt::UserRole, brands->ValueAt(row, id).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The state is set before itemChanged is connected, so ticking the session's brand
            // does not count as a change of criteria.
            item->setCheckState(item->data(Qt::UserRole).toInt() == dm->CurrentBrandId() ? Qt::Checked
                                                                                           : Qt::Unchecked);
        }
    }
    l_brands = ivlLabel(this, 0, "Márka");
    const TMainForm *main = TMainForm::Instance();
    // isHidden() asks for the widget's own state, whereas isVisible() would also depend on whether
    // its parents are on screen. brandCondition() tests the list in the same way, so a brand list
    // hidden here adds no condition to the search.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    clb_brands->setVisible(brandShown);
    l_brands->setVisible(brandShown);

    auto *criteria = new QGridLayout;
    criteria->addWidget(ivlLabel(this, 0, "Belső biz.típus"), 0, 0);
    criteria->addWidget(clb_types, 0, 1, 3, 1);
    criteria->addWidget(chk_all_types, 3, 1);
    criteria->addWidget(ivlLabel(this, 0, "Másik telep/költséghely"), 0, 2);
    criteria->addWidget(lc_site, 0, 3, 1, 3);
    criteria->addWidget(ivlLabel(this, 0, "Fogadó költséghely"), 1, 2);
    criteria->addWidget(lc_costcover, 1, 3, 1, 3);
    criteria->addWidget(ivlLabel(this, 0, "Biz.dátuma"), 2, 2);
    criteria->addWidget(de_from, 2, 3);
    criteria->addWidget(ivlLabel(this, 0, "-"), 2, 4);
    criteria->addWidget(de_to, 2, 5);
    criteria->addWidget(b_interval, 2, 6);
    criteria->addWidget(ivlLabel(this, 1003293, "Bizonylatszám"), 3, 2);
    criteria->addWidget(e_number_from, 3, 3);
    criteria->addWidget(ivlLabel(this, 0, "-"), 3, 4);
    criteria->addWidget(e_number_to, 3, 5);
    criteria->addWidget(ivlLabel(this, 1003496, "Szállítói biz. szám"), 0, 7);
    criteria->addWidget(e_supplier, 0, 8);
    criteria->addWidget(ivlLabel(this, 2204535, "Own order no."), 1, 7);
    criteria->addWidget(e_order_no, 1, 8);
    criteria->addWidget(ivlLabel(this, 1004064, "Rendszám"), 2, 7);
    criteria->addWidget(e_plate, 2, 8);
    criteria->addWidget(ivlLabel(this, 1004068, "Alvázszám"), 3, 7);
    criteria->addWidget(e_vin, 3, 8);
    criteria->addWidget(ivlLabel(this, 1003068, "Megjegyzés"), 4, 7);
    criteria->addWidget(e_memo, 4, 8);
    criteria->addWidget(ivlLabel(this, 0, "Költség elfogadva"), 4, 2);
    criteria->addWidget(cb_accepted, 4, 3);
    criteria->addWidget(chk_foreign, 4, 5, 1, 2);

    b_search = inv::NewButton(this, "b_search", 1000038, "Search");
    b_clear = inv::NewButton(this, "b_clear", 1008404, "Feltétel &törlés");
    auto *side = new QVBoxLayout;
    side->addWidget(b_search);
    side->addWidget(b_clear);
    // The brands under the buttons, so that the criteria keep their width.
    side->addWidget(l_brands);
    side->addWidget(clb_brands);
    // The brand list shares the side column with the buttons, so its width is capped near that of
    // the clear button; otherwise a wide list would take room from the criteria.
    clb_brands->setMaximumWidth(b_clear->sizeHint().width() + 20);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addLayout(side);

    q_list = std::make_unique<TZRpcClientDBQuery>();
    q_list->Name = QStringLiteral("q_list");
    q_list->SetOwner(this);
    if (dm)
        q_list->SetSession(dm->GetAppSession());
    // The view reads through this source and not from the query directly. Both objects are held by
    // smart pointers and not as Qt children, which is why the destructor has to detach the view.
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_list.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Grouped thousands with two decimals; the second section covers negative values, so -1234.5
    // is shown as -1,234.50 with those separators.
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    tv = md::CreateRegisterView(grid,
                                {{.field = QStringLiteral("VOUCHER_NUMBER"), .caption = GetLangText(2002554, QStringLiteral("Bizonylat szám")), .sorted = true},
                                 {.field = QStringLiteral("SUPPLY_VOUCHER_NUMBER"), .caption = GetLangText(9664010, QStringLiteral("Száll. biz. szám"))},
                                 {.field = QStringLiteral("VOUCHER_DATE"), .caption = GetLangText(1000293, QStringLiteral("Dátum"))},
                                 {.field = QStringLiteral("MOVETYPE"), .caption = GetLangText(1003264, QStringLiteral("Movetype"))},
                                 {.field = QStringLiteral("OTHER_SITE_NAME"), .caption = GetLangText(0, QStringLiteral("Másik telep"))},
                                 {.field = QStringLiteral("CANCEL_VOUCHER"), .caption = GetLangText(1001426, QStringLiteral("Sztornó bizonylat"))},
                                 {.field = QStringLiteral("CANCELED_VOUCHER"), .caption = GetLangText(1001427, QStringLiteral("Sztornózott bizonylat"))},
                                 {.field = QStringLiteral("COST_ACCEPTED"), .caption = GetLangText(0, QStringLiteral("Elfogadva"))},
                                 {.field = QStringLiteral("ORDER_NO"), .caption = GetLangText(1003038, QStringLiteral("Rendelésszám"))},
                                 {.field = QStringLiteral("NETTO"), .caption = GetLangText(0, QStringLiteral("Érték")), .displayFormat = amount},
                                 {.field = QStringLiteral("VIN_NUMBER"), .caption = GetLangText(0, QStringLiteral("Alvázszám"))}},
                                m_source.get());

    b_new = inv::NewButton(this, "b_new", 1000032, "New");
    b_view = inv::NewButton(this, "b_view", 1003057, "View");
    b_storno = inv::NewButton(this, "b_storno", 1003208, "Storno");
    b_price_mod = inv::NewButton(this, "b_price_mod", 1075038, "Price mod.");
    b_accept = inv::NewButton(this, "b_accept", 0, "A költséget elfogadom");
    b_post = inv::NewButton(this, "b_post", 0, "Könyvelésre felad");
    b_print = inv::NewButton(this, "b_print", 1000934, "Print");
    b_xls = inv::NewButton(this, "b_xls", 1001140, "&XLS file");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_view, b_storno, b_price_mod, b_accept, b_post, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // The default size has to be set before the saved dimensions are loaded, or it would overwrite
    // them.
    resize(1100, 650);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);

    connect(b_search, &QPushButton::clicked, this, &Tint_voucherst_frm::search);
    connect(b_clear, &QPushButton::clicked, this, &Tint_voucherst_frm::clearCriteria);
    connect(b_new, &QPushButton::clicked, this, &Tint_voucherst_frm::newClick);
    connect(b_view, &QPushButton::clicked, this, &Tint_voucherst_frm::viewClick);
    connect(b_storno, &QPushButton::clicked, this, &Tint_voucherst_frm::stornoClick);
    connect(b_price_mod, &QPushButton::clicked, this, &Tint_voucherst_frm::priceModClick);
    connect(b_accept, &QPushButton::clicked, this, &Tint_voucherst_frm::acceptClick);
    connect(b_post, &QPushButton::clicked, this, &Tint_voucherst_frm::postClick);
    // One lambda serves both output buttons. The flag and its negation fill the last two
    // arguments, so exactly one of the two outputs is asked for at a time.
    const auto output = [this](bool print) {
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), print, !print);
    };
    connect(b_print, &QPushButton::clicked, this, [output] { output(true); });
    connect(b_xls, &QPushButton::clicked, this, [output] { output(false); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dates are filled in by the dialog and not typed, and textEdited fires only for typing,
    // so the change has to be announced here. A cancelled dialog leaves the results open.
    connect(b_interval, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Biz.dátuma")), de_from, de_to, m_datePreset))
            criteriaChanged();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { rowChanged(); });
    // A double click does not go through the button, so the button's enabled state is checked here
    // as well as the index.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && b_view->isEnabled())
            viewClick();
    });
    // Ticking every type at once; a type ticked or unticked by hand unticks "all".
    connect(chk_all_types, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        // Without the guard the first entry ticked would raise itemChanged, whose handler unticks
        // the box just clicked and closes the query once per entry. With it, a single
        // criteriaChanged() follows the whole loop.
        m_loading = true;
        for (int i = 0; i < clb_types->count(); ++i)
            clb_types->item(i)->setCheckState(Qt::Checked);
        m_loading = false;
        criteriaChanged();
    });
    connect(clb_types, &QListWidget::itemChanged, this, [this] {
        if (m_loading)
            return;
        chk_all_types->setChecked(false);
        criteriaChanged();
    });
    // The lower number copies itself into the upper one and clears the dates.
    connect(e_number_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText() does not emit textEdited, so the handler of the upper field stays silent and
        // criteriaChanged() is called below. Typing in the upper field afterwards changes only
        // that one, which is how a real range is entered.
        e_number_to->setText(text);
        de_from->SetDate(NoDate);
        de_to->SetDate(NoDate);
        criteriaChanged();
    });
    // The text typed so far is handed to the chooser in upper case, the form search() uses too.
    // Choosing an order empties the dates so that its vouchers are found whatever their period;
    // backing out changes nothing.
    connect(e_order_no, &TZCustomComboEdit::OnButtonClick, this, [this] {
        inv::TVehicleOrderChoice choice;
        choice.orderNo = e_order_no->text().trimmed().toUpper();
        if (!inv::ChooseVehicleOrder(choice))
            return;
        e_order_no->setText(choice.orderNo);
        de_from->SetDate(NoDate);
        de_to->SetDate(NoDate);
        criteriaChanged();
    });
    for (QLineEdit *e : {e_number_to, e_supplier, static_cast<QLineEdit *>(e_order_no), e_plate, e_memo})
        connect(e, &QLineEdit::textEdited, this, [this] { criteriaChanged(); });
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // A date typed by hand no longer matches a named interval, so the remembered preset is
            // dropped before the interval dialog gets it the next time.
            m_datePreset = -1;
            criteriaChanged();
        });
    // currentIndexChanged also fires when code changes the index, so clearCriteria() must hold
    // m_loading while it resets these combos.
    for (QComboBox *c : {lc_site, lc_costcover, cb_accepted})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    connect(chk_foreign, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    connect(clb_brands, &QListWidget::itemChanged, this, [this] { criteriaChanged(); });
    // The grid's pop-up: the project of the voucher's lines, where projects are used.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    // No menu appears unless projects are in use, the query is open and the grid has rows. exec()
    // returns the chosen action, or null when the menu is dismissed, so the comparison covers both
    // cases. The position is relative to the widget passed in, which therefore does the mapping to
    // the screen.
    const auto popup = [this](QWidget *on, const QPoint &at) {
        Tdata_mod *d = Tdata_mod::Instance();
        if (!d || !d->GetSysParamFlag(QStringLiteral("project_exists")) || !q_list->Active() || tv->RowCount() == 0)
            return;
        QMenu menu(this);
        QAction *project = menu.addAction(GetLangText(1011436, QStringLiteral("Project módosítás")));
        project->setObjectName(QStringLiteral("mi_project"));
        if (menu.exec(on->mapToGlobal(at)) == project)
            projectChangeClick();
    };
    connect(tv, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &at) { popup(tv, at); });
    // Both widgets pass their key presses to eventFilter() before they handle them themselves.
    clb_types->installEventFilter(this);
    tv->installEventFilter(this);
    // From here on the handlers react. The flag must fall before the call to rowChanged(), which
    // would otherwise return at once and leave the row buttons enabled over an empty list.
    m_loading = false;
    rowChanged();
    FinishCreate();
}

// The smart pointer members are destroyed before the QWidget base deletes its children, and tv is
// one of those. Detaching it now keeps the view from holding a pointer to a data source that is
// already gone.
Tint_voucherst_frm::~Tint_voucherst_frm()
{
    tv->SetDataSource(nullptr);
}

// QDialog sends accept() and reject() through here, so the window's dimensions are stored and the
// query is closed whichever way the dialog ends.
void Tint_voucherst_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    q_list->Close();
    TZForm::done(result);
}

// A window can receive several show events, for instance when it is hidden and shown again, so the
// starting criteria are set only at the first one; later ones must not overwrite what the user
// entered. The date preset and the ticks are set under m_loading, and one criteriaChanged() then
// arms the search button without running the query.
void Tint_voucherst_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_loading = true;
    ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
    for (int i = 0; i < clb_types->count(); ++i)
        clb_types->item(i)->setCheckState(Qt::Checked);
    chk_all_types->setChecked(true);
    m_loading = false;
    criteriaChanged();
    clb_types->setFocus();
}

// Delete in the type list unticks every type. m_loading is not held here, so the itemChanged
// handler unticks "all types" and drops the results as it would for a click. Returning true ends
// the handling of the key.
bool Tint_voucherst_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == clb_types && key == Qt::Key_Delete) {
            for (int i = 0; i < clb_types->count(); ++i)
                clb_types->item(i)->setCheckState(Qt::Unchecked);
            return true;
        }
        // Only the new and storno buttons are offered to the key routing; the places of the other
        // two are null. A key that is not taken goes on to the base class.
        if (watched == tv && md::RouteListKeyToButton(event, nullptr, nullptr, b_new, b_storno))
            return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Closes the results, so that rows found under the old criteria are never shown beside the new
// ones. The query has to be closed before rowChanged(), which then sees it inactive and disables
// the row buttons.
void Tint_voucherst_frm::criteriaChanged()
{
    if (m_loading)
        return;
    if (q_list->Active())
        q_list->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    rowChanged();
}

// Works under m_loading, because the ticks, the combos and the foreign box would each report a
// change; one criteriaChanged() at the end replaces them. The dates end up empty and do not go
// back to the interval of the first show.
void Tint_voucherst_frm::clearCriteria()
{
    m_loading = true;
    // "All types" ticked again ticks every type, as its click does.
    for (int i = 0; i < clb_types->count(); ++i)
        clb_types->item(i)->setCheckState(Qt::Checked);
    chk_all_types->setChecked(true);
    lc_site->setCurrentIndex(0);
    lc_costcover->setCurrentIndex(0);
    for (QLineEdit *e : {e_number_from, e_number_to, e_supplier, static_cast<QLineEdit *>(e_order_no), e_vin})
        e->clear();
    de_from->SetDate(NoDate);
    de_to->SetDate(NoDate);
    cb_accepted->setCurrentIndex(2);
    chk_foreign->setChecked(false);
    m_loading = false;
    criteriaChanged();
}

// Turns the widgets into criteria and opens the query. Besides the button, the handlers that
// create, reverse, accept or reprice a voucher call it to reload the list, so it must not depend
// on the search button being enabled.
void Tint_voucherst_frm::search()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    inv::TIntVoucherListCriteria c;
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    // Each number is split into prefix, year and serial. If either cannot be split, the search
    // ends before anything is closed, and the current results stay.
    if (!dm->SplitVoucherNumber(e_number_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(e_number_to->text().trimmed(), prefixTo, yearTo, serialTo, true))
        return;
    const TDateTime from = de_from->Date(), to = de_to->Date();
    // One date is enough to switch the years off: the dates then bound the period, and the years
    // taken from the numbers are passed on as 0. Prefix and serial still take part in the range.
    if (from != NoDate || to != NoDate)
        yearFrom = yearTo = 0;
    Tdata_mod::BuildRangeConditions(c.rangeCondition, QString(), QStringLiteral("v.voucher_prefix"),
                                    QStringLiteral("v.voucher_year"), QStringLiteral("v.voucher_serial"), prefixFrom,
                                    prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    for (int i = 0; i < clb_types->count(); ++i)
        if (clb_types->item(i)->checkState() == Qt::Checked)
            c.types << clb_types->item(i)->data(Qt::UserRole).toInt();
    // An empty date field leaves its end of the period unset, so a search can be open on one side.
    if (from != NoDate)
        c.dateFrom = qiro::ToQDate(from);
    if (to != NoDate)
        c.dateTo = qiro::ToQDate(to);
    // An entry without data converts to 0 here, and the lookup of CODE then gives an empty string.
    c.siteId = lc_site->currentData().toInt();
    c.siteCode = lc_site->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("CODE")).toString();
    c.costCoverId = lc_costcover->currentData().toInt();
    c.supplierVoucher = e_supplier->text().trimmed();
    c.orderNo = e_order_no->text().trimmed().toUpper();
    c.plate = e_plate->text().trimmed();
    c.vin = e_vin->text().trimmed();
    c.memo = e_memo->text().trimmed();
    c.costAccepted = cb_accepted->currentIndex();
    c.brandCondition = brandCondition();
    c.foreignToo = chk_foreign->isChecked();
    c.multiSite = dm->IsMultiSite();
    c.ownSiteId = dm->OwnSiteData().id;
    c.userId = dm->LoggedUserData().id;
    c.languageId = md::RegisterLanguageId();
    const inv::TIntVoucherListQuery q = inv::BuildIntVoucherListSql(c);
    // The builder reports when the types allow no query. The user is told to tick at least one and
    // lands in the type list, before the open query is touched.
    if (q.noType) {
        AppMessageDlg(GetLangText(1011703, QStringLiteral("Legalább egy bizonylattípust ki kell választani!")), mtWarning,
                      mbOK);
        clb_types->setFocus();
        return;
    }
    // Closing and opening can move the focused row, and rowChanged() would then read a data set
    // that is only half exchanged. The flag is lowered on the error path too; left set, it would
    // silence the form for good.
    m_loading = true;
    try {
        q_list->Close();
        q_list->SetSql(q.lines);
        for (const auto &p : q.params)
            md::SetRegisterParam(*q_list, p.first, p.second);
        q_list->Open();
    } catch (const std::exception &e) {
        m_loading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    m_loading = false;
    // The row is focused before the buttons are computed, because rowChanged() below judges the
    // focused row.
    focusVoucher(m_focusVoucher);
    // The results now match the criteria, so searching again is blocked until criteriaChanged()
    // arms the button.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    rowChanged();
}

// Looks for the voucher in the order of the view; RowPosition() turns a view row into the record
// position that ValueAt() expects, as the two can differ in a sorted grid. An id of 0, or one that
// is not among the results, puts the focus on the first row, and an empty list is left alone.
void Tint_voucherst_frm::focusVoucher(int voucherId)
{
    const TField *id = q_list->Active() ? q_list->FindField(QStringLiteral("VOUCHER_ID")) : nullptr;
    for (int row = 0; id && voucherId > 0 && row < tv->RowCount(); ++row)
        if (q_list->ValueAt(tv->RowPosition(row), id).toInt() == voucherId) {
            tv->SetFocusedRowIndex(row);
            return;
        }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

// Reads one field of the focused row. A closed query, an unknown field or no focused row gives an
// invalid QVariant, which converts to 0 or an empty string, so the callers need no check of their
// own.
QVariant Tint_voucherst_frm::current(const char *field) const
{
    const TField *f = q_list->Active() ? q_list->FindField(QString::fromLatin1(field)) : nullptr;
    const int row = tv->FocusedRowIndex();
    if (!f || row < 0 || row >= tv->RowCount())
        return QVariant();
    return q_list->ValueAt(tv->RowPosition(row), f);
}

// The id is 0 when no row is focused; callers treat values up to 0 as no voucher.
int Tint_voucherst_frm::CurrentVoucherId() const
{
    return current("VOUCHER_ID").toInt();
}

// Collects what the rules for the buttons need to know about the focused row. SELF equal to "s"
// marks a voucher of the own site. Without a focused row own is false and the numbers are 0.
inv::TIntVoucherRow Tint_voucherst_frm::CurrentRow() const
{
    inv::TIntVoucherRow r;
    r.own = current("SELF").toString() == QStringLiteral("s");
    r.reversedBy = current("VST_ID").toInt();
    r.reverses = current("VSTD_ID").toInt();
    r.type = current("INTERNAL_VOUCHER_TYPE_ID").toInt();
    r.direction = current("IN_OUT_FLAG").toInt();
    return r;
}

// Sets the buttons for the focused row. Handlers test these states again before they act, so a
// condition changed here also changes what a double click or a routed key may do.
void Tint_voucherst_frm::rowChanged()
{
    if (m_loading)
        return;
    const bool rows = q_list->Active() && tv->RowCount() > 0 && tv->FocusedRowIndex() >= 0;
    const inv::TIntVoucherRow r = CurrentRow();
    b_view->setEnabled(rows);
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    b_storno->setEnabled(rows && inv::IntVoucherCanStorno(r));
    b_price_mod->setEnabled(rows && inv::IntVoucherCanPriceModify(r));
    b_accept->setVisible(rows && inv::IntVoucherCostAcceptShown(r));
    // The same button gives and withdraws the acceptance, so its text follows the stored value:
    // anything in COST_ACCEPTED offers the withdrawal.
    b_accept->setText(rows && !current("COST_ACCEPTED").toString().isEmpty()
                          ? GetLangText(1003720, QStringLiteral("Költség elfogadás visszavonása"))
                          : GetLangText(1003719, QStringLiteral("A költséget elfogadom")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Only own vouchers can be posted, and type 1 needs the send_elabe parameter as well: an own
    // voucher of type 6 is enabled without it, one of type 1 is not.
    b_post->setEnabled(rows && r.own && CurrentVoucherId() > 0 &&
                       (r.type != 1 || (dm && dm->GetSysParamFlag(QStringLiteral("send_elabe")))));
}

// Brand and right are checked before the prefix chooser opens. The right to the particular voucher
// type can only be checked afterwards, because the type comes from the chosen prefix.
void Tint_voucherst_frm::newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm->CurrentBrandId() == 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        AppMessageDlg(GetLangText(1012012, QStringLiteral("Előbb válasszon márkát!")), mtWarning, mbOK);
        return;
    }
    if (!dm->CheckRight(QStringLiteral("intv_edit")))
        return;
    int prefixId = 0, type = 0;
    // The chooser is limited to the five listed types and returns the type along with the prefix.
    // An empty prefix means nothing was chosen.
    const QString prefix = ChooseInternalVoucherPrefix(0, QStringLiteral("(1,5,6,7,8)"), prefixId, type);
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("INTERNAL_VOUCHER_TYPE"), type, false))
        return;
    // Type 1 is handed to another module's window, and the list is not reloaded afterwards.
    if (type == 1) {
        TModuleOpeners::Call(this, QStringLiteral("OpenMixedMoveVoucher"), {prefix}, QStringLiteral("parts"));
        return;
    }
    int voucherId = 0;
    if (!OpenInternalVoucher(this, 0, voucherId, prefix, true, true, type))
        return;
    if (voucherId <= 0)
        return;
    // The number is read back from the database, since the editor returns only the id.
    const QVariantMap row = md::RegisterQueryRow(
        QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) vnumber from "
                       "internal_voucher_head where voucher_id = :id"),
        {{QStringLiteral("id"), voucherId}});
    m_focusVoucher = voucherId;
    // The same number at both ends narrows the range to the new voucher. The dates are emptied
    // because with a date set search() would drop the year from the range, and the period could
    // exclude the voucher.
    e_number_from->setText(row.value(QStringLiteral("VNUMBER")).toString());
    e_number_to->setText(e_number_from->text());
    de_from->SetDate(NoDate);
    de_to->SetDate(NoDate);
    search();
}

// Opens the voucher read-only, with printing allowed. The id is remembered so that a later search
// returns to this row, and a local copy is passed because the window takes it by reference.
void Tint_voucherst_frm::viewClick()
{
    if (!b_view->isEnabled())
        return;
    m_focusVoucher = CurrentVoucherId();
    int id = CurrentVoucherId();
    // Another site's voucher is shown from what that site sent.
    if (!CurrentRow().own) {
        ShowReceivedInternalVoucher(this, id);
        return;
    }
    OpenInternalVoucher(this, 0, id, QString(), false, true, 0);
}

// Builds the brand part of the condition; a hidden list or no tick gives an empty string, which
// means no restriction. Ids go into the text as integers. Brands 3 and 7 give two
// is_prefixstr_brand terms joined by "or" inside parentheses, which keep the "or" together once
// other conditions are added with "and"; a single brand needs none.
QString Tint_voucherst_frm::brandCondition() const
{
    if (clb_brands->isHidden())
        return QString();
    QStringList terms;
    for (int i = 0; i < clb_brands->count(); ++i)
        if (clb_brands->item(i)->checkState() == Qt::Checked)
            terms << QStringLiteral("is_prefixstr_brand(v.voucher_prefix, %1) is not null")
                         .arg(clb_brands->item(i)->data(Qt::UserRole).toInt());
    if (terms.isEmpty())
        return QString();
    return terms.size() == 1 ? terms.first() : u'(' + terms.join(QStringLiteral(" or ")) + u')';
}

// Applies to own vouchers only, and changes the project on the lines of the focused one. The grid
// has no project column, so the list is not reloaded.
void Tint_voucherst_frm::projectChangeClick()
{
    const int id = CurrentVoucherId();
    if (id <= 0 || !CurrentRow().own)
        return;
    try {
        inv::ChangeItemsProject(this, QStringLiteral("internal_voucher_item"), QStringLiteral("voucher_id"), id,
                                current("VOUCHER_NUMBER").toString());
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

// Reverses the focused voucher. The checks run from rights through vehicle stock, memo and date to
// negative stock, and each can end the process; nothing is written before INTERNAL_VOUCHER_STORNO
// runs. The row and its id are taken at the start, so every step works on the same voucher.
void Tint_voucherst_frm::stornoClick()
{
    if (!b_storno->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const inv::TIntVoucherRow r = CurrentRow();
    const int id = CurrentVoucherId();
    if (!dm->CheckRight(QStringLiteral("intv_storno")))
        return;
    if (r.type > 0 && !dm->CheckRecordRight(QStringLiteral("INTERNAL_VOUCHER_TYPE"), r.type, false))
        return;
    // A received vehicle that has left the stock in part is reversed only when the user
    // confirms it, seeing what is still in stock.
    if ((r.type == 6 || r.type == 7) && r.direction == 1) {
        const QVariantMap stock =
            md::RunRegisterProc(QStringLiteral("vhc_store.get_instore_datas"),
                                {{QStringLiteral("porder_no"), current("ORDER_NO").toString()}},
                                {QStringLiteral("pakt_quantity"), QStringLiteral("pincome_quantity"),
                                 QStringLiteral("pincome_value")});
        const double inStock = stock.value(QStringLiteral("pakt_quantity")).toDouble();
        const QString question = FormatB(
            GetLangText(1011730, QStringLiteral("Realy cancel %s ?%b%bOrder_no %s%bActual store quantity : =%s "
                                                "pc%bActual purchase price : = %s %s")),
            {current("VOUCHER_NUMBER").toString(), current("ORDER_NO").toString(), QString::number(inStock),
             QString::number(stock.value(QStringLiteral("pincome_value")).toDouble(), 'f', 2),
             dm->DefaultCurrencyData().currency_iso_code});
        // With 3 pieces received and 1 left, 1 < 3 brings up the question; with all 3 still in
        // stock the reversal goes on without asking. Any answer but yes ends it.
        if (inStock < stock.value(QStringLiteral("pincome_quantity")).toDouble() &&
            AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    TStornoMemoArgs memo;
    memo.documentId = id;
    memo.vatMayDiffer = false;
    // An incoming voucher of type 1 takes its own date as the perform date. For the others the
    // query offers the voucher date while storno_performday_today is not set, and otherwise
    // today's date without the time. The VAT date stays empty, as it may not differ here.
    if (r.type == 1 && r.direction == 1)
        memo.performDate = current("VOUCHER_DATE").toDate();
    else
        memo.query = QStringLiteral("select voucher_date original_perform_date, decode(system_flg_value("
                                    "'storno_performday_today'),NULL, voucher_date, trunc(SYSDATE)) perform_date,"
                                    "to_date(null) vat_date from internal_voucher_head where voucher_id = :pinvid");
    if (!AskStornoMemo(this, memo))
        return;
    // min() without grouping returns exactly one row, holding null when no line has a stock
    // movement; that becomes 0 and the stock check is skipped. With several stock vouchers the
    // lowest id is the one checked.
    const QVariantMap stock = md::RegisterQueryRow(
        QStringLiteral("select min(s.voucher_id) voucher_id from storemove s, internal_voucher_item i where "
                       "i.voucher_id = :pvouid and s.storemove_id = i.storemove_id"),
        {{QStringLiteral("pvouid"), id}});
    const int stockVoucher = stock.value(QStringLiteral("VOUCHER_ID")).toInt();
    if (stockVoucher > 0) {
        QString text;
        // Any result other than 0 stops the reversal. The check uses the date agreed in the memo
        // dialog, the same one the procedure gets below.
        if (dm->CheckStornoNegativeStock(stockVoucher, text, false, memo.performDate.startOfDay()) != 0)
            return;
    }
    QVariantMap out;
    try {
        out = md::RunRegisterProc(QStringLiteral("INTERNAL_VOUCHER_STORNO"),
                                  {{QStringLiteral("puser"), dm->LoggedUserData().id},
                                   {QStringLiteral("pvouid"), id},
                                   {QStringLiteral("pdate"), memo.performDate.startOfDay()},
                                   {QStringLiteral("pserial"), QString()},
                                   {QStringLiteral("pmemo"), memo.memo},
                                   {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                  {QStringLiteral("stornoid"), QStringLiteral("inventory_busy")});
    } catch (const Exception &e) {
        // The codes lie in Oracle's range for application errors, so they are raised by database
        // code. Each pair links a code to the text shown for it: -20444, for example, is reported
        // with text 1003838.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        const QList<QPair<int, int>> handled = {{-20900, 1000996}, {-20444, 1003838}, {-20122, 1011361},
                                                {-20121, 1011464}};
        for (const auto &[c, textId] : handled)
            if (c == code) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, textId, QStringLiteral("%s"));
                return;
            }
        if (code == -20100) {
            AppMessageDlg(GetLangText(0, QStringLiteral("A könyvelési időszak lezárt, a sztornó nem végezhető el!")),
                          mtError, mbOK);
            return;
        }
        // An error that is not recognised goes on to the caller unchanged, so it is not mistaken
        // for a completed reversal.
        throw;
    }
    // The focus moves to the reversing voucher and not to the one reversed; if the criteria do not
    // include it, focusVoucher() takes the first row.
    m_focusVoucher = out.value(QStringLiteral("stornoid")).toInt();
    search();
    // The reversal has already been carried out at this point, so a location under stocktaking is
    // only reported and stops nothing.
    const int busy = out.value(QStringLiteral("inventory_busy")).toInt();
    if (busy > 0)
        AppMessageDlg(GetLangText(1003684, QStringLiteral("Leltár alatti helykód: %s")).replace(QStringLiteral("%s"),
                                                                                            QString::number(busy)),
                      mtWarning, mbOK);
}

// Opens the voucher in its editable form, with the type so that the type-specific window is used.
// A type of 0 skips the check of the type right and leads to the general window. The list is
// reloaded whatever the window returns.
void Tint_voucherst_frm::priceModClick()
{
    if (!b_price_mod->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const inv::TIntVoucherRow r = CurrentRow();
    if (!dm->CheckRight(QStringLiteral("intv_edit")))
        return;
    if (r.type > 0 && !dm->CheckRecordRight(QStringLiteral("INTERNAL_VOUCHER_TYPE"), r.type, false))
        return;
    m_focusVoucher = CurrentVoucherId();
    int id = m_focusVoucher;
    OpenInternalVoucher(this, 0, id, QString(), true, true, r.type);
    search();
}

void Tint_voucherst_frm::acceptClick()
{
    if (!b_accept->isVisible())
        return;
    m_focusVoucher = CurrentVoucherId();
    try {
        // One statement switches both ways, since Oracle's decode treats two nulls as equal: null
        // becomes 'y', and 'y' becomes null. The new value is taken from the stored one and not
        // from the grid, so a row changed elsewhere in the meantime is switched from its actual
        // state.
        FormatExecSql(md::RegisterSession(),
                      QStringLiteral("update internal_voucher_head set cost_accepted = decode(cost_accepted, null, "
                                     "'y', null) where voucher_id = :id"),
                      {{QStringLiteral("id"), m_focusVoucher}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    search();
}

// Queues the focused voucher for sending through ADDCHANGESSEND. The data type and the data string
// must match: type 1 is sent as STOCKVOUCHER with the value of that field, every other type as
// INTVOUCHER with the voucher id.
void Tint_voucherst_frm::postClick()
{
    if (!b_post->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const inv::TIntVoucherRow r = CurrentRow();
    const bool stockVoucher = r.type == 1;
    md::RunRegisterProc(QStringLiteral("ADDCHANGESSEND"),
                        {{QStringLiteral("pOVERWRITE"), 1},
                         {QStringLiteral("pDATATYPE"), stockVoucher ? QStringLiteral("STOCKVOUCHER") : QStringLiteral("INTVOUCHER")},
                         {QStringLiteral("pDATASTR"), stockVoucher ? current("STOCKVOUCHER").toString()
                                                                   : QString::number(CurrentVoucherId())},
                         {QStringLiteral("pIDENT"), dm->OwnSiteData().code + u'-' + current("VOUCHER_NUMBER").toString()},
                         {QStringLiteral("pCUSTOMID"), QString()},
                         {QStringLiteral("pUSERNAME"), dm->LoggedUserData().username},
                         {QStringLiteral("pcommit"), QStringLiteral("y")}});
    AppMessageDlg(GetLangText(1011861, QStringLiteral("Elküldve")), mtInformation, mbOK);
}

// Either of the two rights is enough to open the list. False means that it was not opened; true
// comes back after the modal window closes, whatever was done in it.
bool ShowInternalVoucherRegister(QWidget *owner)
{
    if (!HasRight(QStringLiteral("intv_edit"), false) && !HasRight(QStringLiteral("intv_info"), false)) {
        HasRight(QStringLiteral("intv_info"), true);
        return false;
    }
    Tint_voucherst_frm form(owner);
    form.exec();
    return true;
}
