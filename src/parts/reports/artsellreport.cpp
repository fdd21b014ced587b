/*
 * Runs two modal windows over the parts stock. The sales window packs its site and period into a
 * JSON document, sends it to the server and loads the reply into a dataset, which a data source
 * passes on to the grid. The settlement window opens its list button once a store is selected and
 * a customer id is known, then reads the names, addresses and stock with SQL and turns them into
 * plain strings. From these strings a report builder sets up callbacks that draw the page heads
 * and item rows while printing. The two free functions that open the windows also prepare them:
 * the sales window needs its dates and month captions, the settlement window its store list,
 * before it is run.
 */
#include "parts/reports/artsellreport.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

QString asText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Takes the server's date while a data module exists, so the preset period and the printed date do
// not hang on the workstation's clock.
QDate asServerToday()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
}

// One helper for both directions: save true writes the window's dimensions, false reads them. An
// Exception ends here, so failing storage stops neither the opening nor the closing of the window,
// and without a CRM module nothing happens.
void asFormDimensions(TZForm *form, bool save)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            if (save)
                crm->SaveFormDimensions(form);
            else
                crm->LoadFormDimensions(form);
        } catch (const Exception &) {
            // The design size stands.
        }
    }
}

} // namespace

// Builds the window with no data and no dates. The columns S0 to S11 must exist when it returns,
// because CaptionMonths looks them up by name and uses the result directly.
Tart_sell_report_frm::Tart_sell_report_frm(QWidget *owner)
    : TZForm(owner), m_report(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("art_sell_report_frm"));
    setWindowTitle(asText(2002314, "Cikk értékesítés riport raktárfeltöltéshez"));
    m_report->Name = QStringLiteral("q_report");
    m_source->SetDataSet(m_report.get());

    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    l_site = new TZLabel(asText(1003284, "Site"), this);
    l_site->setBuddy(dbc_site);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_search = new QPushButton(asText(1008309, "Search"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_close = new QPushButton(asText(1005009, "Odísť"), this);
    b_close->setObjectName(QStringLiteral("b_close"));

    dbgrid = PartsListGrid(this, "dbgrid", m_source.get(),
                           {{"ARTGROUP_CODE", 0, "Cikkcsoport"},
                            {"MLI", 0, "MLI"},
                            {"ART_NUMBER", 1002048, "Cikkszám"},
                            {"ART_NAME", 1002049, "Megnevezés"},
                            {"SELL_QUANTITY", 2002308, "Eladott menyiség"},
                            {"SELL_ITEMS", 2002309, "Eladott tétel"},
                            {"FREE_STORE", 1002246, "Szabad készlet"},
                            {"FULL_STORE", 1011283, "Raktárkészlet"},
                            {"FREE_STORE_CHG", 2002310, "Cserecs. Szabad készlet"},
                            {"CHANGE_G_STATUS", 2002311, "Cserecs. státusz"},
                            {"MIN_STORE", 0, "Min. készlet"},
                            {"MAX_STORE", 0, "Max. készlet"},
                            {"SERVICE_MIN_STORE", 0, "Szerviz min."},
                            {"SUPPLIER_ORDER", 1002249, "Rendelt"},
                            {"SUPPLIER_ORDER_STOCK", 2002312, "Raktárfeltöltő Száll.rend."},
                            {"SUPPLIER_ORDER_OPEN_CHG", 2002313, "Cserecs. Száll.rend."}});
    // Only the field names are set here. The captions depend on the day and come later from
    // CaptionMonths, so both loops must cover the same twelve names.
    for (int i = 0; i < 12; ++i)
        dbgrid->CreateColumn()->SetFieldName(QStringLiteral("S%1").arg(i));
    const std::pair<const char *, const char *> years[] = {
        {"SY0", "Ez az év"}, {"SY1", "Elozo év"}, {"SY2", "2 évvel ezelott"}};
    for (const auto &[field, caption] : years) {
        TZcxGridDBColumn *column = dbgrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(0, QString::fromUtf8(caption)));
    }

    FillPartsSiteCombo(dbc_site, l_site, true);

    auto *head = new QGridLayout;
    head->addWidget(l_site, 0, 0);
    head->addWidget(dbc_site, 0, 1);
    auto *period = new TZLabel(asText(2204418, "Időszak"), this);
    period->setBuddy(de_from);
    head->addWidget(period, 0, 2);
    head->addWidget(de_from, 0, 3);
    head->addWidget(de_to, 0, 4);
    head->addWidget(b_search, 0, 5);
    head->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dbgrid, 1);
    layout->addLayout(buttons);
    // The default size must be set before the stored dimensions are loaded, otherwise it would
    // overwrite them.
    resize(1200, 560);
    asFormDimensions(this, false);

    ConnectPartsAction(b_search, this, [this] { b_searchClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid is a child widget, so the QWidget base deletes it only after the members m_source and
// m_report are gone. Detaching it here, while both still exist, keeps the grid from pointing at a
// destroyed source.
Tart_sell_report_frm::~Tart_sell_report_frm()
{
    dbgrid->SetDataSource(nullptr);
}

// QDialog leads accept and reject through done, so the dimensions are saved on either way out, and
// before the base call hides the window.
void Tart_sell_report_frm::done(int result)
{
    asFormDimensions(this, true);
    TZForm::done(result);
}

// Captions S0 with the month of the given day and each further column with one month earlier. The
// walk crosses the year end by itself: for 31 March 2024, S0 gets "2024.03", S2 "2024.01" and S3
// "2023.12".
void Tart_sell_report_frm::CaptionMonths(const QDate &today)
{
    const QDate month(today.year(), today.month(), 1);
    for (int i = 0; i < 12; ++i)
        dbgrid->ColumnByFieldName(QStringLiteral("S%1").arg(i))
            ->SetCaption(month.addMonths(-i).toString(QStringLiteral("yyyy.MM")));
}

// Reads the controls as they stand and changes nothing. The key names are part of the server call,
// so they must not be altered here alone.
QVariant Tart_sell_report_frm::RequestDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    // A cleared date is left out: the period is open at that end.
    for (const auto &[key, edit] : {std::pair{"pfrom", de_from}, std::pair{"pto", de_to}}) {
        // The day is sent in a fixed pattern at midnight, whatever short date format is sent
        // beside it: 5 March 2024 goes out as "2024.03.05 00:00:00".
        const QDate day = qiro::ToOptionalQDate(edit->Date());
        if (day.isValid())
            JsonPut(doc, QString::fromLatin1(key), day.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 00:00:00"));
    }
    // Keys of zero or below are folded into the one value -1: site 3 is sent as 3, while 0 becomes
    // -1.
    const int site = PartsSiteComboKey(dbc_site);
    JsonPut(doc, QStringLiteral("psite_id"), site > 0 ? site : -1);
    JsonPut(doc, QStringLiteral("pLangId"), RegisterLanguageId());
    // These two phrases go out already translated, so their wording follows the language of this
    // client.
    JsonPut(doc, QStringLiteral("pLastChange"), asText(2002316, "Utolsó csere"));
    JsonPut(doc, QStringLiteral("pNoLastChange"), asText(2002317, "Nem utolsó csere"));
    return doc;
}

// The old result is closed before the call. If the call throws, no earlier rows are left standing
// beside filters they were not fetched with.
void Tart_sell_report_frm::b_searchClick()
{
    m_report->Close();
    const QVariant reply =
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("stock.art_sell_report"), {RequestDocument()});
    m_report->LoadJsonResult(reply);
    dbgrid->setFocus();
}

// The key is compared with the shortcut of the named main menu item, so a changed menu shortcut
// applies here too. A match is accepted and not passed on; other keys go to the base, which a
// dialog needs for keys such as Escape.
void Tart_sell_report_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        event->accept();
        const QString number = FocusedRowValue(dbgrid, m_report.get(), "ART_NUMBER").toString().trimmed();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(number);
        return;
    }
    TZForm::keyPressEvent(event);
}

// All presets come from one reading of the day, so they cannot straddle midnight. On 1 March 2024
// both dates become 29 February 2024, while the month captions still begin with "2024.03". The
// window lives on the stack and exec returns only once it is closed.
void ShowArtSellReport(QWidget *owner)
{
    Tart_sell_report_frm w(owner ? owner : QApplication::activeWindow());
    const QDate today = asServerToday();
    const TDateTime yesterday = qiro::ToDateTime(QDateTime(today.addDays(-1), QTime(0, 0)));
    w.de_to->SetDate(yesterday);
    w.de_from->SetDate(yesterday);
    w.CaptionMonths(today);
    w.exec();
    w.q_report()->Close();
}

// Leaves the store list empty, so FillStores has to follow. The closing updateButtons call
// disables the list button, as no customer id is known yet.
Trep_selejt_list::Trep_selejt_list(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("rep_selejt_list"));
    setWindowTitle(asText(1011409, "Bizományosi elszámolás"));
    cb_store = new QComboBox(this);
    cb_store->setObjectName(QStringLiteral("cb_store"));
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    // Without this filter eventFilter would not see the focus leave the customer box.
    ce_customer->installEventFilter(this);
    b_list = new QPushButton(asText(1005044, "Lista"), this);
    b_list->setObjectName(QStringLiteral("b_list"));
    b_exit = new QPushButton(asText(1000142, "Kilép"), this);
    b_exit->setObjectName(QStringLiteral("b_exit"));
    auto *grid = new QGridLayout;
    auto *storeLabel = new TZLabel(asText(1003215, "Store"), this);
    storeLabel->setBuddy(cb_store);
    auto *customerLabel = new TZLabel(asText(1003217, "Customer"), this);
    customerLabel->setBuddy(ce_customer);
    grid->addWidget(storeLabel, 0, 0);
    grid->addWidget(cb_store, 0, 1);
    grid->addWidget(customerLabel, 1, 0);
    grid->addWidget(ce_customer, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_list);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 140);

    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, &Trep_selejt_list::chooseCustomer);
    // Typing drops the chosen customer.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        // textEdited is raised by the user's typing and not by setText, so chooseCustomer can
        // write the chosen name into the box without losing the id.
        m_customerId = 0;
        updateButtons();
    });
    connect(cb_store, &QComboBox::currentIndexChanged, this, &Trep_selejt_list::updateButtons);
    ConnectPartsAction(b_list, this, [this] { b_listClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

// A missing module, an Exception and an inactive dataset all end alike: the list stays empty, the
// index is -1 and the list button stays disabled.
void Trep_selejt_list::FillStores()
{
    cb_store->clear();
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    TDataSource *source = nullptr;
    try {
        source = bd ? bd->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("4"), dm ? dm->CurrentBrandId() : 0,
                                         QStringLiteral("y"))
                    : nullptr;
    } catch (const Exception &) {
        source = nullptr;
    }
    TDataSet *stocks = source ? source->DataSet() : nullptr;
    if (stocks && stocks->Active()) {
        // Without a STOCK_ID column no store is added. Without a DESCRIPTION column the stores are
        // added with empty texts, but still carry their ids as item data.
        const TField *id = stocks->FindField(QStringLiteral("STOCK_ID"));
        const TField *name = stocks->FindField(QStringLiteral("DESCRIPTION"));
        // A server that also lists other kinds says the kind of each.
        const TField *kind = stocks->FindField(QStringLiteral("STORETYPE_ID"));
        for (int r = 0; id && r < stocks->RecordCount(); ++r)
            if (!kind || stocks->ValueAt(r, kind).toInt() == 4)
                cb_store->addItem(name ? stocks->ValueAt(r, name).toString() : QString(), stocks->ValueAt(r, id));
    }
    // The own site id is looked up among the stock ids kept as item data. With own site 7 and the
    // ids 3, 7, 9 index 1 is selected; with 3 and 9 it is index 0.
    const int own = dm ? cb_store->findData(dm->OwnSiteId()) : -1;
    cb_store->setCurrentIndex(own >= 0 ? own : (cb_store->count() > 0 ? 0 : -1));
    updateButtons();
}

// These are the same two conditions that b_listClick checks again, so a change to one belongs in
// the other.
void Trep_selejt_list::updateButtons()
{
    b_list->setEnabled(cb_store->currentIndex() >= 0 && m_customerId > 0);
}

// Reached from the button in the box and from the timer set in eventFilter. The m_choosing flag
// turns away a second call while the chooser is still running. A result of zero or below leaves
// both the id and the text as they were.
void Trep_selejt_list::chooseCustomer()
{
    if (m_choosing)
        return;
    m_choosing = true;
    QString text = ce_customer->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, m_customerId, text, 0);
    m_choosing = false;
    if (chosen > 0) {
        m_customerId = chosen;
        ce_customer->setText(text);
    }
    updateButtons();
}

// The chooser is not run inside the focus event but from a zero timer, after the focus change has
// finished. The timer is bound to this window and lapses if the window is destroyed first. The
// event itself goes on to the base in every case.
bool Trep_selejt_list::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the customer box with a typed name and no customer runs the chooser (not on
    // the way out).
    if (watched == ce_customer && event->type() == QEvent::FocusOut && m_customerId <= 0 &&
        !ce_customer->text().trimmed().isEmpty() && QApplication::focusWidget() != b_exit)
        QTimer::singleShot(0, this, [this] {
            // Checked again because a customer may have been chosen, or the text emptied, between
            // the event and the timer.
            if (m_customerId <= 0 && !ce_customer->text().trimmed().isEmpty())
                chooseCustomer();
        });
    return TZForm::eventFilter(watched, event);
}

void Trep_selejt_list::b_listClick()
{
    // Repeats the button's conditions, since this method is public and can be called without the
    // button.
    if (m_customerId <= 0 || cb_store->currentIndex() < 0)
        return;
    const QVariantMap customer =
        RegisterQueryRow(QStringLiteral("select cus_name, cus_city, cus_address, cus_postcode from customer where "
                                        "cus_id = :cus_id"),
                         {{QStringLiteral("cus_id"), m_customerId}});
    // A column without a value yields an empty text, so the block has four entries whatever the
    // query returned. Name, city, address and postcode must stand in the same order as in the
    // seller's block, because the report prints entry i of both on one line.
    QStringList customerBlock;
    for (const char *field : {"CUS_NAME", "CUS_CITY", "CUS_ADDRESS", "CUS_POSTCODE"})
        customerBlock << customer.value(QString::fromLatin1(field)).toString();
    QStringList sellerBlock;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &site = dm->OwnSiteData();
        sellerBlock << (site.name.isEmpty() ? site.site_name : site.name) << site.city << site.address << site.postcode;
    }
    // The stock id is the item data stored by FillStores. Rows with a zero or negative quantity
    // are left out by the query itself.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select a.art_number, artname(:langid, s.art_id) artname, paramsname('ART_UNIT', :langid, "
                       "a.store_unit_id) unitname, s.quantyty from article a, store s where a.art_id = s.art_id and "
                       "s.quantyty > 0 and s.stock_id = :stockid order by a.art_number"),
        {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("stockid"), cb_store->currentData()}});
    // Each entry holds its cells in the column order of BuildReport: number, name, quantity, unit.
    // The quantity becomes text with two decimals here, so the report handles strings only.
    QList<QStringList> items;
    for (const QVariantMap &row : rows)
        items << QStringList{row.value(QStringLiteral("ART_NUMBER")).toString(),
                             row.value(QStringLiteral("ARTNAME")).toString(),
                             qiro::AmountText(row.value(QStringLiteral("QUANTYTY")).toDouble(), 2),
                             row.value(QStringLiteral("UNITNAME")).toString()};
    // The report stays owned by this method; the print call only borrows the pointer.
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildReport(sellerBlock, customerBlock, items);
    PrintQuickReport(this, report.get(), true);
}

// Sets up the page and stores callbacks that draw later, during the print. They capture their
// values by copy and use no member of the window, so the returned report does not depend on the
// argument lists staying alive.
std::unique_ptr<qiro::report::TZBandReport> Trep_selejt_list::BuildReport(const QStringList &seller,
                                                                          const QStringList &customer,
                                                                          const QList<QStringList> &items) const
{
    const auto mm = [](double v) { return int(std::lround(qiro::report::MmToUnits(v))); };
    const auto text = [](const QRect &rect, const QString &value, bool bold = false, int alignment = 0) {
        return qiro::report::TextElement(rect, value, 9, bold, alignment);
    };
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->Landscape = false;
    report->MarginsMm = QMarginsF(12, 12, 12, 12);
    report->PrintIfEmpty = true;
    // Read after the orientation and the margins are set, as the printable width depends on them.
    const int width = int(report->PrintableRect().width());
    const QString title = asText(1011409, "Bizományosi elszámolás");
    const QString printed = qiro::ShortDateText(asServerToday());
    // Number, name, quantity, unit.
    const int cols[4] = {width * 25 / 100, width * 50 / 100, width * 13 / 100, width * 12 / 100};
    report->PageHeader = [=](TBand &band, int page, int) {
        const int line = mm(4.5);
        band.height = mm(12) + 5 * line + mm(8);
        TBandElement heading = text(QRect(0, 0, width, mm(8)), title, true, 2);
        heading.font.setPointSize(14);
        band.elements << heading;
        const int top = mm(10);
        band.elements << text(QRect(0, top, width / 2, line), asText(1003064, "Eladó"), true)
                      << text(QRect(width / 2, top, width / 2, line), asText(1003065, "Vevő"), true);
        // QStringList::value gives an empty text past the end, so a seller block left empty for
        // want of a data module prints as blank lines.
        for (int i = 0; i < 4; ++i) {
            band.elements << text(QRect(0, top + (i + 1) * line, width / 2, line), seller.value(i))
                          << text(QRect(width / 2, top + (i + 1) * line, width / 2, line), customer.value(i));
        }
        // The captions take the first line and the address the next four, so this line starts five
        // line heights below top.
        const int info = top + 5 * line;
        band.elements << text(QRect(0, info, width / 2, line), asText(2000023, "Nyomtatás dátuma") + u' ' + printed)
                      << text(QRect(width / 2, info, width / 2, line),
                              asText(2000024, "Lapszám:") + u' ' + QString::number(page + 1), false, 1);
        const QString heads[4] = {asText(0, "Cikkszám"), asText(0, "Cikk megnevezés"), asText(0, "M.egység"),
                                  asText(0, "Mennyiség")};
        // The heads in the order of the columns: number, name, quantity, unit.
        const int order[4] = {0, 1, 3, 2};
        // Each head starts where the previous one ended, with the same widths as the item rows, so
        // heads and cells stay aligned.
        int x = 0;
        for (int c = 0; c < 4; ++c) {
            band.elements << text(QRect(x, info + line + mm(2), cols[c], line), heads[order[c]], true, c == 2 ? 1 : 0);
            x += cols[c];
        }
        TBandElement rule;
        rule.kind = TBandElement::Line;
        rule.rect = QRect(0, band.height - 2, width, 1);
        band.elements << rule;
    };
    // Both callbacks hold the same counter through the shared pointer. BeforePrint sets it back,
    // so a second run of the report starts at the first item again.
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [=](TBand &band) {
        // Returning false ends the rows. With no items this happens on the first call, and
        // PrintIfEmpty is what still lets the page be printed.
        if (*next >= items.size())
            return false;
        const QStringList &item = items.at((*next)++);
        band.height = mm(4.5);
        int x = 0;
        for (int c = 0; c < 4; ++c) {
            band.elements << text(QRect(x, 0, cols[c], band.height), item.value(c), false, c == 2 ? 1 : 0);
            x += cols[c];
        }
        return true;
    };
    return report;
}

// The stores are filled before exec, so the window opens with its preselection made.
void ShowConsignmentSettlement(QWidget *owner)
{
    Trep_selejt_list w(owner ? owner : QApplication::activeWindow());
    w.FillStores();
    w.exec();
}
