// The barcode reader test: the keys a scanner sends split into prefix, code and suffix,
// and the shown prefix and suffix saved as system parameters.

#include "../repairorder/workformfixture.h"

#include "controls/zbuttons.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/timereg/barcodetest.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

class BarcodeTestWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        // Changing system parameters needs the right the administrator holds.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterServiceAdminModule();
    }

    // What a keyboard-wedge scanner types: each character as a key of its own.
    static void scan(QWidget *target, const QString &keys)
    {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
};

TEST_F(BarcodeTestWindow, ScannedKeysSplitIntoPrefixCodeAndTheLastSuffixWhichAreSaved)
{
    const int prefixBefore = dm->GetSysParamInt(QStringLiteral("barcode_prefix"));
    const int suffixBefore = dm->GetSysParamInt(QStringLiteral("barcode_suffix"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'barcode_prefix'")
                      .arg(prefixBefore));
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'barcode_suffix'")
                      .arg(suffixBefore));
        dm->ReloadSysParamCache();
    });
    bool reached = false;
    choosertest::OnModal<Tbarcode_test_frm> drive([&](Tbarcode_test_frm *w) {
        reached = true;
        EXPECT_FALSE(w->btn->isEnabled() || w->ZButton2->isEnabled());
        // The three values stand under their captions, as the scanner's words name them.
        QStringList captions;
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->objectName().isEmpty())
                captions << l->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Prefix"), QStringLiteral("vonalkód"), QStringLiteral("suffix")}));
        // Ctrl+B before the code, CR and LF after it: the LF is the suffix.
        scan(w->ZButton1, QStringLiteral("\x02WRK0042\r\n"));
        EXPECT_FALSE(w->ZLabel4->isVisible());
        ASSERT_TRUE(w->btn->isEnabled());
        QTest::mouseClick(w->btn, Qt::LeftButton);
        EXPECT_EQ(w->lp->text(), QStringLiteral("2"));
        EXPECT_EQ(w->lc->text(), QStringLiteral("WRK0042"));
        EXPECT_EQ(w->ls->text(), QStringLiteral("10"));
        EXPECT_TRUE(w->ZButton2->isEnabled() && !w->btn->isEnabled() && w->ZLabel4->isVisible());
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("A folyamat sikeresen véget ért"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dm->GetSysParamInt(QStringLiteral("barcode_prefix")), 2);
        EXPECT_EQ(dm->GetSysParamInt(QStringLiteral("barcode_suffix")), 10);
        // A scanner without a prefix shows 0 and saves 0.
        scan(w->ZButton1, QStringLiteral("JOB77\r"));
        QTest::mouseClick(w->btn, Qt::LeftButton);
        EXPECT_EQ(w->lp->text(), QStringLiteral("0"));
        EXPECT_EQ(w->ls->text(), QStringLiteral("13"));
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
        EXPECT_EQ(dm->GetSysParamInt(QStringLiteral("barcode_prefix")), 0);
        // Clearing empties the labels and disables saving.
        QTest::mouseClick(w->bclear, Qt::LeftButton);
        EXPECT_TRUE(w->lc->text().isEmpty() && !w->ZButton2->isEnabled());
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Tbarcode_test_frm"), {}, QString(),
                                   QStringLiteral("ShowModal(Tbarcode_test_frm)")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(drive.answered());
}

} // namespace
