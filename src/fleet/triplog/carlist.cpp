#include "fleet/triplog/carlist.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "fleet/projects/projectgates.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/projects/projects.h"
#include "fleet/triplog/cardetails.h"
#include "fleet/triplog/dmtrafic.h"
#include "fleet/triplog/tripmanager.h"
#include "fleet/triplog/tripreports.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/recordlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

const char *const kListTypes[] = {"Tájékoztató lista", "Bizonylati lista", "Újranyomtatott biz. lista",
                                  "Project lista egy dolgozóra", "Project lista az összes dolgozóra"};

} // namespace

std::function<void(QWidget *, const TTripLogReport &)> &TFCarList::ReportPrinter()
{
    static std::function<void(QWidget *, const TTripLogReport &)> printer =
        [](QWidget *owner, const TTripLogReport &report) { PrintTripLogReport(owner, report); };
    return printer;
}

TFCarList::TFCarList(QWidget *owner) : TPetrolForm(owner, QStringLiteral("FCarList"), QSize(640, 520))
{
    setWindowTitle(GetLangText(0, QStringLiteral("Autók karbantartása")));
    qCars = std::make_unique<TZRpcClientDBQuery>();
    qCars->SetSession(TripLogSession());
    qCars->SetSql(
        {QStringLiteral("select c.CAR_ID, c.CAR_TYPE, c.CAR_LICPLATE, cu.CUS_NAME from pcars c left join "
                        "customer cu on cu.cus_id = c.car_owner where c.car_flgdel = :DELFLAG "
                        "order by cu.cus_name, c.car_id")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qCars.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CUS_NAME"), .caption = QStringLiteral("Név"), .sorted = true},
         {.field = QStringLiteral("CAR_LICPLATE"), .caption = QStringLiteral("Rendszám")},
         {.field = QStringLiteral("CAR_TYPE"), .caption = QStringLiteral("Típus")}},
        m_source.get());
    se_name = new QLineEdit(this);
    se_name->setObjectName(QStringLiteral("se_name"));
    se_name->setPlaceholderText(GetLangText(0, QStringLiteral("Név")));
    se_plate = new QLineEdit(this);
    se_plate->setObjectName(QStringLiteral("se_plate"));
    se_plate->setPlaceholderText(GetLangText(0, QStringLiteral("Rendszám")));
    chk_deleted = new QCheckBox(GetLangText(0, QStringLiteral("Törölteket")), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    auto *search = new QHBoxLayout;
    search->addWidget(se_name, 2);
    search->addWidget(se_plate, 1);
    search->addWidget(chk_deleted);

    b_new = PetrolButton(this, "b_new", "&Új");
    b_edit = PetrolButton(this, "b_edit", "Mó&dosítás");
    b_delete = PetrolButton(this, "b_delete", "Tö&rlés");
    b_trips = PetrolButton(this, "b_trips", "For&galmak");
    b_lists = PetrolButton(this, "b_lists", "&Formális Listák");
    b_listsdummy = PetrolButton(this, "b_listsdummy", "&Listák...");
    b_listsdummy->setEnabled(false);
    b_close = PetrolButton(this, "b_close", "Be&zárás");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {b_new, b_edit, b_delete, b_trips, b_lists, b_listsdummy})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);

    // The lists panel.
    pnl_lists = new QGroupBox(GetLangText(0, QStringLiteral("Formális listák")), this);
    pnl_lists->setObjectName(QStringLiteral("pnl_lists"));
    de_from = new QDateEdit(pnl_lists);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_from->setCalendarPopup(true);
    de_to = new QDateEdit(pnl_lists);
    de_to->setObjectName(QStringLiteral("de_to"));
    de_to->setCalendarPopup(true);
    cb_listtype = new QComboBox(pnl_lists);
    cb_listtype->setObjectName(QStringLiteral("cb_listtype"));
    for (const char *type : kListTypes)
        cb_listtype->addItem(GetLangText(0, QString::fromUtf8(type)));
    cb_voucher = new QComboBox(pnl_lists);
    cb_voucher->setObjectName(QStringLiteral("cb_voucher"));
    e_projects = new QLineEdit(pnl_lists);
    e_projects->setObjectName(QStringLiteral("e_projects"));
    e_projects->setReadOnly(true);
    b_projects = new QToolButton(pnl_lists);
    b_projects->setObjectName(QStringLiteral("b_projects"));
    b_projects->setText(QStringLiteral("..."));
    b_view = PetrolButton(pnl_lists, "b_view", "M&egtekintés");
    b_listsclose = PetrolButton(pnl_lists, "b_listsclose", "&Bezár");
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_projects, 1);
    projectRow->addWidget(b_projects);
    auto *listsForm = new QFormLayout;
    listsForm->addRow(GetLangText(0, QStringLiteral("&Kezdő dátum:")), de_from);
    listsForm->addRow(GetLangText(0, QStringLiteral("&Végző dátum:")), de_to);
    listsForm->addRow(GetLangText(0, QStringLiteral("Li&sta típusa:")), cb_listtype);
    listsForm->addRow(GetLangText(0, QStringLiteral("&Lista:")), cb_voucher);
    listsForm->addRow(GetLangText(0, QStringLiteral("&Projektek:")), projectRow);
    auto *listsButtons = new QHBoxLayout;
    listsButtons->addStretch(1);
    listsButtons->addWidget(b_view);
    listsButtons->addWidget(b_listsclose);
    auto *listsLayout = new QVBoxLayout(pnl_lists);
    listsLayout->addLayout(listsForm);
    listsLayout->addLayout(listsButtons);
    pnl_lists->setVisible(false);

    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(grid, 1);
    left->addWidget(pnl_lists);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(chk_deleted, &QCheckBox::toggled, this, [this] { RefreshList(); });
    connect(b_new, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(b_trips, &QPushButton::clicked, this, [this] { TripsClick(); });
    connect(b_lists, &QPushButton::clicked, this, [this] { ToggleListsPanel(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { TripsClick(); });
    connect(se_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (qCars->Active() && !text.isEmpty())
            qCars->Locate(QStringLiteral("CUS_NAME"), text, loPartialKey | loCaseInsensitive);
    });
    connect(se_plate, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (qCars->Active() && !text.isEmpty())
            qCars->Locate(QStringLiteral("CAR_LICPLATE"), text, loPartialKey | loCaseInsensitive);
    });
    connect(cb_listtype, &QComboBox::currentIndexChanged, this, [this] { ListTypeChanged(); });
    connect(cb_voucher, &QComboBox::activated, this, [this] { VoucherChosen(); });
    connect(de_from, &QDateEdit::editingFinished, this, [this] { DateLeft(de_from); });
    connect(de_to, &QDateEdit::editingFinished, this, [this] { DateLeft(de_to); });
    connect(b_projects, &QToolButton::clicked, this, [this] { ProjectsButtonClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { ViewClick(); });
    connect(b_listsclose, &QPushButton::clicked, this, [this] {
        pnl_lists->setVisible(false);
        tv->setFocus();
    });
    for (QWidget *w : std::initializer_list<QWidget *>{tv, chk_deleted, se_name, se_plate})
        w->installEventFilter(this);
    installEventFilter(this);

    const QDate today = qiro::ClockToday();
    de_from->setDate(QDate(today.year(), today.month(), 1));
    de_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    m_dm = std::make_unique<TDMTrafic>();
    Projects = std::make_unique<TProjects>(true);
    ProjectsGate = std::make_unique<TGG_Projects>(Projects.get());
    FinishCreate();
    // The register keeps the width it was made or stored with; only its height changes.
    setFixedWidth(width());
}

TFCarList::~TFCarList()
{
    ProjectsGate.reset();
    Projects.reset();
}

void TFCarList::showEvent(QShowEvent *event)
{
    TPetrolForm::showEvent(event);
    RefreshList();
    if (qCars->Active() && !qCars->IsEmpty())
        qCars->First();
}

int TFCarList::CurrentCarId() const
{
    return qCars->Active() && !qCars->IsEmpty() ? qCars->FieldByName(QStringLiteral("CAR_ID"))->AsInteger()
                                                : 0;
}

void TFCarList::GoToCar(int carId)
{
    if (qCars->Active() && carId > 0)
        qCars->Locate(QStringLiteral("CAR_ID"), carId, 0);
}

void TFCarList::RefreshList()
{
    const bool deleted = chk_deleted->isChecked();
    qCars->Close();
    SetTripParam(*qCars, QStringLiteral("DELFLAG"), QString(BoolToYN(deleted)));
    qCars->Open();
    FormatGridColumns(tv, 2);
    const bool rows = !qCars->IsEmpty();
    if (rows)
        qCars->First();
    b_new->setEnabled(!deleted);
    b_edit->setEnabled(rows);
    b_delete->setEnabled(rows && !deleted);
    b_trips->setEnabled(rows);
    b_lists->setEnabled(rows);
    pnl_lists->setVisible(pnl_lists->isVisible() && rows);
}

void TFCarList::NewClick()
{
    if (!b_new->isEnabled())
        return;
    int carId = -1;
    bool ok = false;
    {
        TFCarDetails sheet(this, carId, 0);
        ok = sheet.exec() == QDialog::Accepted;
    }
    RefreshList();
    GoToCar(carId);
    if (ok) {
        RefreshList();
        GoToCar(carId);
    }
}

void TFCarList::EditClick()
{
    if (!b_edit->isEnabled())
        return;
    int carId = CurrentCarId();
    {
        // The sheet edits the car under its record lock, as every card does; while another
        // user holds it the sheet does not open.
        const QString plate = qCars->Active() && !qCars->IsEmpty()
                                  ? qCars->FieldByName(QStringLiteral("CAR_LICPLATE"))->AsString()
                                  : QString();
        TRecordLock lock(QStringLiteral("PCARS"), carId, plate);
        if (!lock)
            return;
        TFCarDetails sheet(this, carId, 2);
        sheet.exec();
    }
    RefreshList();
    GoToCar(carId);
}

void TFCarList::DeleteClick()
{
    if (!b_delete->isEnabled())
        return;
    try {
        RunTripProc(QStringLiteral("PDELETE_CAR"), {{QStringLiteral("PID"), CurrentCarId()}});
    } catch (const std::exception &) {
        return; // a refused deletion says nothing and leaves the list as it is
    }
    RefreshList();
}

void TFCarList::TripsClick()
{
    if (!b_trips->isEnabled())
        return;
    {
        TFTripManager trips(this, CurrentCarId());
        trips.exec();
    }
    se_name->setFocus();
}

bool TFCarList::HandleListKey(QKeyEvent *key)
{
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (key->modifiers() & Qt::ControlModifier)
            EditClick();
        else if (plain)
            TripsClick();
        return true;
    }
    if (key->key() == Qt::Key_Insert) {
        NewClick();
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        DeleteClick();
        return true;
    }
    return false;
}

bool TFCarList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == this) {
            if (key->key() == Qt::Key_Escape) {
                if (pnl_lists->isVisible()) {
                    pnl_lists->setVisible(false);
                    tv->setFocus();
                } else {
                    reject();
                }
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pnl_lists->isVisible() &&
                !qobject_cast<QAbstractButton *>(focusWidget())) {
                focusNextChild();
                return true;
            }
        } else {
            // Any key on the list, the switch or the search edits closes the lists panel.
            const bool handled = HandleListKey(key);
            if (pnl_lists->isVisible())
                pnl_lists->setVisible(false);
            if (handled)
                return true;
        }
    }
    return TPetrolForm::eventFilter(watched, event);
}

// The lists panel -------------------------------------------------------------------------

void TFCarList::ToggleListsPanel()
{
    if (pnl_lists->isVisible()) {
        pnl_lists->setVisible(false);
        tv->setFocus();
        return;
    }
    pnl_lists->setVisible(true);
    cb_listtype->setCurrentIndex(0);
    ListTypeChanged();
    cb_listtype->setFocus();
}

void TFCarList::ListTypeChanged()
{
    const int type = cb_listtype->currentIndex();
    const bool dates = type != 2, voucher = type == 2, projects = type >= 3;
    de_from->setEnabled(dates);
    de_to->setEnabled(dates);
    cb_voucher->setEnabled(voucher);
    e_projects->setEnabled(projects);
    b_projects->setEnabled(projects);
    if (!voucher)
        return;
    cb_voucher->clear();
    TZRpcClientDBQuery q;
    q.SetSession(TripLogSession());
    q.SetSql(
        {QStringLiteral("select biz_id, biz_date, biz_trf_date_from, biz_trf_date_to from ptraficbiz where "
                        "biz_car_id = :CAR_ID order by biz_date desc, biz_id desc")});
    SetTripParam(q, QStringLiteral("CAR_ID"), CurrentCarId());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        cb_voucher->addItem(
            qiro::ShortDateText(q.FieldByName(QStringLiteral("BIZ_DATE"))->AsDateTime().date()) +
                QStringLiteral(" (") +
                qiro::ShortDateText(q.FieldByName(QStringLiteral("BIZ_TRF_DATE_FROM"))->AsDateTime().date()) +
                QStringLiteral(" - ") +
                qiro::ShortDateText(q.FieldByName(QStringLiteral("BIZ_TRF_DATE_TO"))->AsDateTime().date()) +
                u')',
            QVariantList{q.FieldByName(QStringLiteral("BIZ_ID"))->AsInteger(),
                         q.FieldByName(QStringLiteral("BIZ_TRF_DATE_FROM"))->AsDateTime().date(),
                         q.FieldByName(QStringLiteral("BIZ_TRF_DATE_TO"))->AsDateTime().date()});
    cb_voucher->setCurrentIndex(-1);
}

void TFCarList::VoucherChosen()
{
    const QVariantList v = cb_voucher->currentData().toList();
    if (v.size() < 3)
        return;
    de_from->setDate(v.at(1).toDate());
    de_to->setDate(v.at(2).toDate());
}

void TFCarList::DateLeft(QDateEdit *left)
{
    if (de_from->date() <= de_to->date())
        return;
    if (left == de_from)
        de_to->setDate(de_from->date());
    else
        de_from->setDate(de_to->date());
}

void TFCarList::ProjectsButtonClick()
{
    ProjectNames.clear();
    ProjectIdsQuoted.clear();
    e_projects->clear();
    if (!ChooseProjects(*Projects))
        return;
    ProjectNames = Projects->GetLeafNamesText();
    ProjectIdsQuoted = Projects->GetLeafIDsQuoted();
    e_projects->setText(ProjectNames);
}

bool TFCarList::PrepareFuelSettlement()
{
    const int type = cb_listtype->currentIndex();
    if (type < 0 || type > 2)
        return false;
    int listMode = 2, voucherId = 0;
    QDate from = de_from->date(), to = de_to->date();
    if (type == 1) {
        if (!AskYesNoFmt(1001377, {qiro::ShortDateText(from), qiro::ShortDateText(to)}))
            return false;
        voucherId = m_dm->CreateSettlementVoucher(CurrentCarId(), from, to);
        listMode = 0;
    } else if (type == 2) {
        const QVariantList v = cb_voucher->currentData().toList();
        if (cb_voucher->currentIndex() < 0 || v.size() < 3) {
            ShowTextMessage(1001376);
            cb_voucher->setFocus();
            return false;
        }
        voucherId = v.at(0).toInt();
        from = v.at(1).toDate();
        to = v.at(2).toDate();
        listMode = 1;
    }
    m_dm->OpenSettlement(CurrentCarId(), voucherId, listMode != 2, from, to);
    ReportPrinter()(this, BuildFuelSettlement(*m_dm, listMode, from, to));
    return true;
}

bool TFCarList::PrepareProjectCostList()
{
    const int type = cb_listtype->currentIndex();
    if (type != 3 && type != 4)
        return false;
    if (ProjectIdsQuoted.trimmed().isEmpty()) {
        ShowTextMessage(1001395);
        return false;
    }
    QStringList ids;
    for (int i = 0; i < Projects->Count(); ++i)
        if (Projects->GetItem(i)->IsLeaf())
            ids.append(Projects->GetItem(i)->GetIDText());
    m_dm->OpenTripsByProjects(type == 3 ? CurrentCarId() : 0, ids, de_from->date(), de_to->date());
    ReportPrinter()(this,
                    BuildProjectCostList(*m_dm, cb_listtype->currentText(), de_from->date(), de_to->date()));
    return true;
}

void TFCarList::ViewClick()
{
    if (!PrepareFuelSettlement())
        PrepareProjectCostList();
}

} // namespace qiro::fleet
