/*
 * Two windowless letters are built here from server rows and printed: a customer-account letter
 * with one section for each partner, and a reminder letter for one stored reminder. In both,
 * LoadRows fills q_tetelsor1, BuildReport turns those rows into a list of bands held in report,
 * and the printing call takes that report, so the order must be load, build, print. The small
 * helpers at the top fetch memo texts and phones and read fields tolerantly for both letters. For
 * the account letter, kind picks the memos, the subject, the row filter and the shape of the
 * closing band; choosing a layout in the question dialog bypasses the bands and sends the rows to
 * the layout printer instead.
 */
#include "finance/letters/accountletters.h"

#include "base/datetext.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/core/lettertexts.h"
#include "finance/letters/accountletterprint.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cashdesk/countdown.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <map>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// The fallback literals hold accented Hungarian letters, so they are decoded explicitly as UTF-8.
QString alText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The report's width inside the margins, in units.
constexpr int kAlWidth = 730;
// Height of one text line in the same units. Memo blocks are drawn at this step, but their callers
// reserve 20 units a line, which leaves a little air below the block.
constexpr int kAlLine = 16;

// Asks the server on each call and gives an empty text when no row comes back. Errors are not
// caught here; they travel up to the try blocks around BuildReport.
QString alMemo(int id)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_memo"),
                                                                    {QString::number(id)}));
    rows.First();
    return rows.Eof() ? QString() : rows.FieldByName(QStringLiteral("MEMO"))->AsString();
}

// Works like alMemo: no row for the user means an empty phone, which the callers trim away when
// they join it to the site's phone.
QString alUserPhone(int userId)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_usr"),
                                                                    {QString::number(userId)}));
    rows.First();
    return rows.Eof() ? QString() : rows.FieldByName(QStringLiteral("PHONE"))->AsString();
}

// A block of text lines, each kAlLine high, from the top of the band.
void alLines(TBand &band, int left, int top, int width, const QStringList &lines, int points = 9, bool bold = false)
{
    // Line i lands at top + i * 16, so with top 60 the third line starts at 92. An empty string
    // still uses up its line. The band's height is left alone: the caller has to set it after
    // placing its blocks.
    for (int i = 0; i < lines.size(); ++i)
        band.elements << TextElement(QRect(left, top + i * kAlLine, width, kAlLine), lines.at(i), points, bold);
}

// FindField is used so that a column the result lacks reads as an empty text. Callers pass the
// column names in upper case.
QString alField(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

// A missing column counts as 0. Ids are read through this too and cast to int by the callers, so
// for them 0 stands for "none".
double alAmount(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    return f ? f->AsFloat() : 0;
}

// A missing or null date leaves its cell empty instead of formatting a date that is not there.
QString alDate(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    return !f || f->IsNull() ? QString() : qiro::ShortDateText(f->AsDateTime().date());
}

// The letter's report of its bands, the page number at the top of every page.
std::unique_ptr<qiro::report::TZBandReport> alReport(const QList<TBand> &bands)
{
    auto report = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::SetReportBands(*report, bands);
    // Fetched once and captured by value, because the header callback is kept in the report and
    // can run after this function has returned.
    const QString pageText = alText(1005497, "Oldalszám");
    // The page index is zero-based, so index 0 prints as page 1. The text is right-aligned in the
    // last 150 units of the width.
    report->PageHeader = [pageText](TBand &band, int page, int) {
        band.height = kAlLine;
        band.elements << TextElement(QRect(kAlWidth - 150, 0, 150, kAlLine),
                                     pageText + u' ' + QString::number(page + 1), 7, false, 1);
    };
    return report;
}

} // namespace

// Each footer memo follows its header: E gives 3 and 4, F gives 1 and 2, K gives 5 and 6. For
// another kind both ids are 0.
void LetterMemoIds(const QString &kind, int &headerId, int &footerId)
{
    headerId = kind == QLatin1String("E") ? 3 : kind == QLatin1String("F") ? 1 : kind == QLatin1String("K") ? 5 : 0;
    footerId = headerId == 0 ? 0 : headerId + 1;
}

TFrmfizfelszuj::TFrmfizfelszuj() : q_tetelsor1(std::make_unique<TZRpcClientDBDataset>()) {}

TFrmfizfelszuj::~TFrmfizfelszuj() = default;

// Zero-balance items are requested for every kind; BuildReport then drops them for kind F. The
// guard empties the switch on leaving, also when the call throws.
void TFrmfizfelszuj::LoadRows(const QVariant &params)
{
    // Every item with its balance, whatever the window's own switch.
    // The document may be the window's own (documents share their values): the switch is
    // set back whatever the call ends with.
    QVariant doc = params;
    JsonPut(doc, QStringLiteral("switch_not"), QStringLiteral("y"));
    const auto restore = qScopeGuard([&doc] { JsonPut(doc, QStringLiteral("switch_not"), QString()); });
    q_tetelsor1->LoadJsonResult(
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_account"), {doc}));
}

// Works in two passes: the rows are first gathered by partner, then each partner gets a head band,
// its detail bands, a total and a closing band. Kind, referenceDate and the loaded rows must be in
// place before the call.
void TFrmfizfelszuj::BuildReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int headerId = 0, footerId = 0;
    LetterMemoIds(kind, headerId, footerId);
    // The header text is the same for all partners, so its date is filled in once here. The footer
    // stays raw because kind K fills the partner's name into it inside the loop.
    const QString header = FillLetterDate(alMemo(headerId), referenceDate);
    const QString footerMemo = alMemo(footerId);
    const TOwnSiteData &site = dm->OwnSiteData();
    QStringList siteBlock;
    dm->FillReportBillingHeader(siteBlock);
    QString clerk;
    dm->GetUserNameById(dm->LoggedUserData().id, dm->LoggedUserData().username, clerk);
    // Trimming removes the joining space when the user or the site has no phone.
    const QString phone = (alUserPhone(dm->LoggedUserData().id) + u' ' + site.phone).trimmed();
    const QString place = site.city;
    const bool subjectHidden = dm->GetSysParamFlag(QStringLiteral("felsz_targy"));
    // Kind K and unknown kinds have no subject. An empty subject takes no room in the head, just
    // as when the system parameter hides it.
    const QString subject = kind == QLatin1String("E")   ? alText(1005450, "Tárgy: Folyószámla egyeztetés")
                            : kind == QLatin1String("F") ? alText(1005856, "Tárgy: Fizetési felszólítás")
                                                         : QString();
    // Just two shapes exist: no decimals, or two decimals for a default currency with one or more.
    // The part after the semicolon formats negative amounts.
    const QString amountFormat = dm->DefaultCurrencyData().currency_decimal > 0 ? QStringLiteral(",##0.00;-,##0.00")
                                                                                : QStringLiteral(",##0;-,##0");
    const auto amount = [&](double v) { return FormatNumberText(amountFormat, v); };
    const QString dateText = place + QStringLiteral(", ") + qiro::ShortDateText(referenceDate);

    // The rows by partner, in the order they came.
    struct TPartnerRows
    {
        QString name;
        int cusId = 0;
        QList<QStringList> lines;
        double balance = 0;
    };
    QList<TPartnerRows> partners;
    // Maps a customer id to its position in partners. A position stays valid when the list grows,
    // where a pointer to an element might not.
    std::map<int, qsizetype> at;
    TZRpcClientDBDataset &rows = *q_tetelsor1;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const double ossz = alAmount(rows, "OSSZ");
        // A reminder lists only what is still open.
        if (kind == QLatin1String("F") && ossz == 0)
            continue;
        const int customer = int(alAmount(rows, "CUSTOMER_ID"));
        // A partner's rows need not be adjacent. Customers 7, 3, 7 give two sections: 7 with two
        // rows, then 3 with one.
        auto found = at.find(customer);
        if (found == at.end()) {
            found = at.emplace(customer, partners.size()).first;
            // The section's name comes from the partner's first kept row; later rows do not change
            // it.
            partners.append({alField(rows, "CNAME"), customer, {}, 0});
        }
        // The reference is taken after the append above, since growing the list can move its
        // elements.
        TPartnerRows &p = partners[found->second];
        const QString number = alField(rows, "DOCUMENT_NUMBER"), memo = alField(rows, "MEMO");
        // The net of debit and credit. With debit 1000, credit 0 and KIEGYENLITENDO_CURR 400, the
        // two amount columns show 1000 and 600, while the balance column shows OSSZ as it was
        // received.
        const double debit = alAmount(rows, "CUS_DEBIT_AMOUNT") - alAmount(rows, "CUS_CREDIT_AMOUNT");
        // The eight texts must stay in the order of the captions and columns below. A memo that
        // merely repeats the document number is left blank.
        p.lines.append({number, memo == number ? QString() : memo, alDate(rows, "RECORD_CREATE_DATE"),
                        alDate(rows, "DOCUMENT_DATE"), alDate(rows, "PAYMENT_DEADLINE_DATE"), amount(debit),
                        amount(debit - alAmount(rows, "KIEGYENLITENDO_CURR")), amount(ossz)});
        // Adds the unformatted value, so the total does not depend on how the cells were rounded
        // for printing.
        p.balance += ossz;
    }

    // Left edges and widths are paired by index. Each width leaves 2 units before the next column,
    // and the last one ends at 640 + 90 = 730, the report's full width. Columns from index 5 on
    // hold amounts and are right-aligned.
    const int columns[] = {0, 110, 230, 300, 370, 440, 540, 640};
    const int widths[] = {108, 118, 68, 68, 68, 98, 98, 90};
    QList<TBand> bands;
    for (const TPartnerRows &p : partners) {
        TBand head;
        // The list is empty for the first partner, so the letter does not start with a page break;
        // each later partner begins a new page.
        head.forceNewPage = !bands.isEmpty();
        alLines(head, 0, 0, 360, siteBlock.mid(0, 1), 10, true);
        // The first site line stands alone in bold; the remaining ones are joined into one second
        // line. With a single site line the second is left out.
        alLines(head, 0, kAlLine, 360, siteBlock.mid(1, 1).isEmpty() ? QStringList() : QStringList{siteBlock.mid(1).join(u' ')});
        // The edit is never shown: it just receives the address text that DisplayCustomer writes.
        // Blank lines are dropped so that they don't push the text below down.
        QPlainTextEdit address;
        DisplayCustomer(p.cusId, 0, nullptr, &address);
        QStringList partnerBlock{p.name};
        partnerBlock << address.toPlainText().split(u'\n', Qt::SkipEmptyParts);
        alLines(head, 380, 60, 350, partnerBlock, 10);
        // Room for at least four partner lines keeps the text below at the same height for short
        // addresses: up to four lines give 60 + 64 + 20 = 144, six lines give 176.
        int top = 60 + qMax(4, int(partnerBlock.size())) * kAlLine + 20;
        if (!subject.isEmpty() && !subjectHidden) {
            head.elements << TextElement(QRect(0, top, kAlWidth, kAlLine), subject, 10, true);
            top += kAlLine + 10;
        }
        const QStringList headerLines = header.split(u'\n');
        alLines(head, 0, top, kAlWidth, headerLines);
        // Splitting an empty memo still yields one line, so the captions move down by at least 40
        // units.
        top += int(headerLines.size()) * 20 + 20;
        // The text ids are kept as strings so that id and caption fit in one array; they become
        // numbers when the captions are placed.
        const char *captions[][2] = {{"1005013", "Bizonylatszám"}, {"1005667", "Megjegyzés"},
                                     {"1008508", "telj. "},        {"1005493", "Biz. kelte"},
                                     {"1005494", "Fiz.hat.idő"},   {"1005495", "Tartozik összeg"},
                                     {"1005496", "Követel összeg"}, {"1005077", "Egyenleg"}};
        for (int c = 0; c < 8; ++c)
            head.elements << TextElement(QRect(columns[c], top, widths[c], kAlLine),
                                         alText(QByteArray(captions[c][0]).toInt(), captions[c][1]), 8, true,
                                         c >= 5 ? 1 : 0);
        // Set last, since top has moved with the address, the subject and the memo. A height fixed
        // earlier would not cover the captions.
        head.height = top + kAlLine + 4;
        bands << head;
        // Reads the cells by index without a check, so each line has to hold all eight texts
        // appended above.
        for (const QStringList &line : p.lines) {
            TBand detail;
            detail.height = kAlLine;
            for (int c = 0; c < 8; ++c)
                detail.elements << TextElement(QRect(columns[c], 0, widths[c], kAlLine), line.at(c), 8, false,
                                               c >= 5 ? 1 : 0);
            bands << detail;
        }
        TBand total;
        total.height = kAlLine + 10;
        // The caption ends just before the last column and the amount uses that column's edges, so
        // the total stands under the balances.
        total.elements << TextElement(QRect(440, 6, 198, kAlLine), alText(1005077, "Egyenleg").toUpper() + u':', 9, true, 1)
                       << TextElement(QRect(640, 6, 90, kAlLine), amount(p.balance), 9, true, 1);
        bands << total;
        TBand closing;
        if (kind == QLatin1String("K")) {
            // Filled anew for each partner with the partner's name, the date and the own site's
            // name, in that order. When the name is empty, site_name stands in.
            const QString footer = FillLetterStrings(
                footerMemo, {p.name, qiro::ShortDateText(referenceDate), site.name.isEmpty() ? site.site_name : site.name});
            closing.elements << TextElement(QRect(0, 10, kAlWidth, kAlLine), dateText, 9)
                             << TextElement(QRect(0, 50, kAlWidth, kAlLine), clerk, 9)
                             << TextElement(QRect(0, 82, kAlWidth, kAlLine), phone, 9);
            const QStringList footerLines = footer.split(u'\n');
            alLines(closing, 0, 200, kAlWidth, footerLines);
            // For kind K the date, clerk and phone stand on top and the memo starts at 200, so the
            // height depends on the memo's line count alone.
            closing.height = 200 + int(footerLines.size()) * 20;
        } else {
            const QStringList footerLines = footerMemo.split(u'\n');
            alLines(closing, 0, 10, kAlWidth, footerLines);
            // For the other kinds the memo comes first and the signature follows it. One memo line
            // gives h = 30, so the date stands at 40, the clerk at 80, the phone at 112, and the
            // band is 128 high.
            const int h = 10 + int(footerLines.size()) * 20;
            closing.elements << TextElement(QRect(0, h + 10, kAlWidth, kAlLine), dateText, 9)
                             << TextElement(QRect(0, h + 50, kAlWidth, kAlLine), clerk, 9)
                             << TextElement(QRect(0, h + 82, kAlWidth, kAlLine), phone, 9);
            closing.height = h + 82 + kAlLine;
        }
        bands << closing;
    }
    // With no rows kept, as when each item of a kind F letter is settled, the report is still
    // created but has no bands.
    report = alReport(bands);
}

// Needs the letter's rows loaded and its customerId set; the band report is not used on this path.
bool PrintAccountLetterByFormat(TFrmfizfelszuj &letter, int layoutId, const QString &layoutName)
{
    THeadRec head;
    FillLetterHeadSession(head);
    FillLetterHeadPartner(head, letter.customerId);
    head.languageId = qiro::masterdata::RegisterLanguageId();
    head.documentDate = QDateTime::currentDateTime();
    // The server's clock replaces the local time set above whenever the data module exists.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        head.documentDate = dm->GetServerDateTime();
    head.subject = layoutName;
    // The chosen layout goes in as the default format. With layoutId at 0 the printing picks the
    // layout from that format and the language.
    head.layoutId = 0;
    head.defaultFormatId = layoutId;
    // The rows are printed as a kind 10 letter. The empty file name means printing instead of
    // writing a PDF, and the reminder head id of 0 means there is no print count to step.
    return PrintReminderLetter(head, letter.q_tetelsor1.get(), 10, QString(), true, false, 0, 0, 0);
}

// Kind E first asks which letter is wanted, while other kinds go straight to printing. Cancelling
// the question ends the call before anything is loaded.
void PrintAccountLetter(QWidget *owner, const QString &kind, const QVariant &params, int customerId,
                        const QDate &windowEndDate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Owns the rows and the report for the whole call; the printing functions get plain pointers
    // into it.
    TFrmfizfelszuj letter;
    letter.kind = kind;
    letter.customerId = customerId;
    if (kind == QLatin1String("E")) {
        Tfrmkerd question(owner);
        const QString auditor = alText(1005616, "Könyvvizsgálói egyenlegközlő");
        question.setWindowTitle(auditor);
        question.cim->setText(auditor);
        question.SetItems(alText(1005617, "Folyószámla egyenleg"), auditor);
        question.SetItemIndex(0);
        if (question.exec() != QDialog::Accepted)
            return;
        // A layout chosen instead of a letter kind prints the rows on it.
        if (question.ItemIndex() < 0) {
            // No list item is selected on this path, so without a positive layout id there is
            // nothing to print and the call ends silently.
            const int layout = question.FormatId();
            if (layout <= 0)
                return;
            try {
                letter.LoadRows(params);
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(owner, e);
                return;
            }
            PrintAccountLetterByFormat(letter, layout, question.felsz_dbcb_default_format->currentText());
            return;
        }
        // The second item is the auditor's letter. The kind must change before BuildReport, which
        // takes the memos, the subject and the closing layout from it.
        if (question.ItemIndex() == 1)
            letter.kind = QStringLiteral("K");
    }
    try {
        // Without a valid end date of the window, the letter is dated with the server's day.
        // BuildReport writes this date into the header and the signature.
        letter.referenceDate = windowEndDate.isValid() ? windowEndDate : dm->GetServerDateTime().date();
        letter.LoadRows(params);
        letter.BuildReport();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    PrintQuickReport(owner, letter.report.get(), false);
}

TFrmfizfelszolit::TFrmfizfelszolit() : q_tetelsor1(std::make_unique<TZRpcClientDBQuery>()) {}

TFrmfizfelszolit::~TFrmfizfelszolit() = default;

// Each row carries the reminder's head columns beside its own item. The items are inner-joined, so
// a reminder whose items are all excluded gives no row at all, and its head data is missing too.
void TFrmfizfelszolit::LoadRows()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    q_tetelsor1->SetSession(dm->GetAppSession());
    // The aliases are the names BuildReport reads. The partner's name comes from the stored
    // version when it has one, else from the current record; the alert date is the latest one
    // recorded, else the head's print date. Items with a value in nyomtatando are left out.
    ReopenDeskQuery(
        q_tetelsor1.get(),
        QStringLiteral(
            "select h.cus_id, h.cus_ver_id, h.id ert_fej_id, h.bizszam, h.bank_date, nvl(v.cus_h_name, c.cus_name) "
            "cus_name, t.kes_nap, "
            "nvl((select max(r.riaszt_date) from riasztasok r where r.ert_fej_id = h.id), h.print) riaszt_date, "
            "t.kes_kamat, t.kintlevoseg, t.kiegy_osszeg kiegyenlitendo, t.bizszam document_number, t.teljesosszeg, "
            "a.document_date biz_date, t.fiz_date payment_deadline_date, h.felsz_tipus_id, "
            "paramsname('FELSZOLITAS_TIPUS', :plang, h.felsz_tipus_id) name, f.sablon_fej_id, f.sablon_lab_id "
            "from ert_fej h join ert_tet t on t.ert_fej_id = h.id join customer c on c.cus_id = h.cus_id "
            "left join cus_history v on v.cus_version_id = h.cus_ver_id "
            "left join customer_account a on a.account_id = t.foly_id "
            "left join felszolitas_tipus f on f.felsz_tipus_id = h.felsz_tipus_id "
            "where h.id = :pid and t.nyomtatando is null order by t.id"),
        {{QStringLiteral("pid"), reminderId}, {QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()}});
}

// The head data is read from the first row, then the rows are walked again for the items. Without
// rows it still builds a letter, with empty partner data and a balance of 0.
void TFrmfizfelszolit::BuildReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset &rows = *q_tetelsor1;
    rows.First();
    const TOwnSiteData &site = dm->OwnSiteData();
    QStringList siteBlock;
    dm->FillReportSiteHeader(siteBlock);
    QString clerk;
    dm->GetUserNameById(dm->LoggedUserData().id, dm->LoggedUserData().username, clerk);
    const QString phone = (alUserPhone(dm->LoggedUserData().id) + u' ' + site.phone).trimmed();
    const QDate day = rows.Eof() ? QDate() : rows.FieldByName(QStringLiteral("RIASZT_DATE"))->AsDateTime().date();
    // These default texts serve reminders without a type. The date pattern in the header is
    // handled by FillReminderDate below.
    QString header = alText(9607016, "Kérjük, szíveskedjenek yyyy.mm.dd. napi egyenlegüket az alábbi tételek "
                                     "alapján visszaigazolni.");
    QString footer = alText(9607017, "Kérjük, tartozásukat 8 napon belül szíveskedjenek kiegyenlíteni.");
    // A typed reminder takes both texts from its templates, even when a memo comes back empty; the
    // defaults do not return in that case.
    if (!rows.Eof() && alAmount(rows, "FELSZ_TIPUS_ID") > 0) {
        header = alMemo(int(alAmount(rows, "SABLON_FEJ_ID")));
        footer = alMemo(int(alAmount(rows, "SABLON_LAB_ID")));
    }
    // Runs after the choice of text, so a template's header gets the alert date as well as the
    // default one.
    header = FillReminderDate(header, day);
    // Amounts print without decimals here, whatever the default currency uses.
    const auto amount = [](double v) { return FormatNumberText(QStringLiteral(",##0;-,##0"), v); };

    QList<TBand> bands;
    TBand head;
    alLines(head, 0, 0, 360, siteBlock, 9);
    QPlainTextEdit address;
    const int customer = rows.Eof() ? 0 : int(alAmount(rows, "CUS_ID"));
    // The partner as it stood when the reminder was made (a reminder without one: as it is).
    const int version = rows.Eof() ? 0 : int(alAmount(rows, "CUS_VER_ID"));
    DisplayCustomer(customer, version, nullptr, &address);
    QStringList partnerBlock{rows.Eof() ? QString() : alField(rows, "CUS_NAME")};
    partnerBlock << address.toPlainText().split(u'\n', Qt::SkipEmptyParts);
    alLines(head, 380, 60, 350, partnerBlock, 10);
    int top = 60 + qMax(4, int(partnerBlock.size())) * kAlLine + 20;
    head.elements << TextElement(QRect(0, top, kAlWidth, kAlLine),
                                 alText(1005491, "Tárgy:") + u' ' + (rows.Eof() ? QString() : alField(rows, "NAME")),
                                 10, true);
    top += kAlLine + 10;
    const QStringList headerLines = header.split(u'\n');
    alLines(head, 0, top, kAlWidth, headerLines);
    top += int(headerLines.size()) * 20 + 10;
    // The bank date and the document number share one line. Without rows the line is skipped and
    // the captions move up by its 26 units.
    if (!rows.Eof()) {
        head.elements << TextElement(QRect(0, top, 360, kAlLine),
                                     alText(1005813, "Bank feldolgozás dátuma") + QStringLiteral(": ") +
                                         alDate(rows, "BANK_DATE"),
                                     9)
                      << TextElement(QRect(380, top, 350, kAlLine), alField(rows, "BIZSZAM"), 9, true);
        top += kAlLine + 10;
    }
    // Six columns ending at 610 + 120 = 730. Amounts start at index 3, which is where the right
    // alignment begins.
    const int columns[] = {0, 150, 250, 350, 480, 610};
    const int widths[] = {148, 98, 98, 128, 128, 120};
    const char *captions[][2] = {{"1005013", "Bizonylatszám"},  {"1005493", "Biz. kelte"},
                                 {"1005494", "Fiz.hat.idő"},    {"1005495", "Tartozik összeg"},
                                 {"1005496", "Követel összeg"}, {"1005077", "Egyenleg"}};
    for (int c = 0; c < 6; ++c)
        head.elements << TextElement(QRect(columns[c], top, widths[c], kAlLine),
                                     alText(QByteArray(captions[c][0]).toInt(), captions[c][1]), 8, true, c >= 3 ? 1 : 0);
    head.height = top + kAlLine + 4;
    bands << head;
    double balance = 0;
    // Starts again from the first row, which so far has served just for the head data.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TBand detail;
        detail.height = kAlLine;
        const QStringList line{alField(rows, "DOCUMENT_NUMBER"), alDate(rows, "BIZ_DATE"),
                               alDate(rows, "PAYMENT_DEADLINE_DATE"), amount(alAmount(rows, "TELJESOSSZEG")),
                               amount(alAmount(rows, "KIEGYENLITENDO")), amount(alAmount(rows, "KINTLEVOSEG"))};
        for (int c = 0; c < 6; ++c)
            detail.elements << TextElement(QRect(columns[c], 0, widths[c], kAlLine), line.at(c), 8, false, c >= 3 ? 1 : 0);
        balance += alAmount(rows, "KINTLEVOSEG");
        bands << detail;
    }
    TBand total;
    total.height = kAlLine + 10;
    total.elements << TextElement(QRect(350, 6, 258, kAlLine), alText(1005077, "Egyenleg").toUpper() + u':', 9, true, 1)
                   << TextElement(QRect(610, 6, 120, kAlLine), amount(balance), 9, true, 1);
    bands << total;
    // A footer of a few characters is no text to print.
    if (footer.trimmed().size() > 10) {
        // The trimmed length decides whether this band exists, so blanks and line breaks do not
        // count; the text itself is printed untrimmed.
        TBand closing;
        const QStringList footerLines = footer.split(u'\n');
        alLines(closing, 0, 10, kAlWidth, footerLines);
        closing.height = 10 + int(footerLines.size()) * 20;
        bands << closing;
    }
    TBand signature;
    // The last line starts at 38 and is 16 high, so it ends at 54, within the band.
    signature.height = 56;
    signature.elements << TextElement(QRect(0, 4, kAlWidth, kAlLine),
                                      site.city + QStringLiteral(", ") + qiro::ShortDateText(day), 9)
                       << TextElement(QRect(0, 22, 360, kAlLine), alText(1005541, "Tisztelettel:"), 9)
                       << TextElement(QRect(380, 22, 350, kAlLine), clerk, 9)
                       << TextElement(QRect(380, 38, 350, kAlLine), phone, 9);
    bands << signature;
    report = alReport(bands);
}

// Rows already loaded are reused, and an empty or unopened query is loaded again; the report is
// rebuilt each time. reminderId must be set first. False means an error was shown, or nothing was
// printed or exported.
bool TFrmfizfelszolit::BtnlistaClick(QWidget *owner)
{
    try {
        if (!q_tetelsor1->Active() || q_tetelsor1->IsEmpty())
            LoadRows();
        BuildReport();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    // All start at zero, and a preview alone does not make the result true.
    int printer = 0, printed = 0, previewed = 0, exported = 0;
    ShowChoosePrinter(owner, printer, false, printFlag, true, printed, previewed, exported, report.get(), ExportPdf,
                      true, 1, alText(1005856, "Tárgy: Fizetési felszólítás"), QString());
    return printed + exported > 0;
}

// The letter is new, so its query is not open yet and BtnlistaClick loads the rows for the id set
// here.
bool PrintFixedReminder(QWidget *owner, int reminderId, bool printerIsDefault)
{
    TFrmfizfelszolit letter;
    letter.reminderId = reminderId;
    letter.printFlag = printerIsDefault;
    return letter.BtnlistaClick(owner);
}
