/*
 * Searches repair orders by the state of their checklists, then opens the tablet check for one,
 * lists them or sends their checklists on. The constructor builds all widgets and ends in a reset;
 * after that BuildSearchCriteria turns the widgets into one document for the server, whose answer
 * fills md_search and reaches the grid through ds_search. A criterion changed by the user goes
 * through filterChanged, which closes the result, so that rows and criteria on screen belong
 * together. m_loading suspends this while many fields are filled at once. Saved sets hold the
 * criteria under fixed field numbers that saving and loading must share.
 */
#include "frontoffice/reception/wkfchecklistsearch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/tabletoutput.h"
#include "frontoffice/common/frontofficeservices.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/mainform.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

#include <utility>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

QString csText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// One column of the result list: the field it reads, the text id with its fallback caption, and
// whether its Y or N is drawn as a check box.
struct TResultColumn
{
    const char *field;
    int textId;
    const char *caption;
    bool check;
};

// The columns are created in this order. A column finds its data by the field name, so the names,
// last_modfify included, have to stay as the server's result spells them; isSendingColumn compares
// three of them literally as well.
const TResultColumn kResultColumns[] = {
    {"vehicle_registration_number", 1001301, "Rendszám", false},
    {"vehicle_vin", 1001425, "Alvázszám", false},
    {"repair_order_number", 1001422, "Munkalap szám", false},
    {"repair_order_status", 4300273, "Munkalap státusz", false},
    {"vehicle_desc", 1001065, "Jármű", false},
    {"customer_name", 2002111, "Partner", false},
    {"checklist_exists", 4300274, "Checklista rögzítve", true},
    {"checklist_filling_state", 4300276, "Kitöltöttség", false},
    {"checklist_filled", 4300275, "Checklista kitöltve", true},
    {"checklist_finalized", 4300277, "Checklista nyomtatva", true},
    {"checklist_exported", 4300278, "Checklista feladva", true},
    {"checklist_create_date", 1010268, "Rögzítés dátum", false},
    {"checklist_create_user", 1010267, "Rögzítő ügyintéző", false},
    {"checklist_last_modfify_date", 4000184, "Módosítás dátum", false},
    {"checklist_last_modfify_user", 4000183, "Módosító ügyintéző", false},
    {"checklist_finalize_date", 1008342, "Nyomtatás dátum", false},
    {"checklist_finalize_user", 4300267, "Nyomtató ügyintéző", false},
    {"checklist_export_date", 4300265, "Feladás dátum", false},
    {"checklist_export_user", 4300266, "Feladó ügyintéző", false},
    {"checklist_definition_file_name", 2002961, "Definíciós fájl", false},
    {"vehicle_make", 1010059, "Gyártmány", false},
};

// The window's saved criteria sets.
constexpr int kChecklistSearchFormId = 152;

// These three columns are hidden by the constructor unless sendingShown holds.
bool isSendingColumn(const QString &field)
{
    return field == QLatin1String("checklist_exported") || field == QLatin1String("checklist_export_date") ||
           field == QLatin1String("checklist_export_user");
}

// The numbers go both into the search request and into saved sets, so they must keep their
// meaning: 1 ticked, 0 unticked, -1 the middle state, which is also where a reset puts every
// switch.
int switchState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::PartiallyChecked:
        return -1;
    case Qt::Checked:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// The order matters at the end: ResetSearchCriteria touches nearly every widget and runs
// filterChanged, so it can come only after the edits, the grid's data source and the buttons
// exist.
TWKF_Checklist_search_frm::TWKF_Checklist_search_frm(QWidget *owner)
    : TZForm(owner), md_search(std::make_unique<TZRpcClientDBDataset>()), ds_search(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("WKF_Checklist_search_frm"));
    setWindowTitle(csText(2002765, "Interaktív munkafelvétel - Munkalap kiválasztás"));
    ds_search->SetDataSet(md_search.get());
    // The tablet check's input windows are at hand before it is opened from here.
    TFrontOfficeServices::CreateChecklistDataModule();
    auto *layout = new QVBoxLayout(this);

    rgb_searchType = new QGroupBox(csText(2002766, "Keresés típus"), this);
    rgb_searchType->setObjectName(QStringLiteral("rgb_searchType"));
    auto *types = new QHBoxLayout(rgb_searchType);
    rb_session = new QRadioButton(csText(2002767, "Aktuális munkamenet szerint"), rgb_searchType);
    rb_manual = new QRadioButton(csText(2002768, "Manuális beálítások szerint"), rgb_searchType);
    // The ids are the search types themselves: 0 searches by the session, 1 by the criteria
    // entered. SearchType returns them and saved sets store them, so they cannot be swapped
    // freely.
    m_searchType = new QButtonGroup(this);
    m_searchType->addButton(rb_session, 0);
    m_searchType->addButton(rb_manual, 1);
    types->addWidget(rb_session);
    types->addWidget(rb_manual);
    layout->addWidget(rgb_searchType);

    // The custom value holds the id of the chosen record, and 0 means that nothing is chosen,
    // whatever text stands in the edit.
    const auto comboEdit = [](QWidget *parent, const char *name) {
        auto *edit = new TZComboEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
        edit->SetButtonVisible(true);
        edit->SetCustomValue(0);
        return edit;
    };
    const auto dateEdit = [](QWidget *parent, const char *name) {
        auto *edit = new TZDateEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->SetDate(qiro::ToDateTime(QDate()));
        return edit;
    };
    // Besides placing the label, this records it with its buddy in m_labels. That list is how a
    // label is later hidden together with its field and how BuildSearchCriteria finds a field's
    // caption, so a label made without this helper would miss both.
    const auto label = [this](QGridLayout *grid, int row, int column, const char *name, int id, const char *text,
                              QWidget *buddy) {
        auto *l = new QLabel(csText(id, text), grid->parentWidget());
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
        m_labels << qMakePair(l, buddy);
        return l;
    };

    gb_search_base_parameters = new QGroupBox(this);
    gb_search_base_parameters->setObjectName(QStringLiteral("gb_search_base_parameters"));
    auto *base = new QGridLayout(gb_search_base_parameters);
    cmbe_customer = comboEdit(gb_search_base_parameters, "cmbe_customer");
    eb_vehicle_vin = new QLineEdit(gb_search_base_parameters);
    eb_vehicle_vin->setObjectName(QStringLiteral("eb_vehicle_vin"));
    eb_vehicle_registration_number = new QLineEdit(gb_search_base_parameters);
    eb_vehicle_registration_number->setObjectName(QStringLiteral("eb_vehicle_registration_number"));
    cmbe_repair_order = comboEdit(gb_search_base_parameters, "cmbe_repair_order");
    label(base, 0, 0, "lb_vehicle_registration_number", 1001423, "Rendszám", eb_vehicle_registration_number);
    base->addWidget(eb_vehicle_registration_number, 0, 1);
    label(base, 0, 2, "lb_vehicle_vin", 1001425, "Alvázszám", eb_vehicle_vin);
    base->addWidget(eb_vehicle_vin, 0, 3);
    label(base, 1, 0, "lb_customer", 2002111, "Partner", cmbe_customer);
    base->addWidget(cmbe_customer, 1, 1);
    label(base, 1, 2, "lb_repair_order", 1001422, "Munkalap szám", cmbe_repair_order);
    base->addWidget(cmbe_repair_order, 1, 3);
    // Sites, repair-order statuses and makes, several of each.
    const auto choice = [this, base, &label](int column, const char *name, const char *labelName, int id, const char *text,
                                     const char *key, const char *list) {
        auto *box = new TZDBCheckComboBox(gb_search_base_parameters);
        box->setObjectName(QLatin1String(name));
        box->SetKeyField(QLatin1String(key));
        box->SetListField(QLatin1String(list));
        box->SetExclusiveSelect(false);
        label(base, 2, column, labelName, id, text, box);
        base->addWidget(box, 2, column + 1);
        return box;
    };
    dbccmb_site = choice(0, "dbccmb_site", "lb_site", 1000101, "Telephely", "SITE_ID", "SITE_NAME");
    dbccmb_repair_order_status =
        choice(2, "dbccmb_repair_order_status", "lb_repair_order_status", 1004186, "Munkalap státusz", "ID",
               "DESCRIPTION");
    dbccmb_make = choice(4, "dbccmb_make", "lb_make", 1010059, "Gyártmány", "BRAND_ID", "BRAND");
    // Without the module the three boxes simply have no list to choose from; the window still
    // opens.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        dbccmb_site->SetListSource(lists->GetSiteDS(QString(), QString(), 0));
        dbccmb_repair_order_status->SetListSource(lists->GetWorkStatusDS(QStringLiteral("y"), QString(), QString(),
                                                                         QString()));
        dbccmb_make->SetListSource(lists->GetSystemBrandsDS(0));
    }
    // Sites and makes are offered where the main window lets the user switch them.
    TMainForm *main = TMainForm::Instance();
    // Without a main window, or with its selector hidden, the box and its label are hidden too.
    // BuildSearchCriteria then leaves the hidden box out of the request, even though a reset still
    // ticks the session's site or make in it.
    for (const auto &[box, shown] : {std::pair{dbccmb_site, main && main->e_site && main->e_site->isVisible()},
                                     std::pair{dbccmb_make, main && main->e_brand && main->e_brand->isVisible()}}) {
        box->setVisible(shown);
        for (const auto &[l, buddy] : std::as_const(m_labels))
            if (buddy == box)
                l->setVisible(shown);
    }
    // Connected only after the list sources are set, because filterChanged uses buttons that are
    // created further down.
    for (TZDBCheckComboBox *box : {dbccmb_site, dbccmb_repair_order_status, dbccmb_make})
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
    layout->addWidget(gb_search_base_parameters);

    gb_search_others = new QGroupBox(csText(2200168, "Egyéb keresési feltételek"), this);
    gb_search_others->setObjectName(QStringLiteral("gb_search_others"));
    auto *others = new QGridLayout(gb_search_others);
    // Builds one grid row for a checklist event: both dates, the interval button and the user. The
    // edits and the button are reference parameters, so creating them here fills the window's own
    // members. The caption's buddy is the from edit, which is why captions and visibility of a
    // range are looked up by that edit.
    const auto range = [&](int row, const char *labelName, int id, const char *text, const char *from, const char *to,
                           TZDateEdit *&fromEdit, TZDateEdit *&toEdit, const char *userLabel, int userId,
                           const char *userText, const char *userName, TZComboEdit *&user, const char *buttonName,
                           TZButton *&button) {
        fromEdit = dateEdit(gb_search_others, from);
        toEdit = dateEdit(gb_search_others, to);
        QLabel *caption = label(others, row, 0, labelName, id, text, fromEdit);
        auto *dates = new QHBoxLayout;
        dates->addWidget(fromEdit);
        dates->addWidget(toEdit);
        button = NamedButton(gb_search_others, buttonName, QStringLiteral("..."));
        button->setFixedWidth(28);
        dates->addWidget(button);
        others->addLayout(dates, row, 1, 1, 2);
        // The period from the date-interval dialog, titled by the range's label.
        connect(button, &QPushButton::clicked, this, [this, caption, fromEdit, toEdit, row] {
            // The lambda outlives this call, so the pointers and the row number are captured by
            // value. The row number also picks the preset: row 0 is the create range and uses
            // m_presets[0].
            ShowDateIntervalDialog(caption->text(), fromEdit, toEdit, m_presets[row]);
        });
        user = comboEdit(gb_search_others, userName);
        label(others, row, 3, userLabel, userId, userText, user);
        others->addWidget(user, row, 4);
    };
    // Each checklist event: its date range and its user.
    const struct
    {
        // The name is the middle part of every object name of the row: create gives
        // de_checklist_create_date_from, cmbe_checklist_create_user and so on. The double pointers
        // address the window's members that range fills.
        const char *name;
        int dateId;
        const char *dateText;
        TZDateEdit **from, **to;
        int userId;
        const char *userText;
        TZComboEdit **user;
        TZButton **button;
    } events[] = {
        {"create", 1010268, "Rögzítés dátum", &de_checklist_create_date_from, &de_checklist_create_date_to, 1010267,
         "Rögzítő ügyintéző", &cmbe_checklist_create_user, &btn_checklist_create_date},
        {"last_modfify", 4000184, "Módosítás dátum", &de_checklist_last_modfify_date_from,
         &de_checklist_last_modfify_date_to, 4000183, "Módosító ügyintéző", &cmbe_checklist_last_modfify_user,
         &btn_checklist_last_modfify_date},
        {"finalize", 1008342, "Nyomtatás dátum", &de_checklist_finalize_date_from, &de_checklist_finalize_date_to,
         4300267, "Nyomtató ügyintéző", &cmbe_checklist_finalize_user, &btn_checklist_finalize_date},
        {"export", 4300265, "Feladás dátum", &de_checklist_export_date_from, &de_checklist_export_date_to, 4300266,
         "Feladó ügyintéző", &cmbe_checklist_export_user, &btn_checklist_export_date},
    };
    // The rows count up in the order of the table, and m_presets is indexed by them. The table
    // must therefore list the events in the same order as ranges(), or a saved preset would be
    // applied to another event's dates.
    int row = 0;
    for (const auto &e : events) {
        const QByteArray base = QByteArray("checklist_") + e.name;
        range(row++, ("lb_" + base + "_date").constData(), e.dateId, e.dateText, ("de_" + base + "_date_from").constData(),
              ("de_" + base + "_date_to").constData(), *e.from, *e.to, ("lb_" + base + "_user").constData(), e.userId,
              e.userText, ("cmbe_" + base + "_user").constData(), *e.user, ("btn_" + base + "_date").constData(),
              *e.button);
    }
    // The switches start in grid row 4, below the four date ranges, two to a row. Switch 0 goes to
    // row 4, column 0, switch 1 to row 4, column 3, and switch 4 to row 6, column 0. The object
    // name is more than a label here: BuildSearchCriteria derives the request's key from it.
    const auto check = [this, others](int row, const char *name, int id, const char *text) {
        auto *box = new QCheckBox(csText(id, text), gb_search_others);
        box->setObjectName(QLatin1String(name));
        box->setTristate(true);
        others->addWidget(box, 4 + row / 2, (row % 2) * 3, 1, row % 2 ? 2 : 3);
        connect(box, &QCheckBox::stateChanged, this, &TWKF_Checklist_search_frm::filterChanged);
        return box;
    };
    chk_list_closed_repair_orders = check(0, "chk_list_closed_repair_orders", 4300268, "Lezárt munkalapok keresése is");
    chk_list_repair_orders_if_checklist_exists =
        check(1, "chk_list_repair_orders_if_checklist_exists", 4300269,
              "Rögzített cheklistával rendelkező munkalapok keresése");
    chk_list_repair_orders_if_checklist_checked_fully =
        check(2, "chk_list_repair_orders_if_checklist_checked_fully", 4300270,
              "Kitöltött cheklistával rendelkező munkalapok keresése");
    chk_list_repair_orders_if_finalized = check(3, "chk_list_repair_orders_if_finalized", 4300272,
                                                "Nyomtatott cheklistával rendelkező munkalapok keresése");
    chk_list_repair_orders_if_exported = check(4, "chk_list_repair_orders_if_exported", 4300271,
                                               "Feladott cheklistával rendelkező munkalapok keresése");
    layout->addWidget(gb_search_others);

    grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Asked once for the columns and the export widgets below, so these stay as they are for the
    // life of the window. updateButtons asks again each time for the log button.
    const bool sending = sendingShown();
    for (const TResultColumn &c : kResultColumns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(csText(c.textId, c.caption));
        if (c.check) {
            // The server's flags arrive as the texts Y and N; the column needs both values to draw
            // them as a box.
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            column->CheckedValue = QStringLiteral("Y");
            column->UncheckedValue = QStringLiteral("N");
        }
        column->SetVisible(sending || !isSendingColumn(column->FieldName()));
    }
    tv->SetDataSource(ds_search.get());
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    btn_search = NamedButton(this, "btn_search", 1000038, "Keresés");
    btn_ford_echeck = NamedButton(this, "btn_ford_echeck", 2001960, "e-CHECK");
    btn_list = NamedButton(this, "btn_list", 1005806, "Listázás");
    btn_export = NamedButton(this, "btn_export", 4300182,
                             "Ellenőrző lista küldése \"Ford Central Reporting\" rendszerbe ");
    btn_show_export_log = NamedButton(this, "btn_show_export_log", 4300279, "Feladás napló");
    // Stays hidden until updateButtons meets a focused row that carries an export job.
    btn_show_export_log->hide();
    b_sscsave = NamedButton(this, "b_sscsave", 1002285, "Feltétel mentése");
    btn_feltetelek = NamedButton(this, "btn_feltetelek", 1002286, "Feltételek...");
    b_criteria_delete = NamedButton(this, "b_criteria_delete", 2200099, "Alap.felt.betöltés");
    btn_cancel = NamedButton(this, "btn_cancel", 1104512, "Kilépés");
    for (QWidget *w : std::initializer_list<QWidget *>{btn_search, b_sscsave, btn_feltetelek, b_criteria_delete,
                                                       btn_ford_echeck, btn_list, btn_export, btn_show_export_log})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    resize(1200, 700);

    // What applies only to the maker's central reporting shows only where checklists go there.
    tv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (QWidget *w : std::initializer_list<QWidget *>{btn_export, chk_list_repair_orders_if_exported,
                                                       cmbe_checklist_export_user,
                                                       de_checklist_export_date_from, de_checklist_export_date_to,
                                                       btn_checklist_export_date})
        w->setVisible(sending);
    // Two labels are enough here: the user's own, and the range's, which has the from edit as its
    // buddy. The to edit has no label.
    for (const auto &[l, buddy] : std::as_const(m_labels))
        if (buddy == cmbe_checklist_export_user || buddy == de_checklist_export_date_from)
            l->setVisible(sending);

    connect(btn_search, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_searchClick);
    connect(btn_ford_echeck, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_ford_echeckClick);
    connect(btn_list, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_listClick);
    connect(btn_export, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_exportClick);
    connect(btn_show_export_log, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_show_export_logClick);
    connect(b_sscsave, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::b_sscsaveClick);
    connect(btn_feltetelek, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::btn_feltetelekClick);
    connect(b_criteria_delete, &QPushButton::clicked, this, &TWKF_Checklist_search_frm::b_criteria_deleteClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click does what the button does, and only while the button could be pressed itself.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_ford_echeck->isVisible() && btn_ford_echeck->isEnabled())
            btn_ford_echeckClick();
    });
    // While a result is being loaded the current row can change with the data half in place, so
    // the buttons are left alone; btn_searchClick updates them once at the end.
    connect(tv->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_loading)
            updateButtons();
    });
    // idClicked comes from the user's click and not from setChecked, so SetSearchType can check
    // the radio button without calling itself again.
    connect(m_searchType, &QButtonGroup::idClicked, this, [this](int type) { SetSearchType(type); });
    connect(cmbe_customer, &TZCustomComboEdit::OnButtonClick, this, &TWKF_Checklist_search_frm::chooseCustomer);
    connect(cmbe_repair_order, &TZCustomComboEdit::OnButtonClick, this, &TWKF_Checklist_search_frm::chooseRepairOrder);
    for (TZComboEdit *edit : {cmbe_customer, cmbe_repair_order, cmbe_checklist_create_user,
                              cmbe_checklist_last_modfify_user, cmbe_checklist_finalize_user, cmbe_checklist_export_user}) {
        // A typed text names nothing until it is chosen.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // textEdited reports typing only, not setText. The choosers can therefore set a name
            // and its id without the id being cleared here, while the first key typed afterwards
            // drops the id, as the text may no longer be that record's name.
            edit->SetCustomValue(0);
            filterChanged();
        });
        // The customer and the repair order have choosers of their own, connected above; the
        // remaining four edits all name a user.
        if (edit != cmbe_customer && edit != cmbe_repair_order)
            connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit] { chooseUser(edit); });
        // The filter lets eventFilter see the edit lose the focus.
        edit->installEventFilter(this);
    }
    for (QLineEdit *edit : {eb_vehicle_vin, eb_vehicle_registration_number})
        connect(edit, &QLineEdit::textEdited, this, &TWKF_Checklist_search_frm::filterChanged);
    for (TZDateEdit *edit : findChildren<TZDateEdit *>())
        connect(edit, &TZDateEdit::OnChange, this, &TWKF_Checklist_search_frm::filterChanged);
    ResetSearchCriteria();
    FinishCreate();
}

TWKF_Checklist_search_frm::~TWKF_Checklist_search_frm()
{
    // The view is a child widget and is deleted by the base class, after the members md_search and
    // ds_search are already gone. It must let go of the data source before that, or it would be
    // left holding a pointer to a destroyed object.
    tv->SetDataSource(nullptr);
}

// Three conditions must all hold: both system parameters are set and the session's brand is the
// one that reports centrally. The brand name is compared trimmed and in upper case, so its
// spelling in the master data may vary in case. Without the data module the answer is false.
bool TWKF_Checklist_search_frm::sendingShown() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("send_checklist_to_ford")) &&
           dm->GetSysParamFlag(QStringLiteral("checklists_enabled")) &&
           dm->CurrentBrandName().trimmed().toUpper() == QLatin1String("FORD");
}

// checkedId is -1 while neither radio button is checked; this counts as the manual search, type 1.
int TWKF_Checklist_search_frm::SearchType() const
{
    return m_searchType->checkedId() < 0 ? 1 : m_searchType->checkedId();
}

// Switches between the two searches, 0 for the session and 1 for the criteria entered. Besides the
// radio buttons it moves the focus to where the user goes on. It ends in filterChanged, so a
// result found under the other type is closed, unless m_loading is set.
void TWKF_Checklist_search_frm::SetSearchType(int type)
{
    (type == 0 ? rb_session : rb_manual)->setChecked(true);
    // The criteria stay filled while the adviser's own work is searched.
    gb_search_base_parameters->setEnabled(type == 1);
    gb_search_others->setEnabled(type == 1);
    // Enter starts the search again from here; after a successful search it belongs to the tablet
    // check button instead.
    btn_search->setDefault(true);
    // With the criteria disabled the focus cannot stay in them, so it goes to a button: the tablet
    // check if it is visible, otherwise the search.
    if (type == 1)
        eb_vehicle_registration_number->setFocus();
    else if (btn_ford_echeck->isVisible())
        btn_ford_echeck->setFocus();
    else
        btn_search->setFocus();
    filterChanged();
}

void TWKF_Checklist_search_frm::ResetSearchCriteria()
{
    // Keeps filterChanged from running for every field emptied below. The former value is kept and
    // put back, so that a caller that is itself loading stays in that state.
    const bool loading = std::exchange(m_loading, true);
    for (TZComboEdit *edit : findChildren<TZComboEdit *>()) {
        edit->clear();
        edit->SetCustomValue(0);
    }
    eb_vehicle_vin->clear();
    eb_vehicle_registration_number->clear();
    for (TZDateEdit *edit : findChildren<TZDateEdit *>())
        edit->SetDate(qiro::ToDateTime(QDate()));
    // -1 means that a range has no preset; presets count from 0, as the tests for >= 0 in saving
    // and loading show.
    std::fill(std::begin(m_presets), std::end(m_presets), -1);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setCheckState(Qt::PartiallyChecked);
    // The session's own site and make, any status.
    for (TZDBCheckComboBox *box : {dbccmb_site, dbccmb_repair_order_status, dbccmb_make})
        box->GetCheckedList()->Clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The box is emptied first and then given the session's site, if there is one: an id of 0 or
    // less selects nothing by key. The make below is treated in the same way.
    CheckComboSelectKeys(dbccmb_site, dm && dm->CurrentSiteId() > 0 ? QString::number(dm->CurrentSiteId()) : QString(),
                         QStringLiteral(","), true);
    CheckComboSelectKeys(dbccmb_repair_order_status, QString(), QStringLiteral(","), true);
    CheckComboSelectKeys(dbccmb_make, dm && dm->CurrentBrandId() > 0 ? QString::number(dm->CurrentBrandId()) : QString(),
                         QStringLiteral(","), true);
    // Put back before SetSearchType, whose filterChanged then runs once for the whole reset and
    // closes the old result.
    m_loading = loading;
    SetSearchType(1);
}

// Collects the widgets into plain values and leaves the rules to BuildChecklistSearchCriteria. Its
// answer serves three purposes: the document sent to the server, the warning about too few
// criteria, and the summary that goes with the printed list. Captions and displayed texts are
// passed along with the values for this reason. It changes nothing in the window, so it can be
// called at any time.
TChecklistSearchCriteria TWKF_Checklist_search_frm::BuildSearchCriteria() const
{
    TChecklistSearchInput in;
    // The key of a switch is its object name without the leading chk_:
    // chk_list_repair_orders_if_exported becomes list_repair_orders_if_exported. Renaming a box in
    // the constructor would change the request.
    for (QCheckBox *box : {chk_list_closed_repair_orders, chk_list_repair_orders_if_checklist_exists,
                           chk_list_repair_orders_if_checklist_checked_fully, chk_list_repair_orders_if_finalized,
                           chk_list_repair_orders_if_exported})
        in.switches << TChecklistSearchSwitch{box->objectName().mid(4), box->text(), switchState(box)};
    // The criteria are still passed in full when the session is searched; this flag and the user
    // name tell the builder which search is meant.
    in.bySession = SearchType() == 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    in.userName = dm ? dm->LoggedUserData().username : QString();
    in.searchTypeCaption = rgb_searchType->title();
    in.sessionCaption = rb_session->text();
    in.noWord = csText(1007101, "NEM");
    // Finds the caption through the buddy, so it must be asked with the widget the label was made
    // for. A widget without a label gives an empty caption.
    const auto caption = [this](QWidget *buddy) {
        for (const auto &[l, b] : m_labels)
            if (b == buddy)
                return l->text();
        return QString();
    };
    // Free texts have no record behind them, so their id is -1. The keyed edits below pass the
    // chosen id instead, which is 0 when a name was typed but nothing chosen.
    in.texts << TChecklistSearchText{QStringLiteral("vehicle_registration_number"),
                                     caption(eb_vehicle_registration_number), eb_vehicle_registration_number->text(), -1,
                                     true}
             << TChecklistSearchText{QStringLiteral("vehicle_vin"), caption(eb_vehicle_vin), eb_vehicle_vin->text(), -1,
                                     true};
    // The last value is true for the customer and the repair order, as for the two vehicle texts
    // above, and false for the four users.
    const auto keyed = [&](const char *member, TZComboEdit *edit, bool narrows) {
        in.texts << TChecklistSearchText{QLatin1String(member), caption(edit), edit->text(),
                                         edit->CustomValue().toInt(), narrows};
    };
    keyed("customer_id", cmbe_customer, true);
    keyed("repair_order_id", cmbe_repair_order, true);
    keyed("checklist_create_user_id", cmbe_checklist_create_user, false);
    keyed("checklist_last_modfify_user_id", cmbe_checklist_last_modfify_user, false);
    keyed("checklist_finalize_user_id", cmbe_checklist_finalize_user, false);
    keyed("checklist_export_user_id", cmbe_checklist_export_user, false);
    // One range gives two keys: checklist_create_date becomes checklist_create_date_from and
    // checklist_create_date_to. The dates are optional values, so an empty edit is passed on as no
    // date and either end may stay open.
    const auto range = [&](const char *member, TZDateEdit *from, TZDateEdit *to) {
        const QString name = QLatin1String(member);
        in.ranges << TChecklistSearchRange{name + QStringLiteral("_from"), name + QStringLiteral("_to"), caption(from),
                                           qiro::ToOptionalQDate(from->Date()), qiro::ToOptionalQDate(to->Date()),
                                           from->text(), to->text()};
    };
    range("checklist_create_date", de_checklist_create_date_from, de_checklist_create_date_to);
    range("checklist_last_modfify_date", de_checklist_last_modfify_date_from, de_checklist_last_modfify_date_to);
    range("checklist_finalize_date", de_checklist_finalize_date_from, de_checklist_finalize_date_to);
    range("checklist_export_date", de_checklist_export_date_from, de_checklist_export_date_to);
    const auto chosen = [&](const char *member, TZDBCheckComboBox *box) {
        // isVisibleTo asks whether the box would show once the window does, so it also answers
        // properly before the window is opened. The site and make boxes count only where they are
        // offered; the status always does.
        if (box->isVisibleTo(this) || box == dbccmb_repair_order_status)
            in.choices << TChecklistSearchChoice{QLatin1String(member), caption(box), box->DisplayText(),
                                                 CheckComboSelectedKeys(box)};
    };
    chosen("site_id", dbccmb_site);
    chosen("repair_order_status_id", dbccmb_repair_order_status);
    chosen("make_id", dbccmb_make);
    return BuildChecklistSearchCriteria(in);
}

void TWKF_Checklist_search_frm::btn_searchClick()
{
    const TChecklistSearchCriteria criteria = BuildSearchCriteria();
    // The question is whether the user wants to add criteria, so Yes, the default, goes back
    // without searching and any other answer runs the slow search.
    if (criteria.tooFew &&
        AppMessageDlg(csText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő feltételt?"),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == ModalResultOf(mbYes))
        return;
    // Remembered because loading replaces the rows; a search repeated after sending then returns
    // to about the same place.
    const int focused = tv->FocusedRowIndex();
    m_loading = true;
    try {
        // Parsing is inside the try, so an error there is reported like one of the server. When no
        // document comes out of it, an empty value is sent in its place.
        const auto document =
            qiro::NamedValueDocument::parse(QJsonDocument(criteria.document).toJson(QJsonDocument::Compact));
        md_search->LoadJsonResult(qiro::masterdata::RegisterCall(QStringLiteral("EvhcInterfaceGUI.get_wkf_checklist"),
                                                                 {document ? QVariant(*document) : QVariant()}));
    } catch (const std::exception &e) {
        // Must be cleared on this way out too; left set, filterChanged would ignore every later
        // change and the buttons would no longer follow the row.
        m_loading = false;
        qiro::masterdata::ShowRegisterError(this, e);
        updateButtons();
        return;
    }
    m_loading = false;
    // The new list may be shorter: row 7 focused before and 3 rows now gives row 2, and no focus,
    // -1, gives row 0. With no rows the limits of clamp would be reversed, which is undefined,
    // hence the test.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(std::clamp(focused, 0, tv->RowCount() - 1));
    updateButtons();
    // After a search without hits the button disappears, and it comes back only when a later
    // search finds rows.
    btn_ford_echeck->setVisible(md_search->Active() && md_search->RecordCount() > 0);
    tv->setFocus();
    // Enter now opens the focused row's check, until filterChanged hands it back to the search.
    btn_ford_echeck->setDefault(true);
}

int TWKF_Checklist_search_frm::CurrentRepairOrderId() const
{
    return currentValue("repair_order_id").toInt();
}

// Reads a field of the focused row. The grid's row index is first translated to a position in
// md_search, since the dataset is read by position. A closed result, an unknown field or no
// focused row gives an invalid value, which callers see as 0 or an empty text, so they need no
// test of their own.
QVariant TWKF_Checklist_search_frm::currentValue(const char *field) const
{
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    TField *f = md_search->Active() ? md_search->FindField(QLatin1String(field)) : nullptr;
    if (!f || position < 0 || position >= md_search->RecordCount())
        return QVariant();
    return md_search->ValueAt(position, f);
}

// Brings the buttons in line with the result and the focused row. Opening and listing need any row
// at all; sending needs the focused row to have a repair order and a vehicle of the reporting
// make; the log shows only where sending applies and the row has an export job.
void TWKF_Checklist_search_frm::updateButtons()
{
    const bool rows = md_search->Active() && md_search->RecordCount() > 0;
    btn_ford_echeck->setEnabled(rows);
    btn_list->setEnabled(rows);
    btn_export->setEnabled(currentValue("repair_order_id").toInt() > 0 &&
                           currentValue("vehicle_make").toString().trimmed().toUpper() == QLatin1String("FORD"));
    btn_show_export_log->setVisible(sendingShown() && !currentValue("export_job_id").toString().isEmpty());
}

// Every edit, box and switch of the criteria reports here. While m_loading is set nothing happens,
// which is why code that fills many fields sets it first and calls this once afterwards.
void TWKF_Checklist_search_frm::filterChanged()
{
    if (m_loading)
        return;
    // A result no longer matches criteria that were changed.
    md_search->Close();
    btn_search->setDefault(true);
    // Set by hand, because the buttons would otherwise depend on the view reporting a row change
    // when the result closes.
    btn_ford_echeck->setEnabled(false);
    btn_list->setEnabled(false);
    btn_export->setEnabled(false);
}

void TWKF_Checklist_search_frm::btn_ford_echeckClick()
{
    // 0 when no row is focused, and then nothing opens. The check is given the button's caption,
    // which ZFormShow may have replaced by the configured name.
    const int order = CurrentRepairOrderId();
    if (order > 0)
        TRepairOrderNeighbours::ShowTabletCheck(this, order, btn_ford_echeck->text(), false);
}

void TWKF_Checklist_search_frm::btn_listClick()
{
    // The summary is built from the widgets as they stand now. It matches the rows because a
    // changed criterion closes the result and disables this button.
    ShowGridExportPrint(this, tv, windowTitle(), BuildSearchCriteria().summary, true, true);
}

void TWKF_Checklist_search_frm::btn_exportClick()
{
    QStringList ids;
    // Needs an open result and at least the order ids of the selection; when these cannot be had,
    // nothing is sent.
    if (!md_search->Active() || md_search->RecordCount() == 0 ||
        !GridSelectedFieldValues(tv, QStringLiteral("repair_order_id"), ids))
        return;
    SendEcheckToCentralReporting(ids);
    tv->setFocus();
    // Searched again because sending may change the export columns of the rows. The question about
    // too few criteria can appear here once more.
    btn_searchClick();
}

void TWKF_Checklist_search_frm::btn_show_export_logClick()
{
    TPartsServices::ShowServerJobsView(this, currentValue("export_job_id").toString(), false);
}

void TWKF_Checklist_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Showing can happen repeatedly, but the captions are read from the master data only at the
    // first time.
    if (!std::exchange(m_shown, true))
        ZFormShow();
}

// Replaces the captions given by the constructor with the names configured for the checklist
// function, for the button and for the window separately. A name that is empty, or a missing
// module, falls back to the language text.
void TWKF_Checklist_search_frm::ZFormShow()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    const QString echeck = base ? base->ChecklistMasterdataValue(QStringLiteral("FUNCTION_NAME_REPAIR_ORDER")) : QString();
    btn_ford_echeck->setText(echeck.isEmpty() ? csText(2001960, "e-CHECK") : echeck);
    const QString caption = base ? base->ChecklistMasterdataValue(QStringLiteral("FUNCTION_NAME")) : QString();
    setWindowTitle(caption.isEmpty() ? csText(2002907, "Chechklisták") : caption);
}

// The position in this list decides the field numbers in a saved set, two per edit from 10 on: the
// customer has 10 and 11, the export user 20 and 21. Reordering it, or inserting in the middle,
// would make existing sets load into the wrong edits.
QList<TZComboEdit *> TWKF_Checklist_search_frm::savedComboEdits() const
{
    return {cmbe_customer,
            cmbe_repair_order,
            cmbe_checklist_create_user,
            cmbe_checklist_last_modfify_user,
            cmbe_checklist_finalize_user,
            cmbe_checklist_export_user};
}

// Saved under 101 to 105 by position, so the order must stay as it is.
QList<QCheckBox *> TWKF_Checklist_search_frm::switches() const
{
    return {chk_list_closed_repair_orders, chk_list_repair_orders_if_checklist_exists,
            chk_list_repair_orders_if_checklist_checked_fully, chk_list_repair_orders_if_finalized,
            chk_list_repair_orders_if_exported};
}

// Saved under 201 to 204 by position. The same position indexes m_presets, so the order has to
// agree with the rows built in the constructor.
QList<QPair<TZDateEdit *, TZDateEdit *>> TWKF_Checklist_search_frm::ranges() const
{
    return {{de_checklist_create_date_from, de_checklist_create_date_to},
            {de_checklist_last_modfify_date_from, de_checklist_last_modfify_date_to},
            {de_checklist_finalize_date_from, de_checklist_finalize_date_to},
            {de_checklist_export_date_from, de_checklist_export_date_to}};
}

// Writes the window into a set and lets the dialog store it. ApplySavedCriteria is the reverse and
// reads the same numbers, so a number changed here must change there, and sets already stored keep
// the old one. The grid's columns and options are kept along with the criteria.
void TWKF_Checklist_search_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kChecklistSearchFormId, QString());
    save.add_str(1, eb_vehicle_registration_number->text());
    save.add_str(2, eb_vehicle_vin->text());
    const QList<TZComboEdit *> edits = savedComboEdits();
    for (int i = 0; i < edits.size(); ++i) {
        // Text and id are stored side by side: for the third edit, i = 2, the text is field 14 and
        // the id field 15. The id is needed, as a text alone counts as not chosen.
        save.add_str(10 + 2 * i, edits.at(i)->text());
        save.add_int(11 + 2 * i, edits.at(i)->CustomValue().toInt());
    }
    const QList<QCheckBox *> boxes = switches();
    for (int i = 0; i < boxes.size(); ++i)
        save.add_int(101 + i, switchState(boxes.at(i)));
    // A range is kept as its preset; the edits show what the preset gives today.
    const auto dates = ranges();
    for (int i = 0; i < dates.size(); ++i) {
        save.add_int(201 + i, m_presets[i]);
        if (m_presets[i] >= 0)
            ApplyDateIntervalPreset(dates.at(i).first, dates.at(i).second, m_presets[i]);
    }
    save.add_int(301, SearchType());
    save.add_lookup_keys(401, dbccmb_site);
    save.add_lookup_keys(402, dbccmb_repair_order_status);
    save.add_lookup_keys(403, dbccmb_make);
    save.add_grid_layout(1000, tv);
    AddGridViewOptions(save, tv);
    save.exec();
}

void TWKF_Checklist_search_frm::btn_feltetelekClick()
{
    // The result is closed before the dialog opens and stays closed even if the user cancels it.
    md_search->Close();
    updateButtons();
    Tsscload_frm load(this);
    load.Set_formid(kChecklistSearchFormId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedCriteria(&load);
}

// Puts a stored set into the window, field by field under the numbers b_sscsaveClick uses. Fields
// absent from the set get a neutral default where one is given: no id, the middle state for a
// switch, no preset, the manual search.
void TWKF_Checklist_search_frm::ApplySavedCriteria(Tsscload_frm *load)
{
    const bool loading = std::exchange(m_loading, true);
    load->load_edit(1, eb_vehicle_registration_number);
    load->load_edit(2, eb_vehicle_vin);
    const QList<TZComboEdit *> edits = savedComboEdits();
    for (int i = 0; i < edits.size(); ++i) {
        load->load_edit(10 + 2 * i, edits.at(i));
        // The id is set after the text. A negative number becomes 0, the value for nothing chosen.
        edits.at(i)->SetCustomValue(qMax(0, load->get_int(11 + 2 * i, 0)));
    }
    const QList<QCheckBox *> boxes = switches();
    for (int i = 0; i < boxes.size(); ++i) {
        const int state = load->get_int(101 + i, -1);
        // Reverses switchState; a number other than 0 and 1 gives the middle state.
        boxes.at(i)->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    }
    const auto dates = ranges();
    for (int i = 0; i < dates.size(); ++i) {
        m_presets[i] = load->get_int(201 + i, -1);
        // The preset is applied to the dates afresh, so a relative period is worked out for the
        // day of loading and not for the day of saving.
        if (m_presets[i] >= 0)
            ApplyDateIntervalPreset(dates.at(i).first, dates.at(i).second, m_presets[i]);
    }
    const int type = load->get_int(301, 1);
    int field = 401;
    for (TZDBCheckComboBox *box : {dbccmb_site, dbccmb_repair_order_status, dbccmb_make}) {
        // Emptied first, so that the stored keys replace the ticks instead of joining them. The
        // boxes come in the order of the fields 401, 402 and 403.
        box->GetCheckedList()->Clear();
        load->load_lookup_selection(field++, box, false);
    }
    m_loading = loading;
    // Only now, with m_loading put back, so that the filterChanged in it runs once for the whole
    // set. A stored type other than 0 is taken as the manual search.
    SetSearchType(type == 0 ? 0 : 1);
    LoadGridViewOptions(*load, tv);
    TZMemTable layout;
    load->load_layout_table(1000, &layout);
    Tsscload_frm::ssc_apply_grid_layout(tv, &layout);
}

// Run before the window is shown and by the button that restores the defaults. Without a default
// set, or when it cannot be opened, the criteria are reset and the columns are left alone.
void TWKF_Checklist_search_frm::LoadDefaultSearchCriteria()
{
    const QString setId = DefaultSavedSearchSetId(kChecklistSearchFormId);
    if (setId.isEmpty()) {
        ResetSearchCriteria();
        return;
    }
    Tsscload_frm load(this);
    if (!load.open_ssc(setId)) {
        ResetSearchCriteria();
        return;
    }
    // The default set brings the list's look; the filters stay as they are.
    LoadGridViewOptions(load, tv);
    TZMemTable layout;
    load.load_layout_table(1000, &layout);
    Tsscload_frm::ssc_apply_grid_layout(tv, &layout);
}

void TWKF_Checklist_search_frm::b_criteria_deleteClick()
{
    md_search->Close();
    // Reset first, because a default set that opens brings only the look of the list and would
    // leave the user's criteria in place.
    ResetSearchCriteria();
    LoadDefaultSearchCriteria();
    filterChanged();
}

// Sees the events of the six combo edits. It never swallows one: the base class gets each event
// and decides on the result.
bool TWKF_Checklist_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    // A name typed and left without choosing opens its chooser with that text.
    auto *edit = qobject_cast<TZComboEdit *>(watched);
    // Applies only to a text without an id, so leaving an empty edit or one with a chosen record
    // opens nothing. The call is queued to let the focus change finish before a dialog takes over,
    // and it is dropped if the window is destroyed first.
    if (edit && event->type() == QEvent::FocusOut && !edit->text().trimmed().isEmpty() &&
        edit->CustomValue().toInt() <= 0 && isVisible())
        QMetaObject::invokeMethod(
            this,
            [this, edit] {
                // Tested again, as the window may have been closed, or the record chosen or the
                // text cleared, before the queued call runs.
                if (isVisible() && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0)
                    runChooser(edit);
            },
            Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

void TWKF_Checklist_search_frm::runChooser(TZComboEdit *edit)
{
    if (edit == cmbe_customer)
        chooseCustomer();
    else if (edit == cmbe_repair_order)
        chooseRepairOrder();
    else
        chooseUser(edit);
}

void TWKF_Checklist_search_frm::chooseCustomer()
{
    QString text = cmbe_customer->text();
    // The text goes in as the start of the search and comes back as the chosen name. Cancelling
    // leaves the edit untouched, so a typed text keeps its missing id and leaving the edit again
    // asks again.
    const int id = TNeighbourServices::ChooseCustomer(this, cmbe_customer->CustomValue().toInt(), text, 0);
    if (id <= 0)
        return;
    cmbe_customer->setText(text);
    cmbe_customer->SetCustomValue(id);
    filterChanged();
}

void TWKF_Checklist_search_frm::chooseRepairOrder()
{
    TRepairOrderChoice choice;
    choice.owner = this;
    choice.repairOrderNumber = cmbe_repair_order->text();
    const int id = TNeighbourServices::ChooseRepairOrder(choice);
    if (id == 0)
        return;
    // The edit takes the number of the order chosen, which may differ from what was typed.
    cmbe_repair_order->setText(choice.chosenNumber);
    cmbe_repair_order->SetCustomValue(id);
    filterChanged();
}

void TWKF_Checklist_search_frm::chooseUser(TZComboEdit *edit)
{
    QString name;
    const int id = TNeighbourServices::ChooseWorker(this, edit->text(), name);
    // Choosing the user already set changes no criterion, so the result stays open.
    if (id <= 0 || id == edit->CustomValue().toInt())
        return;
    edit->setText(name);
    edit->SetCustomValue(id);
    filterChanged();
}

// Shows the search as a modal dialog that lives only for this call. Size and default set are
// loaded before exec, so the window appears with its final look; without an owner it is attached
// to the active window.
void ShowChecklistSearch(QWidget *owner)
{
    TWKF_Checklist_search_frm form(owner ? owner : QApplication::activeWindow());
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(&form);
    form.LoadDefaultSearchCriteria();
    form.exec();
}
