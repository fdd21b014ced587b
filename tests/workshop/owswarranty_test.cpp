// The manufacturer's warranty system on the client. The texts of its replies as the
// Parts' examples give them (missing fields by name, "EMPTY" as success, unprocessed
// requests), the value rules of a warranty item (2 × 1000 with 10 % margin is 2200;
// labour keeps its price); then against the reference server: the base-data import
// from valid files and from files with broken lines (reported line by line, nothing
// replaced), the pseudo part codes of Ford (filter, choose, paste and save, paste and
// drop, delete refused for a code in use, a new code), and the warranty item editor
// writing a part and a hire-car day, and showing an item without letting it change.

#include "../masterdata/registertestsupport.h"
#include "admin/worker.h"
#include "stylesheetscope.h"

#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "workshop/guaritemedit.h"
#include "workshop/owspseudocode.h"
#include "workshop/owswarranty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>

using namespace registertest;
using namespace qiro::workshop;

namespace {

// The reply is read line by line. Only lines of the form field "number" give a name, in the order
// they come.
TEST(OwsTexts, MissingFieldsAreNamedOnePerLine)
{
    // Of the lines after the heading, "x" and the one with abc in place of a quoted number are
    // skipped. Field 2 becomes Vehicle VIN, field 15 becomes Sparepart Date in spite of its \r\n
    // ending, and 99, which has no name, becomes "unknown error" rather than being dropped.
    const QString message = QStringLiteral("Missing mandatory field(s)\n"
                                           "  field \"2\", VIN\n"
                                           "x\n"
                                           "  field \"15\", part date\r\n"
                                           "  field abc, no number\n"
                                           "  field \"99\", other");
    EXPECT_EQ(OwsMissingFieldNames(message),
              (QStringList{"Vehicle VIN", "Sparepart Date", "unknown error"}));
    // The full text keeps the heading and puts each name on a line of its own. Nothing needs to
    // follow the comma after the field number.
    EXPECT_EQ(OwsMissingFieldsText(QStringLiteral("Missing mandatory field(s)\n  field \"16\",\n  field \"18\",")),
              QStringLiteral("Missing mandatory field(s)\nSparepart Distance\nDealer Code"));
    // A heading with no field lines gives an empty list, not an "unknown error".
    EXPECT_TRUE(OwsMissingFieldNames(QStringLiteral("Missing mandatory field(s)")).isEmpty());
}

// A reply comes either as text or as a map. Text counts as success when it reports SUCCESS or
// EMPTY. A map counts as success only when it has requests_not_processed and that list is empty.
TEST(OwsTexts, StatusRepliesAndTheirFailureText)
{
    // One reply with the verdict and the exact failure text expected for it; the text stays empty
    // on success.
    struct Case
    {
        // Holds a QString or a QVariantMap, the two shapes OwsResultOk has to tell apart.
        QVariant reply;
        bool ok;
        // UTF-8 bytes, so it is turned into a QString with fromUtf8 before comparing. The map
        // without the expected key has no detail to show, and its text ends right after the
        // exclamation mark and a space.
        const char *shown;
    } cases[] = {
        {QStringLiteral("SUCCESS: 3 claims"), true, ""},
        {QStringLiteral("EMPTY"), true, ""},
        {QStringLiteral("ERROR: timeout"), false, "Státusz A beolvasás sikertelen! ERROR: timeout"},
        {QVariantMap{{QStringLiteral("requests_not_processed"), QVariantList()}}, true, ""},
        {QVariantMap{{QStringLiteral("requests_not_processed"), QVariantList{"GAR-1", "GAR-2"}}}, false,
         "Státusz A beolvasás sikertelen! GAR-1, GAR-2"},
        {QVariantMap{{QStringLiteral("other"), 1}}, false, "Státusz A beolvasás sikertelen! "},
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that the text of one failed case cannot be taken for the
        // text of the next successful one.
        QString shown;
        EXPECT_EQ(OwsResultOk(c.reply, QStringLiteral("Státusz"), &shown), c.ok) << c.reply.toString().toStdString();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.reply.toString().toStdString();
    }
}

// The values stand in the order type, quantity, price, value, share in percent, margin in percent.
// Each exit function recalculates the others after the field it is named for has been left.
TEST(OwsTexts, ValueRulesOfAWarrantyItem)
{
    // Type 1 is a part: 2 × 1000 × 100 % share × 1.10 margin = 2200.
    TGuarItemValues part{1, 2, 1000, 0, 100, 10};
    GuarItemPriceExit(part);
    EXPECT_DOUBLE_EQ(part.value, 2200);

    // A value with a price and no quantity gives the quantity; half the share doubles it.
    TGuarItemValues half{1, 0, 100, 100, 50, 0};
    // The factor is 0.5 with a 50 % share and no margin, so the quantity is 100 / (100 × 0.5) = 2.
    GuarItemValueExit(half);
    EXPECT_DOUBLE_EQ(half.quantity, 2);

    // Labour keeps its price: neither the quantity nor the value sets it.
    TGuarItemValues labour{2, 2, 0, 500, 100, 10};
    // Type 2 is labour. The value of 500 for a quantity of 2 would give a price of 250, but the
    // price has to stay 0 on both paths.
    GuarItemQuantityExit(labour);
    EXPECT_DOUBLE_EQ(labour.price, 0);
    GuarItemValueExit(labour);
    EXPECT_DOUBLE_EQ(labour.price, 0);
    // Other costs take the price from the value; the margin counts for parts only.
    TGuarItemValues other{3, 2, 0, 500, 100, 10};
    // Type 3 gives 500 / 2 = 250. Had the 10 % margin been counted, the price would come out near
    // 227.27.
    GuarItemQuantityExit(other);
    EXPECT_DOUBLE_EQ(other.price, 250);
    // Nothing runs from a zero.
    TGuarItemValues none{1, 0, 0, 0, 100, 10};
    // All three exits run on the same item, whose quantity, price and value are 0. A division by
    // one of those zeros would leave a NaN or an infinity, and the sum below would then no longer
    // equal 0.
    GuarItemPriceExit(none);
    GuarItemQuantityExit(none);
    GuarItemValueExit(none);
    EXPECT_DOUBLE_EQ(none.value + none.price + none.quantity, 0);
    // The same share and margin on two types: a part gets 0.5 × 1.2 = 0.6, while labour leaves the
    // margin out and gets 0.5.
    EXPECT_DOUBLE_EQ(GuarItemFactor(TGuarItemValues{1, 0, 0, 0, 50, 20}), 0.6);
    EXPECT_DOUBLE_EQ(GuarItemFactor(TGuarItemValues{2, 0, 0, 0, 50, 20}), 0.5);
}

// Base of the tests that need the reference server: each starts logged in as admin with Ford as
// the current brand. A test that needs another user logs in again itself.
class OwsWarrantyTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dm->SetCurrentBrand(1, QStringLiteral("Ford"));
    }

    // Puts a file where ImportOwsBaseData looks for it, replacing one of the same name. The file
    // is opened without text mode, so the line endings arrive exactly as the test wrote them. It
    // is closed when the function returns, so the content is complete before the import starts.
    void writeImport(const char *name, const QByteArray &content)
    {
        const QString dir = server.filesDir() + QStringLiteral("/expimp/input");
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile f(dir + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Reads one list from the server as "code description" strings. The order by item_id lets the
    // tests compare the sequence of the entries too, not just their presence.
    QStringList codes(const char *list)
    {
        return serverValues(QStringLiteral("select code || ' ' || description from code_list where list_name = '%1' "
                                           "order by item_id")
                                .arg(QLatin1String(list)));
    }

    // Gives the dialog's rows as "number|id" in the order the table holds them, so that one
    // comparison covers content, filter and sorting.
    static QStringList rows(Tford_ows_pseudocode_frm *w)
    {
        QStringList out;
        TZMemTable *t = w->Rows();
        for (int r = 0; r < t->RecordCount(); ++r)
            out << t->ValueAt(r, t->FindField(QStringLiteral("PART_NUMBER"))).toString() + u'|' +
                       t->ValueAt(r, t->FindField(QStringLiteral("ID"))).toString();
        return out;
    }
};

// The demo's server keeps the maker's base-data files where the import reads them; they
// hold the lists the demo knows, so an import gives the same lists.
TEST_F(OwsWarrantyTest, TheDemosBaseDataFilesAreWhereTheImportReadsThem)
{
    // Both lists are read before the import, since a successful import replaces them. They must
    // not be empty, or the comparison at the end would hold for an import that wrote nothing.
    const QStringList conditions = codes("ows_condition");
    const QStringList concerns = codes("ows_concern");
    ASSERT_FALSE(conditions.isEmpty());
    ASSERT_FALSE(concerns.isEmpty());
    for (const char *file : {"ows_condition_codes.txt", "ows_concern_codes.txt"})
        EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/expimp/input/") + QLatin1String(file))) << file;
    ImportOwsBaseData();
    // "sikeresen" means "successfully"; it is the word that tells the success message from the
    // failure text.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("sikeresen")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(codes("ows_condition"), conditions);
    EXPECT_EQ(codes("ows_concern"), concerns);
}

TEST_F(OwsWarrantyTest, BaseDataImportTakesWholeFilesAndReportsBrokenLines)
{
    // Mixes \r\n and \n endings and has an empty line in the middle. Neither is an error: the
    // result is three entries, with no \r left in a description.
    writeImport("ows_condition_codes.txt", "41;Szivárgás\r\n42;Zaj\n\n43;Kopás\n");
    writeImport("ows_concern_codes.txt", "21A000;Hűtőrendszer szivárgás\n30B100;Fékzaj\n");
    ImportOwsBaseData();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("sikeresen")))
        << dialogs.messages().join(u'|').toStdString();
    // The lists now hold exactly the lines of the files, so the entries from before the import are
    // gone.
    EXPECT_EQ(codes("ows_condition"), (QStringList{"41 Szivárgás", "42 Zaj", "43 Kopás"}));
    EXPECT_EQ(codes("ows_concern"), (QStringList{"21A000 Hűtőrendszer szivárgás", "30B100 Fékzaj"}));

    // Broken lines: each is named, and neither list changes.
    writeImport("ows_condition_codes.txt", "44;Repedés\n45 Törés\n46;Deformáció\n;Üres kód\n44;Kétszer\n47;\n");
    ImportOwsBaseData();
    // The success message of the first import is still in the list, so only the last message
    // belongs to this run.
    const QString shown = dialogs.messages().last();
    // All four broken lines must be in one message: the check goes on after the first error
    // instead of stopping there.
    for (const char *part : {"A beolvasás sikertelen!", "line 2:", "line 4:", "line 5:", "line 6:"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part << " in " << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("line 1:")));
    EXPECT_FALSE(shown.contains(QStringLiteral("line 3:")));
    EXPECT_EQ(codes("ows_condition"), (QStringList{"41 Szivárgás", "42 Zaj", "43 Kopás"}));

    // A missing file is named as well.
    QFile::remove(server.filesDir() + QStringLiteral("/expimp/input/ows_condition_codes.txt"));
    ImportOwsBaseData();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("ows_condition_codes.txt")));
}

TEST_F(OwsWarrantyTest, ARequestIsSentOrItsMissingFieldsAreNamed)
{
    // A successful send leaves its mark in send_date, which is what the next check reads.
    EXPECT_TRUE(SendClaimToOws(9601));
    EXPECT_NE(serverValue(QStringLiteral("select send_date from guar_temp where voucher_id = 9601")),
              QStringLiteral("<null>"));
    // Takes away two mandatory fields and also clears send_date. Without clearing it, the date of
    // the first send would still be there and the last check could not show that the refused send
    // wrote nothing.
    serverSql(QStringLiteral("update guar_temp set vin_number = null, advisor_code = null, send_date = null "
                             "where voucher_id = 9601"));
    EXPECT_FALSE(SendClaimToOws(9601));
    // The same form as OwsMissingFieldsText gives: the heading, then one name per line, with the
    // VIN before the advisor.
    const QString shown = dialogs.messages().last();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Missing mandatory field(s)\nVehicle VIN\nAdvisor Code")))
        << shown.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(send_date, 'none') from guar_temp where voucher_id = 9601")),
              QStringLiteral("none"));
}

TEST_F(OwsWarrantyTest, AnyOtherFailureIsToldAsTheInterfaceFailureOfItsKind)
{
    // A user the warranty rights were not given to: the send is refused.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Collects what the user is told by either way, the program error handler or a message dialog,
    // so that the count below covers both.
    QStringList shown;
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&](const QString &message) { shown << message; });
    // The handler refers to the local list, so it must be taken out again however the test ends;
    // left in place, it would write to a list that no longer exists.
    const auto restore = qScopeGuard([&] { qiro::setProgramErrorHandler(previous); });
    const QString sent = QStringLiteral("select nvl(send_date, 'none') from guar_temp where voucher_id = 9601");
    // The claim may or may not carry a send date already, so the test compares with the state
    // before instead of expecting a fixed value.
    const QString before = serverValue(sent);
    // Drops earlier messages, so that exactly one remains to be counted: the failure must be told
    // once, not by both ways. The ASSERT on the size also guards the call of first().
    dialogs.clear();
    EXPECT_FALSE(SendClaimToOws(9601));
    shown << dialogs.messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("OWS DataError ("))) << shown.first().toStdString();
    EXPECT_EQ(serverValue(sent), before);
}

// Runs the dialog twice: first to choose a code with a filter, then to browse, where rows are
// pasted, saved and deleted.
TEST_F(OwsWarrantyTest, FordsPseudoCodesAreFilteredChosenPastedAndDeleted)
{
    QStringList filtered;
    // The handler has to exist before the dialog is opened, because the call that opens it returns
    // only after the dialog has closed.
    OnModal<Tford_ows_pseudocode_frm> chooser([&](Tford_ows_pseudocode_frm *w) {
        filtered = rows(w);
        w->Rows()->Locate(QStringLiteral("PART_NUMBER"), QStringLiteral("PSKOLCS1"), 0);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The number goes in as the filter "PSK" and comes back as the chosen code. unitId starts at
    // -1 so that the 0 expected below shows it was really set.
    QString number = QStringLiteral("PSK"), name, unit;
    int id = 0, unitId = -1;
    EXPECT_TRUE(ChooseOwsPseudoCode(number, name, unit, id, unitId, false));
    EXPECT_EQ(filtered, (QStringList{"PSKOLCS1|9602"}));
    EXPECT_EQ(number, QStringLiteral("PSKOLCS1"));
    EXPECT_EQ(name, QStringLiteral("Kölcsönautó nap"));
    EXPECT_EQ(id, 9602);
    EXPECT_EQ(unitId, 0);

    // Browsing: rows pasted and saved reach the server under Ford's make 0; rows pasted
    // and not saved are dropped.
    QStringList all, afterSave;
    bool okShown = true, saveAfterPaste = false;
    // Delete? Yes; the refusal's message; delete? Yes.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrOk);
    dialogs.answerNext(mrYes);
    // The answers are queued beforehand because each click on delete waits for its question. Their
    // order has to match the clicks: two for the code in use, one for the unused one.
    OnModal<Tford_ows_pseudocode_frm> browser([&](Tford_ows_pseudocode_frm *w) {
        all = rows(w);
        okShown = w->b_ok->isVisible();
        // Codes and names are read whole in their columns.
        for (const char *field : {"PART_NUMBER", "ART_NAME"}) {
            // The text is measured in the grid's own font and must not be wider than its column.
            const int shown = w->tv->columnWidth(w->tv->ColumnByFieldName(QLatin1String(field))->Index());
            TZMemTable *t = w->Rows();
            for (int r = 0; r < t->RecordCount(); ++r) {
                const QString text = t->ValueAt(r, t->FindField(QLatin1String(field))).toString();
                EXPECT_GE(shown, w->tv->fontMetrics().horizontalAdvance(text)) << field << ": " << text.toStdString();
            }
        }
        // Columns are separated by tabs: number, name, unit. The numbers are stored in capitals
        // (psolaj01 becomes PSOLAJ01) and the unit names as ids, here 2 for liter and 1 for darab.
        w->PasteRows(QStringLiteral("psolaj01\tMotorolaj (pseudo)\tliter\npsszuro1\tOlajszűrő (pseudo)\tdarab\n"));
        saveAfterPaste = w->b_save->isEnabled();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        afterSave = rows(w);
        // Save is not clicked after this, so PSNEMKELL must be missing from the server's list at
        // the end.
        w->PasteRows(QStringLiteral("PSNEMKELL\tEldobott sor\tdarab"));
        // The code in use stays; an unused one goes.
        w->Rows()->Locate(QStringLiteral("PART_NUMBER"), QStringLiteral("PSFOLY01"), 0);
        // Delete works on the current row, hence the Locate before each click.
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        w->Rows()->Locate(QStringLiteral("PART_NUMBER"), QStringLiteral("PSAPROANYAG"), 0);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    QString n2, na2, u2;
    int i2 = 0, ui2 = 0;
    // Browsing chooses nothing, so the call returns false and the OK button is hidden.
    EXPECT_FALSE(ChooseOwsPseudoCode(n2, na2, u2, i2, ui2, true));
    EXPECT_FALSE(okShown);
    EXPECT_TRUE(saveAfterPaste);
    EXPECT_EQ(all, (QStringList{"PSAPROANYAG|9603", "PSFOLY01|9601", "PSKOLCS1|9602"}));
    // The three codes from the start and the two saved ones.
    EXPECT_EQ(afterSave.size(), 5) << afterSave.join(u' ').toStdString();
    // "használatban" means "in use", the reason given for keeping PSFOLY01.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("használatban")))
        << dialogs.messages().join(u'|').toStdString();
    // Five codes less the deleted PSAPROANYAG leave four. PSFOLY01 is still among them.
    EXPECT_EQ(serverValues(QStringLiteral("select part_number || '|' || brand_id || '|' || nvl(unit_id, 0) from "
                                          "ows_pseudo_code where brand_id = 0 order by part_number")),
              (QStringList{"PSFOLY01|0|2", "PSKOLCS1|0|0", "PSOLAJ01|0|2", "PSSZURO1|0|1"}));
}

TEST_F(OwsWarrantyTest, ANewCodeIsWrittenFromTheEditDialog)
{
    // Registered before the browser's handler runs, since the click on New there opens this second
    // dialog on top of the first.
    OnModal<Tford_ows_pseudocode_insupd_frm> edit([](Tford_ows_pseudocode_insupd_frm *d) {
        d->e_part_number->setFocus();
        qiro::test::typeText(d->e_part_number, QStringLiteral("psuj1"));
        d->e_art_name->setFocus();
        qiro::test::typeText(d->e_art_name, QStringLiteral("Tömítőanyag"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QStringList shown;
    OnModal<Tford_ows_pseudocode_frm> browser([&](Tford_ows_pseudocode_frm *w) {
        // Returns only after the edit dialog has closed, so the rows read next already contain the
        // new code.
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        shown = rows(w);
        w->reject();
    });
    QString n, na, u;
    int i = 0, ui = 0;
    ChooseOwsPseudoCode(n, na, u, i, ui, true);
    EXPECT_TRUE(edit.answered());
    const QString id = serverValue(QStringLiteral("select id from ows_pseudo_code where part_number = 'PSUJ1'"));
    EXPECT_NE(id, QStringLiteral("<none>"));
    // The list must show the id the server stored, not just the typed number, which also arrives
    // in capitals.
    EXPECT_TRUE(shown.contains(QStringLiteral("PSUJ1|") + id)) << shown.join(u' ').toStdString();
}

// The second argument 0 asks for a new item; the last one, false, lets it be edited.
TEST_F(OwsWarrantyTest, TheItemEditorWritesAPartAndAHireCarDay)
{
    // Both start with the opposite of what is expected, so the checks also fail if the handler
    // never runs.
    bool marginShown = false, hourPriceShown = true;
    OnModal<Tguar_item_edit_frm> part([&](Tguar_item_edit_frm *w) {
        // The type is looked up by its number, not by its place in the list.
        w->cb_type->setCurrentIndex(w->cb_type->findData(1));
        marginShown = w->p_margin->isVisibleTo(w);
        hourPriceShown = w->p_hourprice->isVisibleTo(w);
        w->ce_code->setFocus();
        qiro::test::typeText(w->ce_code, QStringLiteral("1847563"));
        w->e_description->setFocus();
        qiro::test::typeText(w->e_description, QStringLiteral("Termosztát"));
        w->ne_quantity->setFocus();
        // The field already holds a number; selecting it makes the typed digits replace it instead
        // of joining it.
        w->ne_quantity->selectAll();
        qiro::test::typeText(w->ne_quantity, QStringLiteral("2"));
        w->ne_price->setFocus();
        w->ne_price->selectAll();
        qiro::test::typeText(w->ne_price, QStringLiteral("1000"));
        // Moving on makes the price field lose the focus, which triggers the calculation: 2 × 1000
        // with 10 % margin gives the 2200 found in the row.
        w->ne_value->setFocus();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // If OK was refused, the dialog is still open and would keep the test waiting. Rejecting
        // it makes the call return false, and the check then prints the collected errors.
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(EditGuarRequestItemOf(9601, 0, 9601, false))
        << errors.join(u'|').toStdString() << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(marginShown);
    EXPECT_FALSE(hourPriceShown);
    EXPECT_EQ(serverValues(QStringLiteral("select item_no || '|' || witemtype || '|' || description || '|' || "
                                          "quantyty || '|' || list_price || '|' || claim_value || '|' || "
                                          "q_multiplayer || '|' || nvl(modify_user, 0) from guar_temp_item "
                                          "where item_code = '1847563'")),
              (QStringList{"4|1|Termosztát|2|1000|2200|1|1"}));

    OnModal<Tguar_item_edit_frm> hire([&](Tguar_item_edit_frm *w) {
        // Type 7 with the pseudo code of a hire-car day. Only the code and the quantity are typed.
        w->cb_type->setCurrentIndex(w->cb_type->findData(7));
        w->ce_code->setFocus();
        qiro::test::typeText(w->ce_code, QStringLiteral("PSKOLCS1"));
        w->ne_quantity->setFocus();
        w->ne_quantity->selectAll();
        qiro::test::typeText(w->ne_quantity, QStringLiteral("3"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(EditGuarRequestItemOf(9601, 0, 9601, false)) << errors.join(u'|').toStdString();
    // A code counted in days sets expensedays to y and leaves expensehours null, shown here as
    // "-".
    EXPECT_EQ(serverValues(QStringLiteral("select art_unit_id || '|' || nvl(expensedays, '-') || '|' || "
                                          "nvl(expensehours, '-') from guar_temp_item where item_code = 'PSKOLCS1'")),
              (QStringList{"9601|y|-"}));
}

// A new line without a type is refused with the field named: nothing is written and
// the dialog stays open for the type to be chosen.
TEST_F(OwsWarrantyTest, AnItemWithoutATypeIsNotWritten)
{
    const QString before = serverValue(QStringLiteral("select count(*) from guar_temp_item"));
    bool stayedOpen = false, typeFocused = false;
    OnModal<Tguar_item_edit_frm> user([&](Tguar_item_edit_frm *w) {
        // Index -1 leaves the type without a choice, while code and quantity are filled in, so the
        // type is what the refusal is about.
        w->cb_type->setCurrentIndex(-1);
        w->ce_code->setFocus();
        qiro::test::typeText(w->ce_code, QStringLiteral("1847563"));
        w->ne_quantity->setFocus();
        w->ne_quantity->selectAll();
        qiro::test::typeText(w->ne_quantity, QStringLiteral("1"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Read right after the click and before reject, which closes the dialog in any case.
        stayedOpen = w->isVisible();
        typeFocused = w->focusWidget() == w->cb_type;
        w->reject();
    });
    EXPECT_FALSE(EditGuarRequestItemOf(9601, 0, 9601, false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(typeFocused);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Tétel típus kötelező")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_item")), before);
}

TEST_F(OwsWarrantyTest, AViewedItemCannotChange)
{
    // The flags start as true, so a handler that never ran could not pass for a locked dialog.
    bool claimEnabled = true, okShown = true, typeEnabled = true;
    QString code;
    OnModal<Tguar_item_edit_frm> view([&](Tguar_item_edit_frm *w) {
        claimEnabled = w->g_claim->isEnabled();
        okShown = w->b_ok->isVisible();
        typeEnabled = w->cb_type->isEnabled();
        code = w->ce_code->text();
        w->reject();
    });
    // Opens the existing item 9601 for viewing only. The code read from the field shows that the
    // item was loaded and not just an empty, disabled form.
    EXPECT_FALSE(EditGuarRequestItemOf(9601, 9601, 9601, true));
    EXPECT_FALSE(claimEnabled);
    EXPECT_FALSE(okShown);
    EXPECT_FALSE(typeEnabled);
    EXPECT_EQ(code, QStringLiteral("1847562"));
}

// The technician of a labour line is chosen among the workers of the technicians' group
// (number code 6); the chosen worker's code at the maker fills the field.
TEST_F(OwsWarrantyTest, TheTechnicianIsChosenAmongTheTechniciansGroup)
{
    // Sets up the group with number code 6, puts worker 4 in it and gives that worker the code
    // T4711 at the maker.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) "
                             "values (96011, 'TECHN', 'Technikusok', 6, 'D')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (96011, 4, 96011)"));
    serverSql(QStringLiteral("insert into ows_worker_code values (4, 'FORD', 'T4711')"));
    int presetGroup = -1, chosen = 0;
    QString technician;
    OnModal<Tguar_item_edit_frm> item([&](Tguar_item_edit_frm *w) {
        w->cb_type->setCurrentIndex(w->cb_type->findData(2));
        // Registered inside the outer handler, because the worker list opens while the item editor
        // is still running.
        OnModal<Tworker_frm> workers([&](Tworker_frm *list) {
            presetGroup = list->SelectedGroupCode();
            list->tv_worker->setFocus();
            QTest::keyClick(list->tv_worker, Qt::Key_Down);
            // Read before Return is pressed, since Return takes the current worker and ends the
            // choice.
            chosen = list->CurrentWorkerId();
            QTest::keyClick(list->tv_worker, Qt::Key_Return);
        });
        // Comes back after the worker list has closed, so the field can be read at once.
        w->ce_technician->ClickButton();
        technician = w->ce_technician->text();
        w->reject();
    });
    EditGuarRequestItemOf(9601, 0, 9601, false);
    EXPECT_TRUE(item.answered());
    EXPECT_EQ(presetGroup, 6);
    EXPECT_EQ(chosen, 4);
    EXPECT_EQ(technician, QStringLiteral("T4711"));
}

// Rows pasted and not saved yet are drawn in the style of unsaved rows; saved rows keep the
// grid's own colours.
TEST_F(OwsWarrantyTest, PastedPseudoCodesStandOutUntilTheyAreSaved)
{
    // Gives the style of unsaved rows, number 91, a colour of its own, so that such a row can be
    // told from a plain one.
    TestStyleSheet styles({{"unsaved", 0x00FFFF, 91}});
    QColor unsavedText, unsavedBrush, savedText, savedBrush, expectedText, expectedBrush;
    OnModal<Tford_ows_pseudocode_frm> browser([&](Tford_ows_pseudocode_frm *w) {
        const int saved = w->Rows()->RecordCount();
        ASSERT_GT(saved, 0);
        w->PasteRows(QStringLiteral("PSUJ01\tÚj sor\tdarab"));
        int pasted = -1;
        const int numberColumn = w->tv->ColumnByFieldName(QStringLiteral("PART_NUMBER"))->Index();
        // The pasted row is searched by its text, because its place in the grid is not taken for
        // granted.
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, numberColumn) == u"PSUJ01")
                pasted = row;
        ASSERT_GE(pasted, 0);
        // With at least one saved row and one pasted row, either row 0 or row 1 is a saved one.
        const int other = pasted == 0 ? 1 : 0;
        // All three pairs start as black on white. A row without a style keeps these colours,
        // which is what the saved row has to show.
        unsavedText = savedText = expectedText = Qt::black;
        unsavedBrush = savedBrush = expectedBrush = Qt::white;
        w->tv->OnCustomDrawRow(pasted, false, unsavedText, unsavedBrush);
        w->tv->OnCustomDrawRow(other, false, savedText, savedBrush);
        // The expected colours come from the style function itself, so the test does not depend on
        // how the colour number is read.
        ApplyGridRowStyle(expectedText, expectedBrush, 91, false, false);
        w->reject();
    });
    QString number, name, unit;
    int id = 0, unitId = 0;
    ChooseOwsPseudoCode(number, name, unit, id, unitId, true);
    ASSERT_TRUE(browser.answered());
    // Makes sure that the style changes the background at all; otherwise the next comparison would
    // also hold for a row drawn without it.
    EXPECT_NE(expectedBrush, QColor(Qt::white));
    EXPECT_EQ(unsavedBrush, expectedBrush);
    EXPECT_EQ(savedBrush, QColor(Qt::white));
}

// The item editor opens in the size the user left it in.
TEST_F(OwsWarrantyTest, TheItemEditorKeepsItsSize)
{
    Tcrm_Data_Mod crm;
    // Opens the editor for viewing, notes the size it came up with, resizes it if asked and closes
    // it again. An invalid QSize means that the size is left alone.
    const auto open = [](const QSize &resizeTo) {
        QSize opened;
        OnModal<Tguar_item_edit_frm> editor([&](Tguar_item_edit_frm *w) {
            opened = w->size();
            if (resizeTo.isValid())
                w->resize(resizeTo);
            w->reject();
        });
        EditGuarRequestItemOf(9601, 9601, 9601, true);
        EXPECT_TRUE(editor.answered());
        return opened;
    };
    const QSize designed = open(QSize());
    // Differs from the first size in both directions, so neither width nor height can match by
    // chance.
    const QSize left(designed.width() + 60, designed.height() + 40);
    open(left);
    // The resize was made in the previous opening, so this new dialog can only have the size if it
    // was kept in between.
    EXPECT_EQ(open(QSize()), left);
}

} // namespace
