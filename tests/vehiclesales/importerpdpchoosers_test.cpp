// The data-protection limitation window's document choosers with the program's start: the
// repair order, the new and the used vehicle order each chosen by its "..." button, and a
// number typed and left that runs its chooser.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/importerpdp.h"
#include "programmodules.h"
#include "serviceadmin/search/wkfsearch.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;

// Each case opens the limitation window modally, so the call that shows it returns once the window
// is closed. What the user does is therefore handed over beforehand as an OnModal handler. A
// document chooser is a second modal window on top, and its handler is set inside the first one,
// ahead of the click or focus change that opens it. Texts and tab states are copied into locals of
// the case, because the checks run after the window has gone.
class ImporterPdpChoosers : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterProgramModules();
    }
    // What the windows said besides the repair-order search's question about few filters.
    QStringList otherMessages() const
    {
        QStringList out = dialogs.messages();
        out.removeAll(QStringLiteral(
            "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő feltételt?"));
        return out;
    }
    static QList<bool> visibleTabs(Timporter_pdp_limitation_show_frm *w)
    {
        QList<bool> out;
        for (int i = 0; i < w->pc_refs->count(); ++i)
            out << w->pc_refs->isTabVisible(i);
        return out;
    }
    // The repair-order chooser answered: searched (no more filters asked for),
    // its first row taken.
    void chooseFirstRepairOrder(Tworkform_search_frm *s, QString &number)
    {
        // The answer is queued before the click, since the question about few filters is asked
        // while the click is being handled.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(s->btn_search, Qt::LeftButton);
        // With nothing found the chooser is closed at once, otherwise its modal loop would keep
        // the case waiting. The number stays empty, and the callers check for that too.
        if (!s->b_ok->isEnabled()) {
            ADD_FAILURE() << "no repair order to choose";
            s->reject();
            return;
        }
        s->tv_wkf->SetFocusedRowIndex(0);
        QTest::mouseClick(s->b_ok, Qt::LeftButton);
        number = s->SelectedNumber();
    }
};

} // namespace

TEST_F(ImporterPdpChoosers, EachDocumentsButtonChoosesItsDocument)
{
    // The kind serves as the index of the button, the number field and the tab alike. A null order
    // number sends the case to the repair-order search instead of the vehicle search.
    const struct
    {
        TPdpRefKind kind;
        const char *orderNumber; // the vehicle's; none for the repair order
    } cases[] = {
        {pdpRepairOrder, nullptr}, {pdpNewVehicle, "UJ-2024-0117"}, {pdpUsedVehicle, "HV-2023-0042"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        QString chosenNumber, shown;
        QList<bool> tabs;
        bool chooserShown = false;
        OnModal<Timporter_pdp_limitation_show_frm> user([&](Timporter_pdp_limitation_show_frm *w) {
            if (c.orderNumber) {
                OnModal<TfrmCarSearch> search([&](TfrmCarSearch *s) {
                    chooserShown = true;
                    s->eOwnOrderNo->setText(QString::fromLatin1(c.orderNumber));
                    s->b_searchClick(true);
                    // Exactly one hit is demanded, so that row 0 is certainly the vehicle with the
                    // order number typed.
                    if (s->RowCount() != 1) {
                        ADD_FAILURE() << "vehicles found: " << s->RowCount();
                        s->reject();
                        return;
                    }
                    s->tvSearch->SetFocusedRowIndex(0);
                    QTest::mouseClick(s->b_ok, Qt::LeftButton);
                    chosenNumber = QString::fromLatin1(c.orderNumber);
                });
                QTest::mouseClick(w->b_ref[c.kind], Qt::LeftButton);
            } else {
                OnModal<Tworkform_search_frm> search([&](Tworkform_search_frm *s) {
                    chooserShown = true;
                    chooseFirstRepairOrder(s, chosenNumber);
                });
                QTest::mouseClick(w->b_ref[c.kind], Qt::LeftButton);
            }
            // The click comes back after the chooser has closed, so the field can be read right
            // away.
            shown = w->e_ref[c.kind]->text();
            tabs = visibleTabs(w);
            w->reject();
        });
        TImporterPdpLimitation record;
        ShowImporterPdpLimitationDialog(record, 0);
        ASSERT_TRUE(user.answered());
        EXPECT_TRUE(chooserShown);
        EXPECT_TRUE(otherMessages().isEmpty()) << otherMessages().join(u'|').toStdString();
        // Emptied per document, so a message from one chooser is not counted against the next.
        dialogs.clear();
        EXPECT_FALSE(chosenNumber.isEmpty());
        EXPECT_EQ(shown, chosenNumber);
        // Only the chosen document's tab is left.
        QList<bool> only(pdpRefCount, false);
        only[c.kind] = true;
        EXPECT_EQ(tabs, only);
    }
}

TEST_F(ImporterPdpChoosers, ANumberTypedAndLeftRunsItsChooser)
{
    QString chosenNumber, shown, presetNumber;
    bool chooserShown = false;
    OnModal<Timporter_pdp_limitation_show_frm> user([&](Timporter_pdp_limitation_show_frm *w) {
        // The chooser is started by leaving the field, so the window must be active for focus to
        // move as it does for a user.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->pc_refs->setCurrentIndex(pdpRepairOrder);
        w->e_ref[pdpRepairOrder]->setFocus();
        qiro::test::typeText(w->e_ref[pdpRepairOrder], QStringLiteral("1"));
        OnModal<Tworkform_search_frm> search([&](Tworkform_search_frm *s) {
            chooserShown = true;
            // Read before the fields are cleared below, as this is the sole trace of the number
            // the window handed over.
            presetNumber = s->e_wkf_no_from->text();
            // The user widens the search to every number and takes the first.
            s->e_wkf_no_from->clear();
            s->e_wkf_no_to->clear();
            chooseFirstRepairOrder(s, chosenNumber);
        });
        // Moving the focus to the memo is the step that leaves the number field; the handler above
        // has to be in place by now.
        w->m_memo->setFocus();
        // The chooser may come up from the event loop and not within setFocus, hence the wait of
        // up to ten seconds. The events processed afterwards let the window finish taking over the
        // chosen number before it is read.
        QIRO_WAIT_TRUE(search.answered(), 10000);
        QCoreApplication::processEvents();
        shown = w->e_ref[pdpRepairOrder]->text();
        w->reject();
    });
    TImporterPdpLimitation record;
    ShowImporterPdpLimitationDialog(record, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(presetNumber, QStringLiteral("1")) << "the chooser looks for the typed number";
    EXPECT_FALSE(chosenNumber.isEmpty());
    EXPECT_EQ(shown, chosenNumber);
    EXPECT_TRUE(otherMessages().isEmpty()) << otherMessages().join(u'|').toStdString();
}
