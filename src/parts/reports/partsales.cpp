/*
 * Collects sales filters in a common form, runs the matching queries and prints the rows as banded
 * pages. TPartSalesReportForm owns the filter controls, and its Filter() and rows() feed the two
 * derived forms, one for invoices and one for internal vouchers. These turn rows into
 * TPartSalesPrintSection tables of ready text, and BuildPartSalesReport() lays the tables out
 * without knowing what they hold. Data is read in full before printing starts, so the report
 * callbacks only walk finished sections.
 */
#include "parts/reports/partsales.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zextctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace qiro::masterdata;
using qiro::parts::TPartSalesFilter;
using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

QString psText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString psMoney(double v)
{
    return qiro::AmountText(v, 2);
}

// A null percent prints as an empty cell, which keeps it apart from a real margin of 0.
QString psPercent(const QVariant &v)
{
    return v.isNull() ? QString() : qiro::AmountText(v.toDouble(), 2);
}

// A missing or null column reads as 0, so an empty row map yields zeros and does not fail.
double psNumber(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toDouble();
}

// The sums of a block of rows and their margin percent.
struct TPartSalesTotal
{
    double net = 0, purchase = 0, count = 0;
    // Takes the raw numbers of the row, not its printed cells, so the total carries no rounding
    // from the display.
    void add(const QVariantMap &row)
    {
        net += psNumber(row, "NETTO");
        purchase += psNumber(row, "SUPL_VALUE");
        count += psNumber(row, "DB");
    }
    // The margin percent is worked out from the summed net and purchase and is not an average of
    // the rows' percents, so large rows weigh more. The cells come as caption, net, purchase,
    // profit, percent and, if asked for, the count; callers with other columns must shift them.
    QStringList cells(const QString &caption, bool withCount) const
    {
        QStringList c{caption, psMoney(net), psMoney(purchase), psMoney(net - purchase),
                      psPercent(qiro::parts::PartSalesMarginPercent(net, purchase))};
        if (withCount)
            c << QString::number(qint64(count));
        return c;
    }
};

// Gives net, purchase, profit and percent in this fixed order; the captions and widths of the
// invoice tables rely on it. A net of 1000 with a purchase value of 800 shows a profit of 200.
QStringList psValueCells(const QVariantMap &row)
{
    const double net = psNumber(row, "NETTO"), purchase = psNumber(row, "SUPL_VALUE");
    return {psMoney(net), psMoney(purchase), psMoney(net - purchase),
            psPercent(qiro::parts::PartSalesMarginPercent(net, purchase))};
}

} // namespace

// The callbacks set here run after this function has returned, so they capture by value: the
// header lines, the sections and the helper lambdas are copied into the report. Column widths are
// percents of the printable width, and the tables passed in this document each add up to 100.
std::unique_ptr<qiro::report::TZBandReport> BuildPartSalesReport(const QStringList &siteHeader, const QString &title,
                                                                 const QString &dateLine, const QString &partnerLine,
                                                                 const QList<TPartSalesPrintSection> &sections)
{
    const auto mm = [](double v) { return int(std::lround(qiro::report::MmToUnits(v))); };
    const auto text = [](const QRect &rect, const QString &value, bool bold = false, int alignment = 0) {
        return qiro::report::TextElement(rect, value, 8, bold, alignment);
    };
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->Landscape = false;
    report->MarginsMm = QMarginsF(12, 12, 12, 12);
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString printed =
        qiro::ShortDateText(dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    const int line = mm(4.2);
    // Stacks the lines from the top and moves y on after each, so the band grows with the number
    // of site lines and an empty site header simply moves the title up. The height is set last,
    // from the final y, and the rule is placed from that height.
    report->PageHeader = [=](TBand &band, int page, int) {
        int y = 0;
        for (const QString &s : siteHeader) {
            band.elements << text(QRect(0, y, width / 2, line), s);
            y += line;
        }
        TBandElement heading = text(QRect(0, y + mm(1), width, mm(7)), title, true, 2);
        heading.font.setPointSize(13);
        band.elements << heading;
        y += mm(9);
        band.elements << text(QRect(0, y, width, line), dateLine, false, 2);
        y += line;
        band.elements << text(QRect(0, y, width, line), partnerLine, false, 2);
        y += line;
        // The page index counts from 0, hence the added 1. Print date and page number share one
        // line, each in its own half of the width.
        band.elements << text(QRect(0, y, width / 2, line), psText(2000023, "Nyomtatás dátuma") + u' ' + printed)
                      << text(QRect(width / 2, y, width / 2, line),
                              psText(2000024, "Lapszám:") + u' ' + QString::number(page + 1), false, 1);
        band.height = y + line + mm(2);
        TBandElement rule;
        rule.kind = TBandElement::Line;
        rule.rect = QRect(0, band.height - 2, width, 1);
        band.elements << rule;
    };
    // Walks the sections: its title and captions, then its rows.
    struct State
    {
        int section = 0, row = -2;
    };
    auto state = std::make_shared<State>();
    // Starts again at the first section for each run; without it a second run of the same report
    // would find the walk already at its end.
    report->BeforePrint = [state] { *state = State{}; };
    // Each call fills one band and returns true, or returns false once the sections are used up.
    // For one untitled section with two rows the calls give the captions, row 0, row 1 and then
    // false. A section without rows still prints its title and captions.
    report->NeedData = [=](TBand &band) {
        while (state->section < sections.size()) {
            const TPartSalesPrintSection &s = sections.at(state->section);
            const auto columns = [&](const QStringList &cells, bool bold, int top) {
                int x = 0;
                // Stops at the shorter of cells and widths, so a row may carry fewer cells than
                // the table has columns and leave the rest blank; the item rows of the detailed
                // list depend on this. The integer division rounds each column down, so the
                // columns cannot run past the right edge.
                for (int c = 0; c < cells.size() && c < s.widths.size(); ++c) {
                    const int w = width * s.widths.at(c) / 100;
                    band.elements << text(QRect(x, top, w, line), cells.at(c), bold, s.right.value(c) ? 1 : 0);
                    x += w;
                }
            };
            if (state->row == -2) {
                // The state moves on before the title is tested, since an untitled section
                // continues the loop without filling a band and would otherwise come back here
                // forever.
                state->row = -1;
                if (s.title.isEmpty())
                    continue;
                band.height = mm(7);
                band.elements << text(QRect(0, mm(2), width, line), s.title, true);
                return true;
            }
            if (state->row == -1) {
                state->row = 0;
                band.height = line + mm(1);
                columns(s.captions, true, 0);
                TBandElement rule;
                rule.kind = TBandElement::Line;
                rule.rect = QRect(0, line, width, 1);
                band.elements << rule;
                return true;
            }
            if (state->row < s.rows.size()) {
                band.height = line;
                columns(s.rows.at(state->row), s.bold.value(state->row), 0);
                ++state->row;
                return true;
            }
            // The rows of this section are used up: step to the next one and back to its title,
            // then let the loop fill the band from there.
            ++state->section;
            state->row = -2;
        }
        return false;
    };
    return report;
}

// Builds the filter controls common to both reports and leaves m_filters open for derived forms to
// add their own boxes. The lists load separately, each with its own catch, so one that fails to
// load does not keep the form from opening.
TPartSalesReportForm::TPartSalesReportForm(qiro::parts::TPartSalesReportKind kind, QWidget *owner)
    : TZForm(owner), m_kind(kind)
{
    m_custypes = NewPartsQuery(this, m_custypesSource);
    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    l_site = new TZLabel(psText(1003284, "Site"), this);
    dbc_site = named(new QComboBox(this), "dbc_site");
    l_brands = new TZLabel(psText(2204540, "Márka"), this);
    dbc_brands = NewPartsCheckList(this, "dbc_brands", "BRAND_ID");
    dbc_brands->SetListField(QStringLiteral("BRAND"));
    ZDBLookupComboBox1 = NewPartsCheckList(this, "ZDBLookupComboBox1", "CUSTYPE_ID");
    ComboEdit3 = named(new TZComboEdit(this), "ComboEdit3");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(48);
    cbpartnerek = named(new QCheckBox(psText(6920020, "Több partner "), this), "cbpartnerek");
    partners = named(new TZCheckListBox(this), "partners");
    partners->hide();
    itemschk = named(new QCheckBox(psText(6920021, "Számla tételek is"), this), "itemschk");
    dattol = named(new TZDateEdit(this), "dattol");
    datig = named(new TZDateEdit(this), "datig");
    b_interval = named(new QPushButton(QStringLiteral("&---"), this), "b_interval");
    b_list = named(new QPushButton(psText(6920022, "Lista"), this), "b_list");
    b_close = named(new QPushButton(psText(1000382, "Close"), this), "b_close");

    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(psText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    m_filters = new QGridLayout;
    l_site->setBuddy(dbc_site);
    l_brands->setBuddy(dbc_brands);
    m_filters->addWidget(l_site, 0, 0);
    m_filters->addWidget(dbc_site, 0, 1);
    m_filters->addWidget(l_brands, 1, 0);
    m_filters->addWidget(dbc_brands, 1, 1);
    m_filters->addWidget(label(1001004, "Cus t&ype", ZDBLookupComboBox1), 2, 0);
    m_filters->addWidget(ZDBLookupComboBox1, 2, 1);
    m_filters->addWidget(label(6920046, "Név", ComboEdit3), 3, 0);
    m_filters->addWidget(ComboEdit3, 3, 1);
    m_filters->addWidget(cbpartnerek, 3, 2);
    m_filters->addWidget(label(6920047, "Cím", Memo1), 4, 0);
    m_filters->addWidget(Memo1, 4, 1, 1, 2);
    m_filters->addWidget(partners, 4, 1, 1, 2);
    m_filters->addWidget(label(1005047, "Dátumtól", dattol), 5, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(dattol);
    dates->addWidget(label(1005048, "Dátumig", datig));
    dates->addWidget(datig);
    dates->addWidget(b_interval);
    dates->addStretch();
    m_filters->addLayout(dates, 5, 1, 1, 2);
    m_filters->addWidget(itemschk, 6, 1);
    m_filters->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_list);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_filters);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(760, 620);

    FillPartsSiteCombo(dbc_site, l_site, true);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            dbc_brands->SetListSource(bd->GetSystemBrandsDS(0));
        } catch (const Exception &) {
            // Without the list no make narrows the report.
        }
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    const TMainForm *mainForm = TMainForm::Instance();
    // The make filter shows only when the main form's own make field is not hidden. isHidden()
    // asks for the field's own setting and does not depend on whether its window is on screen.
    // Hiding the list here does not untick it: Filter() still reads its keys.
    const bool brands = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    l_brands->setVisible(brands);
    dbc_brands->setVisible(brands);
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    m_custypes->SetSql({QStringLiteral("select custype_id, description from custype where deleted is null order by "
                                       "description")});
    try {
        m_custypes->Open();
        ZDBLookupComboBox1->SetListSource(m_custypesSource.get());
    } catch (const Exception &) {
        // Without the list no customer type narrows the report.
    }
    ApplyDateIntervalPreset(dattol, datig, 6);

    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, [this] {
        if (cbpartnerek->isChecked())
            PickPartners();
        else
            chooseCustomer();
    });
    // textEdited fires for typing only, not for setText(), so a name put in by code does not drop
    // the chosen customer. With auto_cussearch_char at 4, the fourth typed character opens the
    // search; 0 turns this off.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        // A typed text is no longer the chosen customer.
        m_customerId = 0;
        Memo1->clear();
        const int autoChars = qiro::workshop::WsInt(QStringLiteral("auto_cussearch_char"));
        if (!cbpartnerek->isChecked() && autoChars > 0 && ComboEdit3->text().size() >= autoChars)
            chooseCustomer();
    });
    // Uses clicked, not toggled, because setChecked() does not emit it: PickPartners() and the
    // customer type handler can set the box without this handler clearing the list a second time.
    // The list and the address memo share one grid cell, so just one of them is shown.
    connect(cbpartnerek, &QCheckBox::clicked, this, [this](bool on) {
        m_customerId = 0;
        Memo1->clear();
        partners->clear();
        partners->setVisible(on);
        Memo1->setVisible(!on);
    });
    // Runs when the type list closes. If partners were listed, the form falls back to single
    // partner mode, and the list has to be picked again under the new types.
    connect(ZDBLookupComboBox1, &TZDBCheckComboBox::OnCloseUp, this, [this] {
        // The partners picked for other types no longer stand.
        if (cbpartnerek->isChecked() && partners->count() > 0) {
            partners->clear();
            partners->hide();
            Memo1->show();
            cbpartnerek->setChecked(false);
        }
    });
    ConnectPartsAction(b_interval, this, [this] {
        // Starts from the same preset at each opening; the choice made in the dialog lives on only
        // in the two dates.
        int preset = 6;
        ShowDateIntervalDialog(windowTitle(), dattol, datig, preset);
    });
    ConnectPartsAction(b_list, this, [this] { b_listClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The customer type source is a member and goes before the child widgets do, so both check lists
// are detached first.
TPartSalesReportForm::~TPartSalesReportForm()
{
    for (TZDBCheckComboBox *c : {dbc_brands, ZDBLookupComboBox1})
        c->SetListSource(nullptr);
}

// The dialog works on a copy of the id, so a cancelled choice leaves the earlier customer in
// place. Filter() knows the customer by this id alone; text typed without a choice does not narrow
// the report.
void TPartSalesReportForm::chooseCustomer()
{
    int id = m_customerId;
    if (ChooseCustomer(id, ComboEdit3, Memo1, nullptr, false, false) && id > 0)
        m_customerId = id;
}

// Switches to several partners and refills the list from the database with customers of the ticked
// types whose name starts with the typed text. Earlier ticks are lost, since the list is rebuilt
// from nothing. The mode is set here as well, so the method also works when the box was not ticked
// before.
void TPartSalesReportForm::PickPartners()
{
    cbpartnerek->setChecked(true);
    m_customerId = 0;
    partners->clear();
    partners->show();
    Memo1->hide();
    QString sql = QStringLiteral("select c.cus_id, c.cus_name || ', ' || nvl(c.cus_postcode, '') || ' ' || "
                                 "nvl(c.cus_city, '') || ' ' || nvl(c.cus_address, '') cus_name from customer c "
                                 "where c.deleted is null");
    QList<QPair<QString, QVariant>> params;
    const QList<int> types = PartsCheckListKeys(ZDBLookupComboBox1);
    // The type keys are ints, so the joined list holds digits and commas only: types 2 and 5 give
    // in (2,5). The exists test lists a customer once even if several of the ticked types are
    // linked to it.
    if (!types.isEmpty()) {
        QStringList list;
        for (int t : types)
            list << QString::number(t);
        sql += QStringLiteral(" and exists (select 1 from custype_link cl where cl.cus_id = c.cus_id and cl.deleted "
                              "is null and cl.custype_id in (") +
               list.join(u',') + QStringLiteral("))");
    }
    if (!ComboEdit3->text().trimmed().isEmpty()) {
        // Both sides go through hungstr() or the stored nls_name so that they compare in the same
        // form, and the % at the end makes it a search by the start of the name.
        sql += QStringLiteral(" and nvl(c.nls_name, hungstr(c.cus_name)) like hungstr(:pname) || '%'");
        params << qMakePair(QStringLiteral("pname"), QVariant(ComboEdit3->text().trimmed()));
    }
    sql += QStringLiteral(" order by c.cus_name");
    int n = 0;
    for (const QVariantMap &row : RegisterQueryRows(sql, params)) {
        QListWidgetItem *item = partners->AddItem(row.value(QStringLiteral("CUS_NAME")).toString());
        // The id travels with the list item; Filter() reads it back from the same role.
        item->setData(Qt::UserRole, row.value(QStringLiteral("CUS_ID")).toInt());
        // Only the first 15 in name order start ticked. With 20 hits the last five are listed but
        // stay out of the report until the user ticks them.
        if (n++ < 15)
            item->setCheckState(Qt::Checked);
    }
}

// Takes the controls as they stand into one value that the queries of a report share. A single
// customer and several partners exclude each other: in several mode the customer id goes out as 0,
// and in single mode the partner list has been emptied. The flags for unpaid receipts and not
// stored articles are left for the invoice reports to set.
TPartSalesFilter TPartSalesReportForm::Filter() const
{
    TPartSalesFilter f;
    f.kind = m_kind;
    f.customerId = cbpartnerek->isChecked() ? 0 : m_customerId;
    f.severalPartners = cbpartnerek->isChecked();
    for (int r = 0; r < partners->count(); ++r)
        if (partners->item(r)->checkState() == Qt::Checked)
            f.partnerIds << partners->item(r)->data(Qt::UserRole).toInt();
    f.customerTypeIds = PartsCheckListKeys(ZDBLookupComboBox1);
    f.brandIds = PartsCheckListKeys(dbc_brands);
    f.from = qiro::ToOptionalQDate(dattol->Date());
    f.to = qiro::ToOptionalQDate(datig->Date());
    f.siteId = PartsSiteComboKey(dbc_site);
    f.languageId = RegisterLanguageId();
    f.counterName = psText(1003726, "Pulton keresztüli értékesítés");
    return f;
}

// Describes the partner filter for the page header, the narrowest first: the chosen customer, then
// the picked partners, then the customer types, and otherwise every partner. The site is put in
// front for the invoice report only. One ticked partner is named; any other number gives the
// general caption for several.
QString TPartSalesReportForm::PartnerLine() const
{
    QString site;
    if (m_kind == qiro::parts::psrInvoices)
        site = (PartsSiteComboKey(dbc_site) > 0 ? dbc_site->currentText() : psText(9002131, "Minden telephely"));
    const TPartSalesFilter f = Filter();
    QString partner;
    if (f.customerId > 0)
        partner = ComboEdit3->text().trimmed();
    else if (f.severalPartners) {
        if (f.partnerIds.size() == 1) {
            for (int r = 0; r < partners->count(); ++r)
                if (partners->item(r)->checkState() == Qt::Checked)
                    partner = partners->item(r)->text();
        } else {
            partner = psText(1005161, "Több partner");
        }
    } else if (f.customerTypeIds.isEmpty()) {
        partner = psText(1005504, "Minden partner");
    } else {
        // The types follow the site directly.
        QStringList names;
        // Goes through the ticked keys first and looks each up in the type list, so the names
        // follow the order of the keys.
        for (const QString &k : CheckComboSelectedKeys(ZDBLookupComboBox1))
            for (int r = 0; r < m_custypes->RecordCount(); ++r)
                if (m_custypes->ValueAt(r, m_custypes->FindField(QStringLiteral("CUSTYPE_ID"))).toString() == k)
                    names << m_custypes->ValueAt(r, m_custypes->FindField(QStringLiteral("DESCRIPTION"))).toString();
        return site + names.join(QStringLiteral(", "));
    }
    return site.isEmpty() ? partner : site + u' ' + partner;
}

QStringList TPartSalesReportForm::siteHeader() const
{
    QStringList lines;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            dm->FillReportSiteHeader(lines);
        } catch (const Exception &) {
            // The header goes without the site block.
        }
    }
    return lines;
}

// The pattern comes from the language table, so its wording can differ by language. The second %s
// is looked for after the first has been replaced, so the same search finds it; a text with a
// single placeholder shows the start date alone.
QString TPartSalesReportForm::dateLine() const
{
    const QDate from = qiro::ToOptionalQDate(dattol->Date()), to = qiro::ToOptionalQDate(datig->Date());
    QString line = psText(1011178, "%s - %s");
    line.replace(line.indexOf(QLatin1String("%s")), 2, qiro::ShortDateText(from));
    const int second = int(line.indexOf(QLatin1String("%s")));
    if (second >= 0)
        line.replace(second, 2, qiro::ShortDateText(to));
    return line;
}

// Each call runs one query and returns all its rows. The extra binds carry the key of a parent
// row, such as inv_id, which the filter does not hold. Listing items calls this once per invoice
// or voucher, so long periods with items cost many queries.
QList<QVariantMap> TPartSalesReportForm::rows(qiro::parts::TPartSalesQuery query, const TPartSalesFilter &filter,
                                              const QVariantMap &extra) const
{
    const qiro::parts::TPartsSql q = qiro::parts::PartSalesSql(query, filter);
    QList<QPair<QString, QVariant>> params;
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        params << qMakePair(it.key(), it.value());
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        params << qMakePair(it.key(), it.value());
    return RegisterQueryRows(q.sql, params);
}

TPart_invoices_frm::TPart_invoices_frm(QWidget *owner) : TPartSalesReportForm(qiro::parts::psrInvoices, owner)
{
    SetName(QStringLiteral("Part_invoices_frm"));
    setWindowTitle(psText(6920023, "Alkatrész értékesítések"));
    const auto box = [this](const char *name, int id, const char *text, bool on) {
        auto *c = new QCheckBox(psText(id, text), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        return c;
    };
    nyito = box("nyito", 6920024, "Részletes lista", true);
    ZCheckBox1 = box("ZCheckBox1", 6920025, "Cikkcsoport összesítő is", true);
    ZCheckBox2 = box("ZCheckBox2", 6920026, "Árréscsopor összesító is", true);
    chk_not_stored_too = box("chk_not_stored_too", 6920027, "Nem raktározott cikkek is", false);
    chk_notpaid_paragon = box("chk_notpaid_paragon", 6920028, "Nem kifizetett paragonokat is", false);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The box appears only with this system parameter set. The reports test isHidden() along with
    // the tick, so a box that is not offered cannot take effect.
    chk_notpaid_paragon->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")));
    m_filters->addWidget(nyito, 6, 2);
    m_filters->addWidget(ZCheckBox1, 7, 1);
    m_filters->addWidget(ZCheckBox2, 7, 2);
    m_filters->addWidget(chk_not_stored_too, 8, 1);
    m_filters->addWidget(chk_notpaid_paragon, 8, 2);
    // The items print in the detailed list.
    connect(itemschk, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            nyito->setChecked(true);
    });
}

// Both reports are built before the first is printed, so they rest on the same filters and an
// exception in either build prints nothing. The reports stay owned here until both print calls
// have returned.
void TPart_invoices_frm::b_listClick()
{
    std::unique_ptr<qiro::report::TZBandReport> summary = SummaryReport();
    std::unique_ptr<qiro::report::TZBandReport> details = nyito->isChecked() ? DetailedReport() : nullptr;
    PrintQuickReport(this, summary.get(), true);
    if (details)
        PrintQuickReport(this, details.get(), true);
}

// Makes one table by category with a total, followed by a table for each ticked grouping. The same
// filter, with its two extra flags, goes into every query, so the tables cover the same choice of
// sales.
std::unique_ptr<qiro::report::TZBandReport> TPart_invoices_frm::SummaryReport()
{
    TPartSalesFilter f = Filter();
    f.notPaidReceipts = chk_notpaid_paragon->isChecked() && !chk_notpaid_paragon->isHidden();
    f.notStoredToo = chk_not_stored_too->isChecked();
    const QList<QVariantMap> categories = rows(qiro::parts::psqCategories, f);
    const QList<QVariantMap> newCar = rows(qiro::parts::psqNewCar, f);
    const QStringList captions{psText(6920029, "Besorolás"),   psText(1003155, "Nettó érték"),
                               psText(6920030, "ELÁBÉ"),       psText(6920031, "Haszon (Ft)"),
                               psText(6920032, "(%)"),         psText(6920033, "Darab (szla)")};
    QList<TPartSalesPrintSection> sections;
    TPartSalesPrintSection main{QString(), captions, {34, 16, 16, 16, 8, 10}, {false, true, true, true, true, true}};
    TPartSalesTotal total;
    for (const QVariantMap &row : categories) {
        total.add(row);
        const QString name = row.value(QStringLiteral("INVCAT")).toString();
        main.rows << (QStringList{name} + psValueCells(row) << QString::number(qint64(psNumber(row, "DB"))));
        // The new car line shows a part of the workshop line above it and is therefore not added
        // to the total: a workshop net of 500 with 120 for new cars adds 500. If the query
        // returned no row, value(0) gives an empty map and the amounts print as 0.
        main.bold << false;
        // The workshop's line is followed by its new cars.
        if (row.value(QStringLiteral("INVCAT_ID")).toInt() == 3 || name == QStringLiteral("szerelő műhely")) {
            const QVariantMap car = newCar.value(0);
            main.rows << (QStringList{psText(6920034, "Ebből új autó munkalapokra")} + psValueCells(car)
                          << QString::number(qint64(psNumber(car, "DB"))));
            main.bold << false;
        }
    }
    main.rows << total.cells(psText(0, "Összesen"), true);
    main.bold << true;
    sections << main;
    // Leads with code and name in place of the category and reuses the four value captions without
    // the count. The cells must keep the order of psValueCells(). These tables have no total row,
    // and one without data still prints its headings.
    const auto groups = [&](qiro::parts::TPartSalesQuery query, int titleId, const char *title) {
        TPartSalesPrintSection s{psText(titleId, title),
                                 {psText(6920035, "Kód"), psText(6920036, "Megnevezés"), captions.at(1),
                                  captions.at(2), captions.at(3), captions.at(4)},
                                 {14, 30, 16, 16, 16, 8},
                                 {false, false, true, true, true, true}};
        for (const QVariantMap &row : rows(query, f)) {
            s.rows << (QStringList{row.value(QStringLiteral("CODE")).toString(),
                                   row.value(QStringLiteral("NAME")).toString()} +
                       psValueCells(row));
            s.bold << false;
        }
        sections << s;
    };
    if (ZCheckBox1->isChecked())
        groups(qiro::parts::psqPartGroups, 6920037, "Összesítés cikkcsoport szerint");
    if (ZCheckBox2->isChecked())
        groups(qiro::parts::psqMarginGroups, 6920038, "Összesítés árréscsoport szerint");
    return BuildPartSalesReport(siteHeader(), psText(1004765, "Számlás forgalmak eladási hely szerint"), dateLine(),
                                PartnerLine(), sections);
}

// Lists one line per invoice and, if asked for, its items below it. Only the invoice lines go into
// the total; adding the items too would count the same sales twice.
std::unique_ptr<qiro::report::TZBandReport> TPart_invoices_frm::DetailedReport()
{
    TPartSalesFilter f = Filter();
    f.notPaidReceipts = chk_notpaid_paragon->isChecked() && !chk_notpaid_paragon->isHidden();
    f.notStoredToo = chk_not_stored_too->isChecked();
    TPartSalesPrintSection s{QString(),
                             {psText(6920039, "Számlaszám"), psText(6920040, "Partner"), psText(1003155, "Nettó érték"),
                              psText(6920030, "ELÁBÉ"), psText(6920031, "Haszon (Ft)"), psText(6920032, "(%)"),
                              psText(6920029, "Besorolás"), psText(6920041, "Kiállította")},
                             {13, 20, 11, 11, 11, 6, 15, 13},
                             {false, false, true, true, true, true, false, false}};
    TPartSalesTotal total;
    const bool items = itemschk->isChecked();
    for (const QVariantMap &row : rows(qiro::parts::psqInvoices, f)) {
        total.add(row);
        s.rows << (QStringList{row.value(QStringLiteral("INV_NUMBER")).toString(),
                               row.value(QStringLiteral("CUS_NAME")).toString()} +
                   psValueCells(row) + QStringList{row.value(QStringLiteral("INVCAT")).toString(),
                                                   row.value(QStringLiteral("USERNAME")).toString()});
        // Invoice lines turn bold only when items follow, to set them apart from the plain item
        // lines. rows and bold run in parallel, so each added row needs its own flag.
        s.bold << items;
        if (!items)
            continue;
        // Part number, name, quantity and unit in the first two columns.
        for (const QVariantMap &item : rows(qiro::parts::psqInvoiceItems, f,
                                            {{QStringLiteral("inv_id"), row.value(QStringLiteral("INV_ID"))}})) {
            const double net = psNumber(item, "NETTO"), purchase = psNumber(item, "SUPL_VALUE");
            // Five cells for eight columns: percent, category and issuer stay blank on item lines.
            s.rows << QStringList{QStringLiteral("  ") + item.value(QStringLiteral("ART_NUMBER")).toString(),
                                  item.value(QStringLiteral("ART_NAME")).toString() + QStringLiteral("  ") +
                                      qiro::GroupedNumberText(psNumber(item, "QUANTITY")) + u' ' +
                                      item.value(QStringLiteral("UNITNAME")).toString(),
                                  psMoney(net), psMoney(purchase), psMoney(net - purchase)};
            s.bold << false;
        }
    }
    QStringList sum = total.cells(psText(0, "Összesen"), false);
    // The total has the caption first and the net second, while this table has the partner in its
    // second column. The empty cell moves the amounts one to the right, under their captions.
    sum.insert(1, QString());
    s.rows << sum;
    s.bold << true;
    return BuildPartSalesReport(siteHeader(), psText(1004765, "Számlás forgalmak eladási hely szerint"), dateLine(),
                                PartnerLine(), {s});
}

TPart_belsolist_frm::TPart_belsolist_frm(QWidget *owner)
    : TPartSalesReportForm(qiro::parts::psrInternalVouchers, owner)
{
    SetName(QStringLiteral("Part_belsolist_frm"));
    setWindowTitle(psText(1004796, "Alkatrész kiadás szerviz belső bizonylatokon"));
    itemschk->setText(psText(6920042, "Tételek is"));
}

void TPart_belsolist_frm::b_listClick()
{
    std::unique_ptr<qiro::report::TZBandReport> report = VoucherReport();
    PrintQuickReport(this, report.get(), true);
}

// The voucher list has no purchase value or margin, so a plain running sum of NETTO replaces the
// total type. As with invoices, the items are printed but not summed, and each voucher with items
// takes a further query.
std::unique_ptr<qiro::report::TZBandReport> TPart_belsolist_frm::VoucherReport()
{
    const TPartSalesFilter f = Filter();
    TPartSalesPrintSection s{QString(),
                             {psText(6920043, "Bizonylatszám"), psText(6920040, "Partner"),
                              psText(6920044, "Biz.Nettó érték"), psText(6920041, "Kiállította")},
                             {22, 38, 18, 22},
                             {false, false, true, false}};
    double total = 0;
    const bool items = itemschk->isChecked();
    for (const QVariantMap &row : rows(qiro::parts::psqVouchers, f)) {
        total += psNumber(row, "NETTO");
        s.rows << QStringList{row.value(QStringLiteral("VOUCHER_NUMBER")).toString(),
                              row.value(QStringLiteral("CUS_NAME")).toString(), psMoney(psNumber(row, "NETTO")),
                              row.value(QStringLiteral("USERNAME")).toString()};
        s.bold << items;
        if (!items)
            continue;
        for (const QVariantMap &item : rows(qiro::parts::psqVoucherItems, f,
                                            {{QStringLiteral("voucher_id"), row.value(QStringLiteral("VOUCHER_ID"))}})) {
            s.rows << QStringList{QStringLiteral("  ") + item.value(QStringLiteral("ART_NUMBER")).toString(),
                                  item.value(QStringLiteral("ART_NAME")).toString() + QStringLiteral("  ") +
                                      qiro::GroupedNumberText(psNumber(item, "QUANTITY")) + u' ' +
                                      item.value(QStringLiteral("UNITNAME")).toString(),
                                  psMoney(psNumber(item, "NETTO"))};
            s.bold << false;
        }
    }
    // Three cells are enough here: the blank one stands under the partner, the sum falls under the
    // net value, and the issuer column stays empty.
    s.rows << QStringList{psText(0, "Összesen"), QString(), psMoney(total)};
    s.bold << true;
    return BuildPartSalesReport(siteHeader(), psText(1004796, "Alkatrész kiadás szerviz belső bizonylatokon"),
                                dateLine(), PartnerLine(), {s});
}

void OpenPartSalesReport(QWidget *owner)
{
    // Without an owner the active window becomes the parent. The form lives on the stack and
    // exec() blocks until it closes, so nothing has to be deleted.
    TPart_invoices_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

void OpenInternalIssueReport(QWidget *owner)
{
    TPart_belsolist_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}
