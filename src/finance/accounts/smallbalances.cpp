/*
 * Collects the terms of a small balance write-off and passes them to one database procedure, which
 * does the booking. The table sbTitles drives the window: its index i is shared with titles[i],
 * and a row supplies the label, the system parameter, the procedure parameter and the message for
 * a missing title. The constructor already queries the database and reports missing system
 * parameters, so ShowSmallBalanceWriteOff has to look at parametersMissing between building the
 * window and running it. The user sets the dates, the limit and the memo, while the titles and the
 * cost centre are fixed by system parameters.
 */
#include "finance/accounts/smallbalances.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// One booking title of the write-off. The strings are literals in UTF-8, so the texts have to go
// through sbText and not through QLatin1String.
struct TWriteOffTitle
{
    // Name of the system parameter that holds the book_id of the title.
    const char *parameter;
    // Parameter of the database procedure; it also serves as the object name of the combo box.
    const char *procedureParam;
    // Compared with vevo_szall, so a combo box lists only the titles of its own side.
    const char *side; // "V" customer, "S" supplier
    int labelId;
    const char *label;
    int missingTextId;
    const char *missingText;
};

// In the order the titles are checked at "Ok".
constexpr TWriteOffTitle sbTitles[4] = {
    {"account_booking_aut_v", "pv_jogc", "V", 1005683, "Folyószámlán kis összeg leírásának jogcíme vevő.", 1005610,
     "Nincs megadva a vevői kis összeg leírásának jogcíme!"},
    {"account_booking_aut_v_minus", "pv_jogc_m", "V", 1005684,
     "Folyószámlán kis összeg leírásának jogcíme vevő, a kiegyenlités több.", 1005623,
     "Nincs megadva a vevői kis összeg (több kiegyenlítés) leírásának jogcíme!"},
    {"account_booking_aut_s", "ps_jogc", "S", 1005685, "Folyószámlán kis összeg leírásának jogcíme szállító.", 1005611,
     "Nincs megadva a szállítói kis összeg leírásának jogcíme!"},
    {"account_booking_aut_s_minus", "ps_jogc_m", "S", 1005686,
     "Folyószámlán kis összeg leírásának jogcíme szállító, a kiegyenlités több.", 1005624,
     "Nincs megadva a szállítói kis összeg (több kiegyenlítés) leírásának jogcíme!"},
};

QString sbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Builds the window and loads the titles. It may show messages about missing parameters before the
// window itself is visible.
Tfrmfoly_kisosszeg::Tfrmfoly_kisosszeg(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmfoly_kisosszeg"));
    setWindowTitle(sbText(1005562, "Folyószámlán kis összegek kiegyenlítése"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    // Only the closing day starts with a value; the voucher date gets none here and may stay
    // empty.
    datig->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    voucherDate = new TZDateEdit(this);
    voucherDate->setObjectName(QStringLiteral("voucherDate"));
    limit = new TZCurrencyEdit(this);
    limit->setObjectName(QStringLiteral("limit"));
    limit->SetDisplayFormat(QStringLiteral(",0.00 ;-,0.00 "));
    memo = new QLineEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setMaxLength(60);
    auto *grid = new QGridLayout;
    grid->addWidget(DeskLabel(sbText(1005048, "Dátumig"), datig), 0, 0);
    grid->addWidget(datig, 0, 1);
    grid->addWidget(DeskLabel(sbText(9000191, "Bizonylat dátuma"), voucherDate), 1, 0);
    grid->addWidget(voucherDate, 1, 1);
    grid->addWidget(DeskLabel(sbText(1005563, "Összeg alatt:"), limit), 2, 0);
    grid->addWidget(limit, 2, 1);
    grid->addWidget(DeskLabel(sbText(1005038, "Megjegy&zés:"), memo), 3, 0);
    grid->addWidget(memo, 3, 1, 1, 2);

    Tdata_mod *dm = Tdata_mod::Instance();
    const int lang = RegisterLanguageId();
    const QString locality = dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
    // Decides which code stands before the name of a title: booking_code for CZ and SK, k_jogc_id
    // elsewhere. Without a data module the locality is empty, and the second applies.
    const bool codeIsBookingCode = locality == QLatin1String("CZ") || locality == QLatin1String("SK");
    for (int i = 0; i < 4; ++i) {
        const TWriteOffTitle &t = sbTitles[i];
        titles[i] = new QComboBox(this);
        titles[i]->setObjectName(QLatin1String(t.procedureParam));
        // The combo boxes only display the title; the selection comes from the system parameters
        // below.
        titles[i]->setEnabled(false);
        // The empty item at index 0 carries the id 0, which b_okClick takes as a missing title.
        titles[i]->addItem(QString(), 0);
        // The %1 is filled with one of two fixed column names, since a column cannot be passed as
        // a parameter; the values are bound.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select b.book_id, %1 code, paramsname('INV_BOOKING_CODES', :langid, b.book_id) "
                                "name from inv_booking_codes b where b.booking_category_id = :cat and "
                                "b.vevo_szall = :pvev order by 3")
                     .arg(codeIsBookingCode ? QStringLiteral("b.booking_code") : QStringLiteral("b.k_jogc_id")),
                 {{QStringLiteral("langid"), lang},
                  {QStringLiteral("cat"), 6},
                  {QStringLiteral("pvev"), QLatin1String(t.side)}}))
            titles[i]->addItem(row.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                                   row.value(QStringLiteral("NAME")).toString(),
                               row.value(QStringLiteral("BOOK_ID")));
        // The four input rows take grid rows 0 to 3, so title 0 stands in row 4 and title 3 in row
        // 7.
        grid->addWidget(DeskLabel(sbText(t.labelId, t.label), titles[i]), 4 + i, 0);
        grid->addWidget(titles[i], 4 + i, 1, 1, 2);
    }
    // Each title and the cost centre come from their system parameter; a missing one is named.
    for (int i : {2, 3, 0, 1}) {
        // The row is empty if the parameter has no value, and also if its value is not a booking
        // code of category 6. Both cases are reported as not set.
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select b.book_id from inv_booking_codes b where b.booking_category_id = 6 and "
                           "b.book_id = system_num_value(:pname)"),
            {{QStringLiteral("pname"), QLatin1String(sbTitles[i].parameter)}});
        if (row.isEmpty()) {
            parametersMissing = true;
            if (dm)
                dm->ShowSysParamNotSet(QLatin1String(sbTitles[i].parameter));
            // Goes on with the next title, so that one opening names all the missing parameters.
            continue;
        }
        // This query does not test the side, so a customer parameter may point to a supplier
        // title. findData then gives -1, max turns it into 0, and the empty item is selected,
        // which b_okClick refuses.
        titles[i]->setCurrentIndex(std::max(0, titles[i]->findData(row.value(QStringLiteral("BOOK_ID")))));
    }
    const QVariantMap cost = RegisterQueryRow(QStringLiteral("select costcover_id from costcover where costcover_id = "
                                                             "system_num_value('account_booking_aut_costc')"));
    if (cost.isEmpty()) {
        parametersMissing = true;
        if (dm)
            dm->ShowSysParamNotSet(QStringLiteral("account_booking_aut_costc"));
    }
    // Stays 0 if the cost centre was not found; parametersMissing is then set as well.
    costcoverId = cost.value(QStringLiteral("COSTCOVER_ID")).toInt();

    b_ok = new QPushButton(sbText(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_close = new QPushButton(sbText(1000037, "&Bezárás"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    connect(b_ok, &QPushButton::clicked, this, &Tfrmfoly_kisosszeg::b_okClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(620, 300);
}

// Checks the titles, the limit and the day in this order, and reports one problem at a time. The
// database is not touched until all three are in order.
void Tfrmfoly_kisosszeg::b_okClick()
{
    // The message of the last title missing is the one shown.
    const TWriteOffTitle *missing = nullptr;
    // The loop runs on after a hit: with titles 0 and 2 empty, the supplier message 1005611 is
    // shown.
    for (int i = 0; i < 4; ++i)
        if (titles[i]->currentData().toInt() <= 0)
            missing = &sbTitles[i];
    if (missing) {
        AppMessageDlg(sbText(missing->missingTextId, missing->missingText), mtWarning, mbOK);
        return;
    }
    // Zero is refused as well as a negative limit.
    if (limit->Value() <= 0) {
        AppMessageDlg(sbText(9790072, "Az összeghatár nagyobb kell legyen nullánál!"), mtWarning, mbOK);
        limit->setFocus();
        return;
    }
    if (!DeskDay(datig).isValid()) {
        AppMessageDlg(sbText(9790073, "A dátumig mező kitöltése kötelező!"), mtWarning, mbOK);
        datig->setFocus();
        return;
    }
    // The names have to match the parameters of the procedure called below. The four titles are
    // added from sbTitles, so their names stand in one place.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("posszeg"), limit->Value()},
                                           {QStringLiteral("vdatig"), DeskDay(datig)},
                                           {QStringLiteral("pmegj"), memo->text()}};
    for (int i = 0; i < 4; ++i)
        params.append({QLatin1String(sbTitles[i].procedureParam), titles[i]->currentData().toInt()});
    params.append({QStringLiteral("pcostc"), costcoverId});
    // An empty voucher date is left out of the call altogether instead of being passed as null.
    if (const QDate day = DeskDay(voucherDate); day.isValid())
        params.append({QStringLiteral("pvoucher_date"), day});
    try {
        RunRegisterProc(QStringLiteral("pkg_customer_account.customer_account_min_diff"), params);
    } catch (const std::exception &e) {
        // After an error the window stays open with its input, and the success message is skipped.
        ShowRegisterError(this, e);
        return;
    }
    // The window is not closed after a run either, so another one can follow with different terms.
    AppMessageDlg(sbText(1005612, "A kis összegek kiegyenlítése megtörtént."), mtInformation, mbOK);
}

void ShowSmallBalanceWriteOff(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The supplier right is asked for only if the customer right is missing; either one is enough.
    if (!dm || (!dm->CheckRight(QStringLiteral("account_mod_customer")) &&
                !dm->CheckRight(QStringLiteral("account_mod_supplier"))))
        return;
    Tfrmfoly_kisosszeg window(owner ? owner : QApplication::activeWindow());
    // The constructor has already named the missing parameters, so nothing more is said here.
    if (window.parametersMissing)
        return;
    window.exec();
}

void RegisterSmallBalanceWriteOff()
{
    // Returns true even when the window was not shown for want of a right or a parameter.
    TModuleOpeners::Register(QStringLiteral("Open_foly_kiso"), [](QWidget *owner, const QVariantList &) {
        ShowSmallBalanceWriteOff(owner);
        return true;
    });
}
