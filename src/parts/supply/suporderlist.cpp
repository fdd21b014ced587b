/*
 * Lists supplier orders by a set of filters and opens, creates, deletes or chooses among them.
 * b_searchClick() collects the filters, has BuildSupOrderListQuery() make the SQL, opens m_rows
 * with it and rebuilds the grid's columns. Any change of a filter goes to FilterChanged(), which
 * closes the result until the next search. m_loading suspends that while the code sets several
 * filters at once. m_searchedView and m_searchedByItems describe the rows on show, and
 * m_rememberedKey carries the focused row over to the next search. ChooseSupplierOrderLines() and
 * ShowSupplierOrderList() open the window from elsewhere.
 */
#include "parts/supply/suporderlist.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/suporderlist.h"
#include "parts/supply/supordv.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;
namespace pc = qiro::parts;

namespace {

// The position ties each state to its check box: chk_state[i] stands for kSolStates[i]. Other code
// uses the positions directly, such as 1 to 4 for 20, 30, 40 and 70 in the default filter and 5
// for 80 in the late deliveries. A state inserted in the middle shifts all of these.
const int kSolStates[7] = {10, 20, 30, 40, 70, 80, 90};

// The captions of the grid's columns by field.
QString solCaption(const QString &field)
{
    // Keyed by the field names that the query reports as its columns. A column added to the query
    // also needs an entry here to get a caption of its own.
    static const QHash<QString, const char *> captions{
        {QStringLiteral("ORDER_PREFIX"), "Rendelésszám"},
        {QStringLiteral("ART_NUMBER"), "Cikkszám"},
        {QStringLiteral("DESCRIPTION"), "Cikk megnevezés"},
        {QStringLiteral("OQ"), "Rendelt menny."},
        {QStringLiteral("COQ"), "Beérkezett menny."},
        {QStringLiteral("RQ"), "Hátralék"},
        {QStringLiteral("UNITNAME"), "Mértékegység"},
        {QStringLiteral("ORDER_PRICE"), "Nettó ár"},
        {QStringLiteral("CUS_NAME"), "Szállító"},
        {QStringLiteral("STATENAME"), "Állapot"},
        {QStringLiteral("ORDER_DATE"), "Rendelés dátuma"},
        {QStringLiteral("PERMIT_DATE"), "Feladás dátuma"},
        {QStringLiteral("SUPPLY_DATE"), "Szállítási határidő"},
        {QStringLiteral("CUS_LINK_NAME"), "Rendelte"},
        {QStringLiteral("CARDATA"), "Munkalap / rendszám"},
        {QStringLiteral("MEMO"), "Megjegyzés"},
        {QStringLiteral("RAPID_ORD_NUM"), "Saját rendelési szám"},
        {QStringLiteral("DELAY"), "Késés"},
        {QStringLiteral("STATCODE"), "Stat. kód"},
        {QStringLiteral("PROJ_NAME"), "Projekt"}};
    // When no text is found the field name becomes the caption, so an unlisted column can still be
    // recognised in the grid.
    return PartsText(0, captions.value(field, "")).isEmpty() ? field
                                                             : PartsText(0, captions.value(field, ""));
}

} // namespace

// Builds the widgets, sets the default filters and only then connects the handlers. The defaults
// therefore start no filter handling, and the single FilterChanged() at the end brings buttons and
// grid into the state of a list not searched yet.
Tsuporder_frm::Tsuporder_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("suporder_frm"));
    setWindowTitle(PartsText(1003048, "Supplier orders"));
    // The query and its source come first because the grid is attached to m_source and
    // FilterChanged() closes m_rows.
    md::CreateRegisterQuery(m_rows, m_source);
    m_loading = true;

    DBLookupComboBox1 = new QListWidget(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMaximumHeight(90);
    // The type id is stored with each entry, and Preset(), the search and b_newClick() read it
    // from there. All types start unchecked, which the search treats like all checked: both give
    // an empty type list.
    for (const QVariantMap &row :
         WsRows(QStringLiteral("select item_id, description from code_list where list_name "
                               "= 'order_type' and deleted is null order by item_id"))) {
        auto *item =
            new QListWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString(), DBLookupComboBox1);
        item->setData(Qt::UserRole, row.value(QStringLiteral("ITEM_ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit1 = edit("Edit1");
    Edit4 = edit("Edit4");
    ComboEdit2 = new TZComboEdit(this);
    ComboEdit2->setObjectName(QStringLiteral("ComboEdit2"));
    // The supplier search starts by itself after the configured number of characters.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ComboEdit2->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    ComboEdit1 = new TZComboEdit(this);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    const auto date = [this](const char *name) {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    de_credate_from = date("de_credate_from");
    de_credate_to = date("de_credate_to");
    de_supplydate_from = date("de_supplydate_from");
    de_supplydate_to = date("de_supplydate_to");
    de_completdate_from = date("de_completdate_from");
    de_completdate_to = date("de_completdate_to");
    de_senddate_from = date("de_senddate_from");
    de_senddate_to = date("de_senddate_to");
    Edit6 = edit("Edit6");
    Edit5 = edit("Edit5");
    auto *states = new QGroupBox(PartsText(1003042, "Order status"), this);
    states->setObjectName(QStringLiteral("gb_states"));
    auto *statesLayout = new QVBoxLayout(states);
    // A state without a text in the current language shows its number, so its check box never
    // stands without a caption.
    for (int i = 0; i < 7; ++i) {
        QString name;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetLingualText(QStringLiteral("ORDER_STATE"), kSolStates[i], 0, QString(), false, name);
        chk_state[i] = new QCheckBox(name.isEmpty() ? QString::number(kSolStates[i]) : name, states);
        chk_state[i]->setObjectName(QStringLiteral("chk_state%1").arg(i + 1));
        statesLayout->addWidget(chk_state[i]);
    }
    chk_kes_szall = new QCheckBox(PartsText(0, "Késedelmes teljesítések"), this);
    chk_kes_szall->setObjectName(QStringLiteral("chk_kes_szall"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(90);
    // The row number of an entry is the view number handed to the query, and Preset() sets the row
    // from viewIndex. The order of these texts must stay as it is.
    for (const char *view : {"bizonylat", "szállító + cikk", "cikk + szállító", "cikk + határidő", "cikk"})
        ListBox1->addItem(PartsText(0, view));
    chk_by_items = new QCheckBox(PartsText(1003046, "by items"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    // The makes, the session's checked; shown where the main window shows a make.
    dbc_brands = new QListWidget(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->setMaximumHeight(90);
    // Each step may be missing: the module, the source, its data set or one of the two fields. The
    // list then stays empty and is hidden below, and the search leaves out a hidden list.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        if (TDataSource *brands = base->GetSystemBrandsDS(0); brands && brands->DataSet()) {
            TDataSet *ds = brands->DataSet();
            const TField *id = ds->FindField(QStringLiteral("BRAND_ID")), *name = ds->FindField(QStringLiteral("BRAND"));
            for (int row = 0; id && name && row < ds->RecordCount(); ++row) {
                auto *item = new QListWidgetItem(ds->ValueAt(row, name).toString(), dbc_brands);
                item->setData(Qt::UserRole, ds->ValueAt(row, id).toInt());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The session's make is the only one checked at the start. A user without the
                // right to change makes gets the list disabled and so keeps searching with that
                // make.
                item->setCheckState(ds->ValueAt(row, id).toInt() == WsBrandId() ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    dbc_brands->setVisible(WsSystemHasBrands() && dbc_brands->count() > 0);
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    dbc_statcodetype = new QComboBox(this);
    dbc_statcodetype->setObjectName(QStringLiteral("dbc_statcodetype"));
    // The blank entry carries 0, which stands for no stat code type in the filter. The by-items
    // handler goes back to it by setting index 0.
    dbc_statcodetype->addItem(QString(), 0);
    for (const QVariantMap &row : WsRows(QStringLiteral("select statcodetype_id, name from statcode_type where "
                                                        "deleted is null order by name")))
        dbc_statcodetype->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("STATCODETYPE_ID")));
    // The project and its sub-projects, where the installation keeps projects.
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    // The project cannot be typed, since the search uses the guid and not this name. It is set by
    // the button beside it and removed with Delete, which is what the event filter is installed
    // for.
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_prjsel = new QPushButton(QStringLiteral("..."), this);
    b_prjsel->setObjectName(QStringLiteral("b_prjsel"));
    CheckBox7 = new QCheckBox(PartsText(1057020, "Search by part "), this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    chk_all = new QCheckBox(PartsText(1003047, "Select all items"), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    // Stays hidden unless Preset() allows several lines to be chosen.
    chk_all->hide();
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetDataSource(m_source.get());
    // The grid takes Ctrl+Insert as copy and Ctrl+Enter as its own: the list's keys come first.
    tv->installEventFilter(this);
    const auto button = [this](const char *name, int id, const char *text) {
        return qiro::parts::PartsButton(this, name, id, text);
    };
    // Ctrl+Insert in the list starts a new order too; the button shows that it can be done.
    b_new = button("b_new", 2050021, "Ú&j");
    b_search = button("b_search", 1005305, "Search");
    b_clear = button("b_clear", 0, "Feltétel &törlés");
    b_modify = button("b_modify", 2050022, "Modify");
    b_view = button("b_view", 1003057, "View");
    b_delete = button("b_delete", 1003923, "Delete");
    b_log = button("b_log", 0, "Napló");
    b_xls = button("b_xls", 1104553, "&XLS file");
    b_print = button("b_print", 0, "Nyomtatás");
    b_ok = button("b_ok", 1000035, "Ok");
    b_cancel = button("b_cancel", 1000036, "Cancel");
    b_sprint = button("b_sprint", 0, "Sprint importálás");
    // The import belongs with the Sprint stock query: shown where the main menu shows it.
    const TMainForm *mainForm = TMainForm::Instance();
    b_sprint->setVisible(mainForm && mainForm->MenuItemVisible(QStringLiteral("sprintkeszlet1")));
    itemmenu = new QMenu(this);
    itemmenu->setObjectName(QStringLiteral("itemmenu"));
    m_mod_project = itemmenu->addAction(PartsText(1011436, "Project módosítás"));
    m_mod_project->setObjectName(QStringLiteral("m_mod_project"));

    auto *filters = new QFormLayout;
    filters->addRow(PartsText(1003037, "Order type"), DBLookupComboBox1);
    const auto pair = [this](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        return row;
    };
    filters->addRow(PartsText(1003902, "Order number"), pair(Edit2, Edit3));
    filters->addRow(PartsText(0, "Saját rendelési szám"), pair(Edit1, Edit4));
    filters->addRow(PartsText(0, "Szállító"), ComboEdit2);
    filters->addRow(PartsText(0, "Cikk"), ComboEdit1);
    // The position in this table is also the index into b_dates and m_datePresets, so each pair
    // keeps its own button and its own preset.
    const struct
    {
        const char *caption;
        TZDateEdit *from, *to;
    } datePairs[4] = {{"Rend.&dátuma", de_credate_from, de_credate_to},
                      {"Száll. határ", de_supplydate_from, de_supplydate_to},
                      {"Telj. dátuma", de_completdate_from, de_completdate_to},
                      {"Feladás dátuma", de_senddate_from, de_senddate_to}};
    for (int i = 0; i < 4; ++i) {
        const auto &d = datePairs[i];
        const QString caption = PartsText(0, d.caption);
        b_dates[i] = new QPushButton(QStringLiteral("&---"), this);
        b_dates[i]->setObjectName(QStringLiteral("b_dates%1").arg(i));
        QHBoxLayout *row = pair(d.from, d.to);
        row->addWidget(b_dates[i]);
        // A row of fields gets no buddy of itself: the caption's "&" goes to the first date.
        auto *label = new QLabel(caption, this);
        label->setBuddy(d.from);
        filters->addRow(label, row);
        // The two edits, the index and the caption are captured by value. d refers to the local
        // table, which no longer exists when the button is clicked.
        connect(b_dates[i], &QPushButton::clicked, this, [this, i, caption, from = d.from, to = d.to] {
            // The dialog works on a copy of the preset. If it is cancelled, the stored preset
            // stays and the list is not closed.
            int preset = m_datePresets[i];
            if (ShowDateIntervalDialog(caption, from, to, preset)) {
                m_datePresets[i] = preset;
                FilterChanged();
            }
        });
        // A date typed by hand is no preset any more.
        for (TZDateEdit *e : {d.from, d.to})
            connect(e, &QLineEdit::textEdited, this, [this, i] { m_datePresets[i] = -1; });
    }
    filters->addRow(PartsText(0, "Rendszám"), Edit6);
    filters->addRow(PartsText(1004187, "Munkalap szám"), Edit5);
    filters->addRow(PartsText(1002009, "User stat code"), dbc_statcodetype);
    filters->addRow(PartsText(0, "Márka"), dbc_brands);
    filters->addRow(PartsText(0, "Projekt"), pair(e_project, b_prjsel));
    // The project row is found as the last row of the form, so it has to remain the last one
    // added. It is also hidden when there is no data module to ask.
    if (Tdata_mod *dm = Tdata_mod::Instance(); !dm || !dm->GetSysParamFlag(QStringLiteral("project_exists"))) {
        filters->setRowVisible(filters->rowCount() - 1, false);
    }
    auto *options = new QVBoxLayout;
    options->addWidget(new QLabel(PartsText(1003045, "Group by"), this));
    options->addWidget(ListBox1);
    options->addWidget(chk_by_items);
    options->addWidget(CheckBox7);
    options->addWidget(chk_kes_szall);
    options->addWidget(chk_all);
    auto *top = new QHBoxLayout;
    top->addLayout(filters, 2);
    top->addWidget(states);
    top->addLayout(options, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {b_new, b_search, b_clear, b_modify, b_view, b_delete, b_log, b_xls, b_print, b_sprint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tv, 1);
    main->addLayout(buttons);

    // The list starts with the lines of the last 30 days' orders not yet completed.
    chk_by_items->setChecked(true);
    // Positions 1 to 4 are the states 20, 30, 40 and 70. ClearFilters() sets the same ones, so a
    // change of the defaults has to be made in both places.
    for (int i : {1, 2, 3, 4})
        chk_state[i]->setChecked(true);
    ListBox1->setCurrentRow(0);
    ApplyDateIntervalPreset(de_credate_from, de_credate_to, 5);
    b_ok->hide();
    // This is the size for a first opening. The stored dimensions are loaded afterwards so that
    // they can replace it.
    resize(1200, 700);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);

    for (QLineEdit *e : {Edit3, Edit4})
        connect(e, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    // An order number typed is the whole range, whatever the dates.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        Edit3->setText(text);
        de_credate_from->SetDate(NoDate);
        de_credate_to->SetDate(NoDate);
        FilterChanged();
    });
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        Edit4->setText(text);
        de_credate_from->SetDate(NoDate);
        FilterChanged();
    });
    // The chooser gets a copy of the supplier id, and only a confirmed choice is taken over. The
    // result is closed in either case.
    const auto chooseSupplier = [this] {
        int chosen = m_fixedSupplier;
        if (ChooseCustomer(chosen, ComboEdit2, nullptr, nullptr))
            m_fixedSupplier = chosen;
        FilterChanged();
    };
    connect(ComboEdit2, &TZCustomComboEdit::OnButtonClick, this, chooseSupplier);
    // Typing makes the chosen id void, and the search then goes by the text in the edit.
    connect(ComboEdit2, &QLineEdit::textEdited, this, [this] {
        m_fixedSupplier = 0;
        FilterChanged();
    });
    // The current article goes in with the request, and the answer is taken only when the search
    // succeeds. Anything that is not a positive id is stored as 0, meaning no article chosen.
    const auto searchArticle = [this] {
        TArticleIntoEdit request;
        request.owner = this;
        request.edit = ComboEdit1;
        request.articleId = m_fixedArticle;
        if (TPartsServices::SearchArticleIntoEdit(request))
            m_fixedArticle = request.articleId > 0 ? request.articleId : 0;
        FilterChanged();
    };
    connect(ComboEdit1, &TZCustomComboEdit::OnButtonClick, this, searchArticle);
    connect(ComboEdit1, &QLineEdit::textEdited, this, [this] {
        m_fixedArticle = 0;
        FilterChanged();
    });
    // Leaving the supplier or article edit with a text that chose nothing runs its chooser,
    // unless the user is on the way to Cancel. Enter keeps the focus in the edit, and a
    // window opening over this one takes it elsewhere: neither counts as leaving.
    const auto onLeaving = [this](TZComboEdit *edit, const int &chosen, const std::function<void()> &choose) {
        // chosen is a reference to the member, so the test sees the id as it is when the edit is
        // left and not as it was at connecting. Only a variable that lives as long as the form may
        // be passed here. The chooser itself is copied into the handler.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, &chosen, choose] {
            QWidget *next = QApplication::focusWidget();
            if (chosen != 0 || edit->hasFocus() || !edit->isEnabled() || edit->text().trimmed().isEmpty() ||
                !next || !isAncestorOf(next) || next == b_cancel)
                return;
            choose();
        });
    };
    onLeaving(ComboEdit2, m_fixedSupplier, chooseSupplier);
    onLeaving(ComboEdit1, m_fixedArticle, searchArticle);
    for (QLineEdit *e : {Edit6, Edit5})
        connect(e, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    // The dates listen to textChanged, unlike the text edits, so dates set by the code or by the
    // interval dialog also close the result. Code that sets several of them and wants one reaction
    // has to set m_loading first.
    for (TZDateEdit *d : {de_credate_from, de_credate_to, de_supplydate_from, de_supplydate_to, de_completdate_from,
                          de_completdate_to, de_senddate_from, de_senddate_to})
        connect(d, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
    for (QCheckBox *c : chk_state)
        connect(c, &QCheckBox::toggled, this, [this] { FilterChanged(); });
    // Switching this on leaves only position 5, the state 80, checked. Switching it off does not
    // bring the former states back.
    connect(chk_kes_szall, &QCheckBox::toggled, this, [this](bool on) {
        // Late deliveries are those completed late.
        if (on)
            for (int i = 0; i < 7; ++i)
                chk_state[i]->setChecked(i == 5);
        FilterChanged();
    });
    connect(CheckBox7, &QCheckBox::toggled, this, [this] { FilterChanged(); });
    connect(DBLookupComboBox1, &QListWidget::itemChanged, this, [this] { FilterChanged(); });
    connect(dbc_brands, &QListWidget::itemChanged, this, [this] { FilterChanged(); });
    // The guid and the name are taken over together, and only after a choice. The guid goes into
    // the search, the name is just for the user.
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        QString project, name;
        if (!TNeighbourServices::SelectProjectForSearch(this, project, name))
            return;
        m_projectGuid = project;
        e_project->setText(name);
        FilterChanged();
    });
    connect(dbc_statcodetype, &QComboBox::currentIndexChanged, this, [this] { FilterChanged(); });
    // The first view without lines shows whole orders, so an article left in the filter is dropped
    // together with its id.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == 0 && !chk_by_items->isChecked()) {
            ComboEdit1->clear();
            m_fixedArticle = 0;
        }
        FilterChanged();
    });
    // Article, project and stat code belong to order lines. When the list leaves the lines these
    // filters are emptied as well as disabled, because a value left in a disabled edit would still
    // go into the search.
    connect(chk_by_items, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            chk_all->setChecked(false);
            ComboEdit1->clear();
            m_fixedArticle = 0;
            m_projectGuid.clear();
            e_project->clear();
        } else if (!m_loading) {
            // A switch to lines by the user drops the state at position 0, which is 10. While
            // Preset() is loading this must not happen, because it sets the caller's states before
            // it checks this box.
            chk_state[0]->setChecked(false);
        }
        ComboEdit1->setEnabled(on);
        b_prjsel->setEnabled(on);
        if (!on)
            dbc_statcodetype->setCurrentIndex(0);
        dbc_statcodetype->setEnabled(on);
        FilterChanged();
    });
    connect(chk_all, &QCheckBox::toggled, tv, &TZcxGridDBTableView::SetAllSelected);
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    // Whether the menu has anything to offer depends on the rows on show, so it is worked out anew
    // each time. Its only entry being hidden, no empty menu pops up.
    connect(tv, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        itemmenuPopup();
        if (m_mod_project->isVisible())
            itemmenu->popup(tv->viewport()->mapToGlobal(at));
    });
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(b_sprint, &QPushButton::clicked, this, [this] { b_sprintClick(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { RowChanged(); });
    // A double click chooses the line where the window was opened for choosing, and otherwise
    // opens the order for viewing. It never opens an order for editing.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_okClick();
        else if (b_view->isEnabled())
            b_modifyClick(false);
    });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_clear, &QPushButton::clicked, this, [this] { ClearFilters(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(true); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_modifyClick(false); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    // The change log is offered only to a user who may read it.
    b_log->setVisible(MixedLogOffered());
    connect(b_log, &QPushButton::clicked, this, [this] {
        ShowMixedLog(
            QStringLiteral("SUPPLIER_ORDER"), RowValue("supplier_order_id").toInt(),
            (RowValue("art_number").toString() + QLatin1Char(' ') + RowValue("description").toString())
                .trimmed());
    });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), false, true); });
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, false); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    m_loading = false;
    // Runs once with m_loading cleared: the row buttons go off, and Search becomes the default
    // button.
    FilterChanged();
}

Tsuporder_frm::~Tsuporder_frm() = default;

// Either of the two rights is enough to open the list. The message names the viewing right, the
// lesser of the two. Changes check the edit right again when they are made.
bool Tsuporder_frm::MayOpen()
{
    if (HasRight(QStringLiteral("supplier_order_view"), false) ||
        HasRight(QStringLiteral("supplier_order_edit"), false))
        return true;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ShowNoRightMsg(QStringLiteral("supplier_order_view"));
    return false;
}

// Sets the filters for a caller and locks those the user may not change. It must run before the
// window is shown with exec(). m_loading is set throughout, so the many changes close the result
// only once, at the end.
void Tsuporder_frm::Preset(const TSupOrderListArgs &a)
{
    m_loading = true;
    m_choose = a.choose;
    b_ok->setVisible(a.choose);
    // States given as bits are translated into the check boxes, and the whole group is then
    // locked. With 0 the default states stay and remain free to change.
    if (a.stateBits > 0) {
        const QList<int> states = pc::SupOrderStatesOfBits(a.stateBits);
        for (int i = 0; i < 7; ++i)
            chk_state[i]->setChecked(states.contains(kSolStates[i]));
        // There is no member for the group box. It is found by the object name given in the
        // constructor, so the two names have to stay the same.
        findChild<QGroupBox *>(QStringLiteral("gb_states"))->setEnabled(false);
    }
    // Collected in row order, so known.at(i) further down is the type of row i. The parser also
    // uses the list to sort out types that do not exist.
    QList<int> known;
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        known << DBLookupComboBox1->item(i)->data(Qt::UserRole).toInt();
    QList<int> unknown;
    QList<int> types = pc::ParseSupOrderTypeList(a.orderTypeList, known, &unknown);
    // The single type is added to those of the list, it does not replace them.
    if (a.orderType > 0)
        types << a.orderType;
    // A type that is not in the code list is reported and then left out. The window still opens
    // with the types that are known.
    for (int type : unknown)
        WsMessage(0, QStringLiteral("Programmer error in SUPORDER:invalid ordtype (separator?\?):") +
                         QString::number(type));
    // Each row is set, not just the ones wanted, so checks from before do not stay. If the caller
    // names no type, no row is checked and the search has no condition on the type.
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        DBLookupComboBox1->item(i)->setCheckState(types.contains(known.at(i)) ? Qt::Checked : Qt::Unchecked);
    m_fixedArticle = a.fixedArticle;
    ComboEdit1->setEnabled(a.fixedArticle == 0);
    // A supplier fixed by the caller locks the edit, and ClearFilters() keeps the id of a locked
    // edit. With 0 the text is only a starting value that the user can change.
    m_fixedSupplier = a.fixedSupplier;
    ComboEdit2->setText(a.supplierText);
    ComboEdit2->setEnabled(a.fixedSupplier == 0);
    // A negative index leaves the choice of the view to the user, any other sets it and locks the
    // list.
    if (a.viewIndex >= 0) {
        ListBox1->setCurrentRow(a.viewIndex);
        ListBox1->setEnabled(false);
    }
    // An index of 0 gives lines and locks the box, an index of 2 starts without lines but leaves
    // the box free, and -1 gives lines with the box free.
    chk_by_items->setChecked(a.viewIndex == 0 || a.viewIndex < 0);
    chk_by_items->setEnabled(a.viewIndex < 0 || a.viewIndex > 0);
    // Both ends get the same number, so the range is that one order. Setting the text by code does
    // not run the typing handler, so the creation dates stay unless clearCreationDates asks for
    // their removal.
    Edit2->setText(a.orderNumber);
    Edit3->setText(a.orderNumber);
    Edit1->setText(a.ownOrderNumber);
    Edit4->setText(a.ownOrderNumber);
    if (a.fixedArticle == 0)
        ComboEdit1->setText(a.articleText);
    // Has to come after chk_by_items is set, because switching that box off clears the project.
    m_projectGuid = a.projectGuid;
    e_project->setText(a.projectGuid.isEmpty() ? QString() : TNeighbourServices::GetProjectName(a.projectGuid));
    CheckBox7->setChecked(a.searchByPart);
    m_excludeSuspended = a.excludeSuspended;
    m_onlyWithoutArticle = a.onlyWithoutArticle;
    if (a.clearCreationDates) {
        de_credate_from->SetDate(NoDate);
        de_credate_to->SetDate(NoDate);
    }
    // Several rows can be marked only in the view with index 0 that was asked for explicitly,
    // where the box is locked on lines. With a free view the rows might be groups.
    tv->SetMultiSelect(a.multiSelect && a.viewIndex == 0);
    chk_all->setVisible(a.multiSelect && a.viewIndex == 0);
    m_loading = false;
    FilterChanged();
    // An article, a supplier or an order number narrows the list enough to search at once. Other
    // settings, a project among them, wait for the user to press Search.
    if (a.fixedArticle > 0 || a.fixedSupplier > 0 || !a.orderNumber.isEmpty() || !a.ownOrderNumber.isEmpty())
        b_searchClick();
}

// Returns to the filters of a fresh list, apart from what a caller has fixed. All types are
// checked here while the constructor checks none; the search treats both the same, but
// b_newClick() then offers every type.
void Tsuporder_frm::ClearFilters()
{
    m_loading = true;
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        DBLookupComboBox1->item(i)->setCheckState(Qt::Checked);
    // The casts give all entries of the list one type, which the loop over a braced list needs.
    for (QLineEdit *e : {Edit2, Edit3, Edit1, Edit4, static_cast<QLineEdit *>(ComboEdit2),
                         static_cast<QLineEdit *>(ComboEdit1)})
        e->clear();
    // A disabled edit means that the caller fixed the supplier, so its id must survive the
    // clearing. The article below follows the same rule.
    if (ComboEdit2->isEnabled())
        m_fixedSupplier = 0;
    if (ComboEdit1->isEnabled())
        m_fixedArticle = 0;
    ApplyDateIntervalPreset(de_credate_from, de_credate_to, 5);
    for (TZDateEdit *d : {de_supplydate_from, de_supplydate_to, de_completdate_from, de_completdate_to,
                          de_senddate_from, de_senddate_to})
        d->SetDate(NoDate);
    Edit6->clear();
    Edit5->clear();
    chk_by_items->setChecked(true);
    CheckBox7->setChecked(false);
    for (int i = 0; i < 7; ++i)
        chk_state[i]->setChecked(i >= 1 && i <= 4);
    chk_kes_szall->setChecked(false);
    chk_all->setChecked(false);
    m_projectGuid.clear();
    e_project->clear();
    m_loading = false;
    FilterChanged();
}

// Keeps the rule that the rows on show match the filters above them. After a change the result is
// closed and each button that needs rows is disabled until the next search, which becomes the
// default button.
void Tsuporder_frm::FilterChanged()
{
    if (m_loading)
        return;
    m_rows->Close();
    for (QPushButton *b : {b_xls, b_print, b_ok, b_modify, b_delete, b_view, b_log})
        b->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

// Without an open result, a row or the field the value is invalid and converts to 0 or an empty
// text. Callers rely on this and test ids for greater than 0 without looking for a row first.
QVariant Tsuporder_frm::RowValue(const char *field) const
{
    if (!m_rows->Active() || m_rows->RecordCount() == 0)
        return {};
    const TField *f = m_rows->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

// An empty edit is valid and gives an empty prefix with 0 for year and serial. False means that a
// text was entered which cannot be split, or that there is no data module. The results are reset
// first, so nothing from an earlier call remains in them.
bool Tsuporder_frm::SplitNumber(QLineEdit *edit, QString &prefix, int &year, int &serial)
{
    prefix.clear();
    year = serial = 0;
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->SplitVoucherNumber(text, prefix, year, serial, true);
}

// Reads all filters into one structure before touching the query. If a number cannot be split, it
// returns early and m_rows is as it was. Once the query has run, columns, focus and buttons are
// set from what was searched.
void Tsuporder_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    pc::TSupOrderListFilter f;
    f.byItems = chk_by_items->isChecked();
    // currentRow() is -1 when no row is current, which then counts as the first view.
    f.view = std::max(0, ListBox1->currentRow());
    f.ownSiteId = dm->OwnSiteData().id;
    f.withSprintMainSite = dm->GetSysParamFlag(QStringLiteral("sprint_subsite_site_billing_data"), dm->CurrentBrandId(),
                                               f.ownSiteId);
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->item(i)->checkState() == Qt::Checked)
            f.orderTypes << DBLookupComboBox1->item(i)->data(Qt::UserRole).toInt();
    // Every type checked is no condition at all.
    if (f.orderTypes.size() == DBLookupComboBox1->count())
        f.orderTypes.clear();
    for (int i = 0; i < 7; ++i)
        if (chk_state[i]->isChecked())
            f.states << kSolStates[i];
    if (!SplitNumber(Edit2, f.numberFrom.prefix, f.numberFrom.year, f.numberFrom.serial) ||
        !SplitNumber(Edit3, f.numberTo.prefix, f.numberTo.year, f.numberTo.serial))
        return;
    f.ownNumberFrom = Edit1->text().trimmed();
    f.ownNumberTo = Edit4->text().trimmed();
    f.supplierId = m_fixedSupplier;
    // A chosen supplier is searched by id alone. The text goes along only when there is no id, so
    // that the name in the edit does not add a second condition.
    f.supplierText = m_fixedSupplier > 0 ? QString() : ComboEdit2->text().trimmed();
    f.nlsSort = dm->CurrentLanguageData().language_nls_sort;
    f.articleId = m_fixedArticle;
    f.articleText = ComboEdit1->text().trimmed();
    f.searchByPart = CheckBox7->isChecked();
    f.lateOnly = chk_kes_szall->isChecked();
    f.excludeSuspended = m_excludeSuspended;
    f.onlyWithoutArticle = m_onlyWithoutArticle;
    f.creFrom = qiro::ToOptionalQDate(de_credate_from->Date());
    f.creTo = qiro::ToOptionalQDate(de_credate_to->Date());
    f.supplyFrom = qiro::ToOptionalQDate(de_supplydate_from->Date());
    f.supplyTo = qiro::ToOptionalQDate(de_supplydate_to->Date());
    f.completeFrom = qiro::ToOptionalQDate(de_completdate_from->Date());
    f.completeTo = qiro::ToOptionalQDate(de_completdate_to->Date());
    f.sendFrom = qiro::ToOptionalQDate(de_senddate_from->Date());
    f.sendTo = qiro::ToOptionalQDate(de_senddate_to->Date());
    f.regNumber = Edit6->text().trimmed();
    // An unknown prefix of the repair order number stops the search there.
    if (!SplitNumber(Edit5, f.repairNumber.prefix, f.repairNumber.year, f.repairNumber.serial)) {
        Edit5->setFocus();
        return;
    }
    f.projectGuid = m_projectGuid;
    // isHidden() is tested because makes checked in a list the user cannot see must not narrow the
    // result.
    for (int i = 0; !dbc_brands->isHidden() && i < dbc_brands->count(); ++i)
        if (dbc_brands->item(i)->checkState() == Qt::Checked)
            f.brands << dbc_brands->item(i)->data(Qt::UserRole).toInt();
    f.statCodeType = f.byItems ? dbc_statcodetype->currentData().toInt() : 0;
    f.projectColumn = dm->GetSysParamFlag(QStringLiteral("project_exists"));
    const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    // The query may come back with another view than the one asked for. The list box follows it,
    // with m_loading set so that the change of row is not taken for a change of the filters.
    if (q.view != f.view) {
        m_loading = true;
        ListBox1->setCurrentRow(q.view);
        m_loading = false;
    }
    // The old result is closed before the SQL is replaced. The language is set for each query, the
    // remaining parameters are those the builder returned with the SQL.
    m_rows->Close();
    m_rows->SetSql({q.sql});
    md::SetRegisterParam(*m_rows, QStringLiteral("langid"), WsLangId());
    for (const auto &[name, value] : q.params)
        md::SetRegisterParam(*m_rows, name, value);
    // While the rows open, the grid may report a new focused row. RowChanged() would then judge it
    // by the view of the previous search and overwrite m_rememberedKey, which Focus() still needs.
    m_loading = true;
    try {
        m_rows->Open();
    } catch (const std::exception &e) {
        // The flag must be cleared on this way out too, otherwise the form would ignore every
        // later change of a filter.
        m_loading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    // The columns of the view searched.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    // This is the list of whole orders. It has no quantities of single lines to add up, so it goes
    // without a footer.
    const bool voucherView = !f.byItems && q.view == pc::sovVoucher;
    for (const QString &field : q.columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(field);
        column->SetCaption(solCaption(field));
        // The ordered, received and back-ordered quantities add up in the footer.
        if (field == QLatin1String("OQ") || field == QLatin1String("COQ") || field == QLatin1String("RQ"))
            column->FooterKind = qiro::grid::skSum;
        if (voucherView && field == QLatin1String("STATENAME"))
            column->SetWidth(85);
    }
    tv->SetFooterVisible(!voucherView);
    // Set from the view actually queried and only after the rows are open. From here on
    // RowChanged(), Focus() and the project menu read these two and not the check box and list,
    // which may be changed before the next search.
    m_searchedView = q.view;
    m_searchedByItems = f.byItems;
    m_loading = false;
    // m_loading is off by now, so moving the focus may update the remembered key and the buttons.
    Focus(m_rememberedKey);
    // The new rows know nothing of the former selection, so a checked box selects them all again.
    if (chk_all->isChecked())
        tv->SelectAll();
    const bool rows = m_rows->RecordCount() > 0;
    // Only a line or a whole order leads to one order that can be opened. In the grouped views
    // Modify and View stay off even when there are rows.
    const bool rowView = m_searchedByItems || m_searchedView == pc::sovVoucher;
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_ok->setEnabled(m_searchedByItems && rows);
    b_xls->setEnabled(rows);
    b_print->setEnabled(rows);
    b_modify->setEnabled(rows && rowView);
    b_view->setEnabled(rows && rowView);
    // Called directly as well, because the focus need not have moved: with an empty result or an
    // unchanged row no signal may come, and Delete and the log would keep their old state.
    RowChanged();
}

// The key is compared with the line id after a search by items and with the head id otherwise.
// Without a match, or with a key of 0, the first row gets the focus; an empty grid gives -1 and
// nothing is set. Group rows have a negative position and are passed over.
void Tsuporder_frm::Focus(int key)
{
    const char *field = m_searchedByItems ? "SUPPLIER_ORDER_ID" : "SUPPLIER_ORDER_HEAD_ID";
    const TField *f = m_rows->FindField(QString::fromLatin1(field));
    int wanted = tv->RowCount() > 0 ? 0 : -1;
    for (int row = 0; f && key > 0 && row < tv->RowCount(); ++row)
        if (tv->RowPosition(row) >= 0 && m_rows->ValueAt(tv->RowPosition(row), f).toInt() == key)
            wanted = row;
    if (wanted >= 0)
        tv->SetFocusedRowIndex(wanted);
}

// Remembers the focused row for the next search and decides which buttons fit it. The grouped
// views have no single id, so they remember 0 and the next search starts on the first row.
void Tsuporder_frm::RowChanged()
{
    if (m_loading || !m_rows->Active())
        return;
    if (m_searchedByItems)
        m_rememberedKey = RowValue("supplier_order_id").toInt();
    else if (m_searchedView == pc::sovVoucher)
        m_rememberedKey = RowValue("supplier_order_head_id").toInt();
    else
        m_rememberedKey = 0;
    const bool item = m_searchedByItems && RowValue("supplier_order_id").toInt() > 0;
    // Lines up to and including state 70 can be deleted. A line in state 80 or 90 cannot.
    b_delete->setEnabled(item && RowValue("order_state_id").toInt() <= 70);
    b_log->setEnabled(item);
}

// Creates an order of a type that is found by its prefix: the types checked in the filter limit
// the prefixes offered, and the chosen prefix tells the order type. Each test ends the method
// before anything is created.
void Tsuporder_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Without a make the list offers the make chooser, as the counter does.
    if (!TMainForm::RequireBrand(this))
        return;
    if (!dm->CheckRight(QStringLiteral("supplier_order_edit")))
        return;
    QStringList types;
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->item(i)->checkState() == Qt::Checked)
            types << QString::number(DBLookupComboBox1->item(i)->data(Qt::UserRole).toInt());
    // With nothing checked the types 8, 9 and 10 are offered. The list goes to the chooser as
    // text, in this case "(8,9,10)", and is made up of numbers only.
    if (types.isEmpty())
        types = {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
    // The prefixes of the order types, whatever their group.
    const QString prefix = ChoosePrefixSimple(0, 0, 0, QString(), QString(), QString(),
                                              u'(' + types.join(u',') + u')', prefixId, moveType, payType,
                                              invoiceType, orderType);
    if (prefix.isEmpty())
        return;
    // The types 9 and 10 have a voucher of their own, all others open the supplier order voucher.
    // b_modifyClick() splits them in the same way, and the two places have to agree.
    if (orderType == 9 || orderType == 10) {
        TSiteOrderVoucherRequest request;
        request.owner = this;
        request.prefix = prefix;
        request.orderType = orderType;
        // A voucher that was cancelled or got no head leaves the list as it is, without a new
        // search.
        if (!TPartsServices::OpenSiteOrderVoucher(request) || request.headId <= 0)
            return;
        m_rememberedKey = request.headId;
    } else {
        TSupplierOrderVoucherArgs args;
        // A supplier chosen in the filter is passed on to the new order. It is 0 when the filter
        // holds only a text.
        args.supplierId = m_fixedSupplier;
        args.numberText = prefix;
        if (!OpenSupplierOrderVoucher(args, this) || args.supplierOrderHeadId <= 0)
            return;
        m_rememberedKey = args.supplierOrderHeadId;
    }
    b_searchClick();
}

// Serves both Modify and View, which differ only in editable. Modifying needs the viewing right as
// well as the edit right. The type of the row decides which voucher opens.
void Tsuporder_frm::b_modifyClick(bool editable)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("supplier_order_view")) ||
        (editable && !dm->CheckRight(QStringLiteral("supplier_order_edit"))))
        return;
    const int head = RowValue("supplier_order_head_id").toInt();
    const int type = RowValue("order_type_id").toInt();
    if (head <= 0)
        return;
    bool changed = false;
    if (type == 9 || type == 10) {
        TSiteOrderVoucherRequest request;
        request.owner = this;
        request.headId = head;
        request.editable = editable;
        request.orderType = type;
        changed = TPartsServices::OpenSiteOrderVoucher(request);
    } else {
        TSupplierOrderVoucherArgs args;
        args.supplierOrderHeadId = head;
        args.editable = editable;
        changed = OpenSupplierOrderVoucher(args, this);
    }
    // The search is repeated only after a change. RowChanged() has remembered the current row, so
    // the focus returns to it if it is still in the result.
    if (changed)
        b_searchClick();
}

void Tsuporder_frm::b_deleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Ctrl+Delete calls this without going through the button, so its state is tested here too. It
    // carries the rule about the line's state. The question comes last, after the right has been
    // checked.
    if (!dm || !b_delete->isEnabled() || !dm->CheckRight(QStringLiteral("supplier_order_edit")) ||
        !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    // The id is read from the current row before the search below replaces the rows.
    const int line = RowValue("supplier_order_id").toInt();
    m_rememberedKey = line;
    try {
        // A line is deleted through the same procedure that writes it, with pdeleted set. No row
        // is removed by the client itself.
        WsProc(QStringLiteral("WRITE_SUPPLIER_ORDER_ITEM"),
               {{QStringLiteral("poriginal_id"), line},
                {QStringLiteral("pusr_id"), dm->LoggedUserData().id},
                {QStringLiteral("pdeleted"), QStringLiteral("y")},
                {QStringLiteral("part_id"), RowValue("art_id")},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        // A refusal is shown and the list stays as it is. An error that is not a refusal goes on
        // to the caller.
        if (!WsShowRefusal(e))
            throw;
        return;
    }
    b_searchClick();
}

// Collects the ids of the chosen lines for Chosen() and closes the window. Without a selection the
// focused row counts, so one line can be taken without marking it.
void Tsuporder_frm::b_okClick()
{
    if (!b_ok->isEnabled())
        return;
    m_chosen.clear();
    const TField *id = m_rows->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // Sorted by row, the ids come out in the order of the grid, whatever the order in which the
    // rows were marked.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        // Group rows carry no line.
        const int position = tv->RowPosition(row);
        if (id && position >= 0)
            m_chosen << m_rows->ValueAt(position, id).toString();
    }
    accept();
}

// The project can be changed on a line, for which the result must have both the line id and the
// project column, or on a whole order in the voucher view. The grouped views offer neither.
void Tsuporder_frm::itemmenuPopup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool rows = m_rows->Active() && m_rows->RecordCount() > 0;
    const bool itemRows = m_rows->FindField(QStringLiteral("SUPPLIER_ORDER_ID")) &&
                          m_rows->FindField(QStringLiteral("PROJ_NAME"));
    const bool orderRows = !m_searchedByItems && m_searchedView == pc::sovVoucher;
    m_mod_project->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("project_exists")) && rows &&
                              (itemRows || orderRows));
}

void Tsuporder_frm::m_mod_projectClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The rows may have changed since the menu was opened, so the visibility is worked out again
    // and then serves as the test.
    itemmenuPopup();
    if (!dm || !m_mod_project->isVisible() || !dm->CheckRight(QStringLiteral("supplier_order_edit")))
        return;
    TDocumentProjectRequest request;
    request.owner = this;
    request.headCaption = RowValue("order_prefix").toString();
    // Decides between the two ways below. An id above 0 changes that one line, 0 goes on to change
    // all lines of the order.
    const int item = m_searchedByItems ? RowValue("supplier_order_id").toInt() : 0;
    if (item > 0) {
        // The outer join keeps a line without a part in the result. With a plain join such a line
        // would come back empty, and its present project would be missing from the request.
        const QVariantMap row = WsRow(
            QStringLiteral("select s.projectguid, a.art_number || ' ' || artname(:langid, s.art_id) part from "
                           "supplier_order s, article a where a.art_id(+) = s.art_id and s.supplier_order_id = :pitem"),
            {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("pitem"), item}});
        request.projectGuid = row.value(QStringLiteral("PROJECTGUID")).toString();
        request.itemCaption = row.value(QStringLiteral("PART")).toString().trimmed();
        if (!TPartsServices::AskDocumentProject(request))
            return;
        // An empty guid is written as null, so a line can also be taken off its project. The list
        // is searched again afterwards to show the new value.
        WsExec(QStringLiteral("update supplier_order set projectguid = :pproject where supplier_order_id = :pitem"),
               {{QStringLiteral("pproject"), request.projectGuid.isEmpty() ? QVariant() : QVariant(request.projectGuid)},
                {QStringLiteral("pitem"), item}});
        m_rememberedKey = item;
        b_searchClick();
        return;
    }
    const int head = RowValue("supplier_order_head_id").toInt();
    if (head <= 0)
        return;
    // Lines without a project are not counted. Lines with A, A and B give two rows and lead to the
    // question; lines with A and none give one row, and A is proposed without asking.
    const QList<QVariantMap> projects =
        WsRows(QStringLiteral("select distinct projectguid from supplier_order where supplier_order_head_id = "
                              ":phead and projectguid is not null order by projectguid"),
               {{QStringLiteral("phead"), head}});
    if (projects.size() > 1 &&
        !WsAsk(1011438, QStringLiteral("A tételek között több különböző érték van, mindegyik tétel az új értéket "
                                       "kapja. Folytatja?")))
        return;
    // value(0) gives an empty map when no line has a project, and the request then starts with an
    // empty guid.
    request.projectGuid = projects.value(0).value(QStringLiteral("PROJECTGUID")).toString();
    if (!TPartsServices::AskDocumentProject(request))
        return;
    WsExec(QStringLiteral("update supplier_order set projectguid = :pproject where supplier_order_head_id = :phead"),
           {{QStringLiteral("pproject"), request.projectGuid.isEmpty() ? QVariant() : QVariant(request.projectGuid)},
            {QStringLiteral("phead"), head}});
}

void Tsuporder_frm::b_sprintClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QString section = QStringLiteral("VNKINI_STORE"), key = QStringLiteral("SPRINT_IMPORT");
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("od_sprint"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString folder = dm->ProfileReadString(section, key, QString());
    // The remembered folder is used only if it still exists. Otherwise the dialog opens where it
    // would by default.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    // The folder is stored before the import starts, so it is remembered whatever becomes of the
    // import.
    dm->ProfileWriteString(section, key, QFileInfo(file).absolutePath());
    TSprintOrderImport request;
    request.owner = this;
    request.fileName = file;
    TPartsServices::ImportSprintPartsOrderFile(request);
}

// Holds the keys of the list in one place for both callers, keyPressEvent() and the event filter
// on the grid. True means that the key is used up and must not be passed on.
bool Tsuporder_frm::ListKey(const QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_Insert) {
        b_newClick();
        return true;
    }
    // Accepts Enter on the main keys and on the number pad. While Modify is disabled the key is
    // not used here and goes on to the next handler.
    if (ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && b_modify->isEnabled()) {
        b_modifyClick(true);
        return true;
    }
    // The key counts as used even when the line cannot be deleted. b_deleteClick() makes that
    // decision.
    if (ctrl && event->key() == Qt::Key_Delete) {
        b_deleteClick();
        return true;
    }
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        // Without a current row the part number is empty, and the search opens with an empty text.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(RowValue("art_number").toString());
        return true;
    }
    return false;
}

void Tsuporder_frm::keyPressEvent(QKeyEvent *event)
{
    if (!ListKey(event))
        TZForm::keyPressEvent(event);
}

bool Tsuporder_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the grid. Keys that ListKey() does not know go on to the
    // grid as usual.
    if (watched == tv && event->type() == QEvent::KeyPress && ListKey(static_cast<QKeyEvent *>(event)))
        return true;
    // Delete in the project edit takes the project off.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !m_projectGuid.isEmpty()) {
        // The guid is what the search uses, so it has to go together with the name.
        // FilterChanged() then closes the result that was found for that project.
        m_projectGuid.clear();
        e_project->clear();
        FilterChanged();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tsuporder_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

// args is taken by value, so setting choose does not reach the caller's copy. chosen is written
// only when the user confirms; after a cancel or a missing right it keeps what it held.
bool ChooseSupplierOrderLines(QWidget *owner, TSupOrderListArgs args, QStringList &chosen)
{
    if (!Tsuporder_frm::MayOpen())
        return false;
    args.choose = true;
    Tsuporder_frm w(owner ? owner : QApplication::activeWindow());
    w.Preset(args);
    if (w.exec() != QDialog::Accepted)
        return false;
    chosen = w.Chosen();
    return true;
}

// Without a project the window keeps the default filters from the constructor and Preset() is not
// called. With one, Preset() also replaces the other filters by what the arguments hold by
// default. The guid by itself does not start a search.
void ShowSupplierOrderList(QWidget *owner, const QString &projectGuid)
{
    if (!Tsuporder_frm::MayOpen())
        return;
    Tsuporder_frm w(owner ? owner : QApplication::activeWindow());
    if (!projectGuid.isEmpty()) {
        TSupOrderListArgs args;
        args.projectGuid = projectGuid;
        w.Preset(args);
    }
    w.exec();
}
