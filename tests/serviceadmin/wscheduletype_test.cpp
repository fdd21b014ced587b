// The attendance entry types against the reference server: the chooser of the terminal's
// attendance types, the fixed arrival type, a new type with its colour and flag, delete and
// restore, and the barcode cards of the attendance types.

#include "../documents/documentstestsupport.h"
#include "pdfread.h"
#include "../repairorder/workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "frontoffice/common/frontofficeservices.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/registers/wscheduletype.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// Exercises the attendance entry types by the ways the program reaches them: the front office
// chooser, a menu command and the printing of barcode cards. SetUp writes two types that differ in
// work_type_flag, 14871 with it and 14872 without, and comparing them shows where the flag
// filters. A handler armed before the opening call reads or changes the modal window and closes
// it. Values noted in the handler are then compared after the call, together with what the
// database holds.
class WscheduleTypes : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        // The keeper of the service's master data.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The tests go through TFrontOfficeServices and TModuleOpeners, so the module is
        // registered before either is used.
        RegisterServiceAdminModule();
        // An attendance type of the test's own and one that is not.
        serverSql(QStringLiteral("insert or replace into wschedule_type (type_id, color, deleted, work_type_flag) values "
                                 "(14871, 255, null, 'Y'), (14872, 65280, null, null)"));
        // The type rows are replaced by their id, but the names go in by a plain insert. Old names
        // are removed first, so that a type does not end up with two.
        serverSql(QStringLiteral("delete from params_name where table_id = 'WSCHEDULE_TYPE' and record_id in (14871, "
                                 "14872)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('WSCHEDULE_TYPE', 1, 14871, 'WS Túlóra'), ('WSCHEDULE_TYPE', 1, 14872, 'WS Ügyintézés')"));
    }

    // Collects the ids from the list query, not from the grid; the search test counts the rows of
    // tv instead. A null or closed query gives an empty list.
    static QStringList types(TMasterRegisterForm *w)
    {
        QStringList ids;
        TZRpcClientDBQuery *q = w->q_list.get();
        for (int i = 0; q && q->Active() && i < q->RecordCount(); ++i)
            ids << q->ValueAt(i, q->FindField(QStringLiteral("TYPE_ID"))).toString();
        return ids;
    }
};

// The two seeded types are told apart by the flag alone, so finding 14871 and missing 14872 shows
// the filter at work. OK then returns the id of the focused row.
TEST_F(WscheduleTypes, TheTerminalsChooserOffersTheAttendanceTypesButArrival)
{
    bool reached = false;
    choosertest::OnModal<Twscheduletype_frm> choose([&](Twscheduletype_frm *w) {
        reached = true;
        const QStringList ids = types(w);
        EXPECT_TRUE(ids.contains(QStringLiteral("14871")));
        EXPECT_FALSE(ids.contains(QStringLiteral("14872")));
        EXPECT_FALSE(ids.contains(QStringLiteral("1")));
        EXPECT_FALSE(ids.contains(QStringLiteral("0")));
        // The focus set here serves twice: the colour check draws this row, and OK chooses it.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TYPE_ID"), 14871));
        // Its colour cell takes its colour (255: red).
        int colour = -1;
        // The column is found by its field name, so moving columns does not break the test.
        // GetColumn ends the loop by giving null past the last one.
        for (int c = 0; w->tv->GetColumn(c); ++c)
            if (w->tv->GetColumn(c)->FieldName().compare(QLatin1String("COLORNAME"), Qt::CaseInsensitive) == 0)
                colour = c;
        ASSERT_GE(colour, 0);
        ASSERT_TRUE(w->tv->OnCustomDrawCell);
        QColor text, brush;
        // The draw handler gives its answer through the last two arguments. brush starts as an
        // invalid colour, so a handler that leaves it alone fails the next check.
        w->tv->OnCustomDrawCell(w->tv->FocusedRowIndex(), colour, false, text, brush);
        // Red is the low byte of the stored number: 255 is 255 + 0 * 256 + 0 * 65536, hence full
        // red with no green or blue.
        EXPECT_EQ(brush, QColor(255, 0, 0));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TFrontOfficeServices::ChooseWscheduleType(nullptr, 0, QString(), true), 14871);
    EXPECT_TRUE(reached);
}

// The search edit above the list: the chooser starts with the text it was given, typing
// narrows the list to the names holding the text in any letter case, and where nothing is
// left OK is off and New is the default; a new type starts with the searched name.
TEST_F(WscheduleTypes, TheSearchEditNarrowsTheListAndNamesANewType)
{
    // A second flagged type is needed to see the list shrink: "ws " fits both 'WS Túlóra' and 'WS
    // Szabadság', while "RA" fits only the first of them, through the end of "Túlóra".
    serverSql(QStringLiteral("insert or replace into wschedule_type (type_id, color, deleted, work_type_flag) values "
                             "(14873, 255, null, 'Y')"));
    serverSql(QStringLiteral("delete from params_name where table_id = 'WSCHEDULE_TYPE' and record_id = 14873"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('WSCHEDULE_TYPE', 1, 14873, 'WS Szabadság')"));
    bool reached = false;
    int shownAtStart = -1, shownNarrowed = -1;
    // These start as the opposite of what is expected, so a step that was not reached cannot pass.
    bool okWithRows = false, okWithout = true, newDefault = false;
    QString newName;
    choosertest::OnModal<Twscheduletype_frm> choose([&](Twscheduletype_frm *w) {
        reached = true;
        auto *search = w->findChild<QLineEdit *>(QStringLiteral("e_search"));
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->text(), QStringLiteral("ws "));
        shownAtStart = w->tv->RowCount();
        search->setFocus();
        // Selecting the text first makes the typing replace "ws "; otherwise the search would
        // become "ws RA" and find neither type.
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral("RA"));
        shownNarrowed = w->tv->RowCount();
        okWithRows = w->b_ok->isEnabled() && w->b_ok->isDefault();
        // Typed on after "RA", so the search is now "RAxyz", which no name holds. The same text is
        // expected as the name of the new type.
        QTest::keyClicks(search, QStringLiteral("xyz"));
        okWithout = w->b_ok->isEnabled();
        newDefault = w->b_new_rec->isDefault();
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // Read while the dialog is open and kept in a local, to be compared once the windows
            // are closed.
            newName = d->Text(QStringLiteral("e_description"));
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        w->reject();
    });
    TFrontOfficeServices::ChooseWscheduleType(nullptr, 0, QStringLiteral("ws "), true);
    EXPECT_TRUE(reached);
    // A lower bound, since other types in the database may fit "ws " as well.
    EXPECT_GE(shownAtStart, 2);
    EXPECT_EQ(shownNarrowed, 1);
    EXPECT_TRUE(okWithRows);
    EXPECT_FALSE(okWithout);
    EXPECT_TRUE(newDefault);
    EXPECT_EQ(newName, QStringLiteral("RAxyz"));
}

// A chooser with nothing to offer has OK off, and New is the default button.
TEST_F(WscheduleTypes, AChooserWithoutTypesLeavesOkOffAndNewTheDefault)
{
    // Notes the ids the chooser would offer, as a list such as "14871,14873" that fits into the
    // "in (...)" below. Types already deleted are left out, so the restore does not revive them.
    // SetUp's 14871 keeps the list from being empty.
    const QString live = serverValue(QStringLiteral("select group_concat(type_id) from wschedule_type where "
                                                    "work_type_flag is not null and type_id > 1 and deleted is null"));
    serverSql(QStringLiteral("update wschedule_type set deleted = 'y' where type_id in (%1)").arg(live));
    // live is captured by reference, which holds because it is declared before the guard and so
    // destroyed after it.
    const auto restore = qScopeGuard(
        [&live] { serverSql(QStringLiteral("update wschedule_type set deleted = null where type_id in (%1)").arg(live)); });
    bool reached = false, okOn = true, newDefault = false, okDefault = true;
    // -1 keeps a handler that never ran apart from a list with no rows.
    int rows = -1;
    choosertest::OnModal<Twscheduletype_frm> choose([&](Twscheduletype_frm *w) {
        reached = true;
        rows = w->tv->RowCount();
        okOn = w->b_ok->isEnabled();
        okDefault = w->b_ok->isDefault();
        newDefault = w->b_new_rec->isDefault();
        w->reject();
    });
    TFrontOfficeServices::ChooseWscheduleType(nullptr, 0, QString(), true);
    EXPECT_TRUE(reached);
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(okOn);
    EXPECT_FALSE(okDefault);
    EXPECT_TRUE(newDefault);
}

// One register window, opened the way the menu does it, carries the whole sequence: the fixed
// type, the new type, then delete and restore. The new type's id is not known beforehand, so it is
// looked up by its name afterwards.
TEST_F(WscheduleTypes, ArrivalStaysAndANewTypeKeepsItsColourAndFlag)
{
    bool reached = false;
    choosertest::OnModal<Twscheduletype_frm> drive([&](Twscheduletype_frm *w) {
        reached = true;
        // Arrival and leave is listed but neither modified nor deleted.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TYPE_ID"), 1));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TYPE_ID"), 14872));
        EXPECT_TRUE(w->b_mod_rec->isEnabled() && w->b_del_rec->isEnabled());
        // A new attendance type, yellow as it starts.
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            ASSERT_NE(description, nullptr);
            // Pressed with the description still empty, to see the save refused; the same dialog
            // is then filled in and saved.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()); // a description is required
            description->setText(QStringLiteral("WS Éjszakai műszak"));
            auto *flag = d->findChild<QCheckBox *>(QStringLiteral("cb_work_type"));
            ASSERT_NE(flag, nullptr);
            flag->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
        // Delete and restore the type without the flag.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TYPE_ID"), 14872));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Read while the register is still open, so the click itself must have stored the mark and
        // not the closing of the window.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from wschedule_type where type_id = 14872")),
                  QStringLiteral("y"));
        w->cbx_deleted_too->click();
        // Located anew after the list changed: the same button deletes a live row and restores a
        // deleted one, so the focused row decides what the next click does.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TYPE_ID"), 14872));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // nvl gives '-' for a cleared mark, which a query that finds no row at all would not
        // return.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from wschedule_type where type_id = 14872")),
                  QStringLiteral("-"));
        w->reject();
    });
    TMenuCommand command;
    // The register is named by its class as text, so this also covers the opener registered for
    // the menu.
    command.calls.append(
        TMenuCall{QStringLiteral("Twscheduletype_frm"), {}, QString(), QStringLiteral("Twscheduletype_frm")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
    // The colour is never set in the dialog, so this is its starting value: 255 + 255 * 256 =
    // 65535, full red and full green, which is yellow. max picks the newest record if the name
    // occurs more than once.
    EXPECT_EQ(serverValue(QStringLiteral("select color || '/' || work_type_flag from wschedule_type where type_id = "
                                         "(select max(record_id) from params_name where table_id = 'WSCHEDULE_TYPE' "
                                         "and description = 'WS Éjszakai műszak')")),
              QStringLiteral("65535/Y"));
    // The type is found through its name, so the name row must still exist at this point.
    serverSql(QStringLiteral("delete from wschedule_type where type_id in (select record_id from params_name where "
                             "table_id = 'WSCHEDULE_TYPE' and description = 'WS Éjszakai műszak')"));
}

TEST_F(WscheduleTypes, TheBarcodeCardsAreThoseOfTheAttendanceTypes)
{
    // Declared before the guard below, so the backend is switched back while this object still
    // exists.
    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
    // Does nothing, so the finished file is not opened on the machine running the test.
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sch.pdf"));
    choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        d->e_filename->setText(pdf);
        QTest::mouseClick(d->b_pdf, Qt::LeftButton);
    });
    PrintWscheduleTypeBarcodes(nullptr);
    // Without an answered print dialog there is no PDF to read, so the test stops here and shows
    // the messages that came up.
    ASSERT_TRUE(answer.answered()) << dialogs.messages().join(u'|').toStdString();
    const QString text = qiro::test::PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("SCH14871")) && text.contains(QStringLiteral("WS Túlóra"))) << text.toStdString();
    // "SCH1" is also the start of "SCH14871", so a plain search would find it even with the card
    // of type 1 missing. A space or line end has to follow the code.
    EXPECT_TRUE(text.contains(QStringLiteral("SCH1\n")) || text.contains(QStringLiteral("SCH1 ")) ||
                text.contains(QStringLiteral("SCH1\r")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SCH14872")));
}

} // namespace
