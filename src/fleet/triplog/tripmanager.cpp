/*
 * Keeps the trips of one car: a list for a date range on top, an entry form below it and a partner
 * table that appears while a place is being entered. SetTripMode switches between browsing (1), a
 * new trip (0) and changing one (2). In browse mode LoadTrips runs the query and SetButtons copies
 * the current row into the form; in the other modes the form belongs to the user until SaveClick
 * or a cancel. FromId, ToId, TripId, Project and DistanceFixed hold the real state of the form,
 * and the edits and labels only show it. The event filter supplies the keyboard handling and shows
 * or hides the partner table as the focus moves.
 */
#include "fleet/triplog/tripmanager.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "fleet/projects/projectgates.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/triplog/cardetails.h"
#include "fleet/triplog/dmtrafic.h"
#include "fleet/triplog/petrollist.h"
#include "fleet/triplog/waitmsg.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// Offsets for RefuseTripLogField, which adds them to 1001382: a missing start shows text 1001383,
// a missing project 1001395. The values are tied to the text numbers and can't be renumbered
// freely.
enum TripTag
{
    tagFrom = 1,
    tagTo = 2,
    tagDistance = 3,
    tagProject = 13,
};

QLabel *TripLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Returns a reference to one static function, so code that assigns to it changes what b_customers
// opens in all trip windows. The default opens the customer chooser and drops the chosen id, as
// only the maintenance matters here. Don't assign an empty function: CustomersClick calls it
// without a test, and an empty std::function throws.
std::function<void(QWidget *)> &TFTripManager::CustomerMaintenance()
{
    static std::function<void(QWidget *)> open = [](QWidget *owner) {
        int id = 0;
        TCustomerChooseOptions options;
        options.Owner = owner;
        ChooseCustomer(id, options);
    };
    return open;
}

TFTripManager::TFTripManager(QWidget *owner, int carId)
    : TPetrolForm(owner, QStringLiteral("FTripManager"), QSize(900, 640)), CarId(carId)
{
    setWindowTitle(GetLangText(0, QStringLiteral("Forgalom felvitel")));
    m_dm = TDMTrafic::Instance();
    // An existing data module is shared, so the trips loaded here replace those in its
    // qTraficsByDateCar. Only when there is none does the window create one, and m_ownDm then
    // keeps it alive as long as the window.
    if (!m_dm) {
        m_ownDm = std::make_unique<TDMTrafic>();
        m_dm = m_ownDm.get();
    }
    l_owner = TripLabel(this, "l_owner");
    l_plate = TripLabel(this, "l_plate");
    l_type = TripLabel(this, "l_type");
    auto *header = new QHBoxLayout;
    for (QLabel *l : {l_owner, l_plate, l_type})
        header->addWidget(l);
    header->addStretch(1);

    de_first = new QDateEdit(this);
    de_first->setObjectName(QStringLiteral("de_first"));
    de_first->setCalendarPopup(true);
    de_last = new QDateEdit(this);
    de_last->setObjectName(QStringLiteral("de_last"));
    de_last->setCalendarPopup(true);
    b_month = PetrolButton(this, "b_month", "Tárgyhó");
    b_refresh = PetrolButton(this, "b_refresh", "Frissítés");
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(GetLangText(0, QStringLiteral("Legkorábbi")), this));
    filter->addWidget(de_first);
    filter->addWidget(new QLabel(GetLangText(0, QStringLiteral("Legkésőbbi")), this));
    filter->addWidget(de_last);
    filter->addWidget(b_month);
    filter->addWidget(b_refresh);
    filter->addStretch(1);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("TRF_DATE"), .caption = QStringLiteral("Dátum"), .sorted = true},
         {.field = QStringLiteral("DESTNAME"), .caption = QStringLiteral("Honnan (név)")},
         {.field = QStringLiteral("DESTADDR"), .caption = QStringLiteral("Honnan (cím)")},
         {.field = QStringLiteral("TARGNAME"), .caption = QStringLiteral("Hová (név)")},
         {.field = QStringLiteral("TARGADDR"), .caption = QStringLiteral("Hová (cím)")},
         {.field = QStringLiteral("TRF_TDB_DIST"), .caption = QStringLiteral("Távolság")},
         {.field = QStringLiteral("PROJ_NAME"), .caption = QStringLiteral("Project")},
         {.field = QStringLiteral("TRF_BIZ"), .caption = QStringLiteral("Biz.?")}},
        m_dm->dsTrafics.get());
    b_new = PetrolButton(this, "b_new", "Új");
    b_modify = PetrolButton(this, "b_modify", "Módosítás");
    b_delete = PetrolButton(this, "b_delete", "Törlés");
    b_unbiz = PetrolButton(this, "b_unbiz", "Kibizonylatolás");
    auto *listButtons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_unbiz})
        listButtons->addWidget(b);
    listButtons->addStretch(1);

    pnl_entry = new QGroupBox(GetLangText(0, QStringLiteral("Forgalom")), this);
    pnl_entry->setObjectName(QStringLiteral("pnl_entry"));
    de_date = new QDateEdit(pnl_entry);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    pnl_places = new QWidget(pnl_entry);
    pnl_places->setObjectName(QStringLiteral("pnl_places"));
    e_from = new QLineEdit(pnl_places);
    e_from->setObjectName(QStringLiteral("e_from"));
    e_to = new QLineEdit(pnl_places);
    e_to->setObjectName(QStringLiteral("e_to"));
    l_fromaddr = TripLabel(pnl_places, "l_fromaddr");
    l_toaddr = TripLabel(pnl_places, "l_toaddr");
    auto *places = new QFormLayout(pnl_places);
    places->setContentsMargins(0, 0, 0, 0);
    places->addRow(GetLangText(0, QStringLiteral("Honnan")), e_from);
    places->addRow(QString(), l_fromaddr);
    places->addRow(GetLangText(0, QStringLiteral("Hová")), e_to);
    places->addRow(QString(), l_toaddr);
    e_dist = new TZCustomNumEdit(pnl_entry);
    e_dist->setObjectName(QStringLiteral("e_dist"));
    e_dist->SetDecimalPlaces(1);
    e_dist->SetMinValue(0);
    e_dist->SetMaxValue(99999);
    e_project = new QLineEdit(pnl_entry);
    e_project->setObjectName(QStringLiteral("e_project"));
    b_project = new QToolButton(pnl_entry);
    b_project->setObjectName(QStringLiteral("b_project"));
    b_project->setText(QStringLiteral("..."));
    l_parent = TripLabel(pnl_entry, "l_parent");
    l_status = TripLabel(pnl_entry, "l_status");
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_project);
    auto *projectInfo = new QHBoxLayout;
    projectInfo->addWidget(new QLabel(GetLangText(0, QStringLiteral("Felettes:")), pnl_entry));
    projectInfo->addWidget(l_parent, 1);
    projectInfo->addWidget(new QLabel(GetLangText(0, QStringLiteral("Státusz:")), pnl_entry));
    projectInfo->addWidget(l_status, 1);
    auto *entry = new QFormLayout(pnl_entry);
    entry->addRow(GetLangText(0, QStringLiteral("Dátum")), de_date);
    entry->addRow(pnl_places);
    entry->addRow(GetLangText(0, QStringLiteral("Távolság (km)")), e_dist);
    entry->addRow(GetLangText(0, QStringLiteral("Projekt")), projectRow);
    entry->addRow(projectInfo);

    b_save = PetrolButton(this, "b_save", "&Mentés");
    b_save->setDefault(true);
    b_cancel = PetrolButton(this, "b_cancel", "Még&sem");
    b_close = PetrolButton(this, "b_close", "Be&zárás");
    b_customers = PetrolButton(this, "b_customers", "Ügyfelek &karbantartása");
    b_projects = PetrolButton(this, "b_projects", "Projec&tek Karbantartása");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_customers);
    buttons->addWidget(b_projects);
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    buttons->addWidget(b_close);
    grid_partners = new QTableWidget(0, 3, this);
    grid_partners->setObjectName(QStringLiteral("grid_partners"));
    grid_partners->setHorizontalHeaderLabels({GetLangText(0, QStringLiteral("Név")),
                                              GetLangText(0, QStringLiteral("Város")),
                                              GetLangText(0, QStringLiteral("Cím"))});
    grid_partners->horizontalHeader()->setStretchLastSection(true);
    grid_partners->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_partners->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without a focus policy a click in the table leaves the focus in the place edit. Otherwise
    // the edit would lose focus, emit editingFinished and have its half-typed text checked before
    // the double click could fill it in.
    grid_partners->setFocusPolicy(Qt::NoFocus);
    grid_partners->setFixedHeight(160);
    grid_partners->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(filter);
    layout->addWidget(grid, 1);
    layout->addLayout(listButtons);
    layout->addWidget(pnl_entry);
    layout->addLayout(buttons);
    layout->addWidget(grid_partners);

    connect(grid_partners, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The partner picked under the window goes into the place last entered.
        if (!m_lastPlace || row < 0)
            return;
        // The id comes from the item's own data and not from the row's position. SetPlace fills
        // the edit by code, which doesn't emit editingFinished, so the distance is proposed
        // explicitly.
        SetPlace(m_lastPlace, grid_partners->item(row, 0)->data(Qt::UserRole).toInt());
        ProposeDistance(true);
    });
    for (QLineEdit *e : {e_from, e_to}) {
        e->installEventFilter(this);
        // textEdited is emitted for typing only, so the names that SetPlace writes don't filter
        // the table.
        connect(e, &QLineEdit::textEdited, this, [this](const QString &text) { FilterPartnerGrid(text); });
    }

    connect(b_month, &QPushButton::clicked, this, [this] {
        SetThisMonth();
        LoadTrips();
    });
    connect(b_refresh, &QPushButton::clicked, this, [this] { LoadTrips(); });
    for (QDateEdit *d : {de_first, de_last})
        connect(d, &QDateEdit::dateChanged, this, [this, d] {
            // A changed date only enables b_refresh; the query waits for the click. With a range
            // of 10 to 31 May, setting the from date to 5 June moves the to date to 5 June as
            // well. That setDate runs this handler again, but the dates are then equal and it
            // stops.
            b_refresh->setEnabled(true);
            // A from date after the to date moves the other one to the date just set.
            if (de_first->date() > de_last->date())
                (d == de_first ? de_last : de_first)->setDate(d->date());
        });
    connect(b_new, &QPushButton::clicked, this, [this] { SetTripMode(0); });
    connect(b_modify, &QPushButton::clicked, this, [this] {
        if (b_modify->isEnabled())
            SetTripMode(2);
    });
    connect(b_delete, &QPushButton::clicked, this, [this] { DeleteClick(false); });
    connect(b_unbiz, &QPushButton::clicked, this, [this] { DeleteClick(true); });
    connect(b_save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { SetTripMode(1); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_customers, &QPushButton::clicked, this, [this] { CustomersClick(); });
    connect(b_projects, &QPushButton::clicked, this, [] { ShowProjectsMaintenance(); });
    connect(b_project, &QToolButton::clicked, this, [this] { ProjectButtonClick(); });
    // editingFinished comes on Enter and on loss of focus. The distance is asked for only when the
    // text matched a partner.
    connect(e_from, &QLineEdit::editingFinished, this, [this] {
        if (ResolvePlace(e_from))
            ProposeDistance(true);
    });
    connect(e_to, &QLineEdit::editingFinished, this, [this] {
        if (ResolvePlace(e_to))
            ProposeDistance(true);
    });
    // Once the user types a distance, ProposeDistance leaves it alone until EmptyEntry clears the
    // flag.
    connect(e_dist, &QLineEdit::textEdited, this, [this] { DistanceFixed = true; });
    connect(tv, &QAbstractItemView::clicked, this, [this] { SetButtons(); });
    e_dist->installEventFilter(this);
    e_project->installEventFilter(this);
    de_date->installEventFilter(this);
    tv->installEventFilter(this);
    installEventFilter(this);

    // The header from the car's data sheet, read but never shown.
    {
        int id = CarId;
        TFCarDetails sheet(this, id, 1);
        l_owner->setText(sheet.e_owner->text());
        l_plate->setText(sheet.e_plate->text());
        l_type->setText(sheet.e_type->text());
    }
    m_gate = std::make_unique<TGG_Project>();
    m_gate->BindControl(QStringLiteral("PROJECT_NAME"), e_project);
    m_gate->BindControl(QStringLiteral("PROJECT_PARENT_NAME"), l_parent);
    m_gate->BindControl(QStringLiteral("PROJECT_STATUS"), l_status);
    m_gate->SetReadOnly(true);
    m_gate->SetObject(&Project);
    m_gate->ShowNotAvailable();
    // The order matters. LoadTrips fills the form through SetPlace, which looks the ids up in
    // Partners, so with the partners not yet loaded both places would come out empty. It also
    // reads its range from the date edits, which SetThisMonth sets just before.
    SetTripMode(1);
    LoadPartners();
    SetThisMonth();
    LoadTrips();
    // Set after LoadTrips, which has just put the current trip's date into this edit.
    de_date->setDate(qiro::ClockToday());
    FinishCreate();
}

TFTripManager::~TFTripManager()
{
    // The gate was given a pointer to Project, so it is dropped here, before the members are
    // destroyed.
    m_gate.reset();
}

void TFTripManager::showEvent(QShowEvent *event)
{
    TPetrolForm::showEvent(event);
    if (m_mode == 1)
        tv->setFocus();
    else
        e_from->setFocus();
}

// Fills three things from one query: Partners, the partner table and the completers of both
// places. It runs again after customer maintenance, so it must be repeatable. Pointers from
// PartnerById point into Partners and don't survive a call.
void TFTripManager::LoadPartners()
{
    ShowWaitMsgById(1001380);
    // Runs on every way out, so the wait message also disappears when the query throws.
    const auto hide = qScopeGuard([] { HideWaitMsg(); });
    TZRpcClientDBQuery q;
    q.SetSession(TripLogSession());
    q.SetSql(
        {QStringLiteral("select cus_id, cus_name, cus_city, cus_address, cus_postcode from customer where "
                        "cus_name not like '-%' and cus_name not like '.%' and cus_name <> ' ' order by "
                        "cus_name")});
    q.Open();
    Partners.clear();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) {
        TTripPartner p;
        p.id = q.FieldByName(QStringLiteral("CUS_ID"))->AsInteger();
        p.name = q.FieldByName(QStringLiteral("CUS_NAME"))->AsString();
        p.city = q.FieldByName(QStringLiteral("CUS_CITY"))->AsString();
        p.address = q.FieldByName(QStringLiteral("CUS_ADDRESS"))->AsString();
        p.postcode = q.FieldByName(QStringLiteral("CUS_POSTCODE"))->AsString();
        Partners.append(p);
        names.append(p.name);
    }
    q.Close();
    grid_partners->setRowCount(int(Partners.size()));
    for (int row = 0; row < Partners.size(); ++row) {
        const TTripPartner &p = Partners.at(row);
        auto *name = new QTableWidgetItem(p.name);
        // The id travels with the name cell, where the double click reads it.
        name->setData(Qt::UserRole, p.id);
        grid_partners->setItem(row, 0, name);
        grid_partners->setItem(row, 1, new QTableWidgetItem(p.city));
        grid_partners->setItem(row, 2, new QTableWidgetItem(p.address));
    }
    for (QLineEdit *e : {e_from, e_to}) {
        // The completer is a child of its edit, so on a later load setCompleter deletes the
        // previous one.
        auto *completer = new QCompleter(names, e);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        e->setCompleter(completer);
    }
}

void TFTripManager::ShowPartnerGrid(bool show)
{
    // Several focus changes in a row can ask for the same state. Without this test the height
    // would be added or taken off again each time; with it a 640 high window grows by the table's
    // 160 to 800 and shrinks back to 640.
    if (grid_partners->isVisible() == show)
        return;
    grid_partners->setVisible(show);
    // The window grows by the grid while it is shown.
    resize(width(), height() + (show ? 1 : -1) * grid_partners->height());
}

void TFTripManager::FilterPartnerGrid(const QString &text)
{
    // An empty text is contained in every name and so shows all rows. Surrounding blanks and case
    // don't count: " kft " finds each name with "Kft" in it.
    for (int row = 0; row < grid_partners->rowCount(); ++row)
        grid_partners->setRowHidden(
            row, !grid_partners->item(row, 0)->text().contains(text.trimmed(), Qt::CaseInsensitive));
}

const TTripPartner *TFTripManager::PartnerById(int id) const
{
    for (const TTripPartner &p : Partners)
        if (p.id == id)
            return &p;
    return nullptr;
}

// The one place that sets the id, the name and the address together, so they can't drift apart. An
// id of 0 and an id that isn't in Partners both clear the place. A stored trip whose partner was
// not loaded therefore shows an empty place, and ValidateTrip refuses it until one is chosen.
void TFTripManager::SetPlace(QLineEdit *edit, int partnerId)
{
    const TTripPartner *p = partnerId > 0 ? PartnerById(partnerId) : nullptr;
    QLabel *address = edit == e_from ? l_fromaddr : l_toaddr;
    (edit == e_from ? FromId : ToId) = p ? p->id : 0;
    edit->setText(p ? p->name : QString());
    address->setText(p ? QStringLiteral("%1 %2").arg(p->city, p->postcode) + u'\n' + p->address : QString());
}

// Turns typed text into a partner by comparing whole names without regard to case; the first match
// in Partners wins. Returns true only for a match. Empty text quietly clears the id and the
// address, while an unknown name beeps, sets the id to 0, shows a message in the address label and
// zeroes the distance, leaving the typed text to be corrected.
bool TFTripManager::ResolvePlace(QLineEdit *edit)
{
    const QString text = edit->text().trimmed();
    for (const TTripPartner &p : std::as_const(Partners))
        if (p.name.compare(text, Qt::CaseInsensitive) == 0) {
            SetPlace(edit, p.id);
            return true;
        }
    if (text.isEmpty()) {
        (edit == e_from ? FromId : ToId) = 0;
        (edit == e_from ? l_fromaddr : l_toaddr)->clear();
        return false;
    }
    QApplication::beep();
    (edit == e_from ? FromId : ToId) = 0;
    (edit == e_from ? l_fromaddr : l_toaddr)->setText(GetTextById(1001381));
    e_dist->SetValue(0);
    return false;
}

// Asks the database for the distance between the two places unless one is missing or the distance
// is fixed. byPlace tells whether a place was just chosen: an answer of 0 then overwrites the old
// distance, which belonged to another route. When the call comes from entering the distance field,
// an answer of 0 leaves the value shown there.
void TFTripManager::ProposeDistance(bool byPlace)
{
    if (FromId <= 0 || ToId <= 0 || DistanceFixed)
        return;
    double distance = 0;
    try {
        distance = RunTripProc(QStringLiteral("PGETTRIPDISTANCE"),
                               {{QStringLiteral("pDestId"), FromId}, {QStringLiteral("pTargId"), ToId}}, true)
                       .toDouble();
    } catch (const std::exception &) {
        e_dist->SetValue(0); // an unknown route is no error
        return;
    }
    if (distance != 0 || byPlace)
        e_dist->SetValue(distance);
}

void TFTripManager::SetThisMonth()
{
    const QDate today = qiro::ClockToday();
    // Blocked, the edits don't reach the dateChanged handler, so neither date shifts the other.
    // Nothing marks the list as outdated either, so the caller has to run LoadTrips afterwards.
    const QSignalBlocker a(de_first), b(de_last);
    de_first->setDate(QDate(today.year(), today.month(), 1));
    // daysInMonth gives the last day, so a date in February 2024 yields 1 to 29 February.
    de_last->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void TFTripManager::LoadTrips()
{
    m_dm->OpenTripsOfCar(CarId, de_first->date(), de_last->date());
    FormatGridColumns(tv, 1);
    // The list now matches the two dates; the next date change enables the button again.
    b_refresh->setEnabled(false);
    TZRpcClientDBQuery &q = *m_dm->qTraficsByDateCar;
    if (!q.IsEmpty()) {
        // Stays on the trip last shown or saved if it is still in the range, otherwise goes to the
        // last row. TripId is tested first, so -1 doesn't start a search.
        if (TripId == -1 || !q.Locate(QStringLiteral("TRF_ID"), TripId, 0))
            q.Last();
    }
    SetButtons();
}

// Sets the list's buttons by the current row: a trip with TRF_BIZ "Y" can only be taken off its
// voucher, another one can be changed or deleted, and with no rows all three are off. In browse
// mode it also shows the row in the form. In the other modes it must not, because SaveClick
// reloads the list while the form is in use.
void TFTripManager::SetButtons()
{
    TZRpcClientDBQuery &q = *m_dm->qTraficsByDateCar;
    const bool rows = q.Active() && !q.IsEmpty();
    const bool open = rows && q.FieldByName(QStringLiteral("TRF_BIZ"))->AsString() != QLatin1String("Y");
    b_modify->setEnabled(m_mode == 1 && open);
    b_delete->setEnabled(b_modify->isEnabled());
    b_unbiz->setEnabled(m_mode == 1 && rows && !open);
    if (m_mode == 1)
        LoadTripIntoEditor();
}

void TFTripManager::LoadTripIntoEditor()
{
    TZRpcClientDBQuery &q = *m_dm->qTraficsByDateCar;
    if (!q.Active() || q.IsEmpty())
        return;
    TripId = q.FieldByName(QStringLiteral("TRF_ID"))->AsInteger();
    // The names run against intuition: DEST is where the trip starts and TARG where it ends. The
    // grid's captions and the parameters in SaveClick and ProposeDistance follow the same rule.
    SetPlace(e_from, q.FieldByName(QStringLiteral("TDB_DESTID"))->AsInteger());
    SetPlace(e_to, q.FieldByName(QStringLiteral("TDB_TARGID"))->AsInteger());
    e_dist->SetValue(q.FieldByName(QStringLiteral("TRF_TDB_DIST"))->AsFloat());
    // The stored distance counts as fixed, so entering the field or picking another place while
    // changing a trip doesn't replace it.
    DistanceFixed = true;
    de_date->setDate(q.FieldByName(QStringLiteral("TRF_DATE"))->AsDateTime().date());
    const QString projectId = q.FieldByName(QStringLiteral("TRF_PROJ_ID"))->AsString();
    // Cleared before the test below, so a trip without a project doesn't show that of the previous
    // row.
    Project.Clear();
    if (projectId.trimmed().isEmpty())
        return;
    try {
        Project.SetIDText(projectId);
        Project.Load();
    } catch (const std::exception &) {
        Project.Clear(); // a trip whose project is gone shows none
    }
}

// Clears the places, the distance and its fixed flag, but leaves the date and the project. A
// series of new trips can thus keep both from one save to the next.
void TFTripManager::EmptyEntry()
{
    SetPlace(e_from, 0);
    SetPlace(e_to, 0);
    e_dist->SetValue(0);
    DistanceFixed = false;
}

// Switches between list and form: the widgets of one side are enabled when those of the other are
// not. Both ways the form starts empty with TripId at -1, and mode 2 then loads the current row
// into it.
void TFTripManager::SetTripMode(int mode)
{
    const int kept = TripId;
    m_mode = mode;
    const bool browse = mode == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{pnl_places, de_date, e_dist, b_save, b_customers,
                                                       e_project, b_project})
        w->setEnabled(!browse);
    // The project's name can't be typed, since it only displays Project; b_project is the way to
    // choose one.
    e_project->setReadOnly(true);
    b_cancel->setVisible(!browse);
    for (QWidget *w : std::initializer_list<QWidget *>{grid, b_new, b_modify, b_delete, b_unbiz})
        w->setEnabled(browse);
    if (browse) {
        EmptyEntry();
        TripId = -1;
        Project.Clear();
        tv->setFocus();
        return;
    }
    EmptyEntry();
    TripId = -1;
    if (mode == 2) {
        TripId = kept;
        LoadTripIntoEditor();
    }
    e_from->setFocus();
}

// Checks in the order of the form and stops at the first failure, so one message appears and its
// field gets the focus. A destination equal to the start is refused with the text for a missing
// one: from 12 to 12 shows 1001384. For the project the focus goes to b_project, because its edit
// is read-only.
bool TFTripManager::ValidateTrip()
{
    if (FromId <= 0) {
        RefuseTripLogField(e_from, tagFrom);
        return false;
    }
    if (ToId <= 0 || ToId == FromId) {
        RefuseTripLogField(e_to, tagTo);
        return false;
    }
    if (e_dist->Value() <= 0) {
        RefuseTripLogField(e_dist, tagDistance);
        return false;
    }
    if (Project.State() != prsLoaded) {
        RefuseTripLogField(b_project, tagProject);
        return false;
    }
    return true;
}

void TFTripManager::SaveClick()
{
    if (m_mode == 1 || !ValidateTrip())
        return;
    // Kept because EmptyEntry below sets ToId to 0 before the next trip's start is filled in.
    const int to = ToId;
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("PDATE"), de_date->date()},
                                              {QStringLiteral("PDESTID"), FromId},
                                              {QStringLiteral("PTARGID"), ToId},
                                              {QStringLiteral("PDIST"), e_dist->Value()},
                                              {QStringLiteral("PPROJID"), Project.GetIDText()}};
    if (m_mode == 0) {
        params.prepend({QStringLiteral("PCARID"), CarId});
        // With the new id in TripId, the LoadTrips below puts the cursor on the inserted trip. The
        // update needs no result, as its id is already known.
        TripId = RunTripProc(QStringLiteral("PINSERT_TRIPX"), params, true).toInt();
    } else {
        params.prepend({QStringLiteral("PTRAFID"), TripId});
        RunTripProc(QStringLiteral("PUPDATE_TRIPX"), params);
    }
    const int mode = m_mode;
    LoadTrips();
    if (mode == 2) {
        // After a change the window returns to browsing. The list is loaded once more because only
        // in browse mode does SetButtons set the buttons by the row and fill the form that
        // SetTripMode has just emptied.
        SetTripMode(1);
        LoadTrips();
        return;
    }
    // The next trip starts where this one ended.
    EmptyEntry();
    // The mode is still 0, so entry goes on: after a trip from 12 to 40 the form shows 40 as the
    // start and waits for a destination.
    SetPlace(e_from, to);
    e_from->setFocus();
}

// One procedure serves both buttons, told apart by PUNBIZ: "N" deletes the trip, "Y" takes it off
// its voucher. Only the deletion asks for confirmation. The trip is the one in TripId, which
// SetButtons keeps on the current row while browsing.
void TFTripManager::DeleteClick(bool takeOffVoucher)
{
    QPushButton *button = takeOffVoucher ? b_unbiz : b_delete;
    if (!button->isEnabled() || TripId <= 0)
        return;
    if (!takeOffVoucher && !AskYesNoFmt(1001378, {}))
        return;
    const QString result = RunTripProc(QStringLiteral("PDELETETRIPX"),
                                       {{QStringLiteral("PTRAFID"), TripId},
                                        {QStringLiteral("PUNBIZ"), QString(BoolToYN(takeOffVoucher))}},
                                       true)
                               .toString();
    // Only the first letter of the answer counts. "F" shows a message and keeps TripId, so the
    // reload returns to the same trip; "R" forgets it, and the reload goes to the last row.
    if (result.startsWith(u'F'))
        ShowTextMessage(1001379);
    else if (result.startsWith(u'R'))
        TripId = -1;
    LoadTrips();
}

void TFTripManager::ProjectButtonClick()
{
    // Project is the same object that the gate displays, ValidateTrip tests and SaveClick sends.
    ChooseProject(Project, false);
}

void TFTripManager::CustomersClick()
{
    CustomerMaintenance()(this);
    // Customers may have been added or renamed, so the table and the completers are rebuilt. The
    // places already in the form keep their ids and texts.
    LoadPartners();
}

bool TFTripManager::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the distance field is a second chance for a proposal; false keeps an answer of 0
    // from overwriting the value shown.
    if (watched == e_dist && event->type() == QEvent::FocusIn)
        ProposeDistance(false);
    if (event->type() == QEvent::FocusIn) {
        auto *place = qobject_cast<QLineEdit *>(watched);
        const bool isPlace = place == e_from || place == e_to;
        if (isPlace) {
            m_lastPlace = place;
            FilterPartnerGrid(place->text());
        }
        // The partner table follows the focus: a place shows it, the other fields named here hide
        // it. Focus on anything else, such as a button, leaves it as it is.
        if (isPlace || watched == e_dist || watched == tv || watched == e_project || watched == de_date)
            ShowPartnerGrid(isPlace);
    }
    // Done on release because the press is what moves the cursor; at the press the old row would
    // still be current.
    if (watched == tv && event->type() == QEvent::KeyRelease)
        SetButtons();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The list's keys go through the buttons' click(), so they follow the same path as the
        // mouse. A disabled button ignores click(), which is why Insert needs no test of its own.
        if (watched == tv) {
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && b_modify->isEnabled()) {
                b_modify->click();
                return true;
            }
            if (key->key() == Qt::Key_Delete && b_delete->isEnabled()) {
                b_delete->click();
                return true;
            }
            if (key->key() == Qt::Key_Insert) {
                b_new->click();
                return true;
            }
        }
        if (watched == this) {
            // Escape leaves only one level: it cancels an entry first and closes the window only
            // from browse mode.
            if (key->key() == Qt::Key_Escape) {
                if (m_mode == 1)
                    reject();
                else
                    b_cancel->click();
                return true;
            }
            // Enter moves on to the next field as Tab does. It has to be consumed here, because
            // the dialog would otherwise press its default button, b_save, from any field. Buttons
            // and the list are excepted, as Enter has its own meaning there.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !qobject_cast<QAbstractButton *>(focusWidget()) && focusWidget() != tv) {
                focusNextChild();
                return true;
            }
        }
    }
    return TPetrolForm::eventFilter(watched, event);
}

} // namespace qiro::fleet
