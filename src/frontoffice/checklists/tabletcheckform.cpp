#include "frontoffice/checklists/tabletcheckform.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/amounts.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/servicemenu.h"
#include "frontoffice/checklists/tabletoutput.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

QVariant tcCall(const char *method, const QVariantList &args)
{
    return qiro::masterdata::RegisterCall(QStringLiteral("EvhcInterfaceGUI.") + QLatin1String(method), args);
}

QString tcText(const QVariantMap &row, const char *field)
{
    return row.value(QLatin1String(field)).toString();
}

// The stack's index of each page number (3 is only passed through).
int tcStackIndex(int page)
{
    switch (page) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 2;
    }
}

const QString kTcSection = QStringLiteral("VNKINI_STORE");

int tcDefaultDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 0;
}

} // namespace

TChecklist_tablet_ford_frm::TChecklist_tablet_ford_frm(TTabletOpening &opening, QWidget *owner)
    : QDialog(owner), m_opening(opening)
{
    setObjectName(QStringLiteral("Checklist_tablet_ford_frm"));
    setWindowTitle(QStringLiteral("FORD eCHECK"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    l_step = new QLabel(this);
    l_value = new QLabel(this);
    l_value->setObjectName(QStringLiteral("l_value"));
    top->addWidget(l_step, 1);
    top->addWidget(new QLabel(QStringLiteral("Projected Invoice Value"), this));
    top->addWidget(l_value);
    layout->addLayout(top);

    // The steps of the walk round the car, each number jumping to its step.
    auto *steps = new QHBoxLayout;
    for (int n = 1; n <= 8; ++n) {
        auto *number = new QPushButton(QString::number(n), this);
        number->setObjectName(QStringLiteral("l_step%1").arg(n));
        number->setFlat(true);
        connect(number, &QPushButton::clicked, this, [this, n] { JumpToStepNumber(n); });
        steps->addWidget(number);
        stepNumbers << number;
    }
    steps->addStretch();
    layout->addLayout(steps);

    pc_pages = new QStackedWidget(this);
    // Page 1: the vehicle, the customer and the mileage.
    auto *vehiclePage = new QWidget(pc_pages);
    auto *vehicleLayout = new QGridLayout(vehiclePage);
    l_customer = new QLabel(vehiclePage);
    l_vehicle = new QLabel(vehiclePage);
    e_km = new QLineEdit(vehiclePage);
    e_km->setObjectName(QStringLiteral("e_km"));
    e_km->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgb(99,100,102); color: rgb(99,100,102); "
                                       "background: rgb(255,176,176); font-family: Arial; }"));
    vehicleLayout->addWidget(l_customer, 0, 0, 1, 2);
    vehicleLayout->addWidget(l_vehicle, 1, 0, 1, 2);
    vehicleLayout->addWidget(new QLabel(GetLangText(2212025, QStringLiteral("Km óra állás")), vehiclePage), 2, 0);
    vehicleLayout->addWidget(e_km, 2, 1);
    pc_pages->addWidget(vehiclePage);
    // Page 2: the customer's initial request.
    pc_pages->addWidget(new QLabel(QStringLiteral("Initial Customer Request"), pc_pages));
    // Page 4: six item rows.
    auto *itemPage = new QWidget(pc_pages);
    auto *itemLayout = new QVBoxLayout(itemPage);
    for (int k = 1; k <= kTabletRowsPerPage; ++k) {
        auto *row = new QPushButton(itemPage);
        row->setObjectName(QStringLiteral("p_item%1").arg(k));
        row->setMinimumHeight(48);
        connect(row, &QPushButton::clicked, this, [this, k] { EditCheckItem(k); });
        itemLayout->addWidget(row);
        rowButtons << row;
    }
    pc_pages->addWidget(itemPage);
    // Pages 5 and 6: the tyre condition item and the body check item.
    b_tyres_item = new QPushButton(pc_pages);
    connect(b_tyres_item, &QPushButton::clicked, this, [this] { EditCheckItem(8); });
    pc_pages->addWidget(b_tyres_item);
    b_body_item = new QPushButton(pc_pages);
    connect(b_body_item, &QPushButton::clicked, this, [this] { EditCheckItem(9); });
    pc_pages->addWidget(b_body_item);
    // Page 7: the authorisation.
    pc_pages->addWidget(new QLabel(GetLangText(2002783, QStringLiteral("Work Authorisation")), pc_pages));
    layout->addWidget(pc_pages, 1);

    tv_jobs = new QTableWidget(0, 4, this);
    tv_jobs->setObjectName(QStringLiteral("tv_jobs"));
    tv_jobs->setHorizontalHeaderLabels({QString(), QStringLiteral("Status"), QStringLiteral("Date"),
                                        QStringLiteral("Value")});
    tv_jobs->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tv_jobs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *jobArea = new QHBoxLayout;
    jobArea->addWidget(tv_jobs, 2);
    auto *partsArea = new QVBoxLayout;
    l_hours = new QLabel(this);
    l_hours->setObjectName(QStringLiteral("l_hours"));
    tv_parts = new QTableWidget(0, 4, this);
    tv_parts->setObjectName(QStringLiteral("tv_parts"));
    tv_parts->setHorizontalHeaderLabels({QStringLiteral("Part"), QStringLiteral("Name"), QString(),
                                         QStringLiteral("Qty")});
    tv_parts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    partsArea->addWidget(l_hours);
    partsArea->addWidget(tv_parts, 1);
    jobArea->addLayout(partsArea, 1);
    layout->addLayout(jobArea);
    connect(tv_jobs, &QTableWidget::cellClicked, this, [this](int row, int) { LoadFCJDatas(row); });
    l_legend = new QLabel(this);
    l_legend->setObjectName(QStringLiteral("l_legend"));
    layout->addWidget(l_legend);

    auto *buttons = new QHBoxLayout;
    b_last = new QPushButton(QStringLiteral("Last Step"), this);
    b_next = new QPushButton(QStringLiteral("Next Step"), this);
    b_close = new QPushButton(GetLangText(2212097, QStringLiteral("Bezár")), this);
    connect(b_last, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::LastStep);
    connect(b_next, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::NextStep);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(b_last);
    // The check leaves the tablet from the authorisation page.
    btn_print = new QPushButton(QStringLiteral("Nyomtatás"), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_print->setToolTip(QStringLiteral("Nyomtatás, véglegesítés"));
    btn_pdf = new QPushButton(QStringLiteral("Előnézet"), this);
    btn_pdf->setObjectName(QStringLiteral("btn_pdf"));
    btn_pdf->setToolTip(QStringLiteral("Előnézett, Proforma"));
    btn_cr = new QPushButton(QStringLiteral("C.R."), this);
    btn_cr->setObjectName(QStringLiteral("btn_cr"));
    btn_cr->setToolTip(QStringLiteral("Send Report to Ford Central Reporting System"));
    connect(btn_print, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_printClick);
    connect(btn_pdf, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_printClick);
    connect(btn_cr, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_crClick);
    for (QPushButton *b : {btn_print, btn_pdf, btn_cr})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    buttons->addWidget(b_next);
    layout->addLayout(buttons);
    resize(1024, 720);

    Tdata_mod *dm = Tdata_mod::Instance();
    const auto setting = [dm](const char *key) {
        return dm && dm->ProfileReadBool(kTcSection, QLatin1String(key), false);
    };
    m_leftHidden = setting("echeck_tablet_leftside_notvisible");
    m_bottomHidden = setting("echeck_tablet_bottomside_notvisible");
    m_frameHidden = setting("echeck_tablet_winframe_notvisible");
    m_radioVisible = setting("echeck_tablet_radio_key_code_visible");
    bool afterTender = setting("echeck_tablet_after_tender");
    if (Tchecklist_data_mod *cdm = Tchecklist_data_mod::Instance()) {
        cdm->ShowWindowFrame = !m_frameHidden;
        cdm->AfterTenderAllowed = afterTender;
        cdm->OtherFcjEverywhere = setting("echeck_tablet_other_fcj");
    }
    if (m_frameHidden)
        setWindowFlag(Qt::FramelessWindowHint, true);
    QStringList legend{QStringLiteral("Jóváhagyott"), QStringLiteral("Elutasítva"), QStringLiteral("Halasztott")};
    if (afterTender)
        legend << QStringLiteral("Árajánlat után");
    l_legend->setText(legend.join(QStringLiteral("   ")));
}

void TChecklist_tablet_ford_frm::LoadChecklistDatas()
{
    const QVariant reply = tcCall("tabletLoadChecklistDatas", {m_opening.wkfChecklistId, ChecklistLanguageId()});
    m_header = ChecklistResultRows(ChecklistReplyMember(reply, "checklistHeader")).value(0);
    m_steps = ChecklistResultRows(ChecklistReplyMember(reply, "Headers"));
    m_allItems = ChecklistResultRows(ChecklistReplyMember(reply, "all_items"));
    m_jobs = ChecklistResultRows(ChecklistReplyMember(reply, "jobs"));
    if (Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance()) {
        TZMemTable *reasons = dm->mem_denial_reasons.get();
        if (!reasons->Active()) {
            reasons->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
            reasons->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 200);
            reasons->Open();
        }
        reasons->EmptyTable();
        for (const QVariantMap &row : ChecklistResultRows(ChecklistReplyMember(reply, "denial_reasons")))
            reasons->AppendRecord({row.value(QStringLiteral("ID")), row.value(QStringLiteral("DESCRIPTION"))});
    }
    const QVariantMap &b = m_opening.basic;
    l_customer->setText(tcText(b, "PAYER_NAME") + QStringLiteral("  ") + tcText(b, "PAYER_MOBIL"));
    l_vehicle->setText(QStringList{tcText(b, "LIC_PLATE_NUM"), tcText(b, "MODELL"), tcText(b, "MOTORTYPE_DESC"),
                                   tcText(b, "VIN_NUMBER")}
                           .join(QStringLiteral("  ")));
    e_km->setText(QString::number(b.value(QStringLiteral("KM_NO")).toLongLong()));
    for (const QVariantMap &item : std::as_const(m_allItems)) {
        const int type = item.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
        const int id = item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
        if (type == 6)
            m_slots[8] = id;
        else if (type == 5)
            m_slots[9] = id;
    }
    m_walk = TTabletWalk();
    fillJobs();
    updateInvoiceValue();
    arrangePage();
}

QList<int> TChecklist_tablet_ford_frm::stepItemCounts() const
{
    QList<int> counts;
    for (const QVariantMap &step : m_steps) {
        int n = 0;
        for (const QVariantMap &item : m_allItems)
            n += item.value(QStringLiteral("REF_ID")) == step.value(QStringLiteral("CHECKLIST_ITEM_ID")) ? 1 : 0;
        counts << n;
    }
    return counts;
}

QList<QVariantMap> TChecklist_tablet_ford_frm::stepItems() const
{
    QList<QVariantMap> items;
    const QVariant step = m_steps.value(m_walk.step).value(QStringLiteral("CHECKLIST_ITEM_ID"));
    for (const QVariantMap &item : m_allItems)
        if (item.value(QStringLiteral("REF_ID")) == step)
            items << item;
    return items;
}

void TChecklist_tablet_ford_frm::NextStep()
{
    m_walk.Next(stepItemCounts());
    arrangePage();
}

void TChecklist_tablet_ford_frm::LastStep()
{
    m_walk.Back(stepItemCounts());
    arrangePage();
}

void TChecklist_tablet_ford_frm::arrangePage()
{
    pc_pages->setCurrentIndex(tcStackIndex(m_walk.page));
    showStepIndicator();
    b_last->setVisible(m_walk.page != 1);
    b_next->setVisible(m_walk.page != 7);
    btn_print->setVisible(m_walk.page == 7);
    btn_pdf->setVisible(m_walk.page == 7);
    // The maker's central reporting takes FORD checks made in a FORD session.
    Tdata_mod *dm = Tdata_mod::Instance();
    btn_cr->setVisible(m_walk.page == 7 && dm && dm->CurrentBrandName().trimmed().toUpper() == QLatin1String("FORD") &&
                       tcText(m_opening.basic, "BRAND").trimmed().toUpper() == QLatin1String("FORD"));
    tv_jobs->setVisible(m_walk.page != 6 && !(m_walk.page == 4 && m_bottomHidden));
    if (m_walk.page == 4) {
        l_step->setText(tcText(m_steps.value(m_walk.step), "NAME"));
        fillItemRows();
    } else if (m_walk.page == 6) {
        l_step->setText(GetLangText(2002781, QStringLiteral("Body condition/damages")));
    } else {
        l_step->setText(GetLangText(2002777, QStringLiteral("Repair Details")));
    }
    if (QVariantMap *tyres = allItem(m_slots[8]))
        b_tyres_item->setText(tcText(*tyres, "NAME") + QStringLiteral("  ") + stateText(*tyres));
    if (QVariantMap *body = allItem(m_slots[9]))
        b_body_item->setText(tcText(*body, "NAME") + QStringLiteral("  ") + stateText(*body));
}

// The step row (1 to 4) each number of the steps picture belongs to; 0 for the first.
static int tcStepRowOfNumber(int number)
{
    static const int rows[9] = {0, 0, 1, 1, 2, 2, 2, 3, 4};
    return number >= 1 && number <= 8 ? rows[number] : 0;
}

bool TChecklist_tablet_ford_frm::StepNumberMarked(int number) const
{
    if (m_walk.page == 7)
        return true;
    if (m_walk.page <= 2)
        return number == 1;
    const int row = tcStepRowOfNumber(number);
    return row > 0 && row == m_walk.step + 1;
}

void TChecklist_tablet_ford_frm::showStepIndicator()
{
    for (int n = 1; n <= 8; ++n) {
        QPushButton *number = stepNumbers.at(n - 1);
        const bool marked = StepNumberMarked(n);
        number->setVisible(!(m_walk.page >= 3 && m_walk.page <= 6 && m_walk.step == 4));
        number->setStyleSheet(marked && m_walk.page != 7
                                  ? QStringLiteral("color: rgb(66,89,104); border: 2px solid rgb(66,89,104); "
                                                   "border-radius: 12px;")
                              : marked ? QStringLiteral("color: rgb(66,89,104);")
                                       : QStringLiteral("color: rgb(153,153,153);"));
    }
}

void TChecklist_tablet_ford_frm::JumpToStepNumber(int number)
{
    const int row = tcStepRowOfNumber(number);
    if (number == 1) {
        m_walk.page = 1;
    } else if (row > 0 && row <= m_steps.size()) {
        m_walk.page = 4;
        m_walk.step = row - 1;
        m_walk.first = 0;
    } else {
        return;
    }
    arrangePage();
}

void TChecklist_tablet_ford_frm::fillItemRows()
{
    const QList<QVariantMap> items = stepItems();
    for (int k = 0; k < kTabletRowsPerPage; ++k) {
        QPushButton *row = rowButtons.at(k);
        const int index = m_walk.first + k;
        if (index >= items.size()) {
            m_slots[k + 1] = 0;
            row->hide();
            continue;
        }
        const QVariantMap &item = items.at(index);
        m_slots[k + 1] = item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
        QString caption = tcText(item, "NAME");
        const int type = item.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
        if (type == 3)
            caption += QStringLiteral("  %1 (mm)").arg(item.value(QStringLiteral("NUMBER_VALUE")).toDouble());
        if ((type == 2 || type == 7) && item.value(QStringLiteral("DATE_VALUE")).toDate().isValid())
            caption += QStringLiteral("  ") + item.value(QStringLiteral("DATE_VALUE")).toDate().toString(
                                                  QStringLiteral("yyyy.MM.dd."));
        row->setText(caption + QStringLiteral("  ") + stateText(item));
        row->show();
    }
}

// The state as its picture stands for it: not checked, OK, warning, error, confirmed.
QString TChecklist_tablet_ford_frm::stateText(const QVariantMap &item) const
{
    const QString checked = tcText(item, "CHECKED");
    if (checked == QLatin1String("y"))
        return item.value(QStringLiteral("ITEM_TYPE_ID")).toInt() == 11 ? QStringLiteral("[✔✔]")
                                                                        : QStringLiteral("[✔]");
    if (checked == QLatin1String("w"))
        return QStringLiteral("[!]");
    if (checked == QLatin1String("e"))
        return QStringLiteral("[✖]");
    return QStringLiteral("[ ]");
}

QVariantMap *TChecklist_tablet_ford_frm::allItem(int checklistItemId)
{
    if (checklistItemId <= 0)
        return nullptr;
    for (QVariantMap &item : m_allItems)
        if (item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt() == checklistItemId)
            return &item;
    return nullptr;
}

void TChecklist_tablet_ford_frm::EditCheckItem(int slot)
{
    QVariantMap *item = allItem(slot >= 1 && slot <= 11 ? m_slots[slot] : 0);
    if (!item)
        return;
    const int type = item->value(QStringLiteral("ITEM_TYPE_ID")).toInt();
    if (type == 5 && m_walk.page != 6) {
        m_walk.page = 6;
        arrangePage();
        return;
    }
    if ((type == 6 || type == 7) && m_walk.page != 5) {
        m_walk.page = 5;
        arrangePage();
        return;
    }
    if (item->value(QStringLiteral("JOB")).toInt() != 0) {
        AppMessageDlg(GetLangText(1012725, QStringLiteral("Figyelem! Ez a tétel már szerepel a munkalapon ezért nem "
                                                          "módosítható. Amennyiben a munkalapról törli, úgy ismét "
                                                          "módosítható lesz.")),
                      mtWarning, mbOK);
        return;
    }
}

void TChecklist_tablet_ford_frm::fillJobs()
{
    m_filling = true;
    tv_jobs->setRowCount(0);
    const QStringList states{QStringLiteral("Jóváhagyott"), QStringLiteral("Elutasítva"),
                             QStringLiteral("Halasztott"), QStringLiteral("Árajánlat után")};
    const int decimals = tcDefaultDecimals();
    for (const QVariantMap &job : std::as_const(m_jobs)) {
        const int row = tv_jobs->rowCount();
        tv_jobs->insertRow(row);
        tv_jobs->setItem(row, 0, new QTableWidgetItem(tcText(job, "JOB_NAME")));
        auto *status = new QComboBox(tv_jobs);
        status->addItems(states);
        const QString realize = tcText(job, "REALIZE");
        status->setCurrentIndex(realize == QLatin1String("n")   ? 1
                                : realize == QLatin1String("d") ? 2
                                : realize == QLatin1String("t") ? 3
                                : realize == QLatin1String("y") ? 0
                                                                : -1);
        connect(status, &QComboBox::activated, this, [this, row](int picture) { ChangeJobDecision(row, picture); });
        tv_jobs->setCellWidget(row, 1, status);
        const QDate contact = job.value(QStringLiteral("CONTACT_DATE")).toDate();
        tv_jobs->setItem(row, 2, new QTableWidgetItem(contact.isValid() ? contact.toString(QStringLiteral("yyyy.MM.dd."))
                                                                        : QString()));
        tv_jobs->setItem(row, 3, new QTableWidgetItem(FormatMoneyValue(
                                     decimals, job.value(QStringLiteral("BRUTTO")).toDouble())));
    }
    m_filling = false;
}

void TChecklist_tablet_ford_frm::LoadFCJDatas(int row)
{
    FillServiceMenuParts(tcText(m_jobs.value(row), "FCJ_CODE"), l_hours, tv_parts);
}

void TChecklist_tablet_ford_frm::reloadJobs()
{
    m_jobs = ChecklistResultRows(tcCall("tabletLoadChecklistJobs", {m_opening.wkfChecklistId}));
    fillJobs();
}

void TChecklist_tablet_ford_frm::ChangeJobDecision(int row, int picture)
{
    if (m_filling || row < 0 || row >= m_jobs.size())
        return;
    QVariantMap &job = m_jobs[row];
    QString realize = QStringLiteral("y");
    QVariant reason;
    QString reasonName;
    QDate contact;
    if (picture == 3) {
        realize = QStringLiteral("t");
    } else if (picture == 1) {
        const int id = ChooseDenialReason(reasonName);
        if (id >= 1) {
            realize = QStringLiteral("n");
            reason = id;
        } else {
            reasonName.clear();
        }
    } else if (picture == 2) {
        Tvirtual_keyboard_date_frm picker(this);
        QDate date = QDate::currentDate().addDays(92);
        if (picker.EditDate(QString(), date) && date.isValid()) {
            realize = QStringLiteral("d");
            contact = date;
        }
    }
    job.insert(QStringLiteral("REALIZE"), realize);
    job.insert(QStringLiteral("DENIAL_REASON_ID"), reason);
    job.insert(QStringLiteral("DENIAL_REASON_NAME"), reasonName);
    job.insert(QStringLiteral("CONTACT_DATE"), contact);
    tcCall("tabletWkfChecklistJobUpdate",
           {job.value(QStringLiteral("WKF_CHECKLIST_JOB_ID")), realize,
            contact.isValid() ? contact.toString(QStringLiteral("yyyy.MM.dd.")) : QString(), reason.toInt()});
    reloadJobs();
    updateInvoiceValue();
}

void TChecklist_tablet_ford_frm::updateInvoiceValue()
{
    const int decimals = tcDefaultDecimals();
    const qiro::Decimal value = TabletProjectedValue(m_jobs, decimals);
    l_value->setText(FormatMoneyValue(decimals, value.ToDouble()) + QLatin1Char(' ') +
                     tcText(m_opening.basic, "def_curr_code"));
}

TTabletHeaderSave TChecklist_tablet_ford_frm::HeaderSave() const
{
    TTabletHeaderSave save;
    save.wkfChecklistId = m_opening.wkfChecklistId;
    save.otherMemo = tcText(m_header, "OTHER_MEMO");
    save.cusMemo = tcText(m_opening.basic, "CUS_MEMO");
    save.tyreTypeId = m_header.value(QStringLiteral("TYRE_TYPE_ID"));
    save.tyreSizeId = m_header.value(QStringLiteral("TYRE_SIZE_ID"));
    save.tyreBrandId = m_header.value(QStringLiteral("TYRE_BRAND_ID"));
    save.tyreSizeText = tcText(m_header, "TYRE_SPECIFICATION");
    save.depthFl = m_header.value(QStringLiteral("TYRE_STATE_FL")).toDouble();
    save.depthFr = m_header.value(QStringLiteral("TYRE_STATE_FR")).toDouble();
    save.depthRl = m_header.value(QStringLiteral("TYRE_STATE_RL")).toDouble();
    save.depthRr = m_header.value(QStringLiteral("TYRE_STATE_RR")).toDouble();
    save.depthSpare = m_header.value(QStringLiteral("TYRE_STATE_SPARE")).toDouble();
    save.tyreMemo = tcText(m_header, "TYRE_STATE_MEMO");
    for (int zone = 1; zone <= 13; ++zone)
        save.bodyMarks << m_header.value(QStringLiteral("BODY_CONDITION%1").arg(zone, 2, 10, QLatin1Char('0'))).toString();
    save.mileage = e_km->text().toDouble();
    save.fuel = tcText(m_opening.basic, "FUEL_LEVEL_STR");
    save.storeTyres = tcText(m_header, "STORE_TYRES_FLG");
    return save;
}

bool TChecklist_tablet_ford_frm::CheckMileage()
{
    if (e_km->text().toDouble() != 0)
        return true;
    AppMessageDlg(GetLangText(1012784, QString()), mtWarning, mbOK);
    m_walk.page = 1;
    arrangePage();
    if (e_km->isEnabled())
        e_km->setFocus();
    return false;
}

TTabletOutput TChecklist_tablet_ford_frm::output()
{
    TTabletOutput out;
    out.wkfChecklistId = m_opening.wkfChecklistId;
    out.basic = m_opening.basic;
    out.header = &m_header;
    out.checklists = m_opening.checklists;
    out.steps = m_steps;
    out.checkMileage = [this] { return CheckMileage(); };
    out.saveTabletData = [this] { SaveTabletData(HeaderSave()); };
    out.currentHeaderItem = [this] { return m_steps.value(m_walk.step).value(QStringLiteral("CHECKLIST_ITEM_ID")); };
    out.returnToHeaderItem = [this](const QVariant &item) {
        for (int step = 0; step < m_steps.size(); ++step)
            if (m_steps.at(step).value(QStringLiteral("CHECKLIST_ITEM_ID")) == item)
                m_walk.step = step;
    };
    return out;
}

void TChecklist_tablet_ford_frm::btn_printClick()
{
    PrintTabletCheck(output(), btn_print, sender() == btn_pdf);
}

void TChecklist_tablet_ford_frm::btn_crClick()
{
    const TTabletOutput tablet = output();
    SendEcheckToCentralReporting({QString::number(m_opening.workOrderId)}, &tablet);
}

void TChecklist_tablet_ford_frm::done(int result)
{
    // A check is not left without the mileage.
    if (!CheckMileage())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        Tchecklist_data_mod *cdm = Tchecklist_data_mod::Instance();
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_leftside_notvisible"), m_leftHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_bottomside_notvisible"), m_bottomHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_winframe_notvisible"), m_frameHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_radio_key_code_visible"), m_radioVisible);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_after_tender"),
                             cdm && cdm->AfterTenderAllowed);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_other_fcj"), cdm && cdm->OtherFcjEverywhere);
    }
    QDialog::done(result);
}

void ShowTabletCheck(int workOrderId, const QString &caption, bool lockHeldByCaller)
{
    if (!CreateChecklistDataModule())
        return;
    TTabletOpening opening;
    opening.workOrderId = workOrderId;
    opening.lockHeldByCaller = lockHeldByCaller;
    TChecklist_tablet_ford_frm form(opening, QApplication::activeWindow());
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    if (!OpenTabletCheck(&form, opening))
        return;
    form.LoadChecklistDatas();
    form.exec();
    // The locks go with the window; the header is saved after it.
    opening.checklistLock.reset();
    opening.workOrderLock.reset();
    SaveTabletData(form.HeaderSave());
}
