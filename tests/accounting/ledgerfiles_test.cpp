// The ledger's files against the reference server's file store as the demo accountant:
// the opening-amount spreadsheet goes up and is booked (an empty or accented name never
// leaves the disk), and the server's ledger folder comes down into a local folder,
// emptied on the server, by hand and unattended.

#include "accountingsession.h"
#include "processlocalescope.h"

#include "accounting/core/kmglobals.h"
#include "accounting/ledger/ledgerfiles.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "invoicing/invoicingservices.h"
#include "qtwait.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// The middle part is the first ten characters of a UUID printed as bare hex digits, so "nyito_"
// and ".csv" give nyito_, ten hex digits, then .csv. The random part keeps a case apart from rows
// and files that earlier runs left on the server, which is why queries can filter on the file
// name.
QString uniqueName(const char *prefix, const char *suffix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(10) +
           QString::fromLatin1(suffix);
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open marks
// the case as failed but ends just this helper, and the caller goes on. The data is complete on
// disk on return, since the QFile closes as it goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    // open() does not create folders, and the server's ledger folder may not exist yet. mkpath
    // also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class LedgerFiles : public accountingtest::AccountingSession
{
protected:
    // GoogleTest builds a new fixture object for each case, so each one starts with an empty
    // folder, which is removed with its contents when the fixture goes.
    QTemporaryDir local;

    // Through the menu row, answering the window with action.
    void openImport(const std::function<void(Tfrm_open_xls_import *)> &action)
    {
        // If the window never opened, the expectations inside action would never run and the case
        // would pass without testing anything. The flag turns that into a failure, with the
        // program's messages as the hint.
        bool ran = false;
        // Has to exist before the opener is called: ran is checked as soon as Call returns, so the
        // window must have been answered by then.
        qiro::test::OnModal<Tfrm_open_xls_import> window([&](Tfrm_open_xls_import *w) {
            ran = true;
            action(w);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_open_xls_import"), {},
                             QStringLiteral("accounting"));
        EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    }
    // Sends key events rather than setting the text, so the name takes the path a user's typing
    // takes. The clear matters on a second call in the same window: without it the new path would
    // be added to the one already there.
    void typeName(Tfrm_open_xls_import *w, const QString &name)
    {
        w->e_filename->clear();
        w->e_filename->setFocus();
        QTest::keyClicks(w->e_filename, name);
    }
    // Callers append the file name directly to the result, so this relies on ServerFolder() ending
    // with a separator.
    QString serverFolder() const { return server.filesDir() + u'/' + Tinv_xml_send_frm::ServerFolder(); }
};

// One window gets three starts: no name, an accented name, a plain one. The order is fixed, since
// the successful start closes the window.
TEST_F(LedgerFiles, OpeningAmountsGoUpAndAreBookedOnlyUnderAPlainName)
{
    // The accounts are inserted as valid for this year, and the same year is expected in the
    // request and in the booked rows.
    const int year = KMGlobals().workingYear;
    // The two accounts differ in fkv_folyoszamlas: 8771 has 'N' and is to be booked, 8772 has 'Y'
    // and is to be left out.
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                  "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (97121, "
                  "'8771', 'Teszt nyitó', %1, 'N', 'N', 'KKNNNNNN', 'N'), (97122, '8772', 'Teszt vevő', %1, "
                  "'N', 'N', 'KKNNNNNN', 'Y')")
                  .arg(year));
    const QString good = uniqueName("nyito_", ".csv");
    const QString accented = uniqueName("nyitó_", ".csv");
    // Both files hold the same rows, so the name alone decides the outcome. Besides the two
    // accounts there is 9999, which this case does not insert, and a line of text where account
    // and amounts belong.
    for (const QString &name : {good, accented})
        writeFile(local.filePath(name), "8771;125000,50;0\n8772;3000;0\n9999;1;0\nszámla;x;y\n");
    // Drops the requests of the login and the setup, so the counts below cover what the window
    // sends.
    takeSent();

    openImport([&](Tfrm_open_xls_import *w) {
        // No name, then an accented one: nothing reaches the server.
        dialogs.clear();
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Adja meg az output XLS file nevét!")});
        typeName(w, local.filePath(accented));
        dialogs.clear();
        // The wording of this refusal is not checked, but its effect is: the window stays open
        // with its start button enabled, so the user can correct the name and try again, as the
        // next step does.
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnStart->isEnabled());
        EXPECT_FALSE(QFile::exists(server.filesDir() + QStringLiteral("/expimp/input/") + accented));
        // Taking the requests here also empties the record, so the single call expected after the
        // window closes can come from the plain name alone.
        EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("accounting.open_write")).size(), 0);

        typeName(w, local.filePath(good));
        dialogs.clear();
        // Started from the keyboard this time, where the two refused starts used the mouse.
        QTest::keyClick(w->btnStart, Qt::Key_Space);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Betöltés véget ért")});
        // The window closes itself after a successful load, so the case needs no reject() to get
        // back from the opener.
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/expimp/input/") + good));
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("accounting.open_write"));
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject args = calls.at(0).at(0).toObject();
    // The full local path was typed, but the request carries the bare file name, the same one the
    // file has in the server's input folder.
    EXPECT_EQ(args.value(QStringLiteral("file_name")).toString(), good);
    EXPECT_EQ(args.value(QStringLiteral("akt_ev")).toInteger(), year);
    // Only the account of the year without a customer account was booked.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(fkv_szamlaszam || '=' || tartozik) from "
                                         "fkv_nyito_beolvasas where file_name = '%1' and ev = %2")
                              .arg(good)
                              .arg(year)),
              QStringLiteral("8771=125000.5"));
}

// The program and the server on a machine of each of the users' locales: the opening
// file's amounts keep their fillér whatever the machine's number notation.
class LedgerFilesUnderLocale : public LedgerFiles, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // Before the server starts: it is started on the same machine.
        m_locale = std::make_unique<qiro::test::ProcessLocaleScope>(GetParam());
        // A missing locale is a failure, not a skip. The fatal assertion returns before the
        // session starts, and GoogleTest then leaves out the test body, so the case cannot pass
        // under some other number notation.
        ASSERT_TRUE(m_locale->ok()) << GetParam() << " is missing on this machine: scripts/deps generates it";
        LedgerFiles::SetUp();
    }
    // The reverse of SetUp: the session ends while the locale is still in force, and the locale
    // goes last.
    void TearDown() override
    {
        LedgerFiles::TearDown();
        m_locale.reset();
    }

private:
    // A pointer, because the scope needs the test parameter and has to begin in SetUp and end in
    // TearDown, not with the fixture object's own lifetime.
    std::unique_ptr<qiro::test::ProcessLocaleScope> m_locale;
};

// The file holds one amount with a comma and one with a point. Whichever of the two a locale uses,
// the other amount is foreign to it, so reading by the machine's notation would spoil at least
// one.
TEST_P(LedgerFilesUnderLocale, OpeningAmountsWithAPointOrACommaKeepTheirFiller)
{
    const int year = KMGlobals().workingYear;
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                  "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (97131, "
                  "'8771', 'Teszt nyitó', %1, 'N', 'N', 'KKNNNNNN', 'N'), (97133, '8773', 'Teszt nyitó 2', %1, "
                  "'N', 'N', 'KKNNNNNN', 'N')")
                  .arg(year));
    const QString name = uniqueName("nyito_", ".csv");
    // The amounts stand in different columns, the second for 8771 and the third for 8773, so both
    // amount columns are read with a fraction.
    writeFile(local.filePath(name), "8771;125000,50;0\n8773;0;3000.75\n");
    openImport([&](Tfrm_open_xls_import *w) {
        typeName(w, local.filePath(name));
        dialogs.clear();
        QTest::keyClick(w->btnStart, Qt::Key_Space);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Betöltés véget ért")});
    });
    // Each row has one amount and a zero, so the sum of tartozik and kovetel gives the amount
    // whichever side it is on. The inner select sorts by account, which group_concat would not do
    // by itself.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(fkv_szamlaszam || '=' || (tartozik + kovetel)) from (select * "
                                         "from fkv_nyito_beolvasas where file_name = '%1' and ev = %2 order by "
                                         "fkv_szamlaszam)")
                              .arg(name)
                              .arg(year)),
              QStringLiteral("8771=125000.5,8773=3000.75"));
}

INSTANTIATE_TEST_SUITE_P(MachineLocales, LedgerFilesUnderLocale, ::testing::ValuesIn(qiro::test::kMachineLocales),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the part from the first point on is cut: a value like
                             // hu_HU.UTF-8 becomes hu_HU. Without a point, find() returns npos and
                             // the whole value stays.
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST_F(LedgerFiles, DownloadEmptiesTheServerFolderIntoTheLocalOne)
{
    // The two files differ in content as well as in name, so a mix-up between them would be
    // noticed at the end.
    const QString first = uniqueName("szla_", ".xml"), second = uniqueName("szla_", ".xml");
    writeFile(serverFolder() + first, "<szamla>1</szamla>");
    writeFile(serverFolder() + second, "<szamla>2</szamla>");
    const QString target = local.filePath(QStringLiteral("le"));
    QDir().mkpath(target);
    bool ran = false;
    qiro::test::OnModal<Tinv_xml_send_frm> window([&](Tinv_xml_send_frm *w) {
        ran = true;
        EXPECT_TRUE(w->site->SoftDisabled());
        EXPECT_FALSE(w->deExportFileDir->text().isEmpty());
        // The window comes up with a folder already filled in. It is replaced before the first
        // click so the files land in the case's temporary folder.
        w->deExportFileDir->setText(target);
        dialogs.clear();
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        // Fatal, because the next line reads message 0. Just the start of that message is
        // compared, so the rest of its text may vary.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Másolás sikeresen befejeződött!")));
        EXPECT_EQ(w->gauge->value(), w->gauge->maximum());
        // A second run finds nothing new and still says it is done.
        dialogs.clear();
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1);
        QTest::mouseClick(w->btnExit, Qt::LeftButton);
    });
    // A run by hand returns false even though both files were copied. The unattended run further
    // down returns true.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowLedgerFileDownload"), {false},
                                      QStringLiteral("accounting")));
    EXPECT_TRUE(ran);
    // Each file has to be in the local folder with its own content and gone from the server.
    // Checking one side alone would miss a file that was removed without having been saved.
    for (const auto &[name, body] : {std::pair{first, QByteArray("<szamla>1</szamla>")},
                                     std::pair{second, QByteArray("<szamla>2</szamla>")}}) {
        QFile f(target + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(f.readAll(), body);
        EXPECT_FALSE(QFile::exists(serverFolder() + name));
    }
    // Counts over all the requests the server has recorded: one removal for each file, and none
    // from the second click, which had nothing left to copy.
    EXPECT_EQ(paramsOf(server.requests(), QStringLiteral("files.remove")).size(), 2);
}

TEST_F(LedgerFiles, UnattendedDownloadStartsByItselfAndEndsWithTheCountdown)
{
    QVariantList countdown;
    // The countdown is the cash desk's; a flow case of this binary may have registered
    // that area, whose countdown comes back after the case.
    const bool registered = TModuleOpeners::IsRegistered(QStringLiteral("ShowCountdownDialog"));
    TModuleOpeners::Register(QStringLiteral("ShowCountdownDialog"), [&](QWidget *, const QVariantList &args) {
        countdown = args;
        return true;
    });
    const auto restore = qScopeGuard([registered] {
        if (registered)
            RegisterInvoicingModule();
        else
            TModuleOpeners::Unregister(QStringLiteral("ShowCountdownDialog"));
    });
    const QString name = uniqueName("fokonyv_", ".xml");
    writeFile(serverFolder() + name, "<fokonyv/>");
    bool ran = false;
    QString caption;
    qiro::test::OnModal<Tinv_xml_send_frm> window([&](Tinv_xml_send_frm *w) {
        ran = true;
        caption = w->windowTitle();
        w->deExportFileDir->setText(local.path());
        // No button is clicked: the handler sets the folder and then waits up to five seconds for
        // the window to copy and close by itself. The caption was taken earlier because the window
        // is gone once the opener returns.
        QIRO_WAIT_TRUE(!w->isVisible(), 5000);
    });
    EXPECT_TRUE(ShowLedgerFileDownload(true));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(QFile::exists(local.filePath(name)));
    EXPECT_FALSE(QFile::exists(serverFolder() + name));
    // Fatal, as the next lines read all three arguments. It also fails when the countdown was
    // never asked for, since the list is then still empty.
    ASSERT_EQ(countdown.size(), 3);
    EXPECT_EQ(countdown.at(0).toInt(), 30);
    EXPECT_EQ(countdown.at(1).toString(), caption);
    EXPECT_TRUE(countdown.at(2).toString().endsWith(QStringLiteral("bezárja önmagát a megadott idő után.")));
    // The success message of a run by hand must not appear here, where nobody is present to answer
    // it.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(LedgerFiles, ARefusedCopyStopsQuietlyAndLeavesTheRestOnTheServer)
{
    const QString name = uniqueName("szla_", ".xml");
    writeFile(serverFolder() + name, "<szamla/>");
    // The error is tied to files.remove, the request that takes a file off the server, so the file
    // must still be in the server's folder at the end.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20001: no access"), -20001,
                       QStringLiteral("files.remove"));
    bool ran = false;
    qiro::test::OnModal<Tinv_xml_send_frm> window([&](Tinv_xml_send_frm *w) {
        ran = true;
        w->deExportFileDir->setText(local.path());
        dialogs.clear();
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        // Neither the success message nor the server's error text is shown.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->isVisible());
        // After a refused copy the window stays open, so the case has to close it for the opener
        // to return.
        w->reject();
    });
    EXPECT_FALSE(ShowLedgerFileDownload(false));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(QFile::exists(serverFolder() + name));
}

TEST_F(LedgerFiles, TheDownloadNeedsThePostingRight)
{
    // The right is taken away in two places, the users' own rights and the function groups, so
    // that it cannot still come from the other one.
    serverSql(
        QStringLiteral("delete from zsm_user_right where function_code = 'konyvfunc_szla_kontirozhat'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = "
                             "'konyvfunc_szla_kontirozhat'"));
    // A new login, so that the session works with the rights as they are after the deletes.
    loginAccountant();
    bool opened = false;
    {
        // The window is not expected. Should it open all the same, it is closed here so that the
        // case fails on opened instead of hanging in the window. The inner block ends the watch
        // before the result is read.
        qiro::test::OnModal<Tinv_xml_send_frm> window(
            [&](Tinv_xml_send_frm *w) {
                opened = true;
                w->reject();
            },
            1000);
        dialogs.clear();
        EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowLedgerFileDownload"), {false},
                                          QStringLiteral("accounting")));
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
