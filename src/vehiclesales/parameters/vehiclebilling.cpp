/*
 * Searches the imported vehicle invoices on one tab and shows a chosen one on the other,
 * read-only. Refresh turns the criteria into the m_hits query, whose current row gives
 * m_currentId; fillData loads the invoice head by that id and the three line lists by the row's
 * invoice date and number. The enabled state of btnSearch doubles as the mark that the criteria
 * have changed since the last search, and OpenData refuses while it is on. m_refreshing is set
 * around the form's own row and tab moves, so that their signals are not taken for the user's.
 */
#include "vehiclesales/parameters/vehiclebilling.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vehiclebillingsql.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::masterdata;

namespace {

// The import kind of the manufacturer's vehicle invoices in the EDIFACT import log.
constexpr int kVehicleBillingImportKind = 64;

// The captions hold accented letters, so the literal is decoded as UTF-8.
QString vbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

const QString kAmount = QStringLiteral(",0.00");
const QString kWhole = QStringLiteral(",0");
// Exchange rates of the lines with six decimals, as the program keeps them; the invoice's
// own rate shows all ten the invoice message brings.
const QString kRate = QStringLiteral(",0.000000");
const QString kHeadRate = QStringLiteral(",0.0000000000");

// Makes one of the line queries, unopened. A table name cannot be bound as a parameter, so it is
// put into the text; the callers pass fixed names. The lines belong to a head by date and number
// together, which fillData binds for each invoice.
std::unique_ptr<TZRpcClientDBQuery> linesQuery(const char *table)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(RegisterSession());
    q->SetSql({QStringLiteral("select * from %1 where InvoiceDate = :pInvoiceDate and InvoiceNumber = :pInvoiceNumber "
                              "order by 1")
                   .arg(QLatin1String(table))});
    return q;
}

// A null gives an empty text, so a missing value can be told from a stored 0.
QString formatted(const QVariant &value, int decimals)
{
    if (value.isNull())
        return QString();
    return qiro::AmountText(value.toDouble(), decimals);
}

} // namespace

// Builds both pages and connects them without opening a query; the first data come with a search.
Tford_vehicle_billing_frm::Tford_vehicle_billing_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_vehicle_billing_frm"));
    setWindowTitle(vbText(2204739, "Vehicle Billing - Gépjármű számlák"));
    resize(1220, 700);

    m_hits = std::make_unique<TZRpcClientDBQuery>();
    m_hits->SetSession(RegisterSession());
    m_hitSource = std::make_unique<TDataSource>();
    m_hitSource->SetDataSet(m_hits.get());
    m_inv = linesQuery("vehicle_billing_inv_line");
    m_ext = linesQuery("vehicle_billing_ext_line");
    m_txt = linesQuery("vehicle_billing_txt_line");
    m_invSource = std::make_unique<TDataSource>();
    m_invSource->SetDataSet(m_inv.get());
    m_extSource = std::make_unique<TDataSource>();
    m_extSource->SetDataSet(m_ext.get());
    m_txtSource = std::make_unique<TDataSource>();
    m_txtSource->SetDataSet(m_txt.get());

    auto *layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    // The search page.
    tsSearch = new QWidget(pcMain);
    tsSearch->setObjectName(QStringLiteral("tsSearch"));
    pcMain->addTab(tsSearch, vbText(0, "Keresés"));
    auto *search = new QVBoxLayout(tsSearch);
    auto *criteria = new QGridLayout;
    // A caption and its field take two grid columns, so the second pair of a row starts at column
    // 2.
    const auto edit = [&](TZEdit *&e, const char *name, const char *caption, int row, int column) {
        auto *label = new QLabel(vbText(0, caption), tsSearch);
        e = new TZEdit(tsSearch);
        e->setObjectName(QLatin1String(name));
        label->setBuddy(e);
        criteria->addWidget(label, row, column);
        criteria->addWidget(e, row, column + 1);
        // btnSearch does not exist yet when the criteria fields are connected, and
        // ChangedSearchCriteria uses it. Their texts must not be set before it has been created
        // further down.
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedSearchCriteria(); });
    };
    edit(edInvoiceNumber, "edInvoiceNumber", "Számlaszám", 0, 0);
    edit(edOrderNumber, "edOrderNumber", "Rendelésszám", 0, 2);
    edit(edVin, "edVin", "Alvázszám", 1, 0);
    auto *lbDate = new QLabel(vbText(0, "Számla dátum"), tsSearch);
    deFrom = new TZDateEdit(tsSearch);
    deFrom->setObjectName(QStringLiteral("deFrom"));
    deTo = new TZDateEdit(tsSearch);
    deTo->setObjectName(QStringLiteral("deTo"));
    lbDate->setBuddy(deFrom);
    btnInterval = new QPushButton(QStringLiteral("&---"), tsSearch);
    btnInterval->setObjectName(QStringLiteral("btnInterval"));
    btnInterval->setAutoDefault(false);
    auto *dates = new QHBoxLayout;
    dates->addWidget(deFrom);
    dates->addWidget(new QLabel(QStringLiteral("-"), tsSearch));
    dates->addWidget(deTo);
    dates->addWidget(btnInterval);
    criteria->addWidget(lbDate, 1, 2);
    criteria->addLayout(dates, 1, 3);
    for (TZDateEdit *d : {deFrom, deTo})
        connect(d, &QLineEdit::textChanged, this, [this] { ChangedSearchCriteria(); });
    btnSearch = new QPushButton(vbText(0, "&Keresés"), tsSearch);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    criteria->addWidget(btnSearch, 0, 4);
    criteria->setColumnStretch(5, 1);
    search->addLayout(criteria);

    grid = new TZcxGrid(tsSearch);
    // The columns are bound by name to the fields of the search result, so a field renamed in the
    // search SQL has to be renamed here too.
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("INVOICEDATE"), 0, QStringLiteral("Szla.dátum"), false, false, true, 80},
         {QStringLiteral("INVOICENUMBER"), 0, QStringLiteral("Szla.szám"), false, false, true, 95},
         {QStringLiteral("INVOICETYPE"), 0, QStringLiteral("Szla.típus"), false, false, true, 55},
         {QStringLiteral("ORIGINAL_INVOICE_DATE"), 0, QStringLiteral("Eredeti szla.dátum"), false, false, true, 80},
         {QStringLiteral("ORIGINAL_INVOICE_NUMBER"), 0, QStringLiteral("Eredeti szla.szám"), false, false, true, 95},
         {QStringLiteral("VEHICLEGATERELEASEDATE"), 0, QStringLiteral("Gyárelhagyás"), false, false, true, 80},
         {QStringLiteral("DEALERORDERNUMBER"), 0, QStringLiteral("Rend.szám"), false, false, true, 75},
         {QStringLiteral("VEHICLEIDENTIFICATIONNUM"), 0, QStringLiteral("Alvázszám"), false, false, true, 130},
         {QStringLiteral("VEHICLETYPEDESCRIPTION"), 0, QStringLiteral("Jármű leírás"), false, false, true, 180},
         {QStringLiteral("VEHICLEINVOICEQUANTITY"), 0, QStringLiteral("Menny."), false, false, true, 0, false, kWhole},
         {QStringLiteral("TOTALINVOICEAMOUNTINCLVAT"), 0, QStringLiteral("Összeg (Br)"), false, false, true, 0, false,
          kAmount},
         {QStringLiteral("TOTALVATAMOUNTPERRATE"), 0, QStringLiteral("ÁFA"), false, false, true, 90, false, kAmount},
         {QStringLiteral("VATRATE"), 0, QStringLiteral("ÁFA %"), false, false, true, 0, false, kWhole},
         {QStringLiteral("CURRENCY"), 0, QStringLiteral("Deviza")},
         {QStringLiteral("RATE"), 0, QStringLiteral("Árfolyam"), false, false, true, 100, false, kHeadRate},
         {QStringLiteral("INVOICEDDEALERFORDDEALERCODE"), 0, QStringLiteral("Keresk.kód"), false, false, true, 75}},
        m_hitSource.get());
    search->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    // Auto-default is off for these buttons, which leaves Enter to btnSearch while that is the
    // default button.
    const auto button = [&](QPushButton *&b, QWidget *parent, QHBoxLayout *row, const char *name, const char *caption) {
        b = new QPushButton(vbText(0, caption), parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
    };
    buttons->addStretch();
    button(btnOk, tsSearch, buttons, "btnOk", "Ok");
    btnOk->hide(); // no choose mode: nothing goes back to the caller
    button(btnDetails, tsSearch, buttons, "btnDetails", "Részletek");
    button(btnPrint, tsSearch, buttons, "btnPrint", "&Nyomtatás");
    button(btnImport, tsSearch, buttons, "btnImport", "Import");
    button(btnClose, tsSearch, buttons, "btnClose", "K&ilépés");
    search->addLayout(buttons);

    // The data page: the head and its three line lists, all read-only.
    tsData = new QWidget(pcMain);
    tsData->setObjectName(QStringLiteral("tsData"));
    pcMain->addTab(tsData, vbText(0, "Adatok"));
    auto *data = new QVBoxLayout(tsData);
    auto *head = new QGridLayout;
    // A field name is also the key in HeadFields and, in lower case, part of the object name:
    // INVOICEDATE becomes ed_invoicedate. TYPE_TEXT and NET_AMOUNT are worked out in fillData from
    // other columns. The names used there have to stand in this table, because HeadFields gives a
    // null pointer for an unknown key.
    const struct
    {
        const char *field, *caption;
    } headFields[] = {{"INVOICEDATE", "Szla.dátum"},
                      {"INVOICENUMBER", "Szla.szám"},
                      {"INVOICETYPE", "Szla.típus"},
                      {"TYPE_TEXT", ""},
                      {"ORIGINAL_INVOICE_DATE", "Eredeti szla.dátum"},
                      {"ORIGINAL_INVOICE_NUMBER", "Eredeti szla.szám"},
                      {"VEHICLEGATERELEASEDATE", "Gyárelhagyás"},
                      {"DEALERORDERNUMBER", "Rendelésszám"},
                      {"VEHICLEIDENTIFICATIONNUM", "Alvázszám"},
                      {"VEHICLETYPEDESCRIPTION", "Jármű leírás"},
                      {"VEHICLEINVOICEQUANTITY", "Menny."},
                      {"NET_AMOUNT", "Összeg (NE)"},
                      {"TOTALVATAMOUNTPERRATE", "ÁFA"},
                      {"TOTALINVOICEAMOUNTINCLVAT", "Összeg (Br)"},
                      {"VATRATE", "ÁFA %"},
                      {"CURRENCY", "Deviza"},
                      {"RATE", "Árfolyam"},
                      {"INVOICEDDEALERFORDDEALERCODE", "Keresk.kód"}};
    int index = 0;
    for (const auto &f : headFields) {
        auto *e = new QLineEdit(tsData);
        e->setObjectName(QStringLiteral("ed_%1").arg(QString::fromLatin1(f.field).toLower()));
        e->setReadOnly(true);
        // Three caption and field pairs to a row. Index 4 gives row 1 and column 2, so its label
        // stands in column 2 and its edit in column 3; the 18 fields fill six rows.
        const int row = index / 3, column = (index % 3) * 2;
        // TYPE_TEXT has no caption: it explains the invoice type and leaves its label cell empty.
        if (*f.caption)
            head->addWidget(new QLabel(vbText(0, f.caption), tsData), row, column);
        head->addWidget(e, row, column + 1);
        HeadFields.insert(QLatin1String(f.field), e);
        ++index;
    }
    data->addLayout(head);
    // The grid and view pointers are taken by reference, so the call sets the form's members. The
    // equal stretch shares the height among the three boxes.
    const auto lines = [&](TZcxGrid *&g, TZcxGridDBTableView *&view, const char *name, const char *caption,
                           const QList<TRegisterColumn> &columns, TDataSource *source) {
        auto *box = new QGroupBox(vbText(0, caption), tsData);
        auto *boxLayout = new QVBoxLayout(box);
        g = new TZcxGrid(box);
        g->setObjectName(QLatin1String(name));
        view = CreateRegisterView(g, columns, source);
        boxLayout->addWidget(g);
        data->addWidget(box, 1);
    };
    lines(gridInv, tvInv, "gridInv", "Szla.tétel sorok",
          {{QStringLiteral("LINETYPE"), 0, QStringLiteral("Típus")},
           {QStringLiteral("OPTIONCODE"), 0, QStringLiteral("Kód")},
           {QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés")},
           {QStringLiteral("LINEAMOUNT"), 0, QStringLiteral("Összeg"), false, false, true, 90, false, kAmount},
           {QStringLiteral("CURRENCY"), 0, QStringLiteral("Deviza")},
           {QStringLiteral("RATE"), 0, QStringLiteral("Árfolyam"), false, false, true, 100, false, kRate}},
          m_invSource.get());
    lines(gridExt, tvExt, "gridExt", "Extra sorok",
          {{QStringLiteral("ALLOWANCEINDICATOR"), 0, QStringLiteral("Típus")},
           {QStringLiteral("CODE"), 0, QStringLiteral("Kód")},
           {QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés")},
           {QStringLiteral("AMOUNT"), 0, QStringLiteral("Összeg"), false, false, true, 90, false, kAmount},
           {QStringLiteral("CURRENCY"), 0, QStringLiteral("Deviza")},
           {QStringLiteral("RATE"), 0, QStringLiteral("Árfolyam"), false, false, true, 100, false, kRate}},
          m_extSource.get());
    lines(gridTxt, tvTxt, "gridTxt", "Szla.megjegyzések", {{QStringLiteral("FREETEXT"), 0, QStringLiteral("Megjegyzés")}},
          m_txtSource.get());
    auto *dataButtons = new QHBoxLayout;
    button(btnPrev, tsData, dataButtons, "btnPrev", "Előző");
    button(btnNext, tsData, dataButtons, "btnNext", "Következő");
    dataButtons->addStretch();
    button(btnDataOk, tsData, dataButtons, "btnDataOk", "Ok");
    btnDataOk->setEnabled(false); // the invoices are the import's: never changed here
    button(btnCancel, tsData, dataButtons, "btnCancel", "Mégsem");
    data->addLayout(dataButtons);

    connect(btnSearch, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { OpenData(); });
    // A closed or empty list prints nothing.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (m_hits->Active() && !m_hits->IsEmpty())
            ShowGridExportPrint(this, tv, windowTitle(), QString(), true, true);
    });
    connect(btnImport, &QPushButton::clicked, this, [this] {
        TVehicleSalesServices::ShowEdifactImportLog(this, kVehicleBillingImportKind, kVehicleBillingImportKind);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnInterval, &QPushButton::clicked, this,
            [this, lbDate] { ShowDateIntervalDialog(lbDate->text(), deFrom, deTo, m_preset); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { OpenData(); });
    // Limited to the list itself: Ctrl+Enter in a criteria field does not open the data page
    // through this shortcut.
    auto *ctrlEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), tv, nullptr, nullptr, Qt::WidgetShortcut);
    connect(ctrlEnter, &QShortcut::activated, this, [this] { OpenData(); });
    // Ignored during the form's own moves; Refresh and MoveRecord call takeCurrent themselves once
    // the query is in place.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_refreshing)
            takeCurrent();
    });
    // The tab has already changed when this signal comes. If there is no invoice to show, the page
    // is therefore set back, under the guard so that the move does not come through here again.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_refreshing || page != 1)
            return;
        // A click on the tab goes the same way as "Részletek".
        if (!OpenData()) {
            const QScopedValueRollback<bool> guard(m_refreshing, true);
            pcMain->setCurrentIndex(0);
        }
    });
    connect(btnPrev, &QPushButton::clicked, this, [this] { MoveRecord(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { MoveRecord(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { BackToSearch(); });
    // The page keys browse the heads wherever on the data page the focus is, a line grid too.
    for (const auto &[key, delta] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        // The shortcut covers the data page and its children, and so takes the page keys before a
        // line grid scrolls with them. Page Down is +1, the next invoice in the list. The copy d
        // is needed because a structured binding cannot be captured by name in C++17.
        auto *browse = new QShortcut(QKeySequence(key), tsData, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(browse, &QShortcut::activated, this, [this, d = delta] { MoveRecord(d); });
    }
}

Tford_vehicle_billing_frm::~Tford_vehicle_billing_frm()
{
    // The sources and queries are members and are destroyed before the child widgets, so the views
    // have to let go of them first.
    for (TZcxGridDBTableView *view : {tv, tvInv, tvExt, tvTxt})
        view->SetDataSource(nullptr);
}

void Tford_vehicle_billing_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The window opens with an empty list until the user searches.
    const QScopedValueRollback<bool> guard(m_refreshing, true);
    // Closed on each showing, so a form shown again does not start with the hits of its last use.
    m_hits->Close();
    pcMain->setCurrentIndex(0);
    btnSearch->setEnabled(true);
    btnSearch->setDefault(true);
    edInvoiceNumber->setFocus();
}

// Closes the hits as soon as a criterion changes, so the list does not show rows found by other
// criteria. After a search, one more character in the VIN field empties the list and turns the
// search button on again.
void Tford_vehicle_billing_frm::ChangedSearchCriteria()
{
    if (m_refreshing)
        return;
    btnSearch->setEnabled(true);
    btnSearch->setDefault(true);
    m_hits->Close();
}

// Runs the search and tries to stay on the same invoice. The guard lasts to the end, so closing,
// opening and positioning the query do not reach takeCurrent through the row event.
void Tford_vehicle_billing_frm::Refresh()
{
    const QScopedValueRollback<bool> guard(m_refreshing, true);
    // Read before Close, while the query still has a position. After a changed criterion the query
    // is closed already, so the row is 0 and the id alone can lead back.
    const int keptRow = m_hits->Active() ? m_hits->RecNo() : 0;
    const int keptId = m_currentId;
    m_hits->Close();

    qiro::vhcbilling::TVehicleBillingCriteria c;
    c.invoiceNumber.text = edInvoiceNumber->text().trimmed();
    c.orderNumber.text = edOrderNumber->text().trimmed();
    c.vin.text = edVin->text().trimmed();
    c.invoiceDate.from = qiro::ToOptionalQDate(deFrom->Date());
    c.invoiceDate.to = qiro::ToOptionalQDate(deTo->Date());
    const auto q = qiro::vhcbilling::VehicleBillingSearch(c);
    m_hits->SetSql({q.sql});
    // The parameters come from the same call as the SQL, so nothing here has to know which
    // criteria went into the statement.
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_hits, name, value);
    try {
        m_hits->Open();
    } catch (const std::exception &e) {
        // Returns before the search button is switched off, so after a failed search from that
        // button the user can try again, and OpenData still refuses.
        ShowRegisterError(this, e);
        return;
    }
    if (!m_hits->IsEmpty()) {
        // The same invoice is preferred. If it is not among the new hits, the old row number is
        // used, capped at the count: row 8 of a list that now has 5 rows becomes row 5. With
        // neither, the query stays where it opened.
        if (keptId > 0 && m_hits->Locate(QStringLiteral("VEHICLE_BILLING_ID"), keptId, {})) {
        } else if (keptRow > 0) {
            m_hits->SetRecNo(qMin(keptRow, m_hits->RecordCount()));
        }
    }
    // From here on the list counts as matching the criteria, which OpenData requires.
    btnSearch->setEnabled(false);
    btnSearch->setDefault(false);
    takeCurrent();
}

// Sets m_currentId to 0 when there is no row, and fillData then loads nothing.
void Tford_vehicle_billing_frm::takeCurrent()
{
    m_currentId = m_hits->Active() && !m_hits->IsEmpty()
                      ? m_hits->FieldByName(QStringLiteral("VEHICLE_BILLING_ID"))->AsInteger()
                      : 0;
}

// The one way to the data page, for the button, the double click, Ctrl+Enter and the tab itself.
// It returns false and changes nothing when the criteria have changed, the list is closed or there
// are no hits; the tab handler relies on that result.
bool Tford_vehicle_billing_frm::OpenData()
{
    if (btnSearch->isEnabled() || !m_hits->Active() || m_hits->IsEmpty())
        return false;
    takeCurrent();
    {
        // Changing the page emits currentChanged, whose handler would otherwise call OpenData a
        // second time.
        const QScopedValueRollback<bool> guard(m_refreshing, true);
        pcMain->setCurrentIndex(1);
    }
    fillData();
    return true;
}

// Shows the invoice of m_currentId. The query has to stand on that same row, since the button
// states and the keys of the lines are read from it; the callers see to this by calling
// takeCurrent first.
void Tford_vehicle_billing_frm::fillData()
{
    const int count = m_hits->RecordCount(), row = m_hits->RecNo();
    // Row numbers start at 1. Of three hits, row 1 allows Next alone, row 2 both, row 3 Previous
    // alone; a single hit allows neither. MoveRecord uses these states as its bounds.
    btnNext->setEnabled(count >= 2 && row < count);
    btnPrev->setEnabled(count >= 2 && row > 1);
    // Cleared before the early return, so nothing of the invoice shown before is left in the head.
    for (QLineEdit *e : std::as_const(HeadFields))
        e->clear();
    if (m_currentId <= 0)
        return;
    const QVariantMap headRow =
        RegisterQueryRow(QStringLiteral("select * from vehicle_billing vb where vb.vehicle_billing_id = :pid order by 1"),
                         {{QStringLiteral("pid"), m_currentId}});
    const QVariant date = m_hits->FieldByName(QStringLiteral("INVOICEDATE"))->Value();
    const QString number = m_hits->FieldByName(QStringLiteral("INVOICENUMBER"))->AsString();
    for (const auto &[query, view] : {std::pair{m_inv.get(), tvInv}, {m_ext.get(), tvExt}, {m_txt.get(), tvTxt}}) {
        // Each line list keeps its row number from one invoice to the next, capped at the new
        // count: row 5 becomes row 3 where there are three lines.
        const int kept = query->Active() ? query->RecNo() : 0;
        // Closed before the new keys are set, so that Open runs the statement again with them.
        query->Close();
        SetRegisterParam(*query, QStringLiteral("pInvoiceDate"), date);
        SetRegisterParam(*query, QStringLiteral("pInvoiceNumber"), number);
        query->Open();
        if (kept > 1 && !query->IsEmpty())
            query->SetRecNo(qMin(kept, query->RecordCount()));
    }
    // A column absent from the row gives an invalid value: text and date fields then stay blank,
    // as do those that go through formatted().
    const auto text = [&](const char *field) { return headRow.value(QLatin1String(field)); };
    const auto dateText = [&](const char *field) {
        const QDateTime d = text(field).toDateTime();
        return d.isValid() ? qiro::ShortDateText(d.date()) : QString();
    };
    for (const char *f : {"INVOICEDATE", "ORIGINAL_INVOICE_DATE", "VEHICLEGATERELEASEDATE"})
        HeadFields.value(QLatin1String(f))->setText(dateText(f));
    for (const char *f : {"INVOICENUMBER", "INVOICETYPE", "ORIGINAL_INVOICE_NUMBER", "DEALERORDERNUMBER",
                          "VEHICLEIDENTIFICATIONNUM", "VEHICLETYPEDESCRIPTION", "CURRENCY",
                          "INVOICEDDEALERFORDDEALERCODE"})
        HeadFields.value(QLatin1String(f))->setText(text(f).toString());
    // Unlike the values that go through formatted(), a missing amount reads as 0 here and is shown
    // as such. The net is the difference: 12700.00 gross with 2700.00 VAT gives 10000.00. Rounding
    // it removes the binary remainder of the subtraction, as 0.3 - 0.1 gives 0.19999999999999998
    // in doubles.
    const double gross = text("TOTALINVOICEAMOUNTINCLVAT").toDouble(), vat = text("TOTALVATAMOUNTPERRATE").toDouble();
    HeadFields.value(QStringLiteral("TOTALINVOICEAMOUNTINCLVAT"))->setText(qiro::AmountText(gross, 2));
    HeadFields.value(QStringLiteral("TOTALVATAMOUNTPERRATE"))->setText(qiro::AmountText(vat, 2));
    // The net amount is not stored: gross less VAT.
    HeadFields.value(QStringLiteral("NET_AMOUNT"))
        ->setText(qiro::AmountText(Tdata_mod::RoundDecimals(2, gross - vat), 2));
    HeadFields.value(QStringLiteral("VEHICLEINVOICEQUANTITY"))->setText(formatted(text("VEHICLEINVOICEQUANTITY"), 0));
    HeadFields.value(QStringLiteral("VATRATE"))->setText(formatted(text("VATRATE"), 0));
    // Ten decimals, the same as the rate column of the list, so both pages show the same figure.
    HeadFields.value(QStringLiteral("RATE"))->setText(formatted(text("RATE"), 10));
    HeadFields.value(QStringLiteral("TYPE_TEXT"))
        ->setText(qiro::vhcbilling::VehicleBillingTypeText(text("INVOICETYPE").toString()));
}

// Steps to the invoice before or after in the list of hits, without going back to the search page.
void Tford_vehicle_billing_frm::MoveRecord(int delta)
{
    if (pcMain->currentIndex() != 1 || !m_hits->Active())
        return;
    // The button states set by fillData serve as the bounds check for the keys as well, so the row
    // number stays between 1 and the count. On the first invoice Page Up does nothing.
    if ((delta > 0 && !btnNext->isEnabled()) || (delta < 0 && !btnPrev->isEnabled()))
        return;
    {
        const QScopedValueRollback<bool> guard(m_refreshing, true);
        m_hits->SetRecNo(m_hits->RecNo() + delta);
    }
    // The row event was ignored under the guard, and fillData loads by m_currentId, so the id has
    // to be taken first.
    takeCurrent();
    fillData();
}

// Both pages share m_hits, so the list stands on the invoice last browsed to, not on the one first
// opened.
void Tford_vehicle_billing_frm::BackToSearch()
{
    {
        const QScopedValueRollback<bool> guard(m_refreshing, true);
        pcMain->setCurrentIndex(0);
    }
    // An enabled search button means there is no current result, so the focus goes to the
    // criteria; otherwise it goes to the list.
    if (btnSearch->isEnabled())
        edInvoiceNumber->setFocus();
    else
        tv->setFocus();
}

// Takes the page keys where the shortcuts do not reach: they cover the data page and its children,
// but not, for instance, the tab bar above it. MoveRecord checks the bounds here too.
void Tford_vehicle_billing_frm::keyPressEvent(QKeyEvent *event)
{
    if (pcMain->currentIndex() == 1 && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        MoveRecord(event->key() == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

void ShowVehicleBilling()
{
    // The form lives on the stack and exec blocks until it is closed, so its queries are gone when
    // the function returns.
    Tford_vehicle_billing_frm form(QApplication::activeWindow());
    form.exec();
}
