// The posting data module on documents the cases seed themselves (tray keys "971..."),
// as the demo accountant: the memory tables and their positions, the main amount and
// side, the posting window's buttons, the ledger account reader and the refusal of an
// unknown kind.

#include "accountingsession.h"
#include "postingwindowdouble.h"

#include "accounting/core/kmglobals.h"
#include "accounting/posting/dmkontirozas.h"

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

namespace {

using B = TPostingButton;

class PostingModule : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        year = KMGlobals().workingYear;
        const QString day = accountingtest::SqlDay(QDate(year, 2, 10));
        serverSql(QStringLiteral(
                      "insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                      "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, k_ugyi_id) "
                      "values ('001.S97101', '001', 'K', 'N', 1, '%1', 'SZ-T/97101', 1), "
                      "('001.S97102', '001', 'K', 'N', 1, '%1', 'SZ-T/97102', 1)")
                      .arg(day));
        serverSql(QStringLiteral(
            "insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, k_jogc_id, "
            "fkv_osszeg, torzs_elabe) values ('001.S97101.1', '001.S97101', 'Vevő', '914001', 150, 0), "
            "('001.S97101.2', '001.S97101', 'Munkadíj', '914001', 100, 0), "
            "('001.S97101.3', '001.S97101', 'Alkatrész', '913001', 50, 0), "
            "('001.S97102.1', '001.S97102', 'Jóváírás', '914001', -150, 0), "
            "('001.S97102.2', '001.S97102', 'Munkadíj', '914001', -150, 0)"));
        serverSql(
            QStringLiteral(
                "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, ki_javit, t_szlafej_id, t_sztorzs_id) "
                "values (97101, 'T', 150, 'A', 3, '311', '%1', 'S', null, '001.S97101', '001.S97101.1'), "
                "(97102, 'K', 100, 'N', 27, '914', '%1', 'S', null, '001.S97101', '001.S97101.2'), "
                "(97103, 'K', 50, 'K', 26, '913', '%1', 'S', 97104, '001.S97101', '001.S97101.3')")
                .arg(day));
        module = TdmKontirozas::Ensure();
        ASSERT_NE(module, nullptr);
        module->SetPostingWindow(&window);
        takeSent();
    }
    void TearDown() override
    {
        if (module)
            module->SetPostingWindow(nullptr);
        AccountingSession::TearDown();
    }
    QString current(TDataSet *data, const char *field) const
    {
        return data->FieldByName(QLatin1String(field))->AsString();
    }

    int year = 0;
    TPostingWindowDouble window;
    TdmKontirozas *module = nullptr;
};

TEST_F(PostingModule, LoadsTheDocumentAndItsPostingRows)
{
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97101"), false);
    TZMemTable *items = module->MemT_items();
    TZMemTable *kont = module->MemT_kont();
    ASSERT_EQ(items->RecordCount(), 3);
    // The reversed row is left out unless every row is asked for.
    ASSERT_EQ(kont->RecordCount(), 2);
    ASSERT_TRUE(items->Locate(QStringLiteral("T_SZTORZS_ID"), QStringLiteral("001.S97101.2"), 0));
    EXPECT_EQ(current(items, "kont_db"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(items->FieldByName(QStringLiteral("kont_o"))->AsFloat(), -100);
    // Moving through the items moves the posting rows along, and the other way round.
    EXPECT_EQ(current(kont, "kont_id"), QStringLiteral("97102"));
    ASSERT_TRUE(kont->Locate(QStringLiteral("kont_id"), 97101, 0));
    EXPECT_EQ(current(items, "T_SZTORZS_ID"), QStringLiteral("001.S97101.1"));
    EXPECT_GT(window.settlementRefreshes, 0);

    module->KMSetDocumentMainSide(QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(module->mainAmount, 150);
    EXPECT_EQ(module->mainSide, QStringLiteral("T"));
    // The item that was current stays current.
    EXPECT_EQ(current(items, "T_SZTORZS_ID"), QStringLiteral("001.S97101.1"));

    // A credit note of the same outgoing kind has the main side on credit.
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97102"), false);
    module->KMSetDocumentMainSide(QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(module->mainAmount, -150);
    EXPECT_EQ(module->mainSide, QStringLiteral("K"));
}

TEST_F(PostingModule, RefreshKeepsOrMovesThePostingRow)
{
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97101"), false);
    TZMemTable *kont = module->MemT_kont();
    ASSERT_TRUE(kont->Locate(QStringLiteral("kont_id"), 97101, 0));
    module->refresh_memfile(false, true, 0, QStringLiteral("S"), QString());
    EXPECT_EQ(current(kont, "kont_id"), QStringLiteral("97101"));
    // The kept row is gone: the next one takes its place.
    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id = 97101"));
    module->refresh_memfile(false, true, 0, QStringLiteral("S"), QString());
    EXPECT_EQ(current(kont, "kont_id"), QStringLiteral("97102"));
    serverSql(
        QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, fkv_id, bizonylattipus, "
                       "t_szlafej_id, t_sztorzs_id) values (97105, 'T', 150, 3, 'S', '001.S97101', "
                       "'001.S97101.1')"));
    kont->First();
    module->refresh_memfile(true, true, -1, QStringLiteral("S"), QString());
    EXPECT_EQ(kont->RecordCount(), 2);
    EXPECT_TRUE(kont->Eof() || kont->RecNo() == kont->RecordCount());
    EXPECT_FALSE(module->busy);
    EXPECT_FALSE(module->itemGuard || module->postingGuard);
}

TEST_F(PostingModule, ButtonsFollowTheCurrentPostingRow)
{
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97101"), false);
    TZMemTable *kont = module->MemT_kont();
    // A booked row ("A") cannot be deleted but may be reversed.
    ASSERT_TRUE(kont->Locate(QStringLiteral("kont_id"), 97101, 0));
    EXPECT_FALSE(window.enabled.value(B::bbtnTorles_szla, true));
    EXPECT_FALSE(window.enabled.value(B::bbtnElokontszla, true));
    EXPECT_TRUE(window.enabled.value(B::bbtnStornoz_szla));
    EXPECT_EQ(window.captions.value(B::bbtnModosit_szla), QStringLiteral("&Megtekintés"));
    ASSERT_TRUE(kont->Locate(QStringLiteral("kont_id"), 97102, 0));
    EXPECT_TRUE(window.enabled.value(B::bbtnTorles_szla));
    EXPECT_FALSE(window.enabled.value(B::bbtnStornoz_szla, true));
    EXPECT_EQ(window.captions.value(B::bbtnModosit_szla), QStringLiteral("&Modosítás"));
    // With the window's flag set the rows count as absent.
    window.flag = true;
    module->UpdatePostingButtons(QStringLiteral("S"));
    EXPECT_FALSE(window.enabled.value(B::bbtnModosit_szla, true));
    EXPECT_TRUE(window.enabled.value(B::bbtnKonyvel_szla));

    // Mode 3 asks the server whether the document still needs posting.
    EXPECT_TRUE(module->get_enabled(kont, 3, QStringLiteral("001.S97101"), QStringLiteral("S")));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("KELL_E_KONTIR"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PBIZID")).toString(), QStringLiteral("001.S97101"));
    serverSql(QStringLiteral(
        "update talca_szamla_fej set t_biz_all_azonosito = 'K' where t_szlafej_id = '001.S97101'"));
    EXPECT_FALSE(module->get_enabled(kont, 3, QStringLiteral("001.S97101"), QStringLiteral("S")));
}

TEST_F(PostingModule, UnknownKindIsRefusedAndReloadsNothing)
{
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97101"), false);
    takeSent();
    dialogs.clear();
    module->refresh_memfile(true, true, 0, QStringLiteral("X"), QString());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás bizonylattipus:-X-")});
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);
    EXPECT_EQ(module->MemT_items()->RecordCount(), 3);
}

TEST_F(PostingModule, ReadsOneLedgerAccount)
{
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                  "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                  "fkv_folyoszamlas, fkv_afa, variable_symbol, curr, fkv_tegyenleg, fkv_kegyenleg) values "
                  "(97101, '97101', 'Teszt gyűjtő', %1, 'Y', 'N', 'KKNK', 'V', 'F', 'Y', 'Y', 500, 200), "
                  "(97102, '97102', 'Teszt törölt', %1, 'N', 'N', 'KK', 'N', null, null, null, 0, 0)")
                  .arg(year));
    serverSql(QStringLiteral("update fokonyvi_karton set fkv_torolt = 'Y' where fkv_id = 97102"));
    TFokonyviSzamRec a;
    a.FKV_SZAMLASZAM = QStringLiteral("97101");
    a.FKV_ERVENYESSEGIEV = year;
    ASSERT_TRUE(KMLoadLedgerAccount(a, 2));
    EXPECT_EQ(a.FKV_ID, 97101);
    EXPECT_EQ(a.FKV_MEGNEVEZES, QStringLiteral("Teszt gyűjtő"));
    EXPECT_EQ(a.FKV_GYUJTOSZAM, QStringLiteral("Y"));
    EXPECT_EQ(a.FKV_DIM_STATUS, QStringLiteral("KKNK"));
    EXPECT_EQ(a.FKV_AFA, QStringLiteral("F"));
    EXPECT_EQ(a.CURR, QStringLiteral("Y"));
    EXPECT_DOUBLE_EQ(a.FKV_EGYENLEG, 300);
    TFokonyviSzamRec byId;
    byId.FKV_ID = 97101;
    ASSERT_TRUE(KMLoadLedgerAccount(byId, 1));
    EXPECT_EQ(byId.FKV_SZAMLASZAM, QStringLiteral("97101"));
    // A deleted account and another year are not found, and the record is cleared.
    TFokonyviSzamRec gone;
    gone.FKV_SZAMLASZAM = QStringLiteral("97102");
    gone.FKV_ERVENYESSEGIEV = year;
    EXPECT_FALSE(KMLoadLedgerAccount(gone, 2));
    EXPECT_TRUE(gone.FKV_SZAMLASZAM.isEmpty());
    a.FKV_ERVENYESSEGIEV = year - 1;
    EXPECT_FALSE(KMLoadLedgerAccount(a, 2));
}

} // namespace

namespace {

// The accounting's own miscellaneous document: its lines and posting rows and the
// buttons of its page.
TEST_F(PostingModule, OwnMiscellaneousDocumentSetsItsButtons)
{
    serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, prefix_value) values "
                             "(97101, 'VT-97101', 'VT')"));
    serverSql(
        QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, osszeg, megjegyzes) "
                       "values (97101, 97101, 300, 'Átvezetés'), (97102, 97101, 40, 'Kerekítés')"));
    serverSql(
        QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                       "bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) values "
                       "(97111, 'T', 300, 'N', 3, 'V', 97101, 97101), (97112, 'K', 300, 'K', 27, 'V', 97101, "
                       "97101)"));
    module->OpenDocument(QStringLiteral("V"), QStringLiteral("97101"), false);
    ASSERT_EQ(module->qk_egyeb_torzs()->RecordCount(), 2);
    ASSERT_EQ(module->qFkv_svegyes()->RecordCount(), 2);
    ASSERT_TRUE(module->qFkv_svegyes()->Locate(QStringLiteral("kont_id"), 97111, 0));
    module->UpdatePostingButtons(QStringLiteral("V"));
    EXPECT_TRUE(window.enabled.value(B::btntorlsajatv));
    EXPECT_FALSE(window.enabled.value(B::btnstornsvegyes, true));
    EXPECT_EQ(window.captions.value(B::btnmodsajatv), QStringLiteral("&Modosítás"));
    ASSERT_TRUE(module->qFkv_svegyes()->Locate(QStringLiteral("kont_id"), 97112, 0));
    module->UpdatePostingButtons(QStringLiteral("V"));
    EXPECT_FALSE(window.enabled.value(B::btntorlsajatv, true));
    EXPECT_TRUE(window.enabled.value(B::btnstornsvegyes));
    // The main amount of an own document is the current line's amount.
    ASSERT_TRUE(module->qk_egyeb_torzs()->Locate(QStringLiteral("K_VEGYES_TORZSID"), 97102, 0));
    module->KMSetDocumentMainSide(QStringLiteral("V"));
    EXPECT_DOUBLE_EQ(module->mainAmount, 40);
    EXPECT_EQ(module->mainSide, QStringLiteral(" "));
    // Refreshing the posting rows to the last one.
    module->refresh_svegyes(false, true, -1, QStringLiteral("V"), QString());
    EXPECT_EQ(module->qFkv_svegyes()->RecNo(), module->qFkv_svegyes()->RecordCount());
}

} // namespace
