// The value prompt by kind: a money value shows its decimals and " Ft" and comes back as
// typed; Escape leaves the caller's value; a text and a date come back as entered; the
// in-place editor has no frame and takes the cell's width; Enter confirms from any editor.

#include "controls/variantinput.h"
#include "controls/znumedit.h"

#include "widgets/widgettestsupport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

bool variantRun(QVariant &value, QChar kind, int decimals, int width, const QString &caption,
                const std::function<void(Tfrm_get_variant *)> &action)
{
    qiro::test::ModalAnswerer answer([&](QWidget *modal) { action(qobject_cast<Tfrm_get_variant *>(modal)); });
    const bool ok = GetVariantValue(nullptr, value, kind, QString(), QString(), nullptr, decimals, width, 0, 0,
                                    QString(), caption);
    EXPECT_TRUE(answer.answered());
    return ok;
}

TEST(GetVariantValue, MoneyTextAndDateByKind)
{
    QVariant value = 1234.5;
    EXPECT_TRUE(variantRun(value, u'C', 2, 0, QStringLiteral("Összeg"), [](Tfrm_get_variant *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->eNumber->isVisibleTo(w));
        EXPECT_FALSE(w->eText->isVisibleTo(w));
        EXPECT_TRUE(w->eNumber->DisplayTextOfValue().endsWith(QStringLiteral(" Ft"))) << w->eNumber->DisplayTextOfValue().toStdString();
        EXPECT_TRUE(w->eNumber->DisplayTextOfValue().contains(QStringLiteral("50 Ft"))) << w->eNumber->DisplayTextOfValue().toStdString();
        w->eNumber->selectAll();
        QTest::keyClicks(w->eNumber, QStringLiteral("99"));
        QTest::mouseClick(w->btn_OK, Qt::LeftButton);
    }));
    EXPECT_DOUBLE_EQ(value.toDouble(), 99);

    EXPECT_FALSE(variantRun(value, u'F', 2, 0, QStringLiteral("Összeg"), [](Tfrm_get_variant *w) {
        w->eNumber->selectAll();
        QTest::keyClicks(w->eNumber, QStringLiteral("5"));
        QTest::keyClick(w, Qt::Key_Escape);
    }));
    EXPECT_DOUBLE_EQ(value.toDouble(), 99);

    QVariant text = QStringLiteral("régi");
    EXPECT_TRUE(variantRun(text, u'S', 0, 120, QString(), [](Tfrm_get_variant *w) {
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(w->eText->width(), 120);
        w->eText->selectAll();
        QTest::keyClicks(w->eText, QStringLiteral("uj"));
        QTest::keyClick(w->eText, Qt::Key_Return);
    }));
    EXPECT_EQ(text.toString(), QStringLiteral("uj"));

    QVariant day = QDate(2026, 12, 20);
    EXPECT_TRUE(variantRun(day, u'D', 0, 0, QStringLiteral("Dátum"), [](Tfrm_get_variant *w) {
        w->eDate->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(w->btn_OK, Qt::LeftButton);
    }));
    EXPECT_EQ(day.toDate(), QDate(2026, 12, 31));

    // Enter in the date of a captioned dialog (whose default button is Cancel) confirms.
    EXPECT_TRUE(variantRun(day, u'D', 0, 0, QStringLiteral("Dátum"), [](Tfrm_get_variant *w) {
        w->eDate->setDate(QDate(2027, 1, 15));
        w->eDate->setFocus();
        QTest::keyClick(w->eDate, Qt::Key_Return);
    }));
    EXPECT_EQ(day.toDate(), QDate(2027, 1, 15));
}

} // namespace
