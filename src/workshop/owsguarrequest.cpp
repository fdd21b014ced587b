/*
 * Edits one warranty request on three pages: head data, jobs with their items, and the log of what
 * was sent and received. LoadRequest fetches head, jobs and items in one server call; SaveHead
 * writes the head back, while job and item edits run in their own editors and are followed by a
 * reload. Three pieces of state tie the methods together: m_loading mutes change handlers during a
 * fill, m_jobId decides which items the filter lets through, and the enabled state of b_ok marks
 * an unsaved head. A request needs a saved head, and so an id, before jobs can be added to it.
 */
#include "workshop/owsguarrequest.h"

#include "admin/worker.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/sites/brands.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehicles/register/vhcform.h"
#include "workshop/guaritemedit.h"
#include "workshop/owswarranty.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace qiro::workshop;

namespace {

// The literals hold accented letters as UTF-8, so they are decoded as such; reading them as
// Latin-1 would garble captions like "Garanciális igény".
QString grText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZCustomNumEdit *grNum(QWidget *parent, const char *name, int decimals, bool readOnly)
{
    TZCustomNumEdit *e = WsNumEdit(parent, name, decimals);
    e->SetReadOnly(readOnly);
    return e;
}

// A maxLength of 0 sets no limit. The send date uses this, since its text comes from LoadRequest
// and is not typed.
TZEdit *grEdit(QWidget *parent, const char *name, int maxLength, bool upper)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upper)
        e->SetCharCase2(TZEdit::ecUpperCase);
    return e;
}

TZComboEdit *grChooserEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->SetCharCase2(TZEdit::ecUpperCase);
    return e;
}

// Builds a grid without in-place editing, its columns in the order of the field and caption pairs.
// The data source is handed over here, so the constructor has to create data sets and sources
// before it builds the pages.
TZcxGridDBTableView *grGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::pair<const char *, const char *>> columns)
{
    auto *tv = new TZcxGridDBTableView(parent);
    tv->setObjectName(QLatin1String(name));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(grText(0, caption));
        // Texts get room to be read; codes and numbers take what their header needs.
        const QString f = QString::fromLatin1(field);
        // The tests run top to bottom and the first hit wins: GENERATED_XML_FILENAME gets 200,
        // SEND_DATE gets 130. Everything else is sized by its caption at 8 pixels a character with
        // a floor of 70, so 20 characters give 160 and 3 characters give 70.
        if (f.contains(QLatin1String("DESCR")) || f.contains(QLatin1String("NAME")) ||
            f.contains(QLatin1String("FILENAME")) || f == QLatin1String("MEMO") ||
            f == QLatin1String("EXCEPTION_STR"))
            column->SetWidth(200);
        else if (f.contains(QLatin1String("DATE")))
            column->SetWidth(130); // a date with its time of day
        else
            column->SetWidth(std::max(70, int(column->Caption().size()) * 8));
    }
    tv->SetDataSource(source);
    return tv;
}

// Reads a field of the current record and gives an invalid QVariant for a null, closed or empty
// set and for an unknown field. Converted, that becomes 0 or an empty string, which is why callers
// can test ids with "> 0" without checking the set first.
QVariant grField(const TDataSet *set, const char *name)
{
    if (!set || !set->Active() || set->IsEmpty())
        return QVariant();
    const TField *field = set->FindField(QLatin1String(name));
    return field ? field->Value() : QVariant();
}

// A date of the head as the window writes it; the time of day of the date read is kept
// while the day stays the same.
QString grDateText(TZDateEdit *edit, const QVariant &loaded)
{
    const TDateTime value = edit->Date();
    if (value == NoDate)
        return QString();
    const QDate day = qiro::ToQDate(value);
    const QDateTime before = loaded.toDateTime();
    // A request loaded with 14:30 on its day is written back with 14:30 if the day was not
    // altered; on another day, or when nothing valid was loaded, the time becomes 00:00:00.
    // Without this, saving an unrelated field would wipe the stored time, because the edit shows
    // the day alone.
    const QDateTime written = before.isValid() && before.date() == day ? before : QDateTime(day, QTime(0, 0));
    return written.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

// Invalid values and years up to 1899 become NoDate, which grDateText turns back into an empty
// text, so a missing date stays missing through load and save.
void grSetDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    edit->SetDate(d.isValid() && d.date().year() > 1899 ? qiro::ToDateTime(d.date()) : NoDate);
}

void grPaintPanel(QFrame *panel, const QColor &colour)
{
    // The colour shows because the constructor turns on setAutoFillBackground for both list
    // panels; a plain child frame would not paint its Window colour.
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
}

} // namespace

// Builds the pages, connects the signals and then loads the request. The order matters: the data
// sets and sources exist before the grids that use them, and the connections are in place before
// LoadRequest so that the first fill also reaches the mirror fields of the jobs page.
Tford_ows_guar_request_frm::Tford_ows_guar_request_frm(int requestId, bool readOnly, QWidget *owner)
    : TZForm(owner), m_requestId(requestId), m_readOnly(readOnly)
{
    SetName(QStringLiteral("ford_ows_guar_request_frm"));
    setWindowTitle(grText(1012502, "Garanciális igény"));
    // Stays set until the first load is done. The fills below fire the same signals as typing, and
    // without this flag a freshly opened request would already count as changed.
    m_loading = true;
    for (auto *set : {&m_jobs, &m_items, &m_sent, &m_sentItems, &m_status}) {
        *set = std::make_unique<TZRpcClientDBDataset>();
        (*set)->SetOwner(this);
    }
    for (auto [source, set] :
         {std::pair{&m_jobsSource, m_jobs.get()}, std::pair{&m_itemsSource, m_items.get()},
          std::pair{&m_sentSource, m_sent.get()}, std::pair{&m_sentItemsSource, m_sentItems.get()},
          std::pair{&m_statusSource, m_status.get()}}) {
        *source = std::make_unique<TDataSource>();
        (*source)->SetDataSet(set);
    }

    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));

    // Base data.
    ts_base = new QWidget(pc);
    ts_base->setObjectName(QStringLiteral("ts_base"));
    lc_site = new TZDBLookupComboBox(ts_base);
    lc_site->SetName(QStringLiteral("lc_site"));
    // The module instance can be null, and the field is then left without a list. The rows of this
    // list also carry the DEALERCODE that SiteChanged copies into the dealer code field.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        lc_site->SetListSource(lists->GetInterfaceDealerCodeDS(QStringLiteral("ford_ows_dealer_code_payload"),
                                                               QStringLiteral("y")));
    lc_site->SetKeyField(QStringLiteral("SITE_ID"));
    lc_site->SetListField(QStringLiteral("SITE_NAME"));
    e_dealer_code = grEdit(ts_base, "e_dealer_code", 10, false);
    e_dealer_code->setReadOnly(true);
    e_guar_request = grEdit(ts_base, "e_guar_request", 30, false);
    de_repair_date = new TZDateEdit(ts_base);
    de_repair_date->setObjectName(QStringLiteral("de_repair_date"));
    e_send_date = grEdit(ts_base, "e_send_date", 0, false);
    e_send_date->setReadOnly(true);
    // The limits of 10 for the plate and the advisor code and 17 for the chassis number match the
    // cuts made with left() when a chooser fills these fields.
    ce_lic_plate = grChooserEdit(ts_base, "ce_lic_plate", 10);
    ce_vin = grChooserEdit(ts_base, "ce_vin", 17);
    e_wkf_number = grEdit(ts_base, "e_wkf_number", 30, false);
    de_cre_date = new TZDateEdit(ts_base);
    de_cre_date->setObjectName(QStringLiteral("de_cre_date"));
    m_car_memo = new QPlainTextEdit(ts_base);
    m_car_memo->setObjectName(QStringLiteral("m_car_memo"));
    ce_advisor = grChooserEdit(ts_base, "ce_advisor", 10);
    ne_car_km = grNum(ts_base, "ne_car_km", 0, false);
    ne_km_after = grNum(ts_base, "ne_km_after", 0, false);
    ne_hours_start = grNum(ts_base, "ne_hours_start", 1, false);
    ne_hours_end = grNum(ts_base, "ne_hours_end", 1, false);
    ce_brand = new TZComboEdit(ts_base);
    ce_brand->setObjectName(QStringLiteral("ce_brand"));
    // The make is picked through the button and not typed, because SaveHead sends m_brandId and
    // not this text; the two have to change together, as they do in ChooseBrandClick.
    ce_brand->SetDirectInput(false);
    ne_part_margin = grNum(ts_base, "ne_part_margin", 2, true);
    ne_labour_hourprice = grNum(ts_base, "ne_labour_hourprice", 2, true);
    // The dealer code is read-only, taken from the site: its own message says it is
    // missing, rather than the focus going to a field nobody can type into.
    for (QObject *required :
         std::initializer_list<QObject *>{lc_site, e_guar_request, de_repair_date, de_cre_date, ce_brand})
        if (TZCustomRequiredField *marker = GetRequiredField(required))
            marker->SetRequired(true);

    auto *base = new QGridLayout(ts_base);
    auto *left = new QFormLayout;
    left->addRow(grText(0, "Telephely"), lc_site);
    left->addRow(grText(0, "Dealer kód"), e_dealer_code);
    left->addRow(grText(0, "Gar. igényszám"), e_guar_request);
    left->addRow(grText(0, "Javítás dátum"), de_repair_date);
    left->addRow(grText(0, "Küldés ideje"), e_send_date);
    left->addRow(grText(0, "Ren&dszám"), ce_lic_plate);
    left->addRow(grText(0, "&Alvázszám"), ce_vin);
    left->addRow(grText(0, "Munkalapszám"), e_wkf_number);
    left->addRow(grText(0, "Nyitás dátum"), de_cre_date);
    auto *right = new QFormLayout;
    right->addRow(grText(0, "Gyártmány"), ce_brand);
    right->addRow(grText(0, "Munkafelvevő kód"), ce_advisor);
    auto *km = new QHBoxLayout;
    km->addWidget(new QLabel(grText(0, "Beérkezéskor"), ts_base));
    km->addWidget(ne_car_km);
    km->addWidget(new QLabel(grText(0, "Átadáskor"), ts_base));
    km->addWidget(ne_km_after);
    right->addRow(grText(0, "Km óra állás"), km);
    auto *hours = new QHBoxLayout;
    hours->addWidget(new QLabel(grText(0, "Beérkezéskor"), ts_base));
    hours->addWidget(ne_hours_start);
    hours->addWidget(new QLabel(grText(0, "Átadáskor"), ts_base));
    hours->addWidget(ne_hours_end);
    right->addRow(grText(0, "Üzemóra állása"), hours);
    auto *margin = new QHBoxLayout;
    margin->addWidget(ne_part_margin);
    margin->addWidget(new QLabel(QStringLiteral("%"), ts_base));
    right->addRow(grText(0, "Garancia árrés"), margin);
    right->addRow(grText(0, "Garanciális óradíj"), ne_labour_hourprice);
    right->addRow(grText(0, "Jármű megjegyzés"), m_car_memo);
    base->addLayout(left, 0, 0);
    base->addLayout(right, 0, 1);
    base->setRowStretch(1, 1);
    pc->addTab(ts_base, grText(0, "Alapadatok"));

    // Jobs and their items.
    ts_jobs = new QWidget(pc);
    ts_jobs->setObjectName(QStringLiteral("ts_jobs"));
    e_h_request = WsShownEdit(ts_jobs, "e_h_request");
    e_h_wkf = WsShownEdit(ts_jobs, "e_h_wkf");
    e_h_plate = WsShownEdit(ts_jobs, "e_h_plate");
    e_h_vin = WsShownEdit(ts_jobs, "e_h_vin");
    auto *mirror = new QHBoxLayout;
    for (auto [caption, edit] :
         {std::pair{"Gar. igényszám", e_h_request}, std::pair{"Workform number", e_h_wkf},
          std::pair{"Rendszám", e_h_plate}, std::pair{"Alvázszám", e_h_vin}}) {
        mirror->addWidget(new QLabel(grText(0, caption), ts_jobs));
        mirror->addWidget(edit, 1);
    }
    p_jobs = new QFrame(ts_jobs);
    p_jobs->setObjectName(QStringLiteral("p_jobs"));
    p_items = new QFrame(ts_jobs);
    p_items->setObjectName(QStringLiteral("p_items"));
    tv_jobs = grGrid(p_jobs, "tv_jobs", m_jobsSource.get(),
                     {{"JOB_ITEM_NO", "Tételszám"},
                      {"CLAIM_TYPE_CODE", "Garancia igény tÍpusa"},
                      {"COMPLAINTCODE", "Hiba kód (DCC)"},
                      {"CONPLIENT_NAME", "Megnevezés"},
                      {"COMPLAINTDESCRIPTION", "Ügyfél panasza (CCC)"},
                      {"OWS_STATUS_NAME", "Állapot"}});
    tv_items = grGrid(p_items, "tv_items", m_itemsSource.get(),
                      {{"ITEM_NO", "Tételszám"},
                       {"ITEMTYPENAME", "Tételtípus"},
                       {"ITEM_CODE", "Kód"},
                       {"DESCRIPTION", "Megnevezés"},
                       {"QUANTYTY", "Mennyiség"},
                       {"QMULTIPLAYER", "Száml. menny."},
                       {"UNITNAME", "Mértékegység"},
                       {"CLAIM_VALUE", "Igényelt érték"},
                       {"RECONCILIATION_QUANTITY", "Elfogadott mennyiség"},
                       {"ACCEPT_VALUE", "Elfogadott érték"}});
    if (TZcxGridDBColumn *accepted = tv_items->ColumnByFieldName(QStringLiteral("ACCEPT_VALUE")))
        accepted->FooterKind = qiro::grid::skSum;
    tv_items->SetFooterVisible(true);
    for (QFrame *panel : {p_jobs, p_items}) {
        panel->setAutoFillBackground(true);
        auto *l = new QVBoxLayout(panel);
        // The 3 pixel margin leaves a strip of the panel visible around the grid. SetActiveList
        // colours that strip to show which list the buttons act on.
        l->setContentsMargins(3, 3, 3, 3);
        l->addWidget(panel == p_jobs ? tv_jobs : tv_items);
    }
    // Focus entering a grid is what makes its list the active one; see eventFilter.
    tv_jobs->installEventFilter(this);
    tv_items->installEventFilter(this);
    auto *lists = new QSplitter(Qt::Vertical, ts_jobs);
    lists->addWidget(p_jobs);
    lists->addWidget(p_items);

    auto *sums = new QGroupBox(ts_jobs);
    auto *sumGrid = new QGridLayout(sums);
    ne_claim_part = grNum(sums, "ne_claim_part", 2, true);
    ne_claim_labour = grNum(sums, "ne_claim_labour", 2, true);
    ne_claim_other = grNum(sums, "ne_claim_other", 2, true);
    ne_claim_sum = grNum(sums, "ne_claim_sum", 2, true);
    ne_accept_part = grNum(sums, "ne_accept_part", 2, true);
    ne_accept_labour = grNum(sums, "ne_accept_labour", 2, true);
    ne_accept_other = grNum(sums, "ne_accept_other", 2, true);
    ne_accept_sum = grNum(sums, "ne_accept_sum", 2, true);
    // The captions and the two field arrays below share one index: position c is shown in column c
    // + 1, since column 0 holds the row labels. A new kind of sum has to be added at the same
    // position in all three, and the loops have to be widened from 4.
    const char *sumCaptions[] = {"Part", "Labour", "Egyéb", "Summma"};
    for (int c = 0; c < 4; ++c)
        sumGrid->addWidget(new QLabel(grText(0, sumCaptions[c]), sums), 0, c + 1);
    sumGrid->addWidget(new QLabel(grText(0, "Igényelt érték"), sums), 1, 0);
    sumGrid->addWidget(new QLabel(grText(0, "Elfogadott érték"), sums), 2, 0);
    const TZCustomNumEdit *const claimed[] = {ne_claim_part, ne_claim_labour, ne_claim_other, ne_claim_sum};
    const TZCustomNumEdit *const accepted[] = {ne_accept_part, ne_accept_labour, ne_accept_other,
                                               ne_accept_sum};
    for (int c = 0; c < 4; ++c) {
        sumGrid->addWidget(const_cast<TZCustomNumEdit *>(claimed[c]), 1, c + 1);
        sumGrid->addWidget(const_cast<TZCustomNumEdit *>(accepted[c]), 2, c + 1);
    }

    b_new = WsButton(ts_jobs, "b_new", 0, QStringLiteral("Új"));
    b_modify = WsButton(ts_jobs, "b_modify", 2050022, QStringLiteral("Modify"));
    b_delete = WsButton(ts_jobs, "b_delete", 1003923, QStringLiteral("Delete"));
    b_view = WsButton(ts_jobs, "b_view", 0, QStringLiteral("Megtekint"));
    b_export = WsButton(ts_jobs, "b_export", 0, QStringLiteral("Exportálás OWS-be"));
    auto *jobButtons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_modify, b_delete, b_view})
        jobButtons->addWidget(b);
    jobButtons->addStretch(1);
    jobButtons->addWidget(b_export);
    auto *jobsLayout = new QVBoxLayout(ts_jobs);
    jobsLayout->addLayout(mirror);
    jobsLayout->addWidget(lists, 1);
    jobsLayout->addWidget(sums);
    jobsLayout->addLayout(jobButtons);
    pc->addTab(ts_jobs, grText(0, "Megrendelt munkák"));

    // History: the sent versions, their items and the status events.
    ts_history = new QWidget(pc);
    ts_history->setObjectName(QStringLiteral("ts_history"));
    tv_sent = grGrid(ts_history, "tv_sent", m_sentSource.get(),
                     {{"VOUCHER_ID", "Azonosító"},
                      {"VOUCHER_DATE", "Dátum"},
                      {"SEND_DATE", "Küldés ideje"},
                      {"SEND_NAME", "Küldő"},
                      {"STORNO_DATE", "Sztornó dátum"},
                      {"STORNO_NAME", "Sztornózta"},
                      {"GENERATED_XML_FILENAME", "XML fájl"}});
    tv_sent_items = grGrid(ts_history, "tv_sent_items", m_sentItemsSource.get(),
                           {{"ITEM_NO", "Tételszám"},
                            {"ART_NUMBER", "Kód"},
                            {"DESCR", "Megnevezés"},
                            {"QMULTIPLAYER", "Száml. menny."},
                            {"QUANTITY", "Mennyiség"},
                            {"ART_UNIT", "Mértékegység"},
                            {"LIST_PRICE", "Egységár"},
                            {"CLAIM_VALUE", "Igényelt érték"},
                            {"EXTERNAL_INVUMBER", "Külső számla szám"},
                            {"CONDITION_CODE", "Hibakód (CC)"},
                            {"MAINITEM", "Hibát okozó alkatrész"},
                            {"MEMO", "Megjegyzés"},
                            {"MODIFY_DATE", "Módosítás dátum"},
                            {"MODIFYUSR", "Módosító ügyintéző"},
                            {"OWS_STATUS", "Állapot"},
                            {"RECONCILIATION_QUANTITY", "Elfogadott mennyiség"},
                            {"ACCEPT_VALUE_PART", "Elfogadott alkatrész"},
                            {"ACCEPT_VALUE_LABOUR", "Elfogadott munkadíj"},
                            {"ACCEPT_VALUE_OTHER", "Elfogadott egyéb"}});
    tv_status = grGrid(ts_history, "tv_status", m_statusSource.get(),
                       {{"SEND_DATE", "Dátum"},
                        {"JOB_ITEM_NO", "Tételszám"},
                        {"DESCRIPTION", "Megnevezés"},
                        {"STATUSNAME", "Állapot"},
                        {"EXCEPTION_STR", "Hiba"},
                        {"RESPONSE_XML_FILENAME", "XML fájl"}});
    b_sent_xml = WsButton(ts_history, "b_sent_xml", 0, QStringLiteral("Elküldött XML fájl lementése"));
    b_received_xml = WsButton(ts_history, "b_received_xml", 0, QStringLiteral("Kapott XML fájl lementése"));
    auto *history = new QVBoxLayout(ts_history);
    auto *sentButtons = new QHBoxLayout;
    sentButtons->addStretch(1);
    sentButtons->addWidget(b_sent_xml);
    auto *statusButtons = new QHBoxLayout;
    statusButtons->addStretch(1);
    statusButtons->addWidget(b_received_xml);
    history->addWidget(tv_sent, 1);
    history->addLayout(sentButtons);
    history->addWidget(tv_sent_items, 1);
    history->addWidget(tv_status, 1);
    history->addLayout(statusButtons);
    pc->addTab(ts_history, grText(0, "Napló"));

    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("Ok"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pc, 1);
    main->addLayout(buttons);

    // Every head field marks the head changed; the key fields show on the jobs page.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{
             e_guar_request, ce_lic_plate, ce_vin, e_wkf_number, ce_advisor, ne_car_km, ne_km_after,
             ne_hours_start, ne_hours_end, de_repair_date, de_cre_date, e_dealer_code, ce_brand})
        connect(edit, &QLineEdit::textChanged, this, [this] { HeadChanged(); });
    // textChanged also fires when code sets the text, so the vehicle, make and advisor choosers
    // mark the head changed simply by filling their fields.
    connect(m_car_memo, &QPlainTextEdit::textChanged, this, [this] { HeadChanged(); });
    connect(lc_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] { SiteChanged(); });
    // This copying does not look at m_loading, so the jobs page shows the same request number,
    // workform number, plate and chassis number after a load as after typing.
    for (auto [from, to] : {std::pair{static_cast<QLineEdit *>(e_guar_request), e_h_request},
                            std::pair{static_cast<QLineEdit *>(e_wkf_number), e_h_wkf},
                            std::pair{static_cast<QLineEdit *>(ce_lic_plate), e_h_plate},
                            std::pair{static_cast<QLineEdit *>(ce_vin), e_h_vin}})
        connect(from, &QLineEdit::textChanged, to, &QLineEdit::setText);
    connect(ce_lic_plate, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseVehicleClick(false); });
    connect(ce_vin, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseVehicleClick(true); });
    connect(ce_brand, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseBrandClick(); });
    connect(ce_advisor, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseAdvisorClick(); });
    // currentChanged arrives after the tab has already switched, so PageChanging cannot veto the
    // move and has to switch back instead.
    connect(pc, &QTabWidget::currentChanged, this, [this](int index) { PageChanging(index); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_export, &QPushButton::clicked, this, [this] { b_exportClick(); });
    connect(b_sent_xml, &QPushButton::clicked, this, [this] { b_sent_xmlClick(); });
    connect(b_received_xml, &QPushButton::clicked, this, [this] { b_received_xmlClick(); });
    connect(tv_jobs, &QAbstractItemView::doubleClicked, this, [this] {
        // The list is made active first because the enabled state of the buttons depends on it. A
        // double click then edits the job where that is allowed and otherwise shows it.
        SetActiveList(false);
        if (b_modify->isEnabled())
            b_modifyClick();
        else if (b_view->isEnabled())
            b_viewClick();
    });
    m_jobs->AfterScroll = [this](TDataSet *) { JobScrolled(); };
    m_items->AfterScroll = [this](TDataSet *) {
        if (!m_loading)
            UpdateButtons();
    };
    // The filter reads m_jobId at the moment it runs and not the current row of m_jobs. Whoever
    // changes m_jobId must therefore switch the filter off and on again, or the grid keeps the
    // items of the previous job. A row without the job field is rejected.
    m_items->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        const TField *job = set->FindField(QStringLiteral("GUAR_TEMP_JOB_ID"));
        accept = job && job->AsInteger() == m_jobId;
    };
    // Moving in the list of sent versions fetches the items of that version from the server, so
    // each scroll costs a call. With an empty list the id is 0. The download button follows the
    // row: it is on when the row names a file.
    m_sent->AfterScroll = [this](TDataSet *) {
        const int sent = grField(m_sent.get(), "VOUCHER_ID").toInt();
        try {
            m_sentItems->LoadJsonResult(WsCall(QStringLiteral("service.get_guar_history_items"), {sent}));
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
        b_sent_xml->setEnabled(
            !grField(m_sent.get(), "GENERATED_XML_FILENAME").toString().trimmed().isEmpty());
    };
    m_status->AfterScroll = [this](TDataSet *) {
        b_received_xml->setEnabled(
            !grField(m_status.get(), "RESPONSE_XML_FILENAME").toString().trimmed().isEmpty());
    };

    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // Read-only disables the whole head page and hides OK. PageChanging and done both test whether
    // OK is visible, so a read-only window neither blocks the tabs nor asks about saving.
    ts_base->setEnabled(!m_readOnly);
    b_ok->setVisible(!m_readOnly);
    b_sent_xml->setEnabled(false);
    b_received_xml->setEnabled(false);
    LoadRequest();
    SetActiveList(false);
    m_loading = false;
    // Set after the load as the starting point for change tracking: from here on an enabled OK
    // means that the head has unsaved changes.
    b_ok->setEnabled(false);
    UpdateButtons();
    FinishCreate();
}

Tford_ows_guar_request_frm::~Tford_ows_guar_request_frm()
{
    // The data sets go before their sources; no scroll reaches a half-destroyed window.
    for (auto *set : {m_jobs.get(), m_items.get(), m_sent.get(), m_sentItems.get(), m_status.get()}) {
        set->AfterScroll = nullptr;
        set->OnFilterRecord = nullptr;
    }
}

// Fetches the whole request again and is used both on opening and after every job or item change.
// It restores the position in both lists, recomputes the sums and leaves the typed head fields
// alone on later calls. When the server call fails, the error is shown and the window keeps what
// it had.
void Tford_ows_guar_request_frm::LoadRequest()
{
    // The previous value is put back at the end instead of false, because the constructor calls
    // this while its own loading phase is still running.
    const bool wasLoading = m_loading;
    m_loading = true;
    QVariant reply;
    try {
        reply = WsCall(QStringLiteral("service.get_guar_temp"), {m_requestId, 1});
    } catch (const std::exception &e) {
        m_loading = wasLoading;
        WsShowError(this, e);
        return;
    }
    TZRpcClientDBDataset head;
    head.LoadJsonResult(JsonReadVar(reply, QStringLiteral("header")));
    if (head.Active() && !head.IsEmpty()) {
        // The link to the workform, the status and the send date are refreshed on every load, as
        // an export or another step on the server may change them. The first decides in
        // UpdateButtons whether rows may be added or deleted.
        m_wkfId = grField(&head, "WKF_ID").toInt();
        m_headStatus = grField(&head, "STATUS").toInt();
        e_send_date->setText([&] {
            const QDateTime sent = grField(&head, "SEND_DATE").toDateTime();
            return sent.isValid() ? sent.toString(QStringLiteral("yyyy.MM.dd hh:mm")) : QString();
        }());
    }
    // The head's fields are filled only when the window opens: a reload after a job or
    // an item changed must not undo what is typed.
    if (!property("headFilled").toBool()) {
        setProperty("headFilled", true);
        // A site id of 0 or less becomes a null key, meaning no site chosen. As m_loading is set,
        // SiteChanged returns at once, so the dealer code shown is the one stored with the head
        // and not the one now in the site list.
        lc_site->SetKeyValue(grField(&head, "SITE_ID").toInt() > 0 ? grField(&head, "SITE_ID") : QVariant());
        e_dealer_code->setText(grField(&head, "DEALER_CODE").toString());
        e_guar_request->setText(grField(&head, "GUAR_REQUEST").toString());
        // The value as loaded is kept beside the edit, because grDateText needs its time of day
        // when saving. The opening date is handled the same way through m_openDate.
        m_repairDate = grField(&head, "REPAIR_DATE");
        grSetDate(de_repair_date, m_repairDate);
        ce_lic_plate->setText(grField(&head, "LIC_PLATE_NUM").toString());
        ce_vin->setText(grField(&head, "VIN_NUMBER").toString());
        e_wkf_number->setText(grField(&head, "WKF_NUMBER").toString());
        m_openDate = grField(&head, "CRE_DATE");
        grSetDate(de_cre_date, m_openDate);
        m_car_memo->setPlainText(grField(&head, "CAR_MEMO").toString());
        ce_advisor->setText(grField(&head, "ADVISOR_CODE").toString());
        ne_car_km->SetValue(grField(&head, "CAR_KM").toDouble());
        ne_km_after->SetValue(grField(&head, "KM_NO_AFTER_REPAIR").toDouble());
        ne_hours_start->SetValue(grField(&head, "ENGINE_HOURS_START").toDouble());
        ne_hours_end->SetValue(grField(&head, "ENGINE_HOURS_END").toDouble());
        m_brandId = grField(&head, "BRAND_ID").toInt();
        ce_brand->setText(grField(&head, "BRAND").toString());
        if (m_brandId <= 0) {
            // A new request is for the session's make.
            m_brandId = WsBrandId();
            ce_brand->setText(WsBrandName());
        }
        ne_part_margin->SetValue(grField(&head, "PART_MARGIN").toDouble());
        ne_labour_hourprice->SetValue(grField(&head, "LABOUR_HOURPRICE").toDouble());
    }

    // The position has to be read before the sets are reloaded. The job comes from m_jobId and not
    // from the grid, so a caller can steer the reload: b_newClick stores the id of the new job
    // there, and b_deleteClick stores 0.
    const int job = m_jobId, item = CurrentItemId();
    // The filter is off while the items load and are summed, so the totals cover the items of the
    // entire request and not just those of the current job.
    m_items->SetFiltered(false);
    m_jobs->LoadJsonResult(JsonReadVar(reply, QStringLiteral("jobs")));
    m_items->LoadJsonResult(JsonReadVar(reply, QStringLiteral("items")));
    ComputeSums();
    m_items->SetFiltered(true);
    Relocate(m_jobs.get(), "GUAR_TEMP_JOB_ID", job);
    // Relocate may have landed on another job, for instance the first one after a deletion, so the
    // id is read back. JobScrolled does nothing while m_loading is set, which is why the filter is
    // rerun by hand here. Only then can the former item be looked for among the rows of this job.
    m_jobId = grField(m_jobs.get(), "GUAR_TEMP_JOB_ID").toInt();
    m_items->SetFiltered(false);
    m_items->SetFiltered(true);
    Relocate(m_items.get(), "ITEM_ID", item);
    m_loading = wasLoading;
    UpdateButtons();
}

// Moves to the row with the given id, or to the first row when the id is 0 or no longer there, as
// after a deletion. An empty or closed set is left untouched.
void Tford_ows_guar_request_frm::Relocate(TZRpcClientDBDataset *set, const char *key, int id)
{
    if (!set->Active() || set->IsEmpty())
        return;
    if (id <= 0 || !set->Locate(QLatin1String(key), id, 0))
        set->First();
}

// Sums by item type over all items of the request: parts, labour, and every other type
// but the notes (type 8).
void Tford_ows_guar_request_frm::ComputeSums()
{
    double claim[3] = {0, 0, 0}, accept[3] = {0, 0, 0};
    TDataSet *set = m_items.get();
    const TField *type = set->Active() ? set->FindField(QStringLiteral("WITEMTYPE")) : nullptr;
    const TField *claimed = set->Active() ? set->FindField(QStringLiteral("CLAIM_VALUE")) : nullptr;
    const TField *accepted = set->Active() ? set->FindField(QStringLiteral("ACCEPT_VALUE")) : nullptr;
    for (int r = 0; type && r < set->RecordCount(); ++r) {
        const int t = set->ValueAt(r, type).toInt();
        if (t == 8)
            continue;
        // Type 1 counts as parts, type 2 as labour and the rest as other. With claims of 100 for
        // type 1, 50 for type 2, 20 for type 5 and 30 for type 8, the fields show 100, 50 and 20
        // with a sum of 170, the note being skipped. Without items every sum is set to 0.
        const int kind = t == 1 ? 0 : t == 2 ? 1 : 2;
        claim[kind] += claimed ? set->ValueAt(r, claimed).toDouble() : 0;
        accept[kind] += accepted ? set->ValueAt(r, accepted).toDouble() : 0;
    }
    ne_claim_part->SetValue(claim[0]);
    ne_claim_labour->SetValue(claim[1]);
    ne_claim_other->SetValue(claim[2]);
    ne_claim_sum->SetValue(claim[0] + claim[1] + claim[2]);
    ne_accept_part->SetValue(accept[0]);
    ne_accept_labour->SetValue(accept[1]);
    ne_accept_other->SetValue(accept[2]);
    ne_accept_sum->SetValue(accept[0] + accept[1] + accept[2]);
}

// Makes the item list follow the job the user moved to. The id must be stored before the filter is
// switched back on, since switching it is what tests the rows against the new job. During a load
// LoadRequest does this itself.
void Tford_ows_guar_request_frm::JobScrolled()
{
    if (m_loading)
        return;
    m_jobId = grField(m_jobs.get(), "GUAR_TEMP_JOB_ID").toInt();
    m_items->SetFiltered(false);
    m_items->SetFiltered(true);
    UpdateButtons();
}

int Tford_ows_guar_request_frm::CurrentJobId() const
{
    return grField(m_jobs.get(), "GUAR_TEMP_JOB_ID").toInt();
}

int Tford_ows_guar_request_frm::CurrentItemId() const
{
    return grField(m_items.get(), "ITEM_ID").toInt();
}

// Decides whether New, Modify, Delete and View act on jobs or on items, and shows it by a red
// frame. The choice is kept in m_itemsActive and not taken from the focus, because clicking a
// button moves the focus away from the grid.
void Tford_ows_guar_request_frm::SetActiveList(bool items)
{
    m_itemsActive = items;
    const QColor face = QApplication::palette().color(QPalette::Button);
    grPaintPanel(p_jobs, items ? face : QColor(Qt::red));
    grPaintPanel(p_items, items ? QColor(Qt::red) : face);
    UpdateButtons();
}

// The one place that derives the buttons' state from the request, the active list and its current
// row. Call it after changing any of these. A request linked to a workform can still have its rows
// modified, but none added or deleted.
void Tford_ows_guar_request_frm::UpdateButtons()
{
    const bool editable = !m_readOnly;
    const bool linked = m_wkfId > 0;
    const int current = m_itemsActive ? CurrentItemId() : CurrentJobId();
    b_modify->setEnabled(current > 0 && editable);
    b_delete->setEnabled(current > 0 && editable && !linked);
    b_view->setEnabled(current > 0);
    // An item needs a job to belong to, and a job needs a request that already has an id. In a new
    // request the button therefore stays off until SaveHead has succeeded.
    b_new->setEnabled(editable && !linked && (m_itemsActive ? m_jobId > 0 : m_requestId > 0));
    b_export->setEnabled(m_requestId > 0);
}

// Only notes which grid received the focus; the event is passed on, so the grid still handles it
// normally.
bool Tford_ows_guar_request_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == tv_jobs || watched == tv_items))
        SetActiveList(watched == tv_items);
    return TZForm::eventFilter(watched, event);
}

// The enabled OK button doubles as the flag for unsaved head data: PageChanging and done read it,
// and SaveHead clears it. Enabling the button for any other reason would lock the tabs and bring
// up the save question.
void Tford_ows_guar_request_frm::HeadChanged()
{
    if (!m_loading && !m_readOnly)
        b_ok->setEnabled(true);
}

// Derives the dealer code from the chosen site. With no site, or one not in the list, the code
// becomes empty and SaveHead refuses the head.
void Tford_ows_guar_request_frm::SiteChanged()
{
    if (m_loading)
        return;
    QString code;
    // LocateKey puts the list on the row of the chosen site; the field read next belongs to
    // whatever row is current, so the two steps belong together.
    if (!lc_site->KeyValue().isNull() && lc_site->LocateKey())
        if (TField *field = lc_site->ListDataSet()->FindField(QStringLiteral("DEALERCODE")))
            code = field->AsString();
    e_dealer_code->setText(code.left(10));
    // Needed besides the text signal, because two sites may share a dealer code; the text then
    // does not change and no signal marks the head.
    HeadChanged();
}

// Opens the vehicle chooser from either field and fills both plate and chassis number from the
// choice. The vehicle's id only tells whether something was chosen; the request keeps the two
// texts.
void Tford_ows_guar_request_frm::ChooseVehicleClick(bool byVin)
{
    // Just the value of the field whose button was pressed is passed on. Sending the other one too
    // could tie the search to the old vehicle when the user is looking for a different one.
    QString vin = byVin ? ce_vin->text().trimmed() : QString();
    QString plate = byVin ? QString() : ce_lic_plate->text().trimmed();
    QString spare, guid;
    const int car = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, true,
                                  false, ce_brand);
    if (car <= 0)
        return;
    ce_lic_plate->setText(plate.toUpper().left(10));
    ce_vin->setText(vin.toUpper().left(17));
}

void Tford_ows_guar_request_frm::ChooseBrandClick()
{
    // Every make is listed, the request's own one current.
    QString name;
    const int brand =
        SearchBrand(m_brandId, name, false, false, false, true, false, QStringLiteral("N"), false);
    // Picking the same make again counts as no change, so it does not mark the head as unsaved.
    if (brand <= 0 || brand == m_brandId)
        return;
    m_brandId = brand;
    ce_brand->setText(name);
}

void Tford_ows_guar_request_frm::ChooseAdvisorClick()
{
    QString name;
    const int worker =
        ChooseWorker(3, QString(), false, false, &name, nullptr, nullptr, false, true, 0, QString());
    if (worker <= 0)
        return;
    try {
        // The code is asked for the worker together with the make shown in the head. If the call
        // throws, setText is not reached and the former advisor code stays.
        ce_advisor->setText(WsCall(QStringLiteral("service.get_worker_codes"), {worker, ce_brand->text(), 0})
                                .toString()
                                .toUpper()
                                .left(10));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Runs after each switch of page. An unsaved head sends the user back to m_page, the last page
// accepted; this keeps the job and export buttons from being used while the head on screen differs
// from the stored one.
void Tford_ows_guar_request_frm::PageChanging(int index)
{
    // Unsaved head changes keep the base-data page open.
    if (b_ok->isVisible() && b_ok->isEnabled() && index != m_page) {
        // Without the blocker, switching back would emit currentChanged and call this method again
        // from within itself.
        const QSignalBlocker block(pc);
        pc->setCurrentIndex(m_page);
        return;
    }
    m_page = index;
    if (pc->widget(index) == ts_history)
        LoadHistory();
}

// Loads the log anew each time its page is opened, so the outcome of an export shows without
// reopening the window. It is looked up by the request number in the head and not by the request's
// id.
void Tford_ows_guar_request_frm::LoadHistory()
{
    try {
        const QVariant reply =
            WsCall(QStringLiteral("service.get_guar_history"), {e_guar_request->text().trimmed()});
        m_status->LoadJsonResult(JsonReadVar(reply, QStringLiteral("status")));
        m_sent->LoadJsonResult(JsonReadVar(reply, QStringLiteral("head")));
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    if (m_sent->Active() && !m_sent->IsEmpty())
        m_sent->First();
    else if (m_sentItems->Active())
        m_sentItems->Close();
    // Called directly because an empty list has no scroll to trigger it; the handler then still
    // runs and turns the download button off. The status list below is treated the same way for
    // the same reason.
    m_sent->AfterScroll(m_sent.get());
    if (m_status->Active() && !m_status->IsEmpty())
        m_status->First();
    m_status->AfterScroll(m_status.get());
}

// Checks and writes the head, returning true only when the server gave back a positive id. On any
// failure the message is already shown, and OK stays enabled, so the user stays on the page with
// the typed data intact and can try again.
bool Tford_ows_guar_request_frm::SaveHead()
{
    if (!RequiredFieldsFilled(ts_base))
        return false;
    if (e_dealer_code->text().trimmed().isEmpty()) {
        WsMessage(1012940, QStringLiteral("Hiányzik a dealer kód!"));
        return false;
    }
    QVariant doc;
    JsonNewObject(doc);
    // The status goes back as it was last read, since the window has no field for it. The send
    // date is left out altogether. A site key that is null would be sent as 0.
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral("pid"), m_requestId},
        {QStringLiteral("psite_id"), lc_site->KeyValue().toInt()},
        {QStringLiteral("pdealer_code"), e_dealer_code->text().trimmed()},
        {QStringLiteral("pguar_request"), e_guar_request->text().trimmed()},
        {QStringLiteral("prepair_date"), grDateText(de_repair_date, m_repairDate)},
        {QStringLiteral("plic_plate_num"), ce_lic_plate->text().trimmed().toUpper()},
        {QStringLiteral("pvin_number"), ce_vin->text().trimmed().toUpper()},
        {QStringLiteral("pwkf_number"), e_wkf_number->text().trimmed()},
        {QStringLiteral("pcre_date"), grDateText(de_cre_date, m_openDate)},
        {QStringLiteral("pcar_memo"), m_car_memo->toPlainText()},
        {QStringLiteral("padvisor_code"), ce_advisor->text().trimmed().toUpper()},
        {QStringLiteral("pcar_km"), ne_car_km->AsInteger()},
        {QStringLiteral("pkm_no_after_repair"), ne_km_after->AsInteger()},
        {QStringLiteral("pengine_hours_start"), ne_hours_start->Value()},
        {QStringLiteral("pengine_hours_end"), ne_hours_end->Value()},
        {QStringLiteral("pbrand_id"), m_brandId},
        {QStringLiteral("ppart_margin"), ne_part_margin->Value()},
        {QStringLiteral("plabour_hourprice"), ne_labour_hourprice->Value()},
        {QStringLiteral("status"), m_headStatus}};
    for (const auto &v : values)
        JsonPut(doc, v.first, v.second);
    int id = 0;
    try {
        id = WsCall(QStringLiteral("service.write_request_head"), {doc}).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    // The server answers 0 when it did not take the head (a field it needs is missing,
    // or the request was deleted meanwhile); the person must learn that nothing was saved.
    if (id <= 0) {
        WsMessage(-1, QStringLiteral("A garanciális igény fejadatai nem lettek mentve: a szerver nem fogadta el őket "
                                     "(hiányzó adat, vagy az igényt közben törölték)."));
        return false;
    }
    // For a new request this is where it gets its id; later saves send that id as pid. It must be
    // set before UpdateButtons, which turns on New and Export by it.
    m_requestId = id;
    m_changed = true;
    b_ok->setEnabled(false);
    UpdateButtons();
    return true;
}

// OK saves and moves on to the jobs; it does not close the window. The page switch gets through
// because SaveHead has just disabled OK, which PageChanging would otherwise take as a sign of
// unsaved data.
void Tford_ows_guar_request_frm::b_okClick()
{
    if (!SaveHead())
        return;
    pc->setCurrentWidget(ts_jobs);
}

// Copies the current record into a map under the data set's own field names, so the job editor can
// work on it without touching the set. The map is empty when there is no record.
QVariantMap Tford_ows_guar_request_frm::CurrentRow(TZRpcClientDBDataset *set) const
{
    QVariantMap row;
    if (!set->Active() || set->IsEmpty())
        return row;
    for (int i = 0; i < set->FieldCount(); ++i)
        row.insert(set->Fields(i)->FieldName(), set->Fields(i)->Value());
    return row;
}

// The job editor belongs to the repair order's area; until that area is there the
// opener registry says the function is not available.
bool Tford_ows_guar_request_frm::EditJob(QVariantMap &row, bool viewOnly)
{
    // The address of the row travels as a void pointer, so the registered opener has to cast it
    // back to exactly QVariantMap and must not keep it after returning. The editor hands its
    // results back through the same map. False means that there is nothing to reload.
    return TModuleOpeners::Call(this, QStringLiteral("EditOwsGuarJob"),
                                {QVariant::fromValue<void *>(&row), viewOnly}, QStringLiteral("service"));
}

// Adds a job or an item, depending on the active list. The check of the button's state repeats the
// rules of UpdateButtons at this point, whichever way the method was reached.
void Tford_ows_guar_request_frm::b_newClick()
{
    if (!b_new->isEnabled())
        return;
    if (!m_itemsActive) {
        // The proposed number is the highest one in use plus 1: jobs 1, 2 and 5 give 6, so gaps
        // are not filled. An empty list gives 1.
        int next = 0;
        const TField *no = m_jobs->Active() ? m_jobs->FindField(QStringLiteral("JOB_ITEM_NO")) : nullptr;
        for (int r = 0; no && r < m_jobs->RecordCount(); ++r)
            next = std::max(next, m_jobs->ValueAt(r, no).toInt());
        QVariantMap row{{QStringLiteral("guar_temp_job_id"), 0},
                        {QStringLiteral("voucher_id"), m_requestId},
                        {QStringLiteral("job_item_no"), next + 1}};
        if (!EditJob(row, false))
            return;
        // The editor has put the id of the new job into the row. Storing it before the reload
        // makes LoadRequest stop on that job and show its items.
        m_jobId = row.value(QStringLiteral("guar_temp_job_id")).toInt();
        LoadRequest();
        return;
    }
    // The item id 0 stands for a new item, in contrast to b_modifyClick, which passes the current
    // one.
    if (EditGuarRequestItemOf(m_requestId, 0, m_jobId, false, this))
        LoadRequest();
}

void Tford_ows_guar_request_frm::b_modifyClick()
{
    if (!b_modify->isEnabled())
        return;
    if (!m_itemsActive) {
        QVariantMap row = CurrentRow(m_jobs.get());
        if (EditJob(row, false))
            LoadRequest();
        return;
    }
    if (EditGuarRequestItemOf(m_requestId, CurrentItemId(), m_jobId, false, this))
        LoadRequest();
}

// Uses the same editors in view-only mode. Nothing can have changed afterwards, so there is no
// reload.
void Tford_ows_guar_request_frm::b_viewClick()
{
    if (!b_view->isEnabled())
        return;
    if (!m_itemsActive) {
        QVariantMap row = CurrentRow(m_jobs.get());
        EditJob(row, true);
        return;
    }
    EditGuarRequestItemOf(m_requestId, CurrentItemId(), m_jobId, true, this);
}

// Deletes the current job or item after a question. The id is read before the question and checked
// again, so no call goes out for a missing row. A server error leaves the lists as they were.
void Tford_ows_guar_request_frm::b_deleteClick()
{
    if (!b_delete->isEnabled())
        return;
    const int id = m_itemsActive ? CurrentItemId() : CurrentJobId();
    if (id <= 0 || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    try {
        WsCall(m_itemsActive ? QStringLiteral("service.delete_request_item")
                             : QStringLiteral("service.delete_request_job"),
               {id});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The deleted job must not be looked for again; with 0 the reload goes to the first remaining
    // job. A deleted item needs no such step, since Relocate falls back to the first row when it
    // cannot find the id.
    if (!m_itemsActive)
        m_jobId = 0;
    LoadRequest();
}

void Tford_ows_guar_request_frm::b_exportClick()
{
    if (m_requestId <= 0)
        return;
    // The export gets just the id, so it works from the stored request. PageChanging keeps this
    // page closed while the head has unsaved changes.
    SendClaimToOws(m_requestId);
    // The send time and the job statuses are the server's.
    LoadRequest();
}

void Tford_ows_guar_request_frm::b_sent_xmlClick()
{
    const QString file = grField(m_sent.get(), "GENERATED_XML_FILENAME").toString().trimmed();
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !file.isEmpty())
        dm->DownloadServerFile(this, file, true, false);
}

void Tford_ows_guar_request_frm::b_received_xmlClick()
{
    const QString file = grField(m_status.get(), "RESPONSE_XML_FILENAME").toString().trimmed();
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !file.isEmpty())
        dm->DownloadServerFile(this, file, true, false);
}

// Closing passes through here for both OK-like and cancelling results, so the question about
// unsaved changes sits in one place. Answering no closes the window and drops the typed head data.
void Tford_ows_guar_request_frm::done(int result)
{
    if (!m_closing && b_ok->isVisible() && b_ok->isEnabled()) {
        if (WsAsk(1002275, QStringLiteral("Menti a változásokat?"))) {
            // If saving fails the window stays open, as the base class is not called; the user can
            // correct the data or close again and answer no.
            if (!SaveHead())
                return;
        }
    }
    // Set only once closing is certain, so a repeated call does not ask again, while a failed save
    // still leaves the question active for the next attempt.
    m_closing = true;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

namespace qiro::workshop {

// Runs the window modally, over the active window when no owner is given. requestId is both input
// and output: a caller that opened a new request gets the id assigned on saving, and the value is
// left alone when nothing was saved.
bool ShowOwsGuarRequest(int &requestId, bool readOnly, QWidget *owner)
{
    Tford_ows_guar_request_frm w(requestId, readOnly, owner ? owner : QApplication::activeWindow());
    w.exec();
    if (w.Changed())
        requestId = w.RequestId();
    return w.Changed();
}

} // namespace qiro::workshop
