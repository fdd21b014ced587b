// The envelope print: the paper of each size name, and the window against the reference
// server: a partner's postal address on his envelope with the own site as sender, the
// home country's code left off and a foreign one printed, the settings kept after the
// dialog (the defaults when saving is off), invoice lists cut at 1000, and a call with
// nothing to print opening nothing.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "finance/letters/envelopes.h"
#include "shell/moduleopeners.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

// The size name is matched without regard to case at least for env10, and A6 shares the Env10
// paper. A name with no paper, such as C5 or the empty one, gives nullopt and not some default, so
// a caller has to handle that answer.
TEST(EnvelopePaperTest, EachSizeNameHasItsPaperAndA6IsPrintedOnEnv10)
{
    const struct
    {
        const char *name;
        std::optional<QPageSize::PageSizeId> paper;
    } cases[] = {
        {"Env9", QPageSize::Envelope9}, {"env10", QPageSize::Envelope10}, {"A6", QPageSize::Envelope10},
        {"Env11", QPageSize::Envelope11}, {"A4", QPageSize::A4},         {"A5", QPageSize::A5},
        {"B5", QPageSize::B5},           {"Letter", QPageSize::Letter}, {"C5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EnvelopePaper(QLatin1String(c.name)), c.paper) << c.name;
}

namespace {

// Runs each test in a logged-in session with the printer backend replaced by one that keeps every
// printout as text. A test puts its rows in with serverSql, calls the envelope print, and reads
// the result from printers.texts and the ENVELOP settings.
class EnvelopeWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("envelope.pdf"));
        // Set hands back the backend that was in place. It is kept because printers is a member of
        // the fixture and must not stay installed once the test object is gone.
        m_previous = TPrinterBackend::Set(&printers);
        RegisterEnvelopes();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The old backend goes back first, while printers and the session of the base class still
        // exist.
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    QString setting(const char *key)
    {
        return dm->ProfileReadString(QStringLiteral("ENVELOP"), QLatin1String(key), QStringLiteral("<none>"));
    }
    QString value(const QString &sql) { return serverValue(sql); }

    QTemporaryDir dir;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

// The second half builds on the first: the A6 size and the switched-off sender saved by the first
// dialog are what the second one must show.
TEST_F(EnvelopeWindowTest, APartnerGetsHisPostalAddressWithTheSiteAsSenderAndTheSettingsAreKept)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, country_code_id) values (9741, "
                             "'Teszt Levelezés Kft.', 1)"));
    // The history row has the street address and the cus_address row below the post box, so the
    // printed text shows which of the two was used.
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, "
                             "cus_h_address, country_code_id) values (9741, 9741, 'Teszt Levelezés Kft.', '7621', "
                             "'Pécs', 'Király utca 1.', 1)"));
    // The address type is found by its code, so the test does not depend on the number the type
    // has in the server's data.
    serverSql(QStringLiteral("insert into cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, "
                             "cus_address, country_code_id, cus_address_type_id) select 9741, 9741, 'Teszt Posta', "
                             "'7601', 'Pécs', 'Pf. 9741.', 1, cus_address_type_id from cus_address_type where "
                             "cus_address_type_code = 'post'"));
    const QString postalName = value(QStringLiteral(
        "select p.description from cus_address_type t, params_name p where t.cus_address_type_code = 'post' and "
        "p.table_id = 'CUS_ADDRESS_TYPE' and p.lang_id = 1 and p.record_id = t.cus_address_type_id"));
    QString shownType, size, length, width;
    bool answered = false;
    // The handler runs while the opener call below is still in progress, so it copies the field
    // texts into locals that can be checked after the call.
    OnModal<Tfrm_print_envelop> w([&](Tfrm_print_envelop *f) {
        answered = true;
        shownType = f->ce_address_type->text();
        size = f->cb_envelop->currentText();
        length = f->e_length->text();
        width = f->e_width->text();
        EXPECT_TRUE(f->cb_felado->isChecked());
        EXPECT_EQ(f->cb_printers->currentIndex(), 0) << "the default printer";
        // Printing comes before the two changes. The envelope is therefore Env10 with a sender,
        // while the settings saved at Cancel are A6 without one.
        QTest::mouseClick(f->b_print, Qt::LeftButton);
        f->cb_envelop->setCurrentIndex(f->cb_envelop->findText(QStringLiteral("A6")));
        QTest::mouseClick(f->cb_felado, Qt::LeftButton);
        QTest::mouseClick(f->b_cancel, Qt::LeftButton);
    });
    // The partner window's form: one partner, no invoices, no list.
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintEnvelopes"), {9741, QVariantList(), QVariantList()},
                         QStringLiteral("finance"));
    // If no dialog came up, the texts below would all be empty and their failures would hide the
    // real cause.
    ASSERT_TRUE(answered);
    EXPECT_EQ(shownType, postalName);
    EXPECT_EQ(size, QStringLiteral("Env10"));
    EXPECT_EQ(length + u'x' + width, QStringLiteral("105x241"));
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.at(0);
    // The city of the own site stands for the sender block, as the sender box was still checked
    // when Print was clicked.
    for (const QString &word : {QStringLiteral("Teszt Posta"), QStringLiteral("7601"), QStringLiteral("Pf. 9741."),
                                dm->OwnSiteData().city})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Király utca"))) << text.toStdString();
    // The space before the code keeps capital letters inside a longer word from matching.
    EXPECT_FALSE(text.contains(QStringLiteral(" HU"))) << text.toStdString();
    // Cancel keeps what the dialog showed.
    EXPECT_EQ(setting("envelop"), QStringLiteral("A6"));
    EXPECT_EQ(setting("felado"), QStringLiteral("0"));
    // The setting holds the id of the address type, not the name the field shows.
    EXPECT_EQ(setting("adresstype"), value(QStringLiteral("select cus_address_type_id from cus_address_type where "
                                                          "cus_address_type_code = 'post'")));

    // The saved size comes back; with saving off the defaults are kept, and a printer
    // index beyond the list selects the default printer.
    dm->ProfileWriteString(QStringLiteral("ENVELOP"), QStringLiteral("printerindex"), QStringLiteral("7"));
    QString again;
    // A combo box index is never below -1, so -2 means that the handler did not read it.
    int printer = -2;
    OnModal<Tfrm_print_envelop> second([&](Tfrm_print_envelop *f) {
        again = f->cb_envelop->currentText() + u'|' + f->e_length->text() + u'x' + f->e_width->text() + u'|' +
                (f->cb_felado->isChecked() ? u'1' : u'0');
        printer = f->cb_printers->currentIndex();
        QTest::mouseClick(f->cb_save, Qt::LeftButton);
        QTest::mouseClick(f->b_cancel, Qt::LeftButton);
    });
    // The size name is empty here, which leaves the choice to the saved setting: A6 with 114x162.
    PrintEnvelope(nullptr, 9741, {}, {}, QString(), true, false, -1);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(again, QStringLiteral("A6|114x162|0"));
    EXPECT_EQ(printer, 0);
    // Switching saving off does more than skip the write: A6, 0 and 7 are replaced by Env10, 1 and
    // -1.
    EXPECT_EQ(QStringList({setting("envelop"), setting("felado"), setting("printerindex"), setting("adresstype")}),
              QStringList({QStringLiteral("Env10"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("0")}));
}

TEST_F(EnvelopeWindowTest, AtOnceEachPartnerGetsAnEnvelopeAndOnlyAForeignOneACountryCode)
{
    serverSql(QStringLiteral("insert into country_code (country_code_id, iso_code, description) values (9741, 'SK', "
                             "'Szlovákia')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, country_code_id) values (9742, "
                             "'Teszt Hazai Bt.', 1), (9743, 'Teszt Pozsony s.r.o.', 9741)"));
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, "
                             "cus_h_address, country_code_id) values (9742, 9742, 'Teszt Hazai Bt.', '8200', "
                             "'Veszprém', 'Óváros tér 2.', 1), (9743, 9743, 'Teszt Pozsony s.r.o.', '81101', "
                             "'Bratislava', 'Hlavná 4.', 9741)"));
    const QString home = value(QStringLiteral("select iso_code from country_code where country_code_id = 1"));
    // With SK as the home code, the checks below could not tell the home partner from the foreign
    // one.
    ASSERT_NE(home, QStringLiteral("SK"));
    // The invoice window's form, at once: no dialog.
    OnModal<Tfrm_print_envelop> none([](Tfrm_print_envelop *f) { f->reject(); }, 500);
    // The ids are passed with 9743 first, so the order found in the text must come from the names
    // and not from the list.
    PrintEnvelope(nullptr, 0, {9743, 9742}, {}, QStringLiteral("Env10"), false, true, 0);
    EXPECT_FALSE(none.answered());
    // Both envelopes belong to one print job, hence one text for two partners.
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.at(0);
    // indexOf gives -1 for a missing name. As hazai is at least 0 and pozsony must be greater, the
    // two checks also prove that both names were printed.
    const qsizetype hazai = text.indexOf(QStringLiteral("Teszt Hazai Bt.")),
                    pozsony = text.indexOf(QStringLiteral("Teszt Pozsony s.r.o."));
    ASSERT_GE(hazai, 0) << text.toStdString();
    EXPECT_GT(pozsony, hazai) << "by name: " << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral(" SK")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(u' ' + home + u' ')) << text.toStdString();
    // The own site needs an address in the server's data, because an empty text counts as
    // contained in any other.
    EXPECT_FALSE(text.contains(dm->OwnSiteData().address)) << "no sender: " << text.toStdString();
}

TEST_F(EnvelopeWindowTest, InvoiceListsAreCutAtAThousandAndNothingToPrintOpensNothing)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, country_code_id) values (9744, 'Teszt Első Kft.', "
                             "1), (9745, 'Teszt Késő Kft.', 1)"));
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_city, country_code_id) "
                             "values (9744, 9744, 'Teszt Első Kft.', 'Eger', 1), (9745, 9745, 'Teszt Késő Kft.', "
                             "'Eger', 1)"));
    // Each invoice has a partner of its own, so the name on an envelope shows which invoice got
    // through.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id) values (974401, 1, 'KSZ', "
                             "9744), (974501, 1, 'KSZ', 9745)"));
    // The list has 1500 ids: 974401 at index 0 and 974501 at index 1200, past the first 1000. The
    // rest are fillers for which the test inserts no invoice.
    QList<int> ids{974401};
    for (int i = 1; i < 1500; ++i)
        ids << (i == 1200 ? 974501 : 99740000 + i);
    // Rejecting an unexpected dialog keeps the test from hanging on it; the check of answered()
    // then reports it.
    OnModal<Tfrm_print_envelop> none([](Tfrm_print_envelop *f) { f->reject(); }, 500);
    PrintEnvelope(nullptr, 0, {}, {}, QStringLiteral("Env10"), true, true, 0);
    EXPECT_FALSE(none.answered());
    // Checked before the second call, so that the single text expected there can only come from
    // that call.
    EXPECT_TRUE(printers.texts.isEmpty());

    PrintEnvelope(nullptr, 0, {}, ids, QStringLiteral("Env10"), true, true, 0);
    ASSERT_EQ(printers.texts.size(), 1);
    EXPECT_TRUE(printers.texts.at(0).contains(QStringLiteral("Teszt Első Kft."))) << printers.texts.at(0).toStdString();
    EXPECT_FALSE(printers.texts.at(0).contains(QStringLiteral("Teszt Késő Kft."))) << printers.texts.at(0).toStdString();
}
