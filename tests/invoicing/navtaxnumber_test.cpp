// Online tax-number validation and the online-invoice server operations against the
// reference server's stand-in of the tax authority: the base number refused before any
// call, the authority's answers and the information shown, the partner's validation
// window with its states and approval as stored on the server, the predicates of the
// partner check, and what each operation sends (direct or as a background job).

#include "chooserfixture.h"

#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navserverops.h"
#include "invoicing/nav/navtaxnumber.h"
#include "shell/moduleopeners.h"

#include "base/jsondoc.h"
#include "base/programerror.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

// Two records show what happened: the dialog messages a user would have seen, and the server's
// table nav_call_log, which holds the method and arguments of the authority calls. The tests
// compare both, so a refusal has to be right on the screen and on the wire.
class NavTaxNumberTest : public ChooserSessionTest
{
protected:
    // The interface counts as installed through a row in installed_interface. It is inserted
    // before the login, so the session finds it there from its first request. With false nothing
    // is inserted, but a row already there is not removed either.
    void start(bool installed = true)
    {
        if (installed)
            serverSql(QStringLiteral("insert into installed_interface (name, method) values "
                                     "('nav_online_invoice_interface', 'queryTaxpayer')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // An aggregate without rows still returns one row holding null, so "no call yet" reads as an
    // empty text here. The names are joined by spaces, which lets a test compare the whole
    // sequence in one string.
    QString calls() { return serverValue(QStringLiteral("select group_concat(method, ' ') from nav_call_log")); }
    // The highest call_id is the newest call, so this must be read right after the operation under
    // test, before another one is sent.
    QString lastArguments()
    {
        return serverValue(QStringLiteral("select arguments from nav_call_log order by call_id desc limit 1"));
    }
};

} // namespace

// The number of messages and the number of calls are counted separately: a silent check still asks
// the server, and a malformed number gives a message without asking.
TEST_F(NavTaxNumberTest, TheAuthorityAnswersAndWhatTheUserIsShown)
{
    start();
    QVariant answer;
    // A malformed base never reaches the server.
    for (const char *number : {"1234567", "1234567A-2-41"}) {
        // The first number is one character short. The second has eight characters before the dash
        // but one is a letter, so the length alone is not enough to pass.
        EXPECT_FALSE(QueryNavTaxpayer(QString::fromLatin1(number), false, answer)) << number;
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("8 karakter hosszú szám"))) << number;
    }
    EXPECT_TRUE(calls().isEmpty());
    // A valid taxpayer whose VAT code differs from the entered one.
    QString shown;
    {
        // The information window is modal and holds up QueryNavTaxpayer until it is closed, so the
        // watcher has to exist before the call. The text is copied before OK is clicked, and the
        // block ends the watcher's life before the later checks.
        OnModal<Tnav_online_invoice_message_frm> info([&](Tnav_online_invoice_message_frm *w) {
            shown = w->m_text->toPlainText();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        // The entered VAT code is 3 and the authority's is 2, yet the result is true: the answer
        // depends on the taxpayer being valid, and the differing part is only reported in the
        // text.
        EXPECT_TRUE(QueryNavTaxpayer(QStringLiteral("23456789-3-13"), false, answer));
    }
    // The lines hold accented letters, so they are decoded as UTF-8; fromLatin1, enough for the
    // plain digits above, would garble them.
    for (const char *line : {"\"23456789\" adószámmal egyező", "ÉRVÉNYES: IGEN", "Adószám-Törzsszám: Rendben",
                             "Adószám-Áfakód: Hibás", "Adószám-Terűletkód: Rendben",
                             "Az adózó rövid neve: Dunakanyar Flotta Kft.", "Teljes adószám: 23456789-2-13",
                             "Település: Szentendre", "Emelet: 2"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line << " in " << shown.toStdString();
    // The floor is listed above, but no building line may appear for this taxpayer.
    EXPECT_FALSE(shown.contains(QStringLiteral("Épület")));
    // Unknown and not valid numbers; a silent check says nothing.
    const qsizetype before = dialogs.messages().size();
    // These two checks are not silent, so each adds one message to the count taken before them.
    EXPECT_FALSE(QueryNavTaxpayer(QStringLiteral("99999999-1-01"), false, answer));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Hibás/Nem létező adószám")));
    EXPECT_FALSE(QueryNavTaxpayer(QStringLiteral("34567890-2-01"), false, answer));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Létező, de nem érvényes adószám")));
    EXPECT_FALSE(QueryNavTaxpayer(QStringLiteral("45678901-1-05"), true, answer));
    // The base number alone, without VAT code and county code, is well formed: it goes to the
    // server and is counted among the calls below.
    EXPECT_FALSE(QueryNavTaxpayer(QStringLiteral("99999999"), true, answer));
    // Four checks failed since the count was taken, two of them silent, which leaves two messages.
    EXPECT_EQ(dialogs.messages().size(), before + 2);
    // The own company's number is pointed out even in a silent check.
    EXPECT_TRUE(QueryNavTaxpayer(QStringLiteral("12345678-2-41"), true, answer));
    EXPECT_EQ(dialogs.messages().size(), before + 3);
    // Six calls: one for the valid taxpayer, two with a message, two silent ones and the own
    // company's. The two malformed numbers at the start left no trace.
    EXPECT_EQ(calls(), QStringLiteral("queryTaxpayer queryTaxpayer queryTaxpayer queryTaxpayer queryTaxpayer queryTaxpayer"));
    // From the full number just the eight digits before the first dash are sent.
    EXPECT_EQ(lastArguments(), QStringLiteral("[{\"taxNumber\":\"12345678\"}]"));
    // The predicates of the partner check on a Hungarian installation.
    EXPECT_FALSE(IsTaxNumberValidationSatisfied(QStringLiteral("23456789-2-13"), false));
    // The same number fails with false and passes with true, so the flag decides for a number that
    // is filled in.
    EXPECT_TRUE(IsTaxNumberValidationSatisfied(QStringLiteral("23456789-2-13"), true));
    // A blank number passes without validation, and a single space counts as blank.
    EXPECT_TRUE(IsTaxNumberValidationSatisfied(QStringLiteral(" "), false));
    EXPECT_TRUE(IsTaxNumberApprovalSatisfied(QStringLiteral("23456789-2-13"), false)) << "approval not demanded";
}

// The steps follow the states: not checked, where approval is refused, then valid after a check,
// then approved. What the window shows is collected inside the modal handler and compared after it
// has closed.
TEST_F(NavTaxNumberTest, TheWindowChecksApprovesAndKeepsTheStateOnTheServer)
{
    start();
    // A partner never checked before opens without a program error.
    QStringList programErrors;
    // The handler is global and the lambda refers to the local list, so the previous one is kept
    // and put back as soon as the window has closed.
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&](const QString &m) { programErrors << m; });
    // The object has no validation_status_id, which is the case of a partner never checked. The
    // window writes the status back into this same variant.
    QVariant partner;
    JsonNewObject(partner);
    JsonPut(partner, QStringLiteral("name"), QStringLiteral("Dunakanyar Flotta Kft."));
    JsonPut(partner, QStringLiteral("postcode"), QStringLiteral("2000"));
    JsonPut(partner, QStringLiteral("city"), QStringLiteral("Szentendre"));
    JsonPut(partner, QStringLiteral("address"), QStringLiteral("Dunakanyar krt. 3."));
    QStringList seen;
    OnModal<Tnav_online_invoice_tax_number_validation_frm> window([&](Tnav_online_invoice_tax_number_validation_frm *w) {
        seen << w->b_status->text() << w->m_address->toPlainText();
        QTest::mouseClick(w->b_approve, Qt::LeftButton); // not yet valid
        seen << dialogs.messages().last();
        // The check opens its message window from inside the click below, so a second watcher must
        // be waiting first. It is made on the heap and given the window as parent, which deletes
        // it with the window.
        auto *info = new OnModal<Tnav_online_invoice_message_frm>(
            [](Tnav_online_invoice_message_frm *m) { QTest::mouseClick(m->b_ok, Qt::LeftButton); });
        info->setParent(w);
        // The click returns after the message window has been closed, so the fields read next
        // already hold the authority's answer.
        QTest::mouseClick(w->b_new_check, Qt::LeftButton);
        seen << w->b_status->text() << w->e_online_name->text() << w->m_online_address->toPlainText();
        QTest::mouseClick(w->b_approve, Qt::LeftButton);
        seen << w->b_status->text() << w->e_approval_user->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowTaxNumberValidation(partner, QStringLiteral("23456789-2-13"), 2);
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // global handler would keep a reference to a list that no longer exists.
    qiro::setProgramErrorHandler(previous);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(QLatin1Char('\n')).toStdString();
    // Two texts at opening, one refusal, three after the check and two after the approval make
    // eight; the indexes below rely on this.
    ASSERT_EQ(seen.size(), 8);
    EXPECT_EQ(seen.at(0), QStringLiteral("Nem ellenőrzött"));
    EXPECT_EQ(seen.at(1), QStringLiteral("2000 Szentendre\nDunakanyar krt. 3."));
    EXPECT_EQ(seen.at(2), QStringLiteral("\"Jóváhagyás\" művelet kizárólag \"Érvényes\" státuszban lehetséges"));
    EXPECT_EQ(seen.at(3), QStringLiteral("Érvényes"));
    EXPECT_EQ(seen.at(4), QStringLiteral("Dunakanyar Flotta Kft."));
    // This is the authority's address, which differs from the partner's own at index 1 in the
    // street's spelling and the floor.
    EXPECT_EQ(seen.at(5), QStringLiteral("2000 Szentendre\nDunakanyar körút 3. 2 em."));
    EXPECT_EQ(seen.at(6), QStringLiteral("Jóváhagyott"));
    EXPECT_EQ(seen.at(7), QStringLiteral("Administrator"));
    EXPECT_EQ(JsonReadStr(partner, QStringLiteral("validation_status_id")), QStringLiteral("4"));
    // The newest row is the one that counts, hence the descending order. In SQL a null joined with
    // || makes the whole text null, so one unfilled column fails the comparison.
    EXPECT_EQ(serverValue(QStringLiteral("select validation_status_id || '/' || validation_result || '/' || "
                                         "approval_user_name || '/' || manual_flag from customer_validation "
                                         "where cus_id = 2 order by validation_id desc limit 1")),
              QStringLiteral("4/Dunakanyar Flotta Kft./Administrator/Y"));
    // Opened again, the window shows the stored state.
    QString again;
    // No new check is clicked this time, so the name and status shown come from what was stored.
    // If the window did not open, the text would stay empty and the comparison below would fail.
    OnModal<Tnav_online_invoice_tax_number_validation_frm> reopen([&](Tnav_online_invoice_tax_number_validation_frm *w) {
        again = w->b_status->text() + QLatin1Char('|') + w->e_online_name->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowTaxNumberValidation(partner, QStringLiteral("23456789-2-13"), 2);
    EXPECT_EQ(again, QStringLiteral("Jóváhagyott|Dunakanyar Flotta Kft."));
}

// The flag after the operation name of NavManageInvoice decides between a direct call and a job.
// The two differ in the shape of the arguments, which is what is compared here.
TEST_F(NavTaxNumberTest, OperationsSendTheirDocumentsDirectOrAsJobs)
{
    start();
    QVariant reply;
    // The module version chooses the status query.
    EXPECT_TRUE(NavQueryInvoiceStatus(QStringLiteral("5"), QStringLiteral("{G}"), QString(), false, false,
                                      QStringLiteral("1.1"), reply));
    EXPECT_TRUE(NavQueryInvoiceStatus(QStringLiteral("5"), QString(), QStringLiteral("T9"), false, false,
                                      QStringLiteral("3.0"), reply));
    EXPECT_EQ(calls(), QStringLiteral("queryInvoiceStatus queryTransactionStatus"));
    // The transaction id goes in an object of its own and the queue id follows as second argument;
    // the empty invoice id is not sent.
    EXPECT_EQ(lastArguments(), QStringLiteral("[{\"transactionId\":\"T9\"},\"5\"]"));
    // As a job a creation sends no operation, an annulment does.
    EXPECT_TRUE(NavManageInvoice(QStringLiteral("7"), QStringLiteral("101"), QString(), QStringLiteral("CREATE"), true,
                                 false, reply));
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("\"api_function\":\"manageInvoice\"")));
    // The closing brace right after the document id is the point: it proves that no operation was
    // added to the options.
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("\"options\":{\"document_id\":\"101\"}")));
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("\"queue_id\":\"7\"")));
    EXPECT_TRUE(NavManageInvoice(QStringLiteral("7"), QStringLiteral("101"), QString(), QStringLiteral("ANNUL"), true,
                                 false, reply));
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("\"options\":{\"document_id\":\"101\",\"operation\":\"ANNUL\"}")));
    // Directly: the document, the queue id and the operation.
    EXPECT_TRUE(NavManageInvoice(QStringLiteral("8"), QString(), QStringLiteral("SZ-2024/000631"), QStringLiteral("CREATE"),
                                 false, false, reply));
    // With an empty document id the number identifies the document, and the object carries that
    // key alone.
    EXPECT_EQ(lastArguments(), QStringLiteral("[{\"document_number\":\"SZ-2024/000631\"},\"8\",\"CREATE\"]"));
    // The XML of an inbound invoice names its supplier.
    EXPECT_TRUE(NavGetInvoiceDataXML(QString(), QVariant(), QStringLiteral("B-77"), QStringLiteral("INBOUND"),
                                     QStringLiteral("23456789"), reply));
    EXPECT_TRUE(reply.toString().contains(QStringLiteral("<invoiceNumber>B-77</invoiceNumber>")));
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("\"supplierTaxNumber\":\"23456789\"")));
    // An import the server refuses is no success and shows nothing here.
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(NavImportInvoiceData(QString(), NavInvoiceQuery(QStringLiteral("B-77")), QStringLiteral("NINCS"), true,
                                      reply));
    // The XML text is given, so no file is asked for.
    EXPECT_TRUE(NavImportInvoiceXML(QStringLiteral("<x/>"), QStringLiteral("SZ"), false, reply));
    EXPECT_EQ(dialogs.messages().size(), before);
    // Without a file chosen nothing is imported.
    const auto chooser = NavXmlFileChooser();
    // The accessor hands out the stored function itself, so it can be replaced and later restored
    // from the copy. An empty path stands for a cancelled file dialog.
    NavXmlFileChooser() = [](const QString &) { return QString(); };
    const QString callsBefore = calls();
    // The empty XML text is what makes the import ask for a file.
    EXPECT_FALSE(NavImportInvoiceXML(QString(), QStringLiteral("SZ"), false, reply));
    EXPECT_EQ(calls(), callsBefore);
    NavXmlFileChooser() = chooser;
}

TEST_F(NavTaxNumberTest, WithoutTheInterfaceNothingIsCalledOrShown)
{
    start(false);
    QVariant reply;
    EXPECT_FALSE(NavManageInvoice(QStringLiteral("7"), QStringLiteral("1"), QString(), QStringLiteral("CREATE"), false,
                                  false, reply));
    EXPECT_FALSE(StartNavOnlineInvoiceJob(QString(), QStringLiteral("tokenExchange"), QVariant(), false));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(calls().isEmpty());
    // Without the interface the version falls back to 1.1, which is also a version that leads to
    // queryInvoiceStatus.
    EXPECT_EQ(GetNavOnlineInvoiceMainVersion(), QStringLiteral("1.1"));
}

// The main menu's group tax-number check asks the server's job for the session's brand,
// site and user, and only where the interface is installed.
TEST_F(NavTaxNumberTest, TheMenusGroupCheckRunsTheServersJobWhereTheInterfaceIsInstalled)
{
    // The order matters: start(false) does not delete the row that start(true) inserts, so the
    // round without the interface has to come first.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        start(installed);
        RegisterNavTaxNumber();
        // Drops what the login sent, so that the requests examined below come from the menu call.
        takeSent();
        // The opener reports success in both rounds; without the interface it is still registered
        // and simply sends nothing.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_nav_online_invoice_message"), {},
                                         QStringLiteral("invoicing")));
        const QList<QJsonArray> sent = paramsOf(
            takeSent(),
            QStringLiteral("nav_online_invoice_interface.process_nav_online_invoice_tax_number_validate"));
        // An ASSERT is needed because the code below takes the first element of the list.
        ASSERT_EQ(sent.size(), installed ? 1 : 0);
        EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("not available")).isEmpty())
            << dialogs.messages().join(u'|').toStdString();
        if (!installed)
            continue;
        const QJsonObject request = sent.first().at(0).toObject();
        EXPECT_EQ(request.value(QStringLiteral("brand_id")).toInt(), dm->CurrentBrandId());
        EXPECT_EQ(request.value(QStringLiteral("site_id")).toInt(), dm->CurrentSiteId());
        EXPECT_EQ(request.value(QStringLiteral("user_id")).toInt(), dm->LoggedUserData().id);
    }
}
