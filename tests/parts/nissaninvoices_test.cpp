// Nissan's parts-invoice file: its records cut into the procedures' values, and the
// import window against the reference server offscreen (invoices written as unfinished
// supplier invoices, a refused item dropping an invoice without items, a refused head
// skipping its items, the file that names another file, one invoice opened at once).

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zfiledit.h"
#include "parts/billing/nissaninvoices.h"
#include "parts/common/partsservices.h"
#include "parts/core/nissaninvoicefile.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// Pure text handling, with no window or server: one item line, one head line and the file line are
// cut up and turned into the parameter lists that the import's procedures take. Each list is
// checked for names, values and order.
TEST(NissanInvoiceFile, RecordsFieldsAndTheirProcedureValues)
{
    const TNissanRecord c =
        NissanRecord(QStringLiteral("C| SZL-1 |RND'9|1K0615301AA|Féktárcsa 'első'|Brake "
                                    "disc|2|db|100.50|201|27|54.27|255.27|300|8708|OLD-1|NEW-1"));
    EXPECT_EQ(c.type(), QStringLiteral("C"));
    // Fields count from one with the record letter as the first, so the delivery note number is
    // field 2. The blanks around it in the line are gone.
    EXPECT_EQ(c.field(2), QStringLiteral("SZL-1"));
    // Asking for a field past the end of the 17 in this line gives an empty string, so a short
    // record can be read without checking its length first.
    EXPECT_EQ(c.field(30), QString());
    const TNissanParams item = NissanItemParams(c);
    // Apostrophes in the text come out as double quotes: RND'9 becomes RND"9. Fields 2 to 17 map
    // to the sixteen parameters in file order, and the numbers stay text exactly as written, so
    // 100.50 keeps its last zero.
    const QList<std::pair<const char *, const char *>> expected = {
        {"szallev_szam", "SZL-1"},       {"rendeles_szam", "RND\"9"},    {"cikkszam", "1K0615301AA"},
        {"cikknev", "Féktárcsa \"első\""}, {"cikknev_eng", "Brake disc"}, {"mennyiseg", "2"},
        {"m_e", "db"},                   {"egysegar", "100.50"},         {"netto", "201"},
        {"afa_s", "27"},                 {"afa", "54.27"},               {"brutto", "255.27"},
        {"eladar", "300"},               {"vtsz", "8708"},               {"elozo_cikkszam", "OLD-1"},
        {"kovetkezo_cikkszam", "NEW-1"}};
    // The fatal form is needed here: the loop indexes both lists by the same position, so a
    // shorter expected list would be read past its end.
    ASSERT_EQ(item.size(), expected.size());
    for (qsizetype i = 0; i < item.size(); ++i) {
        EXPECT_EQ(item.at(i).first, QString::fromLatin1(expected.at(i).first));
        EXPECT_EQ(item.at(i).second.toString(), QString::fromUtf8(expected.at(i).second)) << expected.at(i).first;
    }

    const TNissanRecord b =
        NissanRecord(QStringLiteral("B|INV-7|2026.12.01|2026.12.31|2026.11.30|Átutalás|x|y|1234.5|z|CR-1|w|3"));
    // The head takes only some of the fields. The fillers x, y, z and w, the gross total 1234.5
    // and the closing item count 3 are left out; CR-1, the eleventh field, becomes jovairt_szla.
    // The total is handled separately by NissanRoundedGross below.
    const TNissanParams head = NissanHeadParams(b);
    EXPECT_EQ(head, (TNissanParams{{QStringLiteral("szamlaszam"), QStringLiteral("INV-7")},
                                   {QStringLiteral("pcre_date"), QStringLiteral("2026.12.01")},
                                   {QStringLiteral("pdeadline_date"), QStringLiteral("2026.12.31")},
                                   {QStringLiteral("pperform_date"), QStringLiteral("2026.11.30")},
                                   {QStringLiteral("fizetesi_mod"), QStringLiteral("Átutalás")},
                                   {QStringLiteral("jovairt_szla"), QStringLiteral("CR-1")}}));

    // The gross total: halves to the even whole number; not a number refused.
    struct Gross
    {
        const char *text;
        bool ok;
        const char *rounded;
    };
    // Half to even makes 1234.5 go down to 1234 but 1235.5 up to 1236, and -2.5 to -2. Anything
    // past the half goes to the nearer number, as 1234.51 does. A decimal comma and an empty field
    // are both refused rather than read as zero.
    for (const Gross &g : {Gross{"1234.5", true, "1234"}, Gross{"1235.5", true, "1236"}, Gross{"1234.51", true, "1235"},
                           Gross{"-2.5", true, "-2"}, Gross{"12,5", false, ""}, Gross{"", false, ""}}) {
        TNissanRecord r = b;
        // The raw list counts from zero, unlike field(): index 8 is the ninth field, the gross
        // total.
        r.fields[8] = QString::fromLatin1(g.text);
        qiro::Decimal rounded;
        EXPECT_EQ(NissanRoundedGross(r, rounded), g.ok) << g.text;
        // The rounded value is compared only for accepted input; after a refusal the test expects
        // nothing of it.
        if (g.ok) {
            EXPECT_EQ(rounded.ToDouble(), QString::fromLatin1(g.rounded).toDouble()) << g.text;
        }
    }

    // The A record names the file read, by its own name in either kind of path.
    const TNissanRecord a = NissanRecord(QStringLiteral("A|nissan_1201.txt|2"));
    EXPECT_TRUE(NissanFileNamed(a, QStringLiteral("/tmp/in/nissan_1201.txt")));
    // A backslash path has to be cut to its last part on each platform, including those where the
    // backslash is an ordinary file name character.
    EXPECT_TRUE(NissanFileNamed(a, QStringLiteral("C:\\in\\nissan_1201.txt")));
    EXPECT_FALSE(NissanFileNamed(a, QStringLiteral("/tmp/in/nissan_1202.txt")));
    // Quotes in the name read go before the comparison; the record's are its own.
    EXPECT_TRUE(NissanFileNamed(NissanRecord(QStringLiteral("A|x.txt|1")), QStringLiteral("/a/\"x\".txt")));
    EXPECT_FALSE(NissanFileNamed(NissanRecord(QStringLiteral("A|'x'.txt|1")), QStringLiteral("/a/x.txt")));
}

// Runs the import window inside a logged-in session with a known default supplier. The call that
// would open the supplier invoice window is replaced by a recorder, so a test can see which
// invoice was opened without a second window appearing.
class NissanInvoicesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(m_dir.isValid());
        // The seller is the brand's default supplier.
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'def_sup'")
                      .arg(dunakanyarId()));
        // The returned value is dropped. The call follows a direct change of the row on the
        // server, and TearDown repeats the pair after clearing the value.
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_sup"), 0, 0, true);
        // The slot is shared by the whole program, so its earlier content is kept for TearDown.
        // The recorder captures this fixture and must not stay installed after it is gone.
        m_slot = TPartsServices::ShowSupplierInvoiceSlot();
        TPartsServices::ShowSupplierInvoiceSlot() = [this](QWidget *, int tempHeadId, int invoiceId) {
            m_opened << tempHeadId;
            // A freshly imported invoice is unfinished: it is identified by its temporary head id,
            // and the invoice id is passed as 0.
            EXPECT_EQ(invoiceId, 0);
        };
    }
    void TearDown() override
    {
        TPartsServices::ShowSupplierInvoiceSlot() = m_slot;
        serverSql(QStringLiteral("update system_params set num_value = null where code = 'def_sup'"));
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_sup"), 0, 0, true);
        ChooserSessionTest::TearDown();
    }

    // Writes the lines as UTF-8 with CRLF ends, the last line included, and returns the full path.
    // The file is closed when the function returns, before the window reads it. Reusing a name
    // replaces the earlier content.
    QString write(const QString &name, const QStringList &lines)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return path;
    }
    // An item line that differs only in its part number, so acceptance or refusal depends on that
    // alone. The amounts agree with each other: 2 times 100.5 is 201, 27 percent of it is 54.27,
    // together 255.27. The two trailing fields, the previous and next part numbers, are empty.
    static QString item(const char *part)
    {
        return QStringLiteral("C|SZL-1|RND-1|%1|Alkatrész|Part|2|db|100.5|201|27|54.27|255.27|300|8708||")
            .arg(QLatin1String(part));
    }
    static QString head(const char *number, int items)
    {
        return QStringLiteral("B|%1|2026.12.01|2026.12.31|2026.11.30|Átutalás|||1234.5|||x|%2")
            .arg(QLatin1String(number))
            .arg(items);
    }
    // Counts the procedure calls by name, ignoring case, since the tests write the names in both
    // upper and lower case.
    int calls(const QList<choosertest::Sent> &sent, const char *procedure)
    {
        int n = 0;
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure")))
            n += p.at(0).toString().compare(QLatin1String(procedure), Qt::CaseInsensitive) == 0;
        return n;
    }

    // What the window showed and sent, copied out while it still exists. The result starts at -1,
    // which is neither Accepted nor Rejected, so a missing answer cannot pass for one.
    struct Run
    {
        int result = -1;
        QString log, written, seller;
        QList<choosertest::Sent> sent;
    };
    // Drives one complete import. The handler is set up before exec, because exec blocks until the
    // window closes and the clicks must come from inside it.
    Run run(const QString &file)
    {
        Run r;
        OnModal<TNissan_biling_data_Form> user([&](TNissan_biling_data_Form *w) {
            r.seller = w->ce_customer->text();
            w->Edit7->setText(file);
            const int bsz = w->cdb_prefix->findData(QStringLiteral("BSZ"));
            ASSERT_GE(bsz, 0) << "the incoming prefix is offered";
            w->cdb_prefix->setCurrentIndex(bsz);
            // Throws away the requests made while the window opened, so the list taken after the
            // click holds only those of the import.
            takeSent();
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            r.sent = takeSent();
            r.log = w->Memo1->toPlainText();
            r.written = w->Edit3->text();
            // After a run the same button closes the window. Without this second click a window
            // left open would keep exec from returning.
            if (w->isVisible())
                QTest::mouseClick(w->Button1, Qt::LeftButton);
        });
        {
            TNissan_biling_data_Form w;
            r.result = w.exec();
        }
        EXPECT_TRUE(user.answered());
        return r;
    }
    // This suite's unfinished invoices as number:customer:prefix:item count, sorted and joined by
    // commas. The H7N- filter keeps other invoices out; no match gives an empty string.
    QString heads()
    {
        return serverValue(QStringLiteral("select group_concat(h, ',') from (select h.supply_voucher || ':' || "
                                          "h.customer || ':' || h.prefix || ':' || (select count(*) from "
                                          "move_temp_item i where i.temp_head_id = h.temp_head_id) h from "
                                          "move_temp_head h where h.supply_voucher like 'H7N-%' order by "
                                          "h.supply_voucher)"));
    }

    QTemporaryDir m_dir;
    QList<int> m_opened;
    std::function<void(QWidget *, int, int)> m_slot;
};

TEST_F(NissanInvoicesTest, InvoicesBecomeUnfinishedSupplierInvoicesAndOneWrittenIsOpened)
{
    // Two invoices with an empty line between them. The first has two known parts, the second only
    // a part number the server does not know.
    const QString file = write(QStringLiteral("nissan_h7.txt"),
                               {QStringLiteral("A|nissan_h7.txt|2"), head("H7N-1", 2), item("1K0615301AA"),
                                item("03L115562"), QString(), head("H7N-2", 1), item("H7N-NOCARD")});
    const Run first = run(file);
    EXPECT_EQ(first.seller.contains(QStringLiteral("Dunakanyar")), true) << first.seller.toStdString();
    EXPECT_EQ(heads(), QStringLiteral("H7N-1:%1:BSZ:2").arg(dunakanyarId()))
        << "the second invoice lost its only item";
    // Both heads and all three items are sent. The one delete removes H7N-2, whose only item was
    // refused.
    EXPECT_EQ(calls(first.sent, "NISSAN_BILING_DATA_HEAD"), 2);
    EXPECT_EQ(calls(first.sent, "NISSAN_BILING_DATA_ITEM"), 3);
    EXPECT_EQ(calls(first.sent, "DELETEMOVETEMP"), 1);
    // The demo's own currency has no decimals: the gross total 1234.5 is kept as 1234.
    ASSERT_EQ(Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal, 0);
    // One rounding call for two heads: the dropped invoice is not rounded.
    EXPECT_EQ(calls(first.sent, "nissan_bilingdata_round"), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select gross_total from move_temp_head where supply_voucher = 'H7N-1'")),
              QStringLiteral("1234"));
    EXPECT_EQ(first.written, QStringLiteral("1"));
    // Exactly one invoice was written, so it is opened straight away, and the id handed over must
    // be that of its stored head.
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(QString::number(m_opened.first()),
              serverValue(QStringLiteral("select temp_head_id from move_temp_head where supply_voucher = 'H7N-1'")));
    // The log holds the refused line as it stood in the file, then the server's reason. Accepted
    // lines and the empty line leave no trace.
    EXPECT_EQ(first.log, item("H7N-NOCARD") + QStringLiteral("\nIsmeretlen cikkszám: H7N-NOCARD"))
        << first.log.toStdString();
    EXPECT_EQ(first.result, int(QDialog::Accepted));

    // The same file again: the first head is refused and its items skipped, the second
    // is tried again; nothing more is opened.
    m_opened.clear();
    // H7N-1 is still stored from the first run, so its head is now a duplicate.
    const Run again = run(file);
    EXPECT_EQ(calls(again.sent, "NISSAN_BILING_DATA_HEAD"), 2);
    // Only the item of H7N-2 is sent; the two under the refused head are not.
    EXPECT_EQ(calls(again.sent, "NISSAN_BILING_DATA_ITEM"), 1);
    EXPECT_TRUE(again.log.startsWith(head("H7N-1", 2) + QStringLiteral("\nA számla már létezik: H7N-1\n")))
        << again.log.toStdString();
    EXPECT_EQ(again.written, QStringLiteral("0"));
    EXPECT_TRUE(m_opened.isEmpty());
    // The refused repeat leaves the stored invoice and its two items untouched.
    EXPECT_EQ(heads(), QStringLiteral("H7N-1:%1:BSZ:2").arg(dunakanyarId()));
}

TEST_F(NissanInvoicesTest, AFileThatIsNotItsOwnIsRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *first;
        const char *message;
    };
    for (const Case &c : {Case{"A|other.txt|1", "Hibás input fájl! Az első sor nem taralmazza a fájlnevet!"},
                          Case{"B|H7N-9|2026.12.01|||||1||||1", "Hibás input fájl! Az első sor nem \"A\" jelű."}}) {
        // The lines after the first are well formed, so the refusal can come only from the first
        // line.
        const QString file = write(QStringLiteral("nissan_bad.txt"),
                                   {QString::fromLatin1(c.first), head("H7N-9", 1), item("1K0615301AA")});
        // The message list grows through the whole test, so only the part added from here on
        // belongs to this case.
        const qsizetype seen = dialogs.messages().size();
        QString caption;
        QList<choosertest::Sent> sent;
        OnModal<TNissan_biling_data_Form> user([&](TNissan_biling_data_Form *w) {
            w->Edit7->setText(file);
            w->cdb_prefix->setCurrentIndex(w->cdb_prefix->findData(QStringLiteral("BSZ")));
            takeSent();
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            sent = takeSent();
            caption = w->Button1->text();
            w->reject();
        });
        TNissan_biling_data_Form w;
        w.exec();
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(dialogs.messages().mid(seen), QStringList{QString::fromUtf8(c.message)}) << c.first;
        EXPECT_EQ(calls(sent, "NISSAN_BILING_DATA_HEAD"), 0) << c.first;
        // The button still offers to start, so another file can be chosen in the same window.
        EXPECT_EQ(caption, QStringLiteral("Indítás")) << c.first;
    }
    EXPECT_EQ(heads(), QStringLiteral(""));
}

// The prefix and the default warehouse are marked required; a run without a prefix is
// refused with the focus on it, and nothing is sent.
TEST_F(NissanInvoicesTest, ThePrefixAndWarehouseAreRequiredAndARunWithoutAPrefixIsRefused)
{
    const QString file = write(QStringLiteral("nissan_np.txt"),
                               {QStringLiteral("A|nissan_np.txt|1"), head("H7N-P", 1), item("1K0615301AA")});
    const qsizetype seen = dialogs.messages().size();
    bool prefixMarked = false, storeMarked = false, focusOnPrefix = false;
    QList<choosertest::Sent> sent;
    OnModal<TNissan_biling_data_Form> user([&](TNissan_biling_data_Form *w) {
        // A box without a required mark gives null, which counts as not marked instead of crashing
        // the test.
        for (const auto &[box, marked] : {std::pair{w->cdb_prefix, &prefixMarked}, {w->cdb_def_store, &storeMarked}}) {
            const TZCustomRequiredField *mark = GetRequiredField(box);
            *marked = mark && mark->Required();
        }
        w->Edit7->setText(file);
        // Clears any prefix the window may have selected by itself.
        w->cdb_prefix->setCurrentIndex(-1);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        sent = takeSent();
        // Asks the window for its own focus child, which does not depend on the window being
        // active, and does so before it closes.
        focusOnPrefix = w->focusWidget() == w->cdb_prefix;
        w->reject();
    });
    TNissan_biling_data_Form w;
    w.exec();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(prefixMarked);
    EXPECT_TRUE(storeMarked);
    EXPECT_EQ(dialogs.messages().mid(seen), QStringList{GetLangText(1000600, QStringLiteral("Prefix kötelező"))});
    EXPECT_TRUE(focusOnPrefix);
    EXPECT_EQ(calls(sent, "NISSAN_BILING_DATA_HEAD"), 0);
}

} // namespace
