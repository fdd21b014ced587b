// The message-sending data module against the reference server.

#include "crmfixture.h"
#include "shell/zizdm.h"

#include <QDir>
#include <QFile>

using shelltest::CrmServerSuite;

namespace {

class ZizDataModule : public CrmServerSuite
{
};

// The method log is emptied after the first lookups and must still be empty after four text
// lookups, which is how the test shows that those are answered from memory.
TEST_F(ZizDataModule, TheTypeCatalogueIsReadOnceAndSearchedInMemory)
{
    login();
    ASSERT_TRUE(EnsureZizDM());
    EXPECT_EQ(GetZizMessageType(1), 1);
    EXPECT_EQ(GetZizMessageType(3), 2);
    EXPECT_EQ(GetZizMessageType(21), 0); // deleted
    // Drops the calls made by the login and the first lookups, so the later check sees just what
    // the text lookups send.
    methodsSinceLastLook();
    // The placeholders come back unfilled: "[ 16 ]" stays in the text, brackets and inner blanks
    // included.
    EXPECT_EQ(GetZizTypeText(3, true), QStringLiteral("Rendelése megérkezett ([ 16 ])"));
    EXPECT_EQ(GetZizTypeText(18, false, true), QStringLiteral("szamla_[ 20 ]"));
    EXPECT_TRUE(GetZizTypeText(1).startsWith(QStringLiteral("Tisztelt [ 1 ]!")));
    EXPECT_TRUE(GetZizTypeText(99).isEmpty());
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());

    // An HTML type's template is its file in the store; without the file it is empty.
    EXPECT_TRUE(GetZizTypeText(19).isEmpty());
    // The template is the message types' editor's to store (kissa reads it, she does not
    // edit the types): it lies in the store as his save leaves it.
    ASSERT_TRUE(QDir().mkpath(s_server->filesDir() + QStringLiteral("/rtf")));
    QFile file(s_server->filesDir() + QStringLiteral("/rtf/ziz_type_19.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written with bare line feeds as UTF-8, while the text expected back ends each line, the last
    // one too, with a carriage return and line feed.
    file.write(QStringLiteral("<p>Időpont: [ 41 ]</p>\n<p>Üdvözlettel</p>\n").toUtf8());
    file.close();
    // Type 19 was already asked for once while its file did not exist. The empty answer of that
    // call must not be remembered, or this one would be empty too.
    EXPECT_EQ(GetZizTypeText(19), QStringLiteral("<p>Időpont: [ 41 ]</p>\r\n<p>Üdvözlettel</p>\r\n"));
}

TEST_F(ZizDataModule, NamesAndEventsComeFromTheServerWithDefaults)
{
    login();
    EnsureZizDM();
    EXPECT_EQ(GetZizTypeName(1), QStringLiteral("Munka elkészült"));
    // Id 0 and the unknown id 77 are treated alike: the caller's default comes back.
    EXPECT_EQ(GetZizTypeName(0, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(GetZizTypeName(77, QStringLiteral("nincs")), QStringLiteral("nincs"));
    EXPECT_EQ(GetZizFieldName(20), QStringLiteral("Számlaszám"));
    EXPECT_EQ(GetCusNameById(dunakanyarId()), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(GetCusNameById(0, QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(GetUserPhone(2), QStringLiteral("+36 30 555 0101;"));
    EXPECT_FALSE(GetSiteName().isEmpty());

    // The result is the event's id, or 0 when nothing matches. An address given as third argument
    // narrows the search, and blanks around it do not matter.
    EXPECT_EQ(FindZizEvent(QStringLiteral("4711"), 1), 1);
    EXPECT_EQ(FindZizEvent(QStringLiteral("4711"), 1, QStringLiteral(" +36301234567 ")), 1);
    EXPECT_EQ(FindZizEvent(QStringLiteral("4711"), 1, QStringLiteral("+36209999999")), 0);
    EXPECT_EQ(FindZizEvent(QStringLiteral("4712"), 1, QStringLiteral("+36301234567")), 0);
    // Event 2 is found without an address, though the same key and type gave 0 with one just
    // above.
    EXPECT_EQ(FindZizEvent(QStringLiteral("4712"), 1), 2);
    EXPECT_EQ(FindZizEvent(QStringLiteral("4711"), 2), 0);
    EXPECT_EQ(GetZizEventText(QStringLiteral("4711"), 1, QStringLiteral("-"), 0),
              QStringLiteral("Tisztelt Ügyfelünk! Gépjárművének javítása elkészült."));
    EXPECT_EQ(GetZizEventText(QString(), 1, QStringLiteral("-"), 0), QStringLiteral("-"));
    // The key and type are those of event 2, yet with 2 as the last argument the default is
    // returned.
    EXPECT_EQ(GetZizEventText(QStringLiteral("4712"), 1, QStringLiteral("-"), 2), QStringLiteral("-"));
    EXPECT_EQ(GetZizEventKey(2), QStringLiteral("4712"));
}

TEST_F(ZizDataModule, RequestsFollowTheBoxAndOnlyOneRowCounts)
{
    login();
    EnsureZizDM();
    methodsSinceLastLook();
    // With the box's state as third argument the answer follows it, 1 for yes and 0 for no, and
    // the empty log proves that the server is not asked.
    EXPECT_TRUE(IsCusZizTypeRequested(3, 1, 1));
    EXPECT_FALSE(IsCusZizTypeRequested(3, 1, 0));
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());
    EXPECT_FALSE(IsCusZizTypeRequested(3, 1));
    SetCusZizTypeAllowed(3, 1, false);
    // Repeated on purpose. Two rows of one customer and type would read as not requested, as the
    // pair inserted below does, so the second call must not add another.
    SetCusZizTypeAllowed(3, 1, false);
    EXPECT_TRUE(IsCusZizTypeRequested(3, 1));
    serverSql(QStringLiteral("insert into ziz_type_lnk (cus_id, ziz_type_id) values (3, 2), (3, 2)"));
    EXPECT_FALSE(IsCusZizTypeRequested(3, 2));
    SetCusZizTypeAllowed(3, 1, true);
    EXPECT_FALSE(IsCusZizTypeRequested(3, 1));
}

TEST_F(ZizDataModule, RecipientsNeedAnAddressForTheTypesChannel)
{
    login();
    EnsureZizDM();
    // Type 1 needs a phone number and type 3 an e-mail address; the other one may be empty.
    EXPECT_TRUE(CheckZizRecipient(1, 1, true, false, QStringLiteral("+36301234567"), QString()));
    EXPECT_TRUE(CheckZizRecipient(1, 3, true, false, QString(), QStringLiteral("a@b.hu")));
    const struct
    {
        int type;
        bool offer;
        const char *phone;
        const char *email;
        const char *message;
    } refused[] = {{1, false, "", "a@b.hu", "Please give the mobil phone number!"},
                   {3, false, "+3630", "  ", "Please give the e-mail adress!"},
                   {1, true, " x", "", nullptr}};
    for (const auto &c : refused) {
        if (!c.message)
            continue;
        // Emptied on each pass, so that one text means one message for this row.
        dialogs.texts.clear();
        EXPECT_FALSE(CheckZizRecipient(1, c.type, true, c.offer, QString::fromLatin1(c.phone),
                                       QString::fromLatin1(c.email)));
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_EQ(dialogs.texts.first(), QString::fromLatin1(c.message));
    }
    dialogs.texts.clear();
    EXPECT_FALSE(CheckZizRecipient(1, 99, true, false, QStringLiteral("+36301234567"), QString()));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Unknown ZIZ message type!")});
    dialogs.texts.clear();
    // With the offer on, a missing address leads to a single dialog, and answering No refuses the
    // recipient.
    dialogs.answers = {mrNo};
    EXPECT_FALSE(CheckZizRecipient(1, 1, true, true, QString(), QString()));
    EXPECT_EQ(dialogs.texts.size(), 1);
    dialogs.texts.clear();
    // With the third argument false the refusal shows no dialog at all, even though the offer is
    // on.
    EXPECT_FALSE(CheckZizRecipient(1, 1, false, true, QString(), QString()));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    dialogs.texts.clear();
    ShowAddressCheckError(102);
    // Code 0 shows nothing, so the list below holds the text of 102 alone.
    ShowAddressCheckError(0);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Country code missing! E.g.:+36")});
}

TEST_F(ZizDataModule, TheGatewayNeedsEveryParameterOfItsProvider)
{
    login();
    EXPECT_TRUE(CheckZizGatewaySettings()); // the server sends nothing itself: nothing to check
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ziz', 'write_ziz')"));
    serverSql(QStringLiteral("update system_params set str_value = 'SEEME' where code = 'ziz_service_provider'"));
    // Each check after a change of the rows is made in a session that began after it.
    login();
    dialogs.texts.clear();
    EXPECT_FALSE(CheckZizGatewaySettings());
    // Two texts for one check: it goes on after the first missing parameter.
    EXPECT_EQ(dialogs.texts.size(), 2);
    serverSql(QStringLiteral("update system_params set str_value = 'NOBODY' where code = 'ziz_service_provider'"));
    login();
    // A provider name without known parameters passes.
    EXPECT_TRUE(CheckZizGatewaySettings());
    // Undoes the settings through SQL. The test uses no fatal checks, so these lines are reached
    // even when an expectation above has failed.
    serverSql(QStringLiteral("delete from installed_interface where name = 'ziz'"));
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'ziz_service_provider'"));
}

} // namespace
