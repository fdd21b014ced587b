// The division of a vehicle credit line over vehicle claims, against the reference server:
// the line's earlier division read at opening; claims chosen through the claims chooser
// (several only in home currency, none twice, a single one asked its amount, refused at 0);
// the even and by-value split with the last row taking the remainder, a cost among the
// claims counted in its own sign; the selected rows changed together; OK refusing a total above the line,
// asking about one below it, and replacing the line's division on the server; Cancel
// writing nothing. A claim in euros through the amount and rate dialog: its rate typed,
// the amount in euros computed from the forints, the differences shown, a zero amount
// refused, the row divided in euros at that rate.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/currencyinput.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/costs/costdivision.h"
#include "parts/costs/vhcclaimdivide.h"
#include "shell/datamod.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <functional>

using choosertest::OnModal;
using qiro::Decimal;

namespace {

constexpr int kVcTemp = 128810;

class VhcClaimDivideTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number) "
                           "values (12881, 12881, 'T79-R-1')"));
        // Two claims and a cost in forints, a claim in euros.
        serverSql(QStringLiteral(
            "insert into vhc_claim (claim_id, description, claim_type_id, claim_kind_id, netto_price, "
            "ncar_basic_data_id, currency_id, currency_rate, recording_date) values "
            "(12881, 'T79 bónusz', 16001, 1, 300000, '12881', 1, 1, '2026-12-01 00:00:00'), "
            "(12882, 'T79 jutalék', 16002, 1, 100000, '12881', 1, 1, '2026-12-02 00:00:00'), "
            "(12883, 'T79 szállítás', 16004, 1, 50000, '12881', 1, 1, '2026-12-03 00:00:00'), "
            "(12884, 'T79 gyári támogatás', 16001, 1, 1000, '12881', 2, 390, '2026-12-04 00:00:00')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
        m_savedChooser = TPartsServices::ChooseVhcClaimsSlot();
        TPartsServices::ChooseVhcClaimsSlot() = [this](TVhcClaimsChoice &c) {
            m_asked << c;
            if (m_choices.isEmpty())
                return false;
            c.claimIds = m_choices.takeFirst();
            return true;
        };
    }

    void TearDown() override
    {
        TPartsServices::ChooseVhcClaimsSlot() = m_savedChooser;
        ChooserSessionTest::TearDown();
    }

    // A credit line of the given positive value.
    static TVehicleClaimDivision credit(const char *amount)
    {
        TVehicleClaimDivision d;
        d.module = 1;
        d.claimKind = 1;
        d.currencyId = 1;
        d.currencyIso = QStringLiteral("HUF");
        d.decimals = 0;
        d.tempId = kVcTemp;
        d.amount = Decimal::FromString(QString::fromLatin1(amount));
        d.orderNumber = QStringLiteral("T79-R-1");
        d.sign = -1;
        return d;
    }

    // Runs the division of the line, work driving the window; the total it gives back.
    Decimal divide(const TVehicleClaimDivision &d, const std::function<void(TfrmVhcClaimDivide *)> &work)
    {
        Decimal result;
        OnModal<TfrmVhcClaimDivide> window([&](TfrmVhcClaimDivide *w) {
            work(w);
            if (w->isVisible())
                QTest::mouseClick(w->bCancel, Qt::LeftButton);
        });
        result = DivideVehicleClaims(nullptr, d);
        EXPECT_TRUE(window.answered());
        return result;
    }

    // New with the chooser answering these claims; amount answers the amount prompt (empty: none asked).
    void choose(TfrmVhcClaimDivide *w, const QStringList &ids, const QString &amount = QString())
    {
        m_choices << ids;
        if (amount.isEmpty()) {
            QTest::mouseClick(w->bNew, Qt::LeftButton);
            return;
        }
        OnModal<TfrmCurrencyInput> prompt([&](TfrmCurrencyInput *p) {
            p->ceValue->selectAll();
            QTest::keyClicks(p->ceValue, amount);
            QTest::mouseClick(p->bOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->bNew, Qt::LeftButton);
        EXPECT_TRUE(prompt.answered());
    }

    static QString shares(const TfrmVhcClaimDivide *w)
    {
        QStringList out;
        for (const TVhcClaimDivideRow &r : w->Rows())
            out << QStringLiteral("%1:%2").arg(r.claimId).arg(r.factLoc.ToString());
        return out.join(u',');
    }

    QString written()
    {
        return serverValue(
            QStringLiteral(
                "select group_concat(claim_id || ':' || netto_price || ':' || netto_price_cur || ':' || "
                "currency_id, ',') "
                "from (select * from vhc_claim_divide_temp where move_temp_item_id = %1 order by claim_id)")
                .arg(kVcTemp));
    }

    QList<QStringList> m_choices;
    QList<TVhcClaimsChoice> m_asked;
    TPartsServices::ChooseVhcClaimsFn m_savedChooser;
};

} // namespace

TEST_F(VhcClaimDivideTest, ChosenClaimsAreCheckedAndOkReplacesTheLinesDivision)
{
    serverSql(
        QStringLiteral("insert into vhc_claim_divide_temp (move_temp_item_id, claim_id, netto_price, "
                       "netto_price_cur, currency_id, currency_rate) values (%1, 12883, 9000, 9000, 1, 1)")
            .arg(kVcTemp));
    QString atOpening, afterTwo, afterDuplicate, afterForeignMix, afterZero, dividedShown;
    bool modifyAtOpening = false;
    const Decimal total = divide(credit("400000"), [&](TfrmVhcClaimDivide *w) {
        atOpening = shares(w) + u'/' + w->cePriceDivided->text();
        modifyAtOpening = w->bModify->isEnabled();
        // The cost read back; the two forint claims added at their plan amounts.
        choose(w, {QStringLiteral("12881"), QStringLiteral("12882")});
        afterTwo = shares(w);
        choose(w, {QStringLiteral("12881")});
        afterDuplicate = shares(w);
        choose(w, {QStringLiteral("12882"), QStringLiteral("12884")});
        afterForeignMix = shares(w);
        // The cost removed, then taken again with 0: refused.
        w->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(w->bDelete, Qt::LeftButton);
        choose(w, {QStringLiteral("12883")}, QStringLiteral("0"));
        afterZero = shares(w);
        dividedShown = w->cePriceDivided->text();
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_EQ(atOpening, QStringLiteral("12883:9000/-9000")) << "a cost counts against the credit";
    EXPECT_TRUE(modifyAtOpening);
    EXPECT_EQ(afterTwo, QStringLiteral("12883:9000,12881:300000,12882:100000"));
    EXPECT_EQ(afterDuplicate, afterTwo);
    EXPECT_TRUE(
        messages.contains(QStringLiteral("(T79-R-1, Finanszírozási jutalék, T79 bónusz, 300000 HUF)")))
        << messages.toStdString();
    EXPECT_EQ(afterForeignMix, afterTwo) << "a euro claim among several is refused whole";
    EXPECT_TRUE(messages.contains(QStringLiteral("Többes választás"))) << messages.toStdString();
    EXPECT_EQ(afterZero, QStringLiteral("12881:300000,12882:100000"));
    EXPECT_TRUE(messages.contains(QStringLiteral("(0)"))) << messages.toStdString();
    EXPECT_EQ(dividedShown, QStringLiteral("400000"));
    ASSERT_FALSE(m_asked.isEmpty());
    EXPECT_EQ(m_asked.first().vehicleKind, 1);
    EXPECT_EQ(m_asked.first().claimCostKind, 1);
    EXPECT_EQ(m_asked.first().ownOrderNumber, QStringLiteral("T79-R-1"));
    EXPECT_EQ(total, Decimal(400000));
    EXPECT_EQ(written(), QStringLiteral("12881:300000:300000:1,12882:100000:100000:1"));
}

TEST_F(VhcClaimDivideTest, TheSplitGivesTheLastRowTheRemainderAndOkChecksTheTotal)
{
    QString even, byValue, modified, byValueWithCost;
    bool openAbove = false, openAfterNo = false;
    const Decimal total = divide(credit("200001"), [&](TfrmVhcClaimDivide *w) {
        choose(w, {QStringLiteral("12881"), QStringLiteral("12882")});
        w->rbEven->setChecked(true);
        QTest::mouseClick(w->bDivide, Qt::LeftButton);
        even = shares(w);
        w->rbByValue->setChecked(true);
        QTest::mouseClick(w->bDivide, Qt::LeftButton);
        byValue = shares(w);
        // Both rows selected get the same amount.
        w->tv->SelectAll();
        OnModal<TfrmCurrencyInput> prompt([](TfrmCurrencyInput *p) {
            p->ceValue->selectAll();
            QTest::keyClicks(p->ceValue, QStringLiteral("120000"));
            QTest::mouseClick(p->bOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->bModify, Qt::LeftButton);
        EXPECT_TRUE(prompt.answered());
        modified = shares(w);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        openAbove = w->isVisible();
        w->tv->ClearSelection();
        w->tv->SetFocusedRowIndex(1);
        QTest::mouseClick(w->bDelete, Qt::LeftButton);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        openAfterNo = w->isVisible();
        // A cost with the claims: the split goes by the signed plan total.
        choose(w, {QStringLiteral("12883")}, QStringLiteral("50000"));
        QTest::mouseClick(w->bDivide, Qt::LeftButton);
        byValueWithCost = shares(w);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_EQ(even, QStringLiteral("12881:100001,12882:100000"))
        << "halves rounded away from zero, last the rest";
    EXPECT_EQ(byValue, QStringLiteral("12881:150001,12882:50000"));
    EXPECT_EQ(modified, QStringLiteral("12881:120000,12882:120000"));
    EXPECT_TRUE(openAbove);
    EXPECT_TRUE(messages.contains(QStringLiteral("nem lehet nagyobb"))) << messages.toStdString();
    EXPECT_TRUE(openAfterNo) << "No leaves the division to be changed by hand";
    EXPECT_TRUE(messages.contains(QStringLiteral("nem egyezik meg"))) << messages.toStdString();
    // 200001 / (300000 - 50000) x 300000 = 240001.2
    // The cost, last, takes the rest in its own sign: 240001 - 40000 = 200001.
    EXPECT_EQ(byValueWithCost, QStringLiteral("12881:240001,12883:40000"));
    EXPECT_EQ(total, Decimal(200001));
    EXPECT_EQ(written(), QStringLiteral("12881:240001:240001:1,12883:40000:40000:1"));
    EXPECT_EQ(ClaimDivisionTotal(0, kVcTemp), Decimal(200001))
        << "the line's claim total counts the cost against it";
}

TEST_F(VhcClaimDivideTest, AEuroClaimGetsItsAmountAndRateFromTheRateDialog)
{
    QString opening, afterTyping, diff;
    QStringList shownLabels;
    bool refusedZero = false, rateEditable = false, curStillComputed = false;
    const auto type = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QMetaObject::invokeMethod(edit, "editingFinished");
    };
    const Decimal total = divide(credit("390000"), [&](TfrmVhcClaimDivide *w) {
        OnModal<TfrmVhcClaimDivideInsupd> rate([&](TfrmVhcClaimDivideInsupd *d) {
            // Active, so that the focus really moves through the fields as a user's would.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // The claim's own rate: typed mode, the euro amount computed from the forints.
            opening = QStringLiteral("%1|%2|%3|%4")
                          .arg(d->rbFix->isChecked())
                          .arg(d->rbCalcCur->isChecked())
                          .arg(d->neRate->Value())
                          .arg(d->neDividedCur->Value());
            rateEditable = !d->neRate->isReadOnly();
            for (const QLabel *label : d->neDiffPct->parentWidget()->findChildren<QLabel *>())
                shownLabels << label->text();
            type(d->neDividedLoc, QStringLiteral("0"));
            QTest::mouseClick(d->bOK, Qt::LeftButton);
            refusedZero = d->isVisible();
            type(d->neDividedLoc, QStringLiteral("195000"));
            afterTyping = QString::number(d->neDividedCur->Value());
            // The refusal put the focus on the computed field; leaving it keeps it computed.
            curStillComputed = d->neDividedCur->isReadOnly();
            diff = QStringLiteral("%1|%2").arg(d->neDiffAmount->Value()).arg(d->neDiffPct->Value());
            QTest::mouseClick(d->bOK, Qt::LeftButton);
        });
        m_choices << QStringList{QStringLiteral("12884")};
        QTest::mouseClick(w->bNew, Qt::LeftButton);
        EXPECT_TRUE(rate.answered());
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_EQ(opening, QStringLiteral("1|1|390|1000"));
    EXPECT_EQ(shownLabels, (QStringList{QStringLiteral("Felosztandó érték (szla.tét.összeg)"),
                                        QStringLiteral("Terv érték (jóváírás terv összeg)"),
                                        QStringLiteral("Tény érték (felosztott érték mindössesen)"),
                                        QStringLiteral("Eltérés %"), QStringLiteral("Diff. összeg")}));
    EXPECT_TRUE(rateEditable);
    EXPECT_TRUE(refusedZero);
    EXPECT_TRUE(messages.contains(QStringLiteral("Felosztott érték kötelező!"))) << messages.toStdString();
    EXPECT_EQ(afterTyping, QStringLiteral("500"));
    EXPECT_TRUE(curStillComputed);
    EXPECT_EQ(diff, QStringLiteral("-500|50"));
    EXPECT_EQ(total, Decimal(195000));
    EXPECT_EQ(written(), QStringLiteral("12884:195000:500:2"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select currency_rate from vhc_claim_divide_temp where claim_id = 12884")),
        QStringLiteral("390"));
}

TEST_F(VhcClaimDivideTest, CancelKeepsTheServerAndTheLinesValue)
{
    const Decimal total = divide(credit("50000"), [&](TfrmVhcClaimDivide *w) {
        choose(w, {QStringLiteral("12882")}, QStringLiteral("50000"));
        EXPECT_EQ(shares(w), QStringLiteral("12882:50000"));
        QTest::mouseClick(w->bCancel, Qt::LeftButton);
    });
    EXPECT_EQ(total, Decimal(50000));
    EXPECT_EQ(written(), QString());
}

namespace {

// A euro claim without a rate of its own but with a fixed rate day opens the rate dialog on
// that day's rate of the euro.
TEST_F(VhcClaimDivideTest, AClaimsFixedRateDayGivesTheDialogItsRate)
{
    serverSql(QStringLiteral(
        "insert into vhc_claim (claim_id, description, claim_type_id, claim_kind_id, netto_price, "
        "ncar_basic_data_id, currency_id, currency_rate, recording_date, claim_fixed_rate_date) values "
        "(12885, 'T79 fix napos támogatás', 16001, 1, 1000, '12881', 2, null, '2026-12-05 00:00:00', "
        "'2024-03-01 00:00:00')"));
    const double dayRate = dm->GetCurrencyRate(2, QStringLiteral("N"), false, QDate(2024, 3, 1), QString());
    ASSERT_GT(dayRate, 0);
    bool fixDay = false;
    double shownRate = -1;
    QString shownDate;
    divide(credit("392100"), [&](TfrmVhcClaimDivide *w) {
        OnModal<TfrmVhcClaimDivideInsupd> rate([&](TfrmVhcClaimDivideInsupd *d) {
            fixDay = d->rbFixDay->isChecked();
            shownRate = d->neRate->Value();
            shownDate = d->deFixDate->text();
            d->reject();
        });
        m_choices << QStringList{QStringLiteral("12885")};
        QTest::mouseClick(w->bNew, Qt::LeftButton);
        EXPECT_TRUE(rate.answered());
    });
    EXPECT_TRUE(fixDay) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(shownRate, dayRate);
    EXPECT_TRUE(shownDate.contains(QStringLiteral("2024"))) << shownDate.toStdString();
}

} // namespace
