#pragma once
// The booked turnover of ledger accounts as the general-ledger extract lists it: the
// window filled by typing, listed with its button, and its accounts list read back, so
// that a case checks what another area booked where the accountant looks for it.

#include "accounting/ledger/ledgerextract.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace accountingtest {

struct TLedgerTurnover
{
    double debit = 0, credit = 0;
};

// The debit and credit turnover of the accounts from fromAccount to toAccount in the
// period, by account number (collectors left out).
inline QMap<QString, TLedgerTurnover> ExtractTurnover(const QDate &from, const QDate &to,
                                                      const QString &fromAccount, const QString &toAccount)
{
    Tfokfeladlista w;
    w.show();
    const auto typeDate = [](TZDateEdit *edit, const QDate &value) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(qiro::ToOptionalQDate(edit->Date()), value) << edit->text().toStdString();
    };
    const auto typeText = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    };
    typeDate(w.dattol, from);
    typeDate(w.datig, to);
    typeText(w.foksztol, fromAccount);
    typeText(w.fokszig, toAccount);
    w.chb_csakertek->setChecked(true);
    QTest::mouseClick(w.OkBtn1, Qt::LeftButton);
    QMap<QString, TLedgerTurnover> out;
    TZRpcClientDBQuery *q = w.QryKivonat();
    EXPECT_TRUE(q->Active());
    if (!q->Active())
        return out;
    const auto value = [q](const char *f) {
        const TField *field = q->FindField(QLatin1String(f));
        return field && !field->IsNull() ? field->AsFloat() : 0.0;
    };
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("FKV_ID"))->AsInteger() <= 0)
            continue;
        TLedgerTurnover &t = out[q->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed()];
        t.debit += value("TOSSZEG");
        t.credit += value("KOSSZEG");
    }
    return out;
}

} // namespace accountingtest
