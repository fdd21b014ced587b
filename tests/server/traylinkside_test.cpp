// Whether the invoice side of a settlement link still waits to be booked: the link names the
// invoice by the key after the site of its tray copy, or by the module invoice's own key
// ("S" and its id), whatever key the copy came to the tray under. A waiting side keeps the
// link open, so that the settlement is made once the invoice is booked.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"
#include "trayprepost.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;

namespace {

struct TraySideCase
{
    const char *what;
    const char *kind, *own;
    bool booked;
    bool waits;
};

} // namespace

TEST(TrayLinkSide, AnInvoiceIsFoundByEitherKeyALinkNamesItBy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    const QString made = qiro::test::SchemaDatabaseCopy(dir, clock);
    Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock; });
    // Module invoice SZ-9906 of customer 990501, whose copy came to the tray under a key of
    // its own (001.S990611, received as "E-990611"); another invoice waits on the staging
    // tray only.
    for (const char *sql :
         {"insert into customer (cus_id, cus_name, cus_guid) values (990501, 'Tálca Teszt Kft.', '{C-990501}')",
          "insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, cus_guid) values (990501, 'Tálca Teszt Kft.', "
          "'{C-990501}')",
          "insert into invoice (inv_id, inv_type_id, filing_prefix, cus_id) values (990601, 1, 'SZ-9906', 990501)",
          "insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, knyvcim_id, "
          "t_szlafej_bizszama) values ('001.S990611', '001', 'E-990611', 990501, 'SZ-9906')",
          "insert into tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, knyvcim_id, "
          "t_szlafej_bizszama) values ('001.S990612', '001', 'E-990612', 990501, 'SZ-9907')"}) {
        const QJsonObject r = db.executeSql(QString::fromUtf8(sql), {});
        ASSERT_FALSE(r.contains(QStringLiteral("error"))) << sql;
    }
    const QString bookedLine = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, t_szlafej_id, "
        "bizonylattipus) values (990701, 'T', 12700, 'K', '311', '001.S990611', 'S')");
    const TraySideCase cases[] = {
        {"the copy by its own received key", "S", "E-990611", false, true},
        {"the copy by its tray key after the site", "S", "S990611", false, true},
        {"the module invoice by its own key", "S", "S990601", false, true},
        {"the staging copy by its tray key", "S", "S990612", false, true},
        {"an invoice the tray has not", "S", "S990699", false, false},
        {"the booked copy by its tray key", "S", "S990611", true, false},
        {"the booked module invoice by its own key", "S", "S990601", true, false},
    };
    bool booked = false;
    for (const TraySideCase &c : cases) {
        if (c.booked && !booked) {
            ASSERT_FALSE(db.executeSql(bookedLine, {}).contains(QStringLiteral("error")));
            booked = true;
        }
        EXPECT_EQ(qiro::server::TrayLinkSideWaits(db, QString::fromLatin1(c.kind), QStringLiteral("001"),
                                                  QString::fromLatin1(c.own)),
                  c.waits)
            << c.what;
    }
}
