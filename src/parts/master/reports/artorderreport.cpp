/*
 * Shows the buyer-order rows of a site and period in a modal grid, for one part or for every part,
 * and opens the buyer order of the current row. ShowArtOrderReport and ShowOrderReportAll differ
 * in part id and period and meet in orShow, which builds the window, sets the dates, runs the
 * query and then enters the modal loop. Run reads the filters from the widgets, so the period has
 * to be set first. Its reply lands in m_report, from which m_source feeds the grid and
 * currentChanged switches the buyer order button.
 */
#include "parts/master/reports/artorderreport.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "shell/crmdatamod.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString orText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Day and clock time as the text the server call takes: 5 March 2024 with "23:59:59" gives
// "2024.03.05 23:59:59". An edit without a valid date gives an empty string, which Run takes as an
// open end.
QString orStamp(TZDateEdit *e, const char *time)
{
    const QDate d = qiro::ToOptionalQDate(e->Date());
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd ")) + QLatin1String(time) : QString();
}

} // namespace

// A part id of 0 or less switches the window to every part: no heading, and the part number and
// name columns stay visible.
Tart_order_report_frm::Tart_order_report_frm(int partId, const QString &partNumber, QWidget *owner)
    : TZForm(owner), m_partId(partId), m_report(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("art_order_report_frm"));
    setWindowTitle(orText(2002283, "Cikk rendeléseji riport"));
    m_report->Name = QStringLiteral("q_report");
    m_source->SetDataSet(m_report.get());

    l_heading = new QLabel(this);
    l_heading->setObjectName(QStringLiteral("l_heading"));
    l_heading->setVisible(partId > 0);
    if (partId > 0)
        l_heading->setText(orText(2002282, "Cikk rendeléseji :") + u' ' + partNumber);
    l_site = new TZLabel(orText(1003214, "Site"), this);
    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    l_site->setBuddy(dbc_site);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_search = new QPushButton(orText(1000038, "Keres"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_border = new QPushButton(orText(2002281, "Vevői rend. megtekint"), this);
    b_border->setObjectName(QStringLiteral("b_border"));
    b_close = new QPushButton(orText(1005009, "Odísť"), this);
    b_close->setObjectName(QStringLiteral("b_close"));

    dbgrid = new TZcxGridDBTableView(this);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // field has to match the field name in the reply, since the grid finds its values by it;
    // number only right-aligns the header.
    struct Column
    {
        const char *field;
        int id;
        const char *caption;
        bool number;
    };
    const Column columns[] = {
        {"ART_NUMBER", 1000389, "Cikkszám", false},
        {"ART_NAME", 1003230, "Cikknév", false},
        {"ORDER_DATE", 2002270, "Dátum", false},
        {"BORDER_NUM", 2002271, "Rendelés szám", false},
        {"CUS_CODE", 2002272, "Parner kód", false},
        {"CUS_NAME", 2002273, "Partner", false},
        {"BUYER_MEMO", 1000044, "Megjegyzés", false},
        {"ORDERED_QUANTITY", 2002274, "Rendelt.m.", true},
        {"BORDER_STATE", 2002286, "Vev.álapot", false},
        {"RESERVED_QUANTITY", 2002275, "Foglalt m.", true},
        {"COMPLETE_QUANTITY", 2002276, "Teljesített", true},
        {"SORDER_NUM", 2002277, "Szál.rend.sz.", false},
        {"SUPORDER_DATE", 2002278, "Szál.rend.dát.", false},
        {"SUPORDER_QUANTITY", 2002279, "Szál.rend.m.", true},
        {"SUPORDER_COMPL_QUANTITY", 2002280, "Szálitott", true},
        {"SORDER_STATE", 2002287, "Szál.álapot", false},
        {"SUP_MEMO", 1000044, "Megjegyzés", false},
    };
    for (const Column &c : columns) {
        TZcxGridDBColumn *column = dbgrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(orText(c.id, c.caption));
        if (c.number)
            column->SetHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    TZcxGridDBColumn *number = dbgrid->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
    number->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // One part's report needs no part columns.
    number->SetVisible(partId <= 0);
    dbgrid->ColumnByFieldName(QStringLiteral("ART_NAME"))->SetVisible(partId <= 0);
    dbgrid->SetDataSource(m_source.get());

    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(dbc_site, bd->GetSiteDS(QString(), QString(), 0), "SITE_ID", "SITE_NAME");
        } catch (const Exception &) {
            // Without the list the report runs over every site.
        }
    }
    // If the list holds the own site, it is preselected even when the combo is hidden below. Run
    // reads the combo either way, so a user without a site choice gets the report of this one
    // site.
    if (dm) {
        const int index = dbc_site->findData(dm->OwnSiteId());
        if (index >= 0)
            dbc_site->setCurrentIndex(index);
    }
    // The site is chosen where the main window lets the user choose one.
    const TMainForm *mainForm = TMainForm::Instance();
    // isHidden looks at the edit's own state; isVisible would also be false while the main window
    // itself is not on screen.
    const bool sites = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    l_site->setVisible(sites);
    dbc_site->setVisible(sites);

    auto *head = new QGridLayout;
    head->addWidget(l_heading, 0, 0, 1, 6);
    head->addWidget(l_site, 1, 0);
    head->addWidget(dbc_site, 1, 1);
    auto *period = new TZLabel(orText(1003294, "Dátum"), this);
    period->setBuddy(de_from);
    head->addWidget(period, 1, 2);
    head->addWidget(de_from, 1, 3);
    head->addWidget(de_to, 1, 4);
    head->addWidget(b_search, 1, 5);
    head->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_border);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dbgrid, 1);
    layout->addLayout(buttons);
    resize(1100, 520);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
        } catch (const Exception &) {
            // The design size stands.
        }
    }

    // Slots must not let an exception escape into Qt's event loop, so the server actions run
    // through this wrapper. It is captured by value because the local ends with the constructor.
    const auto guarded = [this](auto &&action) {
        try {
            action();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(b_search, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Run(); }); });
    connect(b_border, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_borderClick(); }); });
    // reject ends in done, so closing here stores the window size as well.
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    m_report->AfterScroll = [this](TDataSet *) { currentChanged(); };
    currentChanged();
}

// The grid is a child widget and is deleted by the base class, after m_source and m_report are
// already gone. Detaching it first keeps it from touching a freed source.
Tart_order_report_frm::~Tart_order_report_frm()
{
    dbgrid->SetDataSource(nullptr);
}

void Tart_order_report_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this);
        } catch (const Exception &) {
            // The size is not kept this time.
        }
    }
    TZForm::done(result);
}

void Tart_order_report_frm::SetPeriod(const QDate &from, const QDate &to)
{
    for (const auto &[edit, day] : {std::pair{de_from, from}, std::pair{de_to, to}}) {
        // Midnight is only a filler: orStamp reads the day alone and adds its own time.
        if (day.isValid())
            edit->SetDate(qiro::ToDateTime(QDateTime(day, QTime(0, 0))));
        else
            edit->setText(QString());
    }
}

// The old rows are dropped before the call, so a failing call leaves an empty grid and a disabled
// button rather than rows that no longer match the filters. Exceptions go on to the caller.
void Tart_order_report_frm::Run()
{
    m_report->Close();
    currentChanged();
    QVariant doc;
    JsonNewObject(doc);
    const int site = dbc_site->currentData().toInt();
    if (site > 0)
        JsonPut(doc, QStringLiteral("psite_id"), site);
    JsonPut(doc, QStringLiteral("pART_ID"), m_partId);
    const QString from = orStamp(de_from, "00:00:00");
    if (!from.isEmpty())
        JsonPut(doc, QStringLiteral("pFromDate"), from);
    // The end day counts in full: with both edits on 2024.03.05 the bounds are 00:00:00 and
    // 23:59:59 of that day.
    const QString to = orStamp(de_to, "23:59:59");
    if (!to.isEmpty())
        JsonPut(doc, QStringLiteral("pToDate"), to);
    JsonPut(doc, QStringLiteral("pLangId"), RegisterLanguageId());
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.art_order_report"), {doc});
    m_report->LoadJsonResult(reply);
    currentChanged();
}

// The order of the tests matters: the field is read only once the report is open and has a row. A
// row without a positive buyer order head id has nothing to open and leaves the button off.
void Tart_order_report_frm::currentChanged()
{
    b_border->setEnabled(m_report->Active() && !m_report->IsEmpty() &&
                         m_report->FieldByName(QStringLiteral("BUYER_ORDER_HEAD_ID"))->AsInteger() > 0);
}

// The checks are repeated since this public method can be called without the button.
void Tart_order_report_frm::b_borderClick()
{
    if (!m_report->Active() || m_report->IsEmpty())
        return;
    const int head = m_report->FieldByName(QStringLiteral("BUYER_ORDER_HEAD_ID"))->AsInteger();
    if (head <= 0)
        return;
    TBuyerOrderVoucherRequest request;
    request.owner = this;
    request.orderId = head;
    request.editable = false;
    TPartsServices::OpenBuyerOrderVoucher(request);
}

namespace {

// A failing first run is reported and the window still opens, so the user can change the filters
// and search again.
void orShow(int partId, const QString &partNumber, const QDate &from, const QDate &to, QWidget *owner)
{
    Tart_order_report_frm w(partId, partNumber, owner ? owner : QApplication::activeWindow());
    w.SetPeriod(from, to);
    try {
        w.Run();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
    }
    w.exec();
}

// The server's date comes first, so a wrong clock on the workstation does not shift the period.
QDate orToday()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
}

} // namespace

void ShowArtOrderReport(int partId, const QString &partNumber, QWidget *owner)
{
    if (partId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = orToday();
    // With 30 days and a today of 2024.03.31 the period starts on 2024.03.01; without the data
    // module it is today alone.
    const int days = dm ? dm->GetSysParamInt(QStringLiteral("default_artview_move_days")) : 0;
    orShow(partId, partNumber, today.addDays(-days), today, owner);
}

void ShowOrderReportAll(QWidget *owner)
{
    const QDate today = orToday();
    orShow(0, QString(), today, today, owner);
}
