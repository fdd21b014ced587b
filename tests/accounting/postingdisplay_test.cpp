// The document dimension display beside the posting window, on documents the cases seed
// themselves (tray keys "973..."): what it shows for a cash item and an invoice item, the
// place it remembers, and closing through the posting window's box.

#include "accountingsession.h"
#include "postingwindowdouble.h"

#include "accounting/posting/dispbizdat.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/langtext.h"
#include "qtwait.h"
#include "rpc/memtable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class PostingDisplay : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        serverSql(
            QStringLiteral("insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, beki_tipus, "
                           "t_ptarfej_bizszama, k_ugyi_id, t_ptarfej_osszeg, t_biz_all_azonosito) values "
                           "('002.P97301', '002', 'B', 'PB-T/97301', 1, 5000, 'N')"));
        serverSql(
            QStringLiteral("insert into talca_penztar_torzs (t_ptorzs_id, t_ptarfej_id, t_ptorzs_telephely, "
                           "t_ptorzs_megnevezes, fkv_osszeg, k_afakod_id, knyvcim_id) values "
                           "('002.P97301.1', '002.P97301', '002', 'Teszt befizetés', 5000, 1, 2)"));
        serverSql(
            QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                           "t_biz_all_azonosito, knyvcim_id, t_szlafej_bizszama, k_ugyi_id) values "
                           "('001.S97301', '001', 'K', 'H  ', 1, 'SZ-T/97301', 1)"));
        serverSql(
            QStringLiteral("insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, "
                           "t_sztorzs_megnevezes, fkv_osszeg, t_gk_alvazszam, t_car_kulsoid, "
                           "t_sztorzs_ordernumber, vat_flag) values ('001.S97301.1', '001.S97301', '001', "
                           "'Teszt autó', 1000, 'NINCS-ILYEN-VIN', 'C97301', null, 'D')"));
        serverSql(
            QStringLiteral("insert into t_gk_karton (t_gk_id, t_gk_ugylet, t_gk_alvazszam, t_car_id) values "
                           "(97301, 'U-T/97301', 'WVWZZZ1KZ97301', '001.C97301')"));
        module = TdmKontirozas::Ensure();
        ASSERT_NE(module, nullptr);
        module->SetPostingWindow(&window);
        window.dimensionBox = true;
    }
    void TearDown() override
    {
        CloseDocumentDimensions();
        if (module)
            module->SetPostingWindow(nullptr);
        AccountingSession::TearDown();
    }
    TFrmDispBizdat *show(const QString &kind, int left = 40, int top = 50)
    {
        ShowDocumentDimensions(&window.widget, QString(), kind, left, top, false);
        return TFrmDispBizdat::Instance();
    }

    TPostingWindowDouble window;
    TdmKontirozas *module = nullptr;
};

TEST_F(PostingDisplay, ShowsTheCurrentItemsData)
{
    module->OpenDocument(QStringLiteral("P"), QStringLiteral("002.P97301"), false);
    TFrmDispBizdat *d = show(QStringLiteral("P"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ebx_biztype->text(), QStringLiteral("P"));
    EXPECT_EQ(d->ebx_bizszama->text(), QStringLiteral("PB-T/97301"));
    // A cash item shows the clerk of its cash document and the partner of the item.
    EXPECT_EQ(d->ebx_kugyinev->text(), serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where "
                                                                  "k_ugyi_id = 1")));
    EXPECT_EQ(d->ebx_kugyfnev->text(), QStringLiteral("Rába Logisztika Zrt."));
    EXPECT_EQ(d->lbl_kcikkcs->text(), GetLangText(9200197, QStringLiteral("Pénztárhely")));
    EXPECT_EQ(d->memo->toPlainText(), QStringLiteral("Teszt befizetés"));
    EXPECT_FALSE(d->lbl_hianyos->isVisibleTo(d));

    // The invoice item finds its vehicle card by site and car id although its
    // identification number differs; "H" padded to three letters is an incomplete card.
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97301"), false);
    d = show(QStringLiteral("S"));
    EXPECT_EQ(d->ebx_kvin->text(), QStringLiteral("WVWZZZ1KZ97301"));
    EXPECT_EQ(d->Ebx_orderno->text(), QStringLiteral("U-T/97301"));
    EXPECT_TRUE(d->lbl_hianyos->isVisibleTo(d));
    EXPECT_EQ(d->lbl_kcikkcs->text(), GetLangText(9200196, QStringLiteral("Cikkcsoport")));
    EXPECT_FALSE(d->ebx_vat_flag->text().isEmpty());

    // Nothing shows while the posting window's box is unticked.
    CloseDocumentDimensions();
    window.dimensionBox = false;
    EXPECT_EQ(show(QStringLiteral("S")), nullptr);
}

// The ownership of an invoice item is shown by its language text; a flag of no kind
// shows nothing.
TEST_F(PostingDisplay, TheInvoiceOwnershipIsShownByItsLanguageText)
{
    // The texts of ids 9002472 to 9002475 in the language file.
    const struct
    {
        const char *flag;
        const char *text;
    } cases[] = {
        {"F", "Saját"}, {"FV", "Saját, továbbszámlázott"}, {"D", "Dealer"}, {"E", "Egyéb"}, {"X", ""}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral(
                      "update talca_szamla_torzs set vat_flag = '%1' where t_sztorzs_id = '001.S97301.1'")
                      .arg(QLatin1String(c.flag)));
        module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97301"), false);
        TFrmDispBizdat *d = show(QStringLiteral("S"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ebx_vat_flag->text(), QString::fromUtf8(c.text)) << c.flag;
        CloseDocumentDimensions();
    }
}

TEST_F(PostingDisplay, RemembersItsPlaceAndClosesThroughTheBox)
{
    module->OpenDocument(QStringLiteral("P"), QStringLiteral("002.P97301"), false);
    TFrmDispBizdat *d = show(QStringLiteral("P"));
    ASSERT_NE(d, nullptr);
    d->move(200, 120);
    CloseDocumentDimensions();
    EXPECT_EQ(TFrmDispBizdat::RememberedLeft(), 200);
    d = show(QStringLiteral("P"));
    EXPECT_EQ(d->pos(), QPoint(200, 120));
    // A place left of the screen is not taken again, nor the posting window's offset.
    d->move(-30, 120);
    CloseDocumentDimensions();
    d = show(QStringLiteral("P"));
    EXPECT_NE(d->x(), -30);
    EXPECT_NE(d->x(), 40);
    EXPECT_EQ(d->y(), 120);
    // Closing the window unticks the box, and the display goes.
    d->close();
    EXPECT_FALSE(window.dimensionBox);
    QIRO_WAIT_TRUE(TFrmDispBizdat::Instance() == nullptr, 3000);
}

} // namespace
