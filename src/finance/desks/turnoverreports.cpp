/*
 * Prints the turnover of a cash desk or of a bank account over a period. TTurnoverListForm holds
 * the common window and the report; TFrmpenzfp and TFrmpenzf add their own Load. A click on the
 * list button runs Load, which fills `rows` from the server and has BuildTurnoverLines turn them
 * into `lines`, then BuildReport makes a band of each line and the result goes to the print
 * dialog. Load must come before BuildReport, because the lines point into `rows` by index and the
 * cash desk's Load also sets the flags for opening and balance.
 */
#include "finance/desks/turnoverreports.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cash/cashreplies.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString toText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The amount becomes a double just for printing, with two decimals and grouped thousands; the
// second section of the format gives negative amounts their minus sign.
QString toAmount(const qiro::Decimal &value)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value.ToDouble());
}

// Cells start at the top of their band and are 16 high, which fits the 18 of a list line. The page
// header moves its cells down after making them.
qiro::report::TBandElement toCell(int left, int width, const QString &text, bool bold = false, int align = 0)
{
    return qiro::report::TextElement(QRect(left, 0, width, 16), text, 8, bold, align);
}

} // namespace

TTurnoverListForm::TTurnoverListForm(QWidget *owner, bool bank) : TZForm(owner), m_bank(bank)
{
    setObjectName(bank ? QStringLiteral("Frmpenzf") : QStringLiteral("Frmpenzfp"));
    setWindowTitle(bank ? toText(1005114, "Bank lista") : toText(1005113, "Pénztár lista"));
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    if (bank) {
        FillBankAccountChoice(penztComboBox);
    } else {
        // The blank first entry has id 0 and stands for no particular desk; TFrmpenzfp::Load
        // treats that id specially. Because this entry is present even without desks, the test
        // below asks for more than one item before it selects index 1.
        penztComboBox->addItem(QString(), 0);
        for (const QVariantMap &row : qiro::invoicing::CashDeskRows())
            penztComboBox->addItem(row.value(QStringLiteral("description")).toString(),
                                   row.value(QStringLiteral("id")));
        // The first desk is chosen at opening.
        if (penztComboBox->count() > 1)
            penztComboBox->setCurrentIndex(1);
    }
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    // The day is read once, so both ends of the period agree even when the window opens around
    // midnight.
    const QDate today = qiro::ClockNow().date();
    dattol->SetDate(qiro::ToDateTime(today));
    datig->SetDate(qiro::ToDateTime(today));
    b_list = new QPushButton(toText(1005044, "Lista"), this);
    b_list->setObjectName(QStringLiteral("b_list"));
    b_list->setDefault(true);
    b_close = new QPushButton(toText(1005009, "Kilép"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(DeskLabel(bank ? toText(1010599, "Bank:") : toText(1010617, "Pénztár:"), penztComboBox),
                    0, 0);
    grid->addWidget(penztComboBox, 0, 1, 1, 3);
    grid->addWidget(DeskLabel(toText(1005047, "Dátumtól"), dattol), 1, 0);
    grid->addWidget(dattol, 1, 1);
    grid->addWidget(DeskLabel(toText(1005048, "Dátumig"), datig), 1, 2);
    grid->addWidget(datig, 1, 3);
    // The dates open as today; the period dialog starts from the period last chosen in it.
    b_interval = DeskRememberingIntervalButton(this, dattol, datig, 0, windowTitle());
    grid->addWidget(b_interval, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_list);
    buttons->addWidget(b_close);
    // The buttons go far down to row 9 so that a derived window can put its own controls in the
    // rows between; TFrmpenzfp uses rows 2 and 3.
    grid->addLayout(buttons, 9, 0, 1, 4);
    resize(560, 220);
    connect(b_list, &QPushButton::clicked, this, &TTurnoverListForm::b_listClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

// An unfilled masked field may still hold mask characters, so it is asked whether it has a date
// before its text is used. An empty result means that this end of the period is open.
QString TTurnoverListForm::dateText(TZDateEdit *edit) const
{
    return edit->HasDateText() ? edit->MaskedText().trimmed() : QString();
}

// Builds the line under the report title. With both dates, a desk called "A" and the opening box
// ticked it reads "2024.01.01-2024.01.31 -A Nyitó értékkel", given that date format. The dates and
// the name are read from the controls, while the two flags are those stored by the last Load.
QString TTurnoverListForm::criteriaLine() const
{
    QString line = dateText(dattol);
    if (!dateText(datig).isEmpty())
        line += u'-' + dateText(datig) + u' ';
    if (penztComboBox->currentData().toInt() != 0)
        line += u'-' + penztComboBox->currentText();
    // The desk list says which of its boxes were ticked, each by its own caption.
    if (!m_bank && m_showOpening)
        line += u' ' + toText(1005112, "Nyitó értékkel");
    if (!m_bank && m_showBalance)
        line += u' ' + toText(1005111, "Halmozott értéket");
    return line;
}

void TTurnoverListForm::b_listClick()
{
    // A false from Load means that the user has already been told what is missing, so nothing more
    // is shown. A failed server call arrives as an exception and is shown here; in both cases no
    // report is built from the rows left over.
    try {
        if (!Load())
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const auto report = BuildReport();
    PrintQuickReport(this, report.get(), true);
}

std::unique_ptr<qiro::report::TZBandReport> TTurnoverListForm::BuildReport() const
{
    using qiro::report::TBand;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    // The columns follow the printable width, so they fit the paper the report is set to.
    const int width = int(report->PrintableRect().width());
    QStringList site;
    Tdata_mod::Instance()->FillReportSiteHeader(site);
    const QString printed = PrintDate(qiro::ClockNow(), TFormatSettings::Current());
    const QString title =
        m_bank ? toText(1005476, "Bank forgalom lista") : toText(1005483, "Pénztár forgalom lista");
    const QString criteria = criteriaLine();
    // The members are copied into locals so that the page header handler, which captures by value,
    // holds the values and not the form. It is called later, while the pages are made, after this
    // function has returned.
    const bool bank = m_bank, balanceShown = m_showBalance, openingShown = m_showOpening;
    // Columns: date, number, code, partner, reference, text, in, out, balance.
    const int cIn = width - 240, cOut = width - 160, cBal = width - 80;
    report->PageHeader = [=](TBand &band, int page, int) {
        band.height = 120;
        // Makes a header cell in the usual way, then moves it to its height and sets its size. The
        // column heads at 96 use the same left edges as the detail cells below, so a moved column
        // has to be changed in both places.
        auto head = [&](int top, int left, int w, const QString &text, int points, bool bold) {
            qiro::report::TBandElement e = toCell(left, w, text, bold);
            e.rect.moveTop(top);
            e.font.setPointSize(points);
            return e;
        };
        band.elements = {
            head(0, 0, width, title, 13, true),
            head(24, 0, width / 2, site.join(QStringLiteral(", ")), 8, false),
            head(24, width / 2, width / 2,
                 toText(1008342, "Nyomtatás dátuma") + QStringLiteral(": ") + printed, 8, false),
            head(42, width / 2, width / 2, toText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8,
                 false),
            head(62, 0, width, criteria, 9, false),
            head(96, 0, 70, toText(1000293, "Dátum"), 8, true),
            head(96, 70, 100, bank ? toText(1005479, "Értesítő sorszáma") : toText(1005013, "Bizonylatszám"),
                 8, true),
            head(96, 170, 70, toText(1005158, "Jogcím"), 8, true),
            head(96, 240, 130, toText(1005170, "Partner"), 8, true),
            head(96, 370, cIn - 370, toText(1005478, "Hivatkozás"), 8, true),
            head(96, cIn, 80, toText(1005094, "Jóváírás"), 8, true),
            head(96, cOut, 80, toText(1005093, "Terhelés"), 8, true),
            head(96, cBal, 80, balanceShown ? toText(1005480, "Halmozott") : QString(), 8, true),
            // The heads of the group lines: the desk (or the account) and its opening.
            head(78, 0, cIn, bank ? toText(1005477, "Bank neve, száma") : toText(1005126, "Pénztár neve"), 8,
                 true)};
        // The bank list has this head in any case, the desk list just when its opening box was
        // ticked.
        if (bank || openingShown)
            band.elements << head(78, cBal, 80, bank ? toText(1005026, "Nyitó") : toText(1006152, "Nyitó"), 8, true);
    };
    QList<TBand> bands;
    for (const TTurnoverLine &l : lines) {
        // Footers and headers take their name and day from a row too, so each line must carry a
        // valid index into `rows`, whatever its kind.
        const TTurnoverRow &r = rows.at(l.row);
        TBand b;
        b.height = 18;
        const QString day = qiro::ShortDateText(r.day);
        switch (l.kind) {
        // A bank group is one statement, so its line shows the account with the statement's number
        // and day. A desk group covers the whole period and shows the name alone.
        case TTurnoverLine::GroupHeader:
            b.elements = {
                toCell(0, cIn, bank ? r.groupName + u' ' + r.number + u' ' + day : r.groupName, true)};
            if (m_showOpening)
                b.elements << toCell(cIn - 80, 80, toText(1006152, "Nyitó"), true)
                           << toCell(cBal, 80, toAmount(l.opening), true, 2);
            break;
        // Amount cells are 78 wide in columns of 80, which leaves a small gap between neighbouring
        // figures.
        case TTurnoverLine::Detail:
            b.elements = {toCell(0, 70, day),
                          toCell(70, 100, r.number),
                          toCell(170, 70, r.code),
                          toCell(240, 130, r.partner),
                          toCell(370, cIn - 370, r.reference + u' ' + r.text),
                          toCell(cIn, 78, toAmount(l.in), false, 2),
                          toCell(cOut, 78, toAmount(l.out), false, 2)};
            if (m_showBalance)
                b.elements << toCell(cBal, 78, toAmount(l.balance), false, 2);
            break;
        // Both kinds of footer share one layout and differ in the label: the day, or the group's
        // name with the word for total. The balance is printed here whether or not the running
        // balance was asked for on the detail lines.
        case TTurnoverLine::DayFooter:
        case TTurnoverLine::GroupFooter:
            b.elements = {
                toCell(0, cIn,
                       l.kind == TTurnoverLine::DayFooter ? day
                                                          : r.groupName + u' ' + toText(1004103, "Összesen:"),
                       true),
                toCell(cIn, 78, toAmount(l.in), true, 2), toCell(cOut, 78, toAmount(l.out), true, 2),
                toCell(cBal, 78, toAmount(l.balance), true, 2)};
            break;
        }
        bands << b;
    }
    qiro::report::SetReportBands(*report, bands);
    return report;
}

TFrmpenzfp::TFrmpenzfp(QWidget *owner) : TTurnoverListForm(owner, false)
{
    // The boxes are captioned with the same text ids that criteriaLine prints, so the report names
    // them as the window does.
    nyito = new QCheckBox(toText(1005112, "Nyitó értékkel"), this);
    nyito->setObjectName(QStringLiteral("nyito"));
    halm = new QCheckBox(toText(1005111, "Halmozott értéket"), this);
    halm->setObjectName(QStringLiteral("halm"));
    chb_teteles = new QCheckBox(toText(1003046, "Tételesen"), this);
    chb_teteles->setObjectName(QStringLiteral("chb_teteles"));
    for (QCheckBox *c : {nyito, halm, chb_teteles})
        c->setChecked(true);
    kulcs_RadioGroup = new QComboBox(this);
    kulcs_RadioGroup->setObjectName(QStringLiteral("kulcs_RadioGroup"));
    // The position in this list has a meaning of its own: it is sent to the server as order_by,
    // and position 0, order by time, also turns on the day footers in Load.
    kulcs_RadioGroup->addItems(
        DeskItems(1005628, {QStringLiteral("Időrendben"), QStringLiteral("Bizonylatszám sorrendben")}));
    // The base constructor has already set a QGridLayout on the window, which makes the cast
    // valid. Rows 2 and 3 lie between its date fields and its buttons.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(nyito, 2, 0, 1, 2);
    grid->addWidget(halm, 2, 2, 1, 2);
    grid->addWidget(chb_teteles, 3, 0, 1, 2);
    grid->addWidget(kulcs_RadioGroup, 3, 2, 1, 2);
}

bool TFrmpenzfp::Load()
{
    const int desk = penztComboBox->currentData().toInt();
    QVariant doc;
    JsonNewObject(doc);
    // The dates travel as the text shown in the fields, so the workstation's date format goes
    // along for the server to read them by. An empty field sends an empty text.
    JsonPut(doc, QStringLiteral("date_from"), dateText(dattol));
    JsonPut(doc, QStringLiteral("date_to"), dateText(datig));
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(doc, QStringLiteral("cash_desk_id"), desk);
    JsonPut(doc, QStringLiteral("order_by"), kulcs_RadioGroup->currentIndex());
    // With the blank entry chosen there is no desk id to narrow the list, so this mark is sent in
    // its place.
    if (desk == 0)
        JsonPut(doc, QStringLiteral("self_site"), QStringLiteral("y"));
    TZRpcClientDBDataset set;
    set.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("cash_document.get_cache_document_and_item_list"), {doc}));
    rows.clear();
    for (set.First(); !set.Eof(); set.Next()) {
        const auto f = [&set](const char *name) { return set.FieldByName(QLatin1String(name)); };
        // The values are matched to the row's members by position, so the order here must follow
        // the struct. The last one, the opening, stays empty: a desk's opening is worked out per
        // group further down.
        rows.append({f("cash_desk_id")->AsInteger(),
                     f("cash_desk_name")->AsString(),
                     f("document_date")->AsDateTime().date(),
                     f("document_number")->AsString(),
                     f("booking_code")->AsString(),
                     f("cus_name")->AsString(),
                     f("ref_document_number")->AsString(),
                     f("item_description")->AsString(),
                     qiro::Decimal::FromVariant(f("BEFIZ")->Value()),
                     qiro::Decimal::FromVariant(f("KIFIZ")->Value()),
                     {}});
    }
    // The flags are stored together with the data, so the report shows what the boxes said when
    // the rows were loaded.
    m_showBalance = halm->isChecked();
    m_showOpening = nyito->isChecked();
    // A desk opens with its documents before the from-date and its opening record.
    const QDate from = qiro::ToOptionalQDate(dattol->Date());
    const bool withOpening = nyito->isChecked();
    TTurnoverOptions options;
    // Day totals need the documents of a day next to each other. In order of document number the
    // days can be mixed, so the footers are left out there.
    options.dayFooters = kulcs_RadioGroup->currentIndex() == 0;
    options.details = chb_teteles->isChecked();
    lines = BuildTurnoverLines(rows, options, [&](int group) {
        // Without the box the group starts from zero, and the two queries are not run.
        if (!withOpening)
            return qiro::Decimal();
        // Sums the documents before the period, adding those with in_out 1 and subtracting the
        // others. A desk kept in the default currency uses the document amount, another one the
        // amount in its own currency. If 500 came in and 200 went out before the from-date and the
        // opening record holds 1000, the opening is 300 + 1000 = 1300. Without a from-date the day
        // 1900-01-01 is used, so practically no earlier document counts.
        const QVariantMap before = qiro::masterdata::RegisterQueryRow(
            QStringLiteral(
                "select nvl(sum(case when f.in_out = 1 then 1 else -1 end * case when t.deviza = "
                "def_currency then f.document_amount else f.document_amount_curr end), 0) ossz "
                "from cash_doc_cache f, ptar_rogz t where t.ptar_id = f.ptar_id and f.ptar_id = :ptar_id "
                "and f.document_date < :dattol"),
            {{QStringLiteral("ptar_id"), group},
             {QStringLiteral("dattol"), (from.isValid() ? from : QDate(1900, 1, 1)).toString(Qt::ISODate)}});
        const QVariantMap opening = qiro::masterdata::RegisterQueryRow(
            QStringLiteral(
                "select zaro_ossz from ny_zaro_rek where penz_hely_id = :ptar_id and napsorszam = 0"),
            {{QStringLiteral("ptar_id"), group}});
        // The values are looked up under upper-case names although the queries write them in lower
        // case, as the database returns unquoted column names in capitals.
        return qiro::Decimal::FromVariant(before.value(QStringLiteral("OSSZ"))) +
               qiro::Decimal::FromVariant(opening.value(QStringLiteral("ZARO_OSSZ")));
    });
    return true;
}

TFrmpenzf::TFrmpenzf(QWidget *owner) : TTurnoverListForm(owner, true) {}

bool TFrmpenzf::Load()
{
    // Unlike the desk list, this one needs one particular account. Id 0 means that none is chosen:
    // the user is warned, the focus goes to the choice, and the false keeps b_listClick from
    // printing.
    const int bank = penztComboBox->currentData().toInt();
    if (bank == 0) {
        AppMessageDlg(toText(1005403, "Válasszon bankot!"), mtWarning, mbOK);
        penztComboBox->setFocus();
        return false;
    }
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("date_from"), dateText(dattol));
    JsonPut(doc, QStringLiteral("date_to"), dateText(datig));
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(doc, QStringLiteral("bank_id"), bank);
    JsonPut(doc, QStringLiteral("in_str"), toText(1006110, "J"));
    JsonPut(doc, QStringLiteral("out_str"), toText(1006111, "T"));
    TZRpcClientDBDataset set;
    set.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("bank_document.get_bank_document_head_item_list"), {doc}));
    rows.clear();
    for (set.First(); !set.Eof(); set.Next()) {
        const auto f = [&set](const char *name) { return set.FieldByName(QLatin1String(name)); };
        // The rows are grouped by statement and not by account, because the group id is that of
        // the statement head. A bank row has no booking code, so that place gets an empty text to
        // keep the positions right, and the statement's opening balance comes with each of its
        // rows.
        rows.append({f("bank_head_id")->AsInteger(),
                     f("bank_name")->AsString() + u' ' + f("bank_account_number")->AsString(),
                     f("document_date")->AsDateTime().date(), f("document_number_external")->AsString(),
                     QString(), f("CUS_NAME")->AsString(), f("FILING_PREFIX")->AsString(),
                     f("SZOV")->AsString(), qiro::Decimal::FromVariant(f("BEFIZ")->Value()),
                     qiro::Decimal::FromVariant(f("KIFIZ")->Value()),
                     qiro::Decimal::FromVariant(f("opening_balance_amount")->Value())});
    }
    TTurnoverOptions options;
    // The opening is taken from the rows, so no callback is passed for it, and the statements get
    // no total line of their own. The options not set here keep their defaults.
    options.groupFooters = false;
    options.openingFromRows = true;
    lines = BuildTurnoverLines(rows, options, nullptr);
    return true;
}

void ShowCashDeskReport(QWidget *owner)
{
    ShowDeskWindow<TFrmpenzfp>(owner, QStringLiteral("penzt_lekerd"));
}

void ShowBankReport(QWidget *owner)
{
    ShowDeskWindow<TFrmpenzf>(owner, QStringLiteral("bank_lekerd"));
}

void RegisterTurnoverReports()
{
    // The two opener names differ just in the last letter: "p" opens the cash desk list and "b"
    // the bank list. The arguments are ignored, as both windows take their settings from the user.
    TModuleOpeners::Register(QStringLiteral("Open_penzfp"), [](QWidget *owner, const QVariantList &) {
        ShowCashDeskReport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_penzfb"), [](QWidget *owner, const QVariantList &) {
        ShowBankReport(owner);
        return true;
    });
}
