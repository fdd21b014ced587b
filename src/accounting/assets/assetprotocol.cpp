// The register's page "Jegyzőkönyv" and the two protocols it prints for the card's asset:
// the placement protocol (the asset handed out to a user at an address) and the
// activation protocol, in the Hungarian layout or, for a Czech or Slovak locality, in the
// Czech/Slovak one.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QLocale>
#include <QTabWidget>

using namespace assetui;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

// A named namespace: the area's files share one translation unit in unity builds.
namespace assetprotocol {

// The height of one text line; the bands, the signature block and the page header are all measured
// in it.
constexpr int kProtoLine = 14;
// The usable width of the page. Columns and boxes have to end within it: the logo box, for
// example, starts at 560 and is 158 wide, which gives exactly 718.
constexpr int kProtoWidth = 718;

// Uses the Hungarian number format whatever the locale of the desktop, in the Czech/Slovak layout
// as well. 12.5 with two decimals becomes "12,50".
QString amount(double v, int decimals)
{
    return QLocale(QLocale::Hungarian).toString(v, 'f', decimals);
}

// Reads just the date part, the first ten characters of the ISO text, so a value with a time works
// too. A null or unreadable date gives a null text, for which line() prints the caption alone.
QString day(const QVariant &v)
{
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? qiro::ShortDateText(d) : QString();
}

// One caption with its value to the right. With the default width of 300 the value starts at 306
// and is 412 wide, ending at 718. A null value adds no second element, while an empty one that is
// not null still does. Captions over the full width must therefore come with a null value, since
// nothing is left for a second element.
TBand line(const QString &caption, const QString &value, int captionWidth = 300, bool bold = false)
{
    TBand band;
    band.height = kProtoLine + 2;
    band.elements << TextElement(QRect(0, 0, captionWidth, kProtoLine), caption, 9, bold);
    if (!value.isNull())
        band.elements << TextElement(QRect(captionWidth + 6, 0, kProtoWidth - captionWidth - 6, kProtoLine),
                                     value, 9);
    return band;
}

// A table row from tuples of left edge, width, text and a flag for right alignment. The caller
// must see to it that the columns do not overlap, because nothing is measured here. Bold applies
// to the whole row.
TBand cells(const QList<std::tuple<int, int, QString, bool>> &list, bool bold = false)
{
    TBand band;
    band.height = kProtoLine + 2;
    for (const auto &[left, width, text, right] : list)
        band.elements << TextElement(QRect(left, 0, width, kProtoLine), text, 9, bold, right ? 1 : 0);
    return band;
}

// A band without elements, which merely moves the following ones down.
TBand space(int height)
{
    TBand band;
    band.height = height;
    return band;
}

// Two signature lines with the names under them.
TBand signatures(const QString &left, const QString &right, const QString &leftCaption = QString(),
                 const QString &rightCaption = QString())
{
    TBand band;
    band.height = 4 * kProtoLine;
    // The left caption decides for both, so a right caption given alone is not printed. The
    // captions take the first line, the rules stand at 28 and the names start at 31, which fits
    // the height of 56.
    if (!leftCaption.isEmpty())
        band.elements << TextElement(QRect(40, 0, 240, kProtoLine), leftCaption, 9, true, 2)
                      << TextElement(QRect(420, 0, 240, kProtoLine), rightCaption, 9, true, 2);
    // Appending copies the element, so the same object can be moved to the right half and added
    // again without disturbing the first rule.
    TBandElement rule;
    rule.kind = TBandElement::Line;
    rule.rect = QRect(40, 2 * kProtoLine, 240, 1);
    band.elements << rule;
    rule.rect = QRect(420, 2 * kProtoLine, 240, 1);
    band.elements << rule;
    band.elements << TextElement(QRect(40, 2 * kProtoLine + 3, 240, kProtoLine), left, 9, false, 2)
                  << TextElement(QRect(420, 2 * kProtoLine + 3, 240, kProtoLine), right, 9, false, 2);
    return band;
}

} // namespace assetprotocol

using namespace assetprotocol;

// Builds the page with its two inner tabs and keeps the input fields in members of the form, where
// the print handlers read them at the click. The texts go straight to the printout; nothing here
// stores them with the asset. Targyik must exist before the call, as it is the parent and receives
// the finished page.
void TtargyiForm::buildProtocolPage()
{
    auto *page = new QTabWidget(Targyik);
    page->setObjectName(QStringLiteral("jegyzokonyv"));
    const auto edit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *placement = new QWidget(page);
    auto *pg = new QGridLayout(placement);
    haszn = edit(placement, "haszn");
    cim = edit(placement, "cim");
    cel = edit(placement, "cel");
    ido = edit(placement, "ido");
    alairo = edit(placement, "alairo");
    date_jegyz2 = dateEdit(placement, "date_jegyz2");
    // The order of this table is the order of the rows on the tab. After its six entries r is 6,
    // so the button goes into row 6 and the stretch into row 7, which holds the rows together at
    // the top.
    const struct
    {
        int text;
        const char *caption;
        QWidget *w;
    } rows[] = {{9001005, "Használó:", haszn}, {9001006, "Cím:", cim},
                {9001007, "Cél:", cel},        {9001008, "Időtartam:", ido},
                {9001004, "Aláíró:", alairo},  {9001010, "Jegyzőkönyv dátuma:", date_jegyz2}};
    int r = 0;
    for (const auto &row : rows) {
        pg->addWidget(new QLabel(tr9(row.text, row.caption), placement), r, 0);
        pg->addWidget(row.w, r++, 1);
    }
    printPlacement = button(placement, "btn_kihelyezes", 9001009, "Jegyzőkönyv nyomtatás");
    pg->addWidget(printPlacement, r, 1, Qt::AlignLeft);
    pg->setRowStretch(r + 1, 1);
    pg->setColumnStretch(2, 1);
    page->addTab(placement, tr9(9200529, "Kihelyezési jegyzőkönyv"));

    auto *activation = new QWidget(page);
    auto *ag = new QGridLayout(activation);
    alairo1 = edit(activation, "alairo1");
    alairo2 = edit(activation, "alairo2");
    date_jegyz = dateEdit(activation, "date_jegyz");
    ag->addWidget(new QLabel(tr9(9637061, "Aláírók:"), activation), 0, 0);
    ag->addWidget(alairo1, 0, 1);
    ag->addWidget(alairo2, 0, 2);
    ag->addWidget(new QLabel(tr9(9001010, "Jegyzőkönyv dátuma:"), activation), 1, 0);
    ag->addWidget(date_jegyz, 1, 1);
    printActivation = button(activation, "btn_aktivalas", 9001009, "Jegyzőkönyv nyomtatás");
    ag->addWidget(printActivation, 2, 1, Qt::AlignLeft);
    ag->setRowStretch(3, 1);
    ag->setColumnStretch(3, 1);
    page->addTab(activation, tr9(9200530, "Aktiválási jegyzőkönyv"));
    Targyik->addTab(page, tr9(9200528, "Jegyzőkönyv"));

    // Both dates start with the day the page is built. They are not refreshed when another asset
    // is shown.
    const QDate today = qiro::ClockNow().date();
    setDay(date_jegyz, today);
    setDay(date_jegyz2, today);
    connect(printPlacement, &QPushButton::clicked, this, [this] {
        // Without an asset on the card there is nothing to print and the click has no effect. The
        // "second" argument of the call carries the duration here, not a signer.
        if (assetId > 0)
            PrintAssetHandoverProtocol(this, assetId, u'K', DeskDay(date_jegyz2), alairo->text(), ido->text(),
                                       cel->text(), cim->text(), haszn->text(), QStringLiteral("k"));
    });
    connect(printActivation, &QPushButton::clicked, this, [this] {
        // The second signer is passed as signer and the first one as second. The activation
        // protocol prints second on the left and signer on the right, so the names appear in the
        // order of the two fields.
        if (assetId > 0)
            PrintAssetHandoverProtocol(this, assetId, u'K', DeskDay(date_jegyz), alairo2->text(),
                                       alairo1->text(), QString(), QString(), QString(), QStringLiteral("a"));
    });
}

// Loads the asset, its depreciation key and its accessories, lays them out as bands in one of the
// two layouts and hands the report to the printing. Kind "k" means placement, and any other text
// gives the activation protocol. The meaning of second depends on the kind: the Hungarian
// placement prints it as the duration, the activation as the left signature. Returns false if the
// asset is not found or a query fails.
bool PrintAssetHandoverProtocol(QWidget *owner, qint64 assetId, QChar mode, const QDate &date,
                                const QString &signer, const QString &second, const QString &purpose,
                                const QString &address, const QString &user, const QString &kind)
{
    const bool placement = kind == QLatin1String("k");
    // An invalid date falls back to today. This day also bounds the gross value and the choice of
    // the key, so it affects more than the printed date.
    const QDate protocolDay = date.isValid() ? date : qiro::ClockNow().date();
    QVariantMap head, key;
    QList<QVariantMap> parts;
    // The three queries share one try block, so nothing is laid out from half the data. The key
    // query puts keys already started first and the newest of them on top: of keys starting in
    // 2020, 2022 and 2025, a protocol day in 2023 picks the one from 2022. An asset without keys
    // leaves the map empty, which later prints as 0,00%.
    try {
        // The gross is the asset's total as of the protocol day, as on the card.
        head = RegisterQueryRow(
            QStringLiteral(
                "select te.azonosito AZONOSITO, te.megnevezes MEGNEVEZES, te.uzhely_dat UZHELY_DAT, "
                "te.leltszam "
                "LELTSZAM, te.gyarto_nev GYARTO_NEV, te.gyari_szam GYARI_SZAM, te.itj_bto ITJ_BTO, "
                "te.mennyiseg "
                "MENNYISEG, te.megjegyzes MEGJEGYZES, te.rendeles RENDELES, kk.k_ktg_megnevezes "
                "KOLTSEGHELY_DESC, "
                "nvl(cp.description, tcs.megnev) GROUP_NAME, tcs.kcsfokonyv ATKIV_A, tcs.kecsfokonyv "
                "PASIV_A, "
                "(select nvl(sum(te_brutto(f.id, :pdat)), 0) from targyi_forg f where f.targyi_id = te.id) "
                "BRUTTO, "
                "(select max(te_out_date(f.id)) from targyi_forg f where f.targyi_id = te.id) OUT_DATE, "
                "w.k_ugyi_nev DOLGOZO, sz.knyvcim_nev SZALLITO from targyi_eszk te left join k_ugyintezok w on "
                "w.k_ugyi_id = te.dolgozo left join konyvelesi_cimek sz on sz.knyvcim_id = te.szallito "
                "left join targyi_eszk_csop tcs on tcs.id = te.csoport left join params_name "
                "cp on "
                "cp.table_id = 'TARGYI_ESZK_CSOP' and cp.lang_id = :plang and cp.record_id = tcs.id left "
                "join "
                "k_koltseghely kk on kk.k_ktg_id = te.koltseghely where te.id = :pid"),
            {{QStringLiteral("pid"), assetId},
             {QStringLiteral("pdat"), QDateTime(protocolDay, QTime(0, 0))},
             {QStringLiteral("plang"), RegisterLanguageId()}});
        // The other tables are left joined, so a missing group, clerk or supplier does not empty
        // the result; an empty row means there is no asset with this id. The caller gets false and
        // no message is shown here.
        if (head.isEmpty())
            return false;
        // The key valid on the protocol day (else the first), with its methods' names.
        key = RegisterQueryRow(
            QStringLiteral(
                "select k.kulcs KULCS, nvl(m.megnev, '') LEIRASIMOD_DESC, nvl(t.megnev, '') "
                "LEIRASIMOD_ADO_DESC from targyi_kulcsok k left join ecs_tipus m on m.id = k.leirasimod "
                "left join ecs_tipus t on t.id = k.leirasimod_ado where k.targyi_id = :pid order by case "
                "when k.mikortol <= :pdat then 0 else 1 end, k.mikortol desc, k.id limit 1"),
            {{QStringLiteral("pid"), assetId},
             {QStringLiteral("pdat"), QDateTime(protocolDay, QTime(0, 0))}});
        // Live accessories only, as the register and the card show them.
        parts = RegisterQueryRows(
            QStringLiteral("select megnevezes MEGNEVEZES, biz_szam BIZ_SZAM, nvl(ertek, 0) ERTEK "
                           "from targyi_tartozek where targyi_id = :pid and torolve = 6 order "
                           "by id"),
            {{QStringLiteral("pid"), assetId}});
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return false;
    }
    // Shorthand for the fields of the asset's row. A name not in the row gives an invalid variant,
    // which reads as a null text or as 0.
    const auto v = [&head](const char *f) { return head.value(QString::fromLatin1(f)); };
    double partsTotal = 0;
    for (const QVariantMap &p : parts)
        partsTotal += p.value(QStringLiteral("ERTEK")).toDouble();
    const QString title = placement ? tr9(9200414, "Tárgyi eszköz kihelyezési jegyzőkönyv")
                                    : tr9(9200431, "AKTIVÁLÁSI JEGYZŐKÖNYV");
    // Decides not only the language of the layout but also the source of the company lines, the
    // lister, the decimals and whether a logo is printed.
    const bool czOrSk = KMGlobals().localityVersion == QLatin1String("CZ") ||
                        KMGlobals().localityVersion == QLatin1String("SK");
    QStringList company;
    KMFillOwnCompanyLines(company);
    // The Czech and Slovak protocols name the own site: its name, address, postcode and
    // city, and its corporate registration number.
    QString ownCity;
    // Replaces the lines filled above entirely. Without the data module the list is cleared, so
    // the Czech/Slovak header shows no company lines rather than those of the other source.
    if (czOrSk) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            const TOwnSiteData &site = dm->OwnSiteData();
            ownCity = site.city;
            company = {site.name, site.address, site.postcode + u' ' + site.city,
                       tr9(2102230, "Cégjegyzékszám") + u' ' + site.corporate_registration_number};
        } else {
            company.clear();
        }
    }
    // The Hungarian layout names the accounting clerk, the Czech/Slovak one the session's user.
    TKMDataModule *km = TKMDataModule::Instance();
    // Both modules may be absent, and the lister then stays empty instead of stopping the print.
    Tdata_mod *session = Tdata_mod::Instance();
    const QString lister = czOrSk ? (session ? session->LoggedUserData().displayname.trimmed() : QString())
                           : km   ? RepFieldText(km->qryUgyintezo(), "K_UGYI_NEV").trimmed()
                                  : QString();
    // Fixed once before printing, so that all pages show the same time even if the header is drawn
    // later.
    const QString printed = qiro::ShortDateText(qiro::ClockToday()) + u' ' +
                            qiro::ClockNow().time().toString(QStringLiteral("hh:mm"));
    // The accessory table shared by both layouts. With no accessories the Czech/Slovak layout
    // leaves it out, while the Hungarian one still prints the heading and the column captions. The
    // rows use the same left edges and widths as the captions, so change both together.
    const auto accessoryBands = [&](QList<TBand> &bands) {
        if (parts.isEmpty() && czOrSk)
            return;
        bands << line(tr9(9200499, "Tartozékok:"), QString(), 300, true)
              << cells({{20, 300, tr9(-30030, "Megnevezés"), false},
                        {330, 200, tr9(9000120, "Bizonylatszám"), false},
                        {540, 170, tr9(9000495, "Érték"), true}},
                       true);
        for (const QVariantMap &p : parts)
            bands << cells({{20, 300, p.value(QStringLiteral("MEGNEVEZES")).toString(), false},
                            {330, 200, p.value(QStringLiteral("BIZ_SZAM")).toString(), false},
                            {540, 170, amount(p.value(QStringLiteral("ERTEK")).toDouble(), 0), true}});
    };
    QList<TBand> bands;
    QImage logo;
    // Lies in the upper right corner, clear of the company lines, which end at 420, and is three
    // text lines high. The logo itself stays null in the Hungarian layout, and the header then
    // draws no picture.
    QRect logoBox(560, 0, 158, 3 * kProtoLine);
    if (!czOrSk) {
        if (placement) {
            // Builds the opening sentence from the first three company lines, taken as name and
            // address. value() returns an empty text for a missing line, so a shorter list leaves
            // gaps in the sentence but does not fail.
            QString first = QStringLiteral("A mai napon a ") + company.value(0) + u' ' +
                            tr9(9200430, "székhelyéről") + QStringLiteral(" (") + company.value(1) + u' ' +
                            company.value(2) + QStringLiteral(") ");
            bands << line(first, QString(), kProtoWidth)
                  << line(tr9(9200429, "az alábbi tárgyi eszköz és alkatrészei kerülnek elvitelre."),
                          QString(), kProtoWidth);
        } else {
            bands << line(tr9(9200432, "Az aktivált tárgyi eszköz adatai:"), QString(), kProtoWidth)
                  << space(kProtoLine);
        }
        // Common to both Hungarian protocols; the lines about the user, place, purpose and
        // duration follow for the placement alone.
        bands << space(6) << line(tr9(9200494, "A tárgyi eszköz aktiválási időpontja"), day(v("UZHELY_DAT")))
              << line(tr9(9200495, "A tárgyi eszközt üzembehelyezte"), v("GYARTO_NEV").toString())
              << line(tr9(9200496, "Leírási kulcs"),
                      amount(key.value(QStringLiteral("KULCS")).toDouble(), 2) + u'%')
              << line(tr9(9200497, "A tárgyi eszköz azonosító kódja, neve"),
                      v("AZONOSITO").toString() + u' ' + v("MEGNEVEZES").toString())
              << line(tr9(9200498, "A tárgyi eszköz leltári száma"), v("LELTSZAM").toString());
        if (placement)
            bands << line(tr9(9200501, "A tárgyi eszközt használó személy neve:"), user)
                  << line(tr9(9200502, "A tárgyi eszköz az alábbi címen található:"), address)
                  << line(tr9(9200503, "A tárgyi eszköz kihelyezésének célja:"), purpose)
                  << line(tr9(9200504, "A tárgyi eszköz kihelyezésének időtartama:"), second);
        bands << space(6);
        accessoryBands(bands);
        // Amounts are whole numbers in this layout, and the accessories' total is printed even
        // when it is 0. The signatures depend on the kind: signer and user for the placement,
        // second and signer for the activation.
        bands << space(6)
              << line(tr9(9200500, "A tárgyi eszköz értéke összesen:"), amount(v("BRUTTO").toDouble(), 0))
              << line(tr9(9000090, "Tartozékok értéke összesen:"), amount(partsTotal, 0))
              << space(2 * kProtoLine)
              << line(QStringLiteral("Budapest, ") +
                          qiro::ShortDateText(placement ? qiro::ClockNow().date() : protocolDay),
                      QString(), kProtoWidth)
              << signatures(placement ? signer : second, placement ? user : signer);
    } else {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The image is fitted to the logo box before the header callback is created, because the
        // callback takes its own copy of both.
        if (dm)
            logo = LoadQRImageFitted(dm->GetSysParamStr(QStringLiteral("inv_logo")), logoBox, false);
        const QString currency = dm ? dm->DefaultCurrencyData().currency_name : QString();
        // Captions are 200 wide here, so the values start at 206. The total has two decimals and
        // the default currency, whose name stays empty without the data module. The closing row
        // puts both depreciation methods and the key into one bold line of three columns.
        bands << line(tr9(9200497, "Kod"), v("LELTSZAM").toString(), 200)
              << line(tr9(9000013, "Název"), v("MEGNEVEZES").toString(), 200)
              << line(tr9(9200500, "A tárgyi eszköz értéke összesen:"),
                      amount(v("BRUTTO").toDouble(), 2) + u' ' + currency, 200)
              << line(tr9(9000965, "Výrobní číslo"), v("GYARI_SZAM").toString(), 200)
              << line(tr9(9002276, "Středisko"), v("KOLTSEGHELY_DESC").toString(), 200)
              << line(tr9(9000893, "Skupina:"), v("GROUP_NAME").toString(), 200)
              << line(tr9(9000963, "CZ-CPA"), v("ITJ_BTO").toString(), 200)
              << line(tr9(9200494, "A tárgyi eszköz aktiválási időpontja"), day(v("UZHELY_DAT")), 200)
              << line(tr9(9000968, "Zaradil"), v("GYARTO_NEV").toString(), 200)
              << line(tr9(9000186, "Memo"), v("MEGJEGYZES").toString(), 200)
              << line(tr9(9000954, "Quantity"), amount(v("MENNYISEG").toDouble(), 2), 200)
              << line(tr9(9637062, "Účty majetku"), v("ATKIV_A").toString() + u' ' + v("PASIV_A").toString(),
                      200)
              << line(tr9(9000977, "Order no."), v("RENDELES").toString(), 200)
              << line(tr9(9000989, "Dolgozo"), v("DOLGOZO").toString(), 200)
              << line(tr9(9000972, "Supplier"), v("SZALLITO").toString(), 200) << space(6)
              << cells({{0, 200,
                         tr9(9000983, "Účetní odpis") + u' ' +
                             key.value(QStringLiteral("LEIRASIMOD_DESC")).toString(),
                         false},
                        {240, 240,
                         tr9(9000991, "Daňový odpis") + u' ' +
                             key.value(QStringLiteral("LEIRASIMOD_ADO_DESC")).toString(),
                         false},
                        {500, 120, amount(key.value(QStringLiteral("KULCS")).toDouble(), 2) + u'%', true}},
                       true);
        // In this layout the address and purpose parameters fill the two lines on the disposal.
        // OUT_DATE is the latest date te_out_date gives for the asset's movements; if there is
        // none, its caption stands without a value.
        if (placement)
            bands << line(tr9(9001006, "Důvod vyřazení"), address, 200)
                  << line(tr9(9001007, "Způsob vyřazení"), purpose, 200)
                  << line(tr9(9000383, "Datum vyřazení"), day(v("OUT_DATE")), 200)
                  << line(qiro::ShortDateText(protocolDay) + u' ' + ownCity, QString(), kProtoWidth);
        bands << space(6);
        accessoryBands(bands);
        // Goes with the accessory table, which this layout leaves out when there are no
        // accessories.
        if (!parts.isEmpty())
            bands << line(tr9(9000090, "Tartozékok értéke összesen:"), amount(partsTotal, 0));
        // Here the signatures carry captions above the lines, chosen by the kind of protocol.
        bands << space(2 * kProtoLine)
              << signatures(second, signer,
                            placement ? tr9(9200532, "Schválil") : tr9(9200550, "Předávající"),
                            placement ? tr9(9200533, "Protokol vystavil") : tr9(9200562, "Přebírající"));
    }
    // The report lives on the stack and the print calls below get its address, so they must have
    // finished with it by the time they return.
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // Called for each page with a number counted from 0, hence the + 1 in the page text. The
    // capture is by value, so the callback does not depend on the local variables it was built
    // from.
    report.PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : company) {
            band.elements << TextElement(QRect(0, top, 420, kProtoLine), l, 8);
            top += kProtoLine;
        }
        if (!logo.isNull()) {
            TBandElement picture;
            picture.kind = TBandElement::Picture;
            picture.rect = logoBox;
            picture.picture = logo;
            band.elements << picture;
        }
        // The title starts below the company lines or the logo, whichever reaches lower. Three
        // lines give 42 + 4 = 46, the row under the title then starts at 72 and the band is 94
        // high; with four lines these become 60, 86 and 108.
        top = qMax(top, 3 * kProtoLine) + 4;
        band.elements << TextElement(QRect(0, top, kProtoWidth, kProtoLine + 8), title, 13, true, 2);
        top += kProtoLine + 12;
        // Three cells side by side, ending at 240, 450 and 718, so a long lister name has the
        // widest place and is aligned the other way.
        band.elements << TextElement(QRect(0, top, 240, kProtoLine),
                                     tr9(9000185, "Nyomtatás dátuma") + QStringLiteral(": ") + printed, 8)
                      << TextElement(
                             QRect(250, top, 200, kProtoLine),
                             tr9(9000147, "Oldalszám") + QStringLiteral(": ") + QString::number(page + 1), 8)
                      << TextElement(QRect(460, top, 258, kProtoLine),
                                     tr9(9000188, "Listázó") + QStringLiteral(": ") + lister, 8, false, 1);
        band.height = top + kProtoLine + 8;
    };
    // Mode P goes to the printer selection; any other mode, such as the K both buttons of the page
    // pass, takes the ordinary report printing.
    if (mode == u'P') {
        // Printed at once on the default printer; the dialog opens only when none takes it.
        int printer = -1, printCount = 0, previewed = 0, exported = 0;
        ShowChoosePrinter(owner, printer, true, true, true, printCount, previewed, exported, &report,
                          ExportPdf | ExportHtml | ExportXml, false, 1, QString(), QString());
    } else {
        PrintQuickReport(owner, &report, false);
    }
    // The outcome of the printing is not looked at: true says that the report was built and handed
    // over, not that it was printed.
    return true;
}
