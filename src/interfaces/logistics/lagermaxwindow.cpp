/*
 * Runs the exchange with the server's LagermaxInterface methods from a window with one tab per
 * list. One table describes the columns and server methods of each tab, a second its send or
 * download, and both are indexed by TList, so their order must follow the enum. A refresh first
 * lets the server check or write the downloaded reports where the list has such a method, then
 * fetches the rows, turns check codes into texts for arrivals and completed transports, and loads
 * the tab's dataset, which the grid shows through its data source. A send or download reports its
 * count and ends with such a refresh. The combined run gathers the count messages in m_log and
 * shows them together.
 */
#include "interfaces/logistics/lagermaxwindow.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

using TList = TFrmlagermax_interface::TList;

// What the constructor needs to build a tab and RefreshList needs to fill it. The strings are
// plain literals, so copying an entry copies only pointers and the column list.
struct TLmList
{
    const char *tabName;
    int tabTextId;
    const char *tabCaption;
    const char *getMethod;
    // Called before getMethod at each refresh. It also decides the tab's buttons: with a method
    // the tab gets a check and a write button, without one a single refresh button.
    const char *processMethod; // empty: a plain list
    QList<qiro::masterdata::TRegisterColumn> columns;
};

// Field names are plain ASCII, but captions hold accented letters and must be read as UTF-8.
qiro::masterdata::TRegisterColumn lmColumn(const char *field, int textId, const char *caption, bool visible = true)
{
    qiro::masterdata::TRegisterColumn c;
    // Upper case matches the look-up of OWN_ORDER_NUMBER in btn_ncarview_registClick.
    // lmReplaceCodes works on the raw result instead and compares names in lower case.
    c.field = QString::fromLatin1(field).toUpper();
    c.textId = textId;
    c.caption = QString::fromUtf8(caption);
    c.visible = visible;
    return c;
}

// Position i describes TList(i). A new list needs its entry at the same position here, in
// lmExchange and in the exchangeCaptions of the constructor. The table is static, so the returned
// reference stays valid.
const std::array<TLmList, TList::ListCount> &lmLists()
{
    using qiro::masterdata::TRegisterColumn;
    const TRegisterColumn order = lmColumn("own_order_number", 2205018, "Rendelés szám");
    const TRegisterColumn factory = lmColumn("factory_order_number", 1006075, "Gyári rendelésszám");
    const TRegisterColumn model = lmColumn("model_name", 1004001, "Model");
    const TRegisterColumn design = lmColumn("design_name", 1004517, "Kivitel");
    const TRegisterColumn motor = lmColumn("motor_name", 1000712, "Motortípus");
    const TRegisterColumn from = lmColumn("transport_from", 2205030, "Szállítás honnan");
    const TRegisterColumn to = lmColumn("transport_to", 2205031, "Szállítás hova");
    const TRegisterColumn location = lmColumn("curren_location", 2205097, "Aktuális hely");
    const TRegisterColumn remark = lmColumn("error_code", 0, "Megjegyzés");
    // The error_code columns show the text that lmReplaceCodes puts in place of the code. The
    // hidden before_recived_date belongs to the arrivals, whose code 3 quotes that date in its
    // text.
    static const std::array<TLmList, TList::ListCount> lists{{
        {"TS_regist", 2003068, "Új jármüvek regiszrálása", "LagermaxGetVehiclesForRegistration", "",
         {order, factory, lmColumn("vin_number", 1001425, "Alvázszám"), lmColumn("model_code", 1002292, "Modell kód"),
          model, design, motor}},
        {"ts_recivhc", 2003069, "Lagermaxba beérkezések", "LagermaxGetReceivedVHCs", "LagermaxProcessReceivedVHCs",
         {lmColumn("vin", 1001425, "Alvázszám"), lmColumn("vhc_recived_date", 1000293, "Dátum"),
          lmColumn("damage_flag", 2003073, "Sérülés"), lmColumn("before_recived_date", 0, "", false),
          lmColumn("recived_damages", 2003074, "Beérkezett sérülések"), remark, order, factory,
          lmColumn("customer_status", 2102582, "Vevői státusz"), lmColumn("customer_name", 1003122, "vevő"), model,
          design, motor}},
        {"ts_tradam", 2003070, "Szálítási sérülések", "LagermaxGetReceivedDamages", "LagermaxProcessReceivedDamages",
         {lmColumn("vin", 1001425, "Alvázszám"), lmColumn("damage_date", 1000293, "Dátum"),
          lmColumn("first_recived", 2003075, "Beérkezés dátum"), lmColumn("article_damage_code", 2003076, "Sérült alkatrész"),
          lmColumn("damage_code", 2003077, "Sérülés típusa"), lmColumn("damage_place_code", 2003078, "Sérülés helye"),
          order, factory, model, design, motor}},
        {"ts_trareq", 2003071, "Szálítási kérések küldés", "LagermaxGetTransportRequests", "",
         {lmColumn("shipment_order_no", 2003079, "Szálítási rendelés szám"), order, factory,
          lmColumn("vin_number", 1001425, "Alvázszám"), lmColumn("storno_string", 2003080, "Storno"), from, to,
          location, model, design, motor}},
        {"ts_traend", 2003072, "Befejezett szálítások", "LagermaxGetTransportEnds", "LagermaxProcessTransportEnds",
         {order, factory, lmColumn("vin", 1001425, "Alvázszám"), lmColumn("transport_status", 2003081, "Szálítás státusza"),
          lmColumn("transport_end_date", 1000293, "Dátum"), lmColumn("location_name", 2205143, "Dealer"), remark, from,
          to, location, model, design, motor}},
        {"ts_intrastat", 2060277, "Intrastat adatok", "LagermaxGetVehiclesForIntrastat", "",
         {order, factory, lmColumn("model_code", 1002292, "Modell kód"), model,
          lmColumn("factory_country", 2060279, "Gyártó ország"), lmColumn("buyer_country", 2060280, "Üzlet országa"),
          lmColumn("clo_country", 2060281, "Vám országa"), lmColumn("terms_of_delivery", 2060282, "Szálítási feltételek"),
          lmColumn("filing_prefix", 1003071, "Számla szám"), lmColumn("create_date", 2050132, "Kiállítás dátuma"),
          lmColumn("inv_value", 2060283, "Termék értéke"), design, motor}},
    }};
    return lists;
}

// The count returned by the method is appended directly to the message, so each message ends the
// way it should read before a number.
struct TLmExchange
{
    const char *method;
    int textId;
    const char *message;
};

// The send or download of a list and its count message.
const TLmExchange *lmExchange(TList list)
{
    // The entries follow TList, where TransportRequests comes before TransportEnds; that is why
    // text id 2003086 stands above 2003085.
    static const TLmExchange exchanges[] = {
        {"LagermaxRegistrationsSend", 2003082, "Regisztrálásra elküldött record szám: "},
        {"LagermaxDownloadReceivedVHCs", 2003083, "Beérkezett beérkezések száma : "},
        {"LagermaxDownloadReceivedDamages", 2003084, "Beérkezett sérülések száma : "},
        {"LagermaxUploadTransportRequests", 2003086, "Elküldött szálítási kérés száma:"},
        {"LagermaxDownloadTransportEnds", 2003085, "Beérkezett szálítás befejezések száma : "},
        {"LagermaxIntrastatSend", 2060284, "Intrastatra elküldött record szám: "},
    };
    return &exchanges[int(list)];
}

// The shared wait window over a call says this window's text, whatever another left in it.
void lmWaitText()
{
    ConnectingWindow()->Label2->setText(GetLangText(1000906, QStringLiteral("Kérem várjon!")));
}

// Adds the service name, so "LagermaxGetTransportEnds" is called as
// "LagermaxInterface.LagermaxGetTransportEnds". The raw answer is returned, and the caller decides
// whether it is a row set or a count.
QVariant lmCall(const char *method, const QVariantList &params = {})
{
    return Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("LagermaxInterface.") + QLatin1String(method),
                                                        params);
}

// Replaces the check codes of a result by their texts before the list takes it.
void lmReplaceCodes(QVariant &result, int kind)
{
    // An answer that is no document, or one without "cols" or "rows", is left as it came for
    // LoadJsonResult to deal with.
    if (!qiro::holdsDocument(result))
        return;
    qiro::NamedValueDocument &doc = qiro::documentIn(result);
    const int colsAt = doc.indexOf(QStringLiteral("cols"));
    const int rowsAt = doc.indexOf(QStringLiteral("rows"));
    if (colsAt < 0 || rowsAt < 0)
        return;
    // Nested values are taken out with value(), changed, and put back with setValue() from the
    // inside out: cell, row, rows, result. Leaving out one of these steps could lose the change.
    QVariant colsValue = doc.value(colsAt);
    qiro::NamedValueDocument &cols = qiro::documentIn(colsValue);
    // A column's position in "cols" is also the position of its cell in every row, so one search
    // here serves all rows; -1 means the column was not found.
    int codeAt = -1, beforeAt = -1;
    for (int i = 0; i < cols.count(); ++i) {
        const QString name = JsonReadStr(cols.value(i), QStringLiteral("name")).toLower();
        if (name == u"error_code")
            codeAt = i;
        else if (name == u"before_recived_date")
            beforeAt = i;
    }
    // Without a code column there is nothing to replace. A missing before_recived_date does not
    // stop the work, it only leaves the date empty.
    if (codeAt < 0)
        return;
    // The texts are longer than the codes the column was sized for.
    QVariant codeColumn = cols.value(codeAt);
    // The wider size has to be in the result before LoadJsonResult reads it.
    if (qiro::holdsDocument(codeColumn)) {
        qiro::documentIn(codeColumn).put(QStringLiteral("size"), 200);
        cols.setValue(codeAt, codeColumn);
        doc.setValue(colsAt, colsValue);
    }
    QVariant rows = doc.value(rowsAt);
    qiro::NamedValueDocument &rowDoc = qiro::documentIn(rows);
    for (int r = 0; r < rowDoc.count(); ++r) {
        QVariant row = rowDoc.value(r);
        qiro::NamedValueDocument &cells = qiro::documentIn(row);
        // Keeps the first ten characters, so a value such as "2024-03-05 00:00:00" is quoted as
        // "2024-03-05".
        const QString before = beforeAt >= 0 ? JsonToStrUnlessNone(cells.value(beforeAt)).left(10) : QString();
        cells.setValue(codeAt, LagermaxCheckText(kind, JsonToStrUnlessNone(cells.value(codeAt)), before));
        rowDoc.setValue(r, row);
    }
    doc.setValue(rowsAt, rows);
}

} // namespace

// For kind 0, code "3" and the date "2024-03-05" give the text followed by "  (2024-03-05)". An
// unknown code comes back exactly as received, so the operator still sees what the server
// reported.
QString LagermaxCheckText(int kind, const QString &code, const QString &beforeDate)
{
    const QString c = code.trimmed();
    // Code 1 has the same meaning for both kinds and is therefore settled before they part.
    if (c == u"1")
        return GetLangText(2002634, QStringLiteral("Felírható"));
    if (kind == 0) {
        if (c == u"2")
            return GetLangText(2002635, QStringLiteral("Karton nem lett megtalálva !"));
        if (c == u"3")
            return GetLangText(2002636, QStringLiteral("A dátum márt megvolt adva !")) + QStringLiteral("  (") +
                   beforeDate + u')';
        return code;
    }
    // Text that is no number, and empty text, convert to 0 and reach the default branch, which
    // returns the code itself.
    switch (c.toInt()) {
    case 2:
        return GetLangText(2002638, QStringLiteral("Nincsen nyitott szálítása !"));
    case 3:
        return GetLangText(2002639, QStringLiteral("Több nyitott szálítsa van !"));
    case 4:
        return GetLangText(2003088, QStringLiteral("Szálítás már le van szárva!"));
    case 5:
        return GetLangText(2003089, QStringLiteral("Lagermax: A szálítás nem volt végrehajtva !"));
    default:
        return code;
    }
}

// Builds the pages from the tables, without any server call; the lists are filled when the window
// is first shown.
TFrmlagermax_interface::TFrmlagermax_interface(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Frmlagermax_interface"));
    setWindowTitle(GetLangText(2003056, QStringLiteral("Lagermax interfész")));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcLagermax"));
    // Creates a button, adds it to the given row and connects its handler. With this as the
    // connection's context, the handler is dropped when the window is destroyed.
    const auto button = [this](QWidget *parent, QHBoxLayout *row, const char *name, int id, const char *caption,
                               std::function<void()> click) {
        auto *b = new TZButton(GetLangText(id, QString::fromUtf8(caption)), parent);
        b->setObjectName(QLatin1String(name));
        // Room for the whole caption.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 24);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, std::move(click));
        return b;
    };
    for (int i = 0; i < ListCount; ++i) {
        const TLmList &def = lmLists().at(size_t(i));
        // The handlers below capture this copy by value, because they run long after the loop
        // variable is gone.
        const TList list = TList(i);
        // The dataset and its source are joined before the view is created on the source. Both are
        // owned by the window, and their index is the list's number.
        m_lists[size_t(i)] = std::make_unique<TZRpcClientDBDataset>();
        m_sources[size_t(i)] = std::make_unique<TDataSource>();
        m_sources[size_t(i)]->SetDataSet(m_lists[size_t(i)].get());
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(def.tabName));
        auto *grid = new TZcxGrid(page);
        views[size_t(i)] = qiro::masterdata::CreateRegisterView(grid, def.columns, m_sources[size_t(i)].get());
        auto *row = new QHBoxLayout;
        const QString suffix = QString::number(i);
        // The list number at the end keeps object names distinct between pages, for example
        // btnRefresh0 and btnRefresh3. The temporary byte array lives until the call returns, by
        // which time the name has been taken over.
        const QByteArray n = suffix.toLatin1();
        if (QLatin1String(def.processMethod).isEmpty()) {
            button(page, row, QByteArray("btnRefresh" + n).constData(), 2003067, "Lista aktualizálása",
                   [this, list] { RefreshList(list); });
        } else {
            // Check and write are the same refresh and differ only in the flag passed to the
            // server's process method.
            button(page, row, QByteArray("btnCheck" + n).constData(), 2002630, "Újra ellenőriz",
                   [this, list] { RefreshList(list, false); });
            button(page, row, QByteArray("btnWrite" + n).constData(), 1005911, "Felír",
                   [this, list] { RefreshList(list, true); });
        }
        // Captions of the send or download buttons, in the order of TList, as they are picked by
        // the loop index.
        static const std::pair<int, const char *> exchangeCaptions[] = {
            {2003061, "Registrációk küldése"},          {2003062, "Beérkezések letöltése"},
            {2003064, "Sérülések letöltése"},           {2003065, "Szálítások elküldése"},
            {2003066, "Szálítás befejezések letöltése"}, {2060278, "Intrastat küldés"}};
        button(page, row, QByteArray("btnExchange" + n).constData(), exchangeCaptions[i].first,
               exchangeCaptions[i].second, [this, list] { SendOrDownload(list, false); });
        // The extra button exists on the arrivals page alone, since it joins that download with
        // the one of the damages.
        if (list == Arrivals)
            button(page, row, "btnArrivalsAndDamages", 2003063, "Beérkezések és sérülések letöltése",
                   [this] { btn_recivhc_recive_with_damagesClick(); });
        row->addStretch(1);
        auto *common = new QHBoxLayout;
        common->addStretch(1);
        button(page, common, QByteArray("btnAll" + n).constData(), 2003060, "Lagermax Export/Import minden",
               [this] { bnt_exportimport_allClick(); });
        button(page, common, QByteArray("btnVehicle" + n).constData(), 2002002, "Jármű adatok",
               [this, list] { btn_ncarview_registClick(list); });
        button(page, common, QByteArray("btnClose" + n).constData(), 0, "&Kilépés", [this] { reject(); });
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(grid, 1);
        layout->addLayout(row);
        layout->addLayout(common);
        pages->addTab(page, GetLangText(def.tabTextId, QString::fromUtf8(def.tabCaption)));
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(pages);
    resize(1200, 620);
}

// Defined here and not in the header, because the unique_ptr members need the complete dataset and
// source types, which the header only declares.
TFrmlagermax_interface::~TFrmlagermax_interface() = default;

// Loads the lists at the first show only. Hiding and showing the window again keeps the rows
// already loaded.
void TFrmlagermax_interface::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        ZFormShow();
    }
}

void TFrmlagermax_interface::ZFormShow()
{
    // Registration, arrivals, damages, transport requests, completed transports, Intrastat.
    for (int i = 0; i < ListCount; ++i)
        RefreshList(TList(i));
}

// Processing runs before the fetch, so the rows already carry the outcome of the check or write.
// With write set, the process method gets "y", otherwise an empty text; lists without a process
// method ignore the flag.
void TFrmlagermax_interface::RefreshList(TList list, bool write)
{
    const TLmList &def = lmLists().at(size_t(list));
    QVariant rows;
    {
        // The block ends the wait window's scope before the rows are converted and loaded.
        lmWaitText();
        TConnectingWindowScope wait;
        if (!QLatin1String(def.processMethod).isEmpty())
            lmCall(def.processMethod, {write ? QStringLiteral("y") : QString()});
        rows = lmCall(def.getMethod);
    }
    // The damages are processed by the server too, but their list has no error_code column, so no
    // codes are replaced there. The second argument selects the set of texts in LagermaxCheckText.
    if (list == Arrivals || list == TransportEnds)
        lmReplaceCodes(rows, list == Arrivals ? 0 : 1);
    TZRpcClientDBDataset *set = m_lists.at(size_t(list)).get();
    set->LoadJsonResult(rows);
    // Loading may leave the set closed, and only an open set can be moved to its first row.
    if (set->Active())
        set->First();
}

// The count is fetched inside the wait scope and the message shown after it, so the wait window
// does not stand over the message.
void TFrmlagermax_interface::SendOrDownload(TList list, bool toLog)
{
    const TLmExchange *exchange = lmExchange(list);
    int count = 0;
    {
        lmWaitText();
        TConnectingWindowScope wait;
        count = JsonToIntDef(lmCall(exchange->method));
    }
    // A count of 3 for the damages gives "Beérkezett sérülések száma : 3" when the built-in text
    // is used.
    const QString message = GetLangText(exchange->textId, QString::fromUtf8(exchange->message)) + QString::number(count);
    if (toLog)
        m_log += QStringLiteral("\n\r") + message;
    else
        TZGlobalData::Instance()->ShowMessage(message);
    // Shows the list as it stands after the exchange. The write flag stays at its default, so
    // downloaded reports are checked here but not written.
    RefreshList(list);
}

void TFrmlagermax_interface::btn_recivhc_recive_with_damagesClick()
{
    // The damages first, each with its own message.
    SendOrDownload(Damages, false);
    SendOrDownload(Arrivals, false);
}

void TFrmlagermax_interface::bnt_exportimport_allClick()
{
    // Starts the log anew for each run. It is kept afterwards and can be read through
    // CommunicationLog until the next run. The damages are no step of this run; they have their
    // own download button.
    m_log = GetLangText(2003087, QStringLiteral("Komunikáció eredménye:"));
    // A failing step ends the run; the steps before stay done.
    for (TList list : {Registration, Arrivals, TransportEnds, TransportRequests, Intrastat})
        SendOrDownload(list, true);
    TZGlobalData::Instance()->ShowMessage(m_log);
}

// Opens the vehicle register for the current row of the given list. A closed or empty list, a
// missing field or a blank order number ends it silently.
void TFrmlagermax_interface::btn_ncarview_registClick(TList list)
{
    TZRpcClientDBDataset *set = m_lists.at(size_t(list)).get();
    if (!set->Active() || set->IsEmpty())
        return;
    TField *field = set->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    if (!field || field->AsString().trimmed().isEmpty())
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = field->AsString();
    request.kind = QStringLiteral("new");
    // The register with the order number in its search: the user searches from there.
    TVehicleSalesServices::OpenNcarDealCard(request);
}

// The window lives on the stack and exec() blocks until it closes. Tab numbers are one higher than
// the page index: 4 selects index 3, the transport requests.
void ShowLagermaxInterface(QWidget *owner, int tab)
{
    TFrmlagermax_interface w(owner ? owner : QApplication::activeWindow());
    if (tab >= 1 && tab <= 5)
        w.pages->setCurrentIndex(tab - 1);
    w.exec();
}

void RegisterLagermaxInterface()
{
    // Without an argument the window opens on tab 2, the arrivals. An argument that is no number
    // converts to 0 and so keeps the first tab.
    TModuleOpeners::Register(QStringLiteral("Open_Lagermax_interface"), [](QWidget *owner, const QVariantList &args) {
        ShowLagermaxInterface(owner, args.value(0, 2).toInt());
        return true;
    });
}
