/*
 * Lets the user pick one of the bank statements still under entry, and builds and prints the item
 * list of the statement being entered. The picker works on a dataset the caller owns and reports
 * just accepted or rejected; the choice itself is the row that dataset stands on afterwards. The
 * list is made in one pass over the statement's items, which fills the bands and adds up the
 * totals together, and ends with the closing balance. Printing uses the same builder and does
 * nothing when it returns null.
 */
#include "finance/statements/banktemp.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/znumedit.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "finance/statements/bankentry.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// The literals in this source are UTF-8 with accented letters, hence fromUtf8; reading them as
// Latin-1 would garble them.
QString btText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

constexpr int kBtLine = 14;
const char *const kBtAmountFormat = ",##0.00;-,##0.00";

} // namespace

// The rows are not owned: the window puts its own data source over them, so the dataset must
// outlive the window.
Tfrmbanktemp::Tfrmbanktemp(QWidget *owner, TDataSet *rows) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmbanktemp"));
    setWindowTitle(btText(9850031, "Rögzítés alatt lévő bank bizonylatok"));
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(rows);
    m_grid = new TZcxGrid(this);
    grbank_temp = m_grid->CreateView();
    grbank_temp->setObjectName(QStringLiteral("grbank_temp"));
    AddDeskColumns(grbank_temp, {{"BANKFEJ_BSZAMLASZAM", 9850014, "Számlaszám"},
                                 {"BANKFEJ_BIZSZAMA", 9850032, "Sorszám"},
                                 {"ALLAPOT", 9850033, "Állapot"},
                                 {"bankfej_datum", 9850003, "Dátum"}});
    grbank_temp->SetDataSource(m_source.get());
    // The filter sees key presses before the grid does, which is how Enter can close the window
    // instead of being handled as a grid key.
    grbank_temp->installEventFilter(this);
    modositBtn = new QPushButton(btText(9850024, "Módosítás"), this);
    modositBtn->setObjectName(QStringLiteral("modositBtn"));
    kilepBtn = new QPushButton(btText(1005009, "Kilép"), this);
    kilepBtn->setObjectName(QStringLiteral("kilepBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(modositBtn);
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(640, 360);
    // Accepting needs no check for a selected row here, because ChooseBankStatementInProgress does
    // not open the window on an empty dataset.
    connect(modositBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(grbank_temp, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

// m_source is a member and dies before the base class deletes the child widgets, so the view must
// let go of it first or it would be left with a dangling pointer.
Tfrmbanktemp::~Tfrmbanktemp()
{
    grbank_temp->SetDataSource(nullptr);
}

bool Tfrmbanktemp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grbank_temp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main key as Key_Return and the keypad one as Key_Enter. Returning true
        // consumes the key, so the grid does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool ChooseBankStatementInProgress(QWidget *owner, TDataSet *rows)
{
    // A null, closed or empty dataset counts as nothing chosen, and no window appears.
    if (!rows || !rows->Active() || rows->IsEmpty())
        return false;
    Tfrmbanktemp w(owner, rows);
    return w.exec() == QDialog::Accepted;
}

std::unique_ptr<qiro::report::TZBandReport> BuildBankStatementList(TbankForm *statement)
{
    TDataSet *items = statement->mem_tetelek();
    if (!items->Active() || items->IsEmpty())
        return nullptr;
    // A foreign-currency account lists its currency amounts.
    const bool home = statement->AccountIsHome();
    // The account decides once which amount column is read; the opening balance below follows the
    // same switch, so the footer never mixes two currencies.
    const TField *amountField =
        items->FieldByName(home ? QStringLiteral("btorzs_osszeg") : QStringLiteral("btorzs_dev_osszeg"));
    const TField *type = items->FieldByName(QStringLiteral("beki_tipus"));
    const QString format = QLatin1String(kBtAmountFormat);
    const QString credit = TbankForm::CreditLetter();
    QList<TBand> bands;
    double credits = 0, debits = 0;
    // Items are read by position, without stepping the dataset, so the row the user stands on in
    // the entry window is not moved by building the list.
    for (int p = 0; p < items->RecordCount(); ++p) {
        const double amount = items->ValueAt(p, amountField).toDouble();
        // Whatever is not the credit letter counts as a debit, an empty type included. The same
        // flag picks the printed column, so the columns agree with the totals under them.
        const bool isCredit = items->ValueAt(p, type).toString() == credit;
        (isCredit ? credits : debits) += amount;
        const auto value = [&](const char *f) { return items->ValueAt(p, items->FieldByName(QLatin1String(f))).toString(); };
        TBand line;
        line.height = kBtLine + 4;
        // The left edges 0, 175, 350, 445, 540 and 655 are repeated in the page header's column
        // titles, and the footer totals reuse 350 and 445; move them together.
        line.elements << TextElement(QRect(0, 2, 170, kBtLine), value("btorzs_jogcim_szoveg"))
                      << TextElement(QRect(175, 2, 170, kBtLine), value("partnernev"))
                      << TextElement(QRect(350, 2, 90, kBtLine), isCredit ? FormatNumberText(format, amount) : QString(), 8,
                                     false, 1)
                      << TextElement(QRect(445, 2, 90, kBtLine), isCredit ? QString() : FormatNumberText(format, amount), 8,
                                     false, 1)
                      << TextElement(QRect(540, 2, 110, kBtLine), value("szamlasz"))
                      << TextElement(QRect(655, 2, 60, kBtLine),
                                     FormatNumberText(format, items->ValueAt(p, items->FieldByName(QStringLiteral("rate"))).toDouble()),
                                     8, false, 1);
        bands << line;
    }
    const double opening = home ? statement->nyito->Value() : statement->nyito_curr->Value();
    TBand footer;
    footer.height = 3 * kBtLine + 8;
    // With an opening balance of 1000, credits of 300 and debits of 120, the last line shows 1000
    // + 300 - 120 = 1180.
    footer.elements << TextElement(QRect(0, 4, 340, kBtLine), btText(9850034, "Előző napi záró egyenleg"), 8, true)
                    << TextElement(QRect(350, 4, 185, kBtLine), FormatNumberText(format, opening), 8, true, 1)
                    << TextElement(QRect(350, 4 + kBtLine, 90, kBtLine), FormatNumberText(format, credits), 8, true, 1)
                    << TextElement(QRect(445, 4 + kBtLine, 90, kBtLine), FormatNumberText(format, debits), 8, true, 1)
                    << TextElement(QRect(0, 4 + 2 * kBtLine, 340, kBtLine), btText(9850035, "Napi záró egyenleg"), 8, true)
                    << TextElement(QRect(350, 4 + 2 * kBtLine, 185, kBtLine),
                                   FormatNumberText(format, opening + credits - debits), 8, true, 1);
    bands << footer;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::SetReportBands(*report, bands);
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList site;
    dm->FillReportSiteHeader(site);
    const QString title = statement->BankName() + u' ' + statement->nsorsz->text().trimmed() +
                          btText(1005470, ". sorszámú bank forgalom lista");
    const QString day = qiro::ShortDateText(statement->StatementDate());
    const QString iso = home ? dm->DefaultCurrencyData().currency_iso_code : statement->AccountCurrencyCode();
    const QString printed = qiro::ShortDateText(dm->GetServerDateTime().date());
    // The callback is stored in the report and runs after this function has returned, so it
    // captures its texts by value; references to these locals would dangle.
    report->PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : site) {
            band.elements << TextElement(QRect(0, top, 400, kBtLine), l, 8);
            top += kBtLine;
        }
        band.elements << TextElement(QRect(0, top, 720, kBtLine + 4), title, 12, true, 2)
                      << TextElement(QRect(420, 0, 300, kBtLine),
                                     btText(1008342, "Nyomtatás dátuma") + u' ' + printed, 8, false, 1)
                      << TextElement(QRect(420, kBtLine, 300, kBtLine),
                                     btText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8, false, 1);
        top += kBtLine + 6;
        band.elements << TextElement(QRect(0, top, 300, kBtLine), btText(9850003, "Dátum") + u' ' + day, 8)
                      << TextElement(QRect(350, top, 300, kBtLine), btText(9850036, "Deviza") + u' ' + iso, 8);
        top += kBtLine + 2;
        band.elements << TextElement(QRect(0, top, 170, kBtLine), btText(9850019, "Jogcím"), 8, true)
                      << TextElement(QRect(175, top, 170, kBtLine), btText(9850013, "Partner"), 8, true)
                      << TextElement(QRect(350, top, 90, kBtLine), btText(1005094, "Jóváírás"), 8, true, 1)
                      << TextElement(QRect(445, top, 90, kBtLine), btText(1005093, "Terhelés"), 8, true, 1)
                      << TextElement(QRect(540, top, 110, kBtLine), btText(9850014, "Számlaszám"), 8, true)
                      << TextElement(QRect(655, top, 60, kBtLine), btText(9850037, "Árfolyam"), 8, true, 1);
        // The height follows the number of site lines. With three, the title starts at 42, the
        // date line at 62 and the column titles at 78, giving 78 + 14 + 4 = 96.
        band.height = top + kBtLine + 4;
    };
    return report;
}

void PrintBankStatementList(TbankForm *statement, int tempHeadId)
{
    // A head id of zero or less prints nothing; the id is just this guard, as the content comes
    // from the statement window.
    if (tempHeadId <= 0)
        return;
    // The report stays owned here and is destroyed once PrintQuickReport returns.
    if (auto report = BuildBankStatementList(statement))
        PrintQuickReport(statement, report.get(), false);
}
