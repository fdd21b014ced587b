/*
 * Lists consignment settlements by filter, has a database procedure generate those of a period,
 * and prints the selected ones. A change of filter closes the query and makes Search the active
 * button; a search with rows hands that role to Print, so the rows on view belong to the filters
 * on view. Generating writes first and then runs the same search. Printing moves the query to each
 * selected row in turn, reads the settlement's lines from the database and gives them as numbers
 * to a report builder, which adds up the total while it draws.
 */
#include "parts/reports/consignlist.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/consignlist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/sessionrecords.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

QString clText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The decimals of the default currency, or 2 without a data module. The generating procedure and
// the report query both get this value, so they work to the same precision.
int priceDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 2;
}

} // namespace

// Creates and fills the controls first and connects the filter signals afterwards, then sets the
// button states once by hand.
Tconsign_list_frm::Tconsign_list_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("consign_list_frm"));
    setWindowTitle(clText(1000915, "Consignation shipment"));
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("q_list");

    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(clText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    ce_cus = named(new TZComboEdit(this), "ce_cus");
    e_fromnum = named(new QLineEdit(this), "e_fromnum");
    e_tonum = named(new QLineEdit(this), "e_tonum");
    de_from = named(new TZDateEdit(this), "de_from");
    de_to = named(new TZDateEdit(this), "de_to");
    b_dates = named(new QPushButton(clText(1075075, "&---"), this), "b_dates");
    chk_assigned = named(new QCheckBox(clText(6920001, "Assigned"), this), "chk_assigned");
    chk_notassigned = named(new QCheckBox(clText(6920002, "Not assigned"), this), "chk_notassigned");
    chk_assigned->setChecked(true);
    chk_notassigned->setChecked(true);
    dbc_site = named(new QComboBox(this), "dbc_site");
    l_site = label(1003284, "Site", dbc_site);
    b_search = named(new QPushButton(clText(1008309, "Search"), this), "b_search");
    b_generate = named(new QPushButton(clText(6920003, "Elszámolás generálása"), this), "b_generate");
    b_print = named(new QPushButton(clText(2001072, "Print"), this), "b_print");
    b_selectall = named(new QPushButton(clText(1003250, "Select all items"), this), "b_selectall");
    b_close = named(new QPushButton(clText(1000382, "Close"), this), "b_close");

    // The grid is built without a source and gets it only after the value format and multiple
    // selection are set.
    tv = PartsListGrid(this, "tv", nullptr,
                       {{"CUS_NAME", 1003217, "Customer"},
                        {"VOUCHER_NUMBER", 1094605, "Voucher number"},
                        {"SUPPLY_VOUCHER_NUMBER", 1000293, "Date"},
                        {"VALUE", 2002528, "Net Value"}});
    tv->ColumnByFieldName(QStringLiteral("VALUE"))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    tv->SetMultiSelect(true);
    tv->SetDataSource(m_source.get());

    auto *filters = new QGridLayout;
    filters->addWidget(label(1003217, "Customer", ce_cus), 0, 0);
    filters->addWidget(ce_cus, 0, 1, 1, 3);
    filters->addWidget(label(1075076, "V.number", e_fromnum), 1, 0);
    filters->addWidget(e_fromnum, 1, 1);
    filters->addWidget(e_tonum, 1, 2);
    filters->addWidget(label(1000293, "date", de_from), 2, 0);
    filters->addWidget(de_from, 2, 1);
    filters->addWidget(de_to, 2, 2);
    filters->addWidget(b_dates, 2, 3);
    filters->addWidget(chk_assigned, 0, 4);
    filters->addWidget(chk_notassigned, 1, 4);
    filters->addWidget(l_site, 2, 4);
    filters->addWidget(dbc_site, 2, 5);
    filters->addWidget(b_search, 0, 6);
    filters->addWidget(b_generate, 1, 6);
    filters->setColumnStretch(7, 1);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_selectall, b_print}, {b_close});
    resize(900, 560);

    m_loading = true;
    FillPartsSiteCombo(dbc_site, l_site, true);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ce_cus->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    m_loading = false;

    ConnectPartsAction(b_search, this, [this] { b_searchClick(); });
    ConnectPartsAction(b_generate, this, [this] { b_generateClick(); });
    ConnectPartsAction(b_print, this, [this] { b_printClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_dates, &QPushButton::clicked, this, [this] {
        int preset = 0;
        ShowDateIntervalDialog(QString(), de_from, de_to, preset);
    });
    connect(b_selectall, &QPushButton::clicked, this, [this] {
        // The button works as a toggle: with 5 of 5 rows selected it clears the selection, with 3
        // of 5 it selects them all. The check for zero rows keeps an empty list from counting as
        // fully selected.
        if (tv->SelectedRows().size() == tv->RowCount() && tv->RowCount() > 0)
            tv->ClearSelection();
        else
            tv->SelectAll();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // Double-click follows the state of the print button, so it does nothing once a filter
        // change has closed the list.
        if (b_print->isEnabled())
            b_printClick();
    });
    connect(ce_cus, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // Exceptions are handled here because this slot is called straight from a Qt signal, and
        // an exception must not travel through Qt's event handling.
        try {
            chooseCustomer();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    // Typed text drops the chosen id, as it may no longer name that customer. setText does not
    // raise textEdited, so the name written by chooseCustomer keeps its id.
    connect(ce_cus, &QLineEdit::textEdited, this, [this] { m_cusId = 0; });
    // The from value goes over into the to value as it is typed.
    connect(de_from, &QLineEdit::textEdited, this, [this] { de_to->setText(de_from->text()); });
    // The copy raises textChanged on the to box, so the filter is marked as changed, but not
    // textEdited. Typing in the to box therefore leaves the from box alone.
    connect(e_fromnum, &QLineEdit::textEdited, this, [this] { e_tonum->setText(e_fromnum->text()); });
    // textChanged is used here, unlike above, because it also reports texts set by code.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ce_cus), e_fromnum, e_tonum, static_cast<QLineEdit *>(de_from),
                         static_cast<QLineEdit *>(de_to)})
        connect(e, &QLineEdit::textChanged, this, &Tconsign_list_frm::filterChanged);
    for (QLineEdit *e : {static_cast<QLineEdit *>(de_from), static_cast<QLineEdit *>(de_to), e_tonum})
        connect(e, &QLineEdit::textChanged, this, &Tconsign_list_frm::updateGenerate);
    connect(dbc_site, &QComboBox::currentIndexChanged, this, &Tconsign_list_frm::filterChanged);
    connect(dbc_site, &QComboBox::currentIndexChanged, this, &Tconsign_list_frm::updateGenerate);
    // One of the two boxes always stays checked.
    const auto keepOne = [this](QCheckBox *other, bool checked) {
        // Suppose only the first box is checked and the user clears it. The other is then checked,
        // its own toggled signal arrives with checked true, and that call goes straight to
        // filterChanged, so the two handlers do not chase each other.
        if (!checked && !other->isChecked())
            other->setChecked(true);
        filterChanged();
    };
    connect(chk_assigned, &QCheckBox::toggled, this,
            [this, keepOne](bool checked) { keepOne(chk_notassigned, checked); });
    connect(chk_notassigned, &QCheckBox::toggled, this,
            [this, keepOne](bool checked) { keepOne(chk_assigned, checked); });
    // The site list was filled before its signals were connected, so the first button states have
    // to be set explicitly.
    filterChanged();
    updateGenerate();
}

// Child widgets are deleted by the QWidget base after this class's members. The grid must let go
// of the source while the source still exists.
Tconsign_list_frm::~Tconsign_list_frm()
{
    tv->SetDataSource(nullptr);
}

void Tconsign_list_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (b_search->isEnabled())
        tv->setFocus();
    else
        de_from->setFocus();
}

// Presets the whole calendar month before the server's current one. On 15 March 2024 first is 1
// March, so the period runs from 1 to 29 February; in January it falls into December of the year
// before.
void Tconsign_list_frm::SetPreviousMonth()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    const QDate first(today.year(), today.month(), 1);
    // While the flag is set, the text changes of the two date boxes do not each reset the list;
    // filterChanged runs once afterwards. The earlier value is put back rather than false, so a
    // caller that had already set the flag keeps it.
    const bool wasLoading = std::exchange(m_loading, true);
    de_from->SetDate(qiro::ToDateTime(first.addMonths(-1).startOfDay()));
    de_to->SetDate(qiro::ToDateTime(first.addDays(-1).startOfDay()));
    m_loading = wasLoading;
    filterChanged();
    updateGenerate();
}

// Puts the window into its "not searched" state: query closed, Print off, Search on and default
// for Enter. b_searchClick is the counterpart that turns the buttons round.
void Tconsign_list_frm::filterChanged()
{
    if (m_loading)
        return;
    m_query->Close();
    b_print->setEnabled(false);
    b_print->setDefault(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

// Generating needs both ends of the period and the own site. A site box that is not shown counts
// as the own site. isVisibleTo asks whether the box would appear together with the window, so the
// answer is also right before the window is first shown.
void Tconsign_list_frm::updateGenerate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool dates = qiro::ToOptionalQDate(de_from->Date()).isValid() && qiro::ToOptionalQDate(de_to->Date()).isValid();
    const bool ownSite = !dbc_site->isVisibleTo(this) || (dm && dbc_site->currentData().toInt() == dm->OwnSiteId());
    b_generate->setEnabled(dates && ownSite);
}

// The flag turns away a second call while the chooser runs, and the scope guard clears it on every
// way out, an exception included. Without a choice the old text and id stay.
void Tconsign_list_frm::chooseCustomer()
{
    if (std::exchange(m_choosing, true))
        return;
    const auto done = qScopeGuard([this] { m_choosing = false; });
    QString text = ce_cus->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, m_cusId, text, 0);
    if (chosen <= 0)
        return;
    ce_cus->setText(text);
    m_cusId = chosen;
    // Called explicitly because choosing another customer of the same name changes the id but not
    // the text, and then no textChanged would close the old list.
    filterChanged();
}

// Copies the controls into f. False means that one of the voucher numbers could not be split; f is
// then only partly filled and must not be used for a query.
bool Tconsign_list_frm::filter(qiro::parts::TConsignListFilter &f) const
{
    f.customerId = m_cusId;
    f.customerText = ce_cus->text();
    // Without a data module the numbers cannot be split, so the range keeps the values it came
    // with.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        qiro::parts::TVoucherNumberRange &n = f.numbers;
        if (!dm->SplitVoucherNumber(e_fromnum->text().trimmed(), n.prefixFrom, n.yearFrom, n.serialFrom, true) ||
            !dm->SplitVoucherNumber(e_tonum->text().trimmed(), n.prefixTo, n.yearTo, n.serialTo, true))
            return false;
    }
    // A cleared date box gives an invalid QDate, so either end of the period can be missing
    // independently of the other.
    f.dateFrom = qiro::ToOptionalQDate(de_from->Date());
    f.dateTo = qiro::ToOptionalQDate(de_to->Date());
    f.assigned = chk_assigned->isChecked();
    f.notAssigned = chk_notassigned->isChecked();
    f.siteId = PartsSiteComboKey(dbc_site);
    return true;
}

// Returns false before touching the query if a voucher number cannot be split, so the current list
// and buttons stay as they are.
bool Tconsign_list_frm::b_searchClick()
{
    qiro::parts::TConsignListFilter f;
    if (!filter(f))
        return false;
    const qiro::parts::TPartsSql q = qiro::parts::ConsignListSql(f);
    OpenPartsQuery(*m_query, q.sql, q.params);
    // Search is switched off after each completed run until a filter changes. With no rows Print
    // stays off too, so both buttons are disabled until then.
    const bool rows = m_query->RecordCount() > 0;
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_print->setEnabled(rows);
    b_print->setDefault(rows);
    tv->viewport()->update();
    return true;
}

void Tconsign_list_frm::b_generateClick()
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    // updateGenerate already demands both dates for the button; this check also covers a direct
    // call and tells the user what is missing.
    if (!from.isValid() || !to.isValid()) {
        AppMessageDlg(clText(1011832, "Az elszámolási időszak mindkét dátumát meg kell adni!"), mtWarning, mbOK);
        de_from->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int ownSite = dm ? dm->OwnSiteId() : 0;
    // A hidden site box has no meaningful choice, so the own site stands in for it, matching the
    // rule in updateGenerate.
    const int site = dbc_site->isVisibleTo(this) ? dbc_site->currentData().toInt() : ownSite;
    // Another site's settlements are that site's to write.
    if (site != ownSite)
        return;
    // Must finish before the search below, which is what brings the new settlements into the list.
    // An empty text takes the place of the customer id when none has been chosen.
    RunRegisterProc(QStringLiteral("CONSIGNATION_LIST"),
                    {{QStringLiteral("pcus"), m_cusId > 0 ? QVariant(m_cusId) : QVariant(QString())},
                     {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
                     {QStringLiteral("psite"), site},
                     {QStringLiteral("pfrom"), from},
                     {QStringLiteral("pto"), to},
                     {QStringLiteral("pdec"), priceDecimals()}});
    // Called directly, so the list is read again even when the search button is disabled because
    // the filters have not changed.
    b_searchClick();
    tv->setFocus();
}

void Tconsign_list_frm::b_printClick()
{
    if (!m_query->Active())
        return;
    // Sorted so that the settlements print from top to bottom as listed, not in the order in which
    // they were selected.
    QList<int> rows = tv->SelectedRows();
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        // Group rows carry no settlement of their own, and a negative position has no record
        // behind it.
        if (tv->IsGroupRow(row) || tv->RowPosition(row) < 0)
            continue;
        tv->SetFocusedRowIndex(row);
        // Row positions count from 0 and record numbers from 1, so position 4 becomes record 5.
        // The query has to stand on the record before the print, which reads its fields from
        // there.
        m_query->SetRecNo(tv->RowPosition(row) + 1);
        PrintConsignmentSettlement();
    }
}

// Prints the settlement of the query's current record, so the query must be open and positioned by
// the caller.
void Tconsign_list_frm::PrintConsignmentSettlement()
{
    const auto field = [this](const char *name) {
        return m_query->FieldByName(QString::fromLatin1(name))->AsString();
    };
    // The order name, city, address, postcode has to match the seller's block below, as the report
    // sets entry i of both side by side.
    const QStringList buyer{field("CUS_NAME"), field("CITY"), field("CUS_ADDRESS"), field("CUS_POSTCODE")};
    QStringList seller;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &site = dm->OwnSiteData();
        seller << (site.name.isEmpty() ? site.site_name : site.name) << site.city << site.address << site.postcode;
    }
    const QString period = field("VOUCHER_NUMBER") + u' ' + field("SUPPLY_VOUCHER_NUMBER");
    const qiro::parts::TPartsSql q = qiro::parts::ConsignReportSql(
        m_query->FieldByName(QStringLiteral("VOUCHER_ID"))->AsInteger(), RegisterLanguageId(), priceDecimals());
    // The SQL builder delivers its parameters as a map, while RegisterQueryRows is given a list of
    // name and value pairs.
    QList<QPair<QString, QVariant>> params;
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        params << qMakePair(it.key(), it.value());
    // Quantity, price and value stay numbers here. The report adds up the values itself and
    // formats them only when drawing, so the total is not built from rounded texts.
    QList<TConsignReportLine> lines;
    for (const QVariantMap &row : RegisterQueryRows(q.sql, params)) {
        TConsignReportLine line;
        line.number = row.value(QStringLiteral("ART_NUMBER")).toString();
        line.name = row.value(QStringLiteral("ARTNAME")).toString();
        line.unit = row.value(QStringLiteral("UNITNAME")).toString();
        line.quantity = row.value(QStringLiteral("QUANTITY")).toDouble();
        line.price = row.value(QStringLiteral("CERTIFIED_PURCHPRICE")).toDouble();
        line.value = row.value(QStringLiteral("VALUE")).toDouble();
        lines << line;
    }
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildReport(seller, buyer, period, lines);
    PrintQuickReport(this, report.get(), true);
}

// Nothing is drawn yet: the page is set up and the callbacks run during the print. They hold
// copies of the lists and use no member of the window, so the report does not depend on the
// arguments staying alive.
std::unique_ptr<qiro::report::TZBandReport> Tconsign_list_frm::BuildReport(const QStringList &seller,
                                                                           const QStringList &buyer,
                                                                           const QString &period,
                                                                           const QList<TConsignReportLine> &lines)
{
    const auto mm = [](double v) { return int(std::lround(qiro::report::MmToUnits(v))); };
    const auto text = [](const QRect &rect, const QString &value, bool bold = false, int alignment = 0) {
        return qiro::report::TextElement(rect, value, 9, bold, alignment);
    };
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->Landscape = false;
    report->MarginsMm = QMarginsF(12, 12, 12, 12);
    report->PrintIfEmpty = true;
    // Has to follow the orientation and margin settings, since the printable width depends on
    // them. All column widths are shares of it.
    const int width = int(report->PrintableRect().width());
    const QString title = clText(6920004, "Bizományosi elszámolás");
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString printed =
        qiro::ShortDateText(dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    // Number, name, quantity, unit, price, value; the numbers right-aligned.
    const int cols[6] = {width * 18 / 100, width * 34 / 100, width * 11 / 100,
                         width * 9 / 100,  width * 14 / 100, width * 14 / 100};
    // Runs parallel to cols, heads and cells. A new or moved column must be changed in all four,
    // and in the loops that count to 6.
    const bool right[6] = {false, false, true, false, true, true};
    const auto money = [](double v) { return qiro::AmountText(v, 2); };
    report->PageHeader = [=](TBand &band, int page, int) {
        const int line = mm(4.5);
        const int top = mm(10);
        // One caption line and four address lines stand above this point. Below it come the
        // period, the print date with the page number, and the column heads, which is why the band
        // adds three lines to it.
        const int info = top + 5 * line;
        band.height = info + 3 * line + mm(3);
        TBandElement heading = text(QRect(0, 0, width, mm(8)), title, true, 2);
        heading.font.setPointSize(14);
        band.elements << heading;
        band.elements << text(QRect(0, top, width / 2, line), clText(1003064, "Eladó"), true)
                      << text(QRect(width / 2, top, width / 2, line), clText(1003065, "Vevő"), true);
        // value(i) gives an empty text for a missing entry, so a seller block without data leaves
        // blank lines.
        for (int i = 0; i < 4; ++i)
            band.elements << text(QRect(0, top + (i + 1) * line, width / 2, line), seller.value(i))
                          << text(QRect(width / 2, top + (i + 1) * line, width / 2, line), buyer.value(i));
        band.elements << text(QRect(0, info, width, line),
                              clText(6920005, "Elszámolási időszak:") + u' ' + period);
        band.elements << text(QRect(0, info + line, width / 2, line),
                              clText(2000023, "Nyomtatás dátuma") + u' ' + printed)
                      << text(QRect(width / 2, info + line, width / 2, line),
                              clText(2000024, "Lapszám:") + u' ' + QString::number(page + 1), false, 1);
        const QString heads[6] = {clText(1002005, "Cikkszám"),       clText(6920006, "Cikk megnevezés"),
                                  clText(1004028, "Mennyiség"),      clText(6920007, "M.egység"),
                                  clText(1003192, "Nettó egységár"), clText(1003155, "Nettó érték")};
        // x adds up the widths passed so far. The item rows do the same sum, which keeps the cells
        // under their heads.
        int x = 0;
        for (int c = 0; c < 6; ++c) {
            band.elements << text(QRect(x, info + 2 * line + mm(1), cols[c], line), heads[c], true, right[c] ? 1 : 0);
            x += cols[c];
        }
        TBandElement rule;
        rule.kind = TBandElement::Line;
        rule.rect = QRect(0, band.height - 2, width, 1);
        band.elements << rule;
    };
    // What one print run has to remember between calls: the next line to draw, the sum so far, and
    // whether the total row is already out.
    struct State
    {
        int next = 0;
        double total = 0;
        bool summed = false;
    };
    // Shared, because both callbacks are copies held by the report and must work on the same
    // state.
    auto state = std::make_shared<State>();
    // Without this reset a second run would find summed still true and print no rows at all.
    report->BeforePrint = [state] { *state = State{}; };
    // Called once per band until it returns false. For two lines worth 10 and 5.5, the first two
    // calls draw the lines, the third draws the total 15.50 and the fourth ends the report. With
    // no lines the first call already draws a total of zero.
    report->NeedData = [=](TBand &band) {
        band.height = mm(4.5);
        if (state->next < lines.size()) {
            const TConsignReportLine &l = lines.at(state->next++);
            state->total += l.value;
            const QString cells[6] = {l.number, l.name, qiro::AmountText(l.quantity, 2), l.unit, money(l.price),
                                      money(l.value)};
            int x = 0;
            for (int c = 0; c < 6; ++c) {
                band.elements << text(QRect(x, 0, cols[c], band.height), cells[c], false, right[c] ? 1 : 0);
                x += cols[c];
            }
            return true;
        }
        if (state->summed)
            return false;
        // Set before drawing, so that the following call ends the report instead of repeating the
        // total.
        state->summed = true;
        // The total row is taller than an item row, as it also holds the rule above the sum.
        band.height = mm(7);
        TBandElement rule;
        rule.kind = TBandElement::Line;
        rule.rect = QRect(0, mm(1), width, 1);
        band.elements << rule;
        // Measured from the right page edge, so the amount gets the width of the value column and
        // the caption the remaining space to its left.
        const int valueLeft = width - cols[5];
        band.elements << text(QRect(0, mm(2), valueLeft, mm(4.5)), clText(6920008, "Összérték:"), true, 1)
                      << text(QRect(valueLeft, mm(2), cols[5], mm(4.5)), money(state->total), true, 1);
        return true;
    };
    return report;
}

// Sets the period before exec, so the window opens with last month filled in and no search run
// yet.
void ShowConsignmentList(QWidget *owner)
{
    Tconsign_list_frm w(owner ? owner : QApplication::activeWindow());
    w.SetPreviousMonth();
    w.exec();
}
